#include "game/gamelogic/activity/kqActivityPages.hpp"

#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/activity/kqActivityWnd_LuxurySign.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Vip.hpp"

namespace kqActivityPages {

std::unique_ptr<kqActivityPage> make(int kind) {
    switch (kind) {
        case EActivityType::Vip: return std::make_unique<kqActivityWnd_Vip>();
        case EActivityType::LuxurySign: return std::make_unique<kqActivityWnd_LuxurySign>();
        case EActivityType::VIPSign: return std::make_unique<kqActivityWnd_VIPSign>();
        default: return nullptr;
    }
}

}  // namespace kqActivityPages
