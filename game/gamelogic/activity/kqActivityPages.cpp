/*
 * Turns a welfare tab kind into a new page object, so the window can work with kqActivityPage
 * alone and need not know the concrete page classes. The window's ensurePage asks for a page, owns
 * the result and calls create on it.
 */
#include "game/gamelogic/activity/kqActivityPages.hpp"

#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Desire.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Exchange.hpp"
#include "game/gamelogic/activity/kqActivityWnd_LuxurySign.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Sign.hpp"
#include "game/gamelogic/activity/kqActivityWnd_SignAccum.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Tili.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Upgrade.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Vip.hpp"

namespace kqActivityPages {

std::unique_ptr<kqActivityPage> make(int kind) {
    switch (kind) {
        case EActivityType::Vip: return std::make_unique<kqActivityWnd_Vip>();
        case EActivityType::Sign: return std::make_unique<kqActivityWnd_Sign>();
        case EActivityType::LuxurySign: return std::make_unique<kqActivityWnd_LuxurySign>();
        case EActivityType::VIPSign: return std::make_unique<kqActivityWnd_VIPSign>();
        case EActivityType::Desire: return std::make_unique<kqActivityWnd_Desire>();
        case EActivityType::Tili: return std::make_unique<kqActivityWnd_Tili>();
        case EActivityType::SignAccum: return std::make_unique<kqActivityWnd_SignAccum>();
        case EActivityType::Upgrade: return std::make_unique<kqActivityWnd_Upgrade>();
        case EActivityType::Exchange: return std::make_unique<kqActivityWnd_Exchange>();
        // Null is an answer the window accepts: it skips create and refresh, and has already
        // marked the kind as made, so it does not ask again.
        default: return nullptr;
    }
}

}  // namespace kqActivityPages
