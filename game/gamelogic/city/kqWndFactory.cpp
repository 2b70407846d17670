#include "game/gamelogic/city/kqWndFactory.hpp"

#include <functional>
#include <map>
#include <string_view>

#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/widgets/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/widgets/kqUpgradeAwardShowWnd.hpp"
#include "game/gamelogic/widgets/kqUseItemResult.hpp"
// [includes: login]
// [includes: tips]
// [includes: awards]
// [includes: getway]
// [includes: effects]
// [includes: story]

namespace {

using Maker = std::function<engine::RefPtr<kqBaseWnd>()>;

template <class W>
Maker byCreate() {
    return [] { return engine::RefPtr<kqBaseWnd>(W::create()); };
}

const std::map<std::string, Maker, std::less<>>& makers() {
    static const std::map<std::string, Maker, std::less<>> table = {
        {"kqEmbattleWnd",
         [] {
             auto wnd = engine::make<kqEmbattleWnd>();
             wnd->initBase();
             return engine::RefPtr<kqBaseWnd>(wnd);
         }},
        {"kqCommonAwardShowWnd", byCreate<kqCommonAwardShowWnd>()},
        {"kqUpgradeAwardShowWnd", byCreate<kqUpgradeAwardShowWnd>()},
        {"kqUseItemResult", byCreate<kqUseItemResult>()},
        // [makers: login]
        // [makers: tips]
        // [makers: awards]
        // [makers: getway]
        // [makers: effects]
        // [makers: story]
    };
    return table;
}

}  // namespace

engine::RefPtr<kqBaseWnd> kqMakeRegisteredWnd(const std::string& className) {
    auto it = makers().find(className);
    if (it == makers().end()) return nullptr;
    return it->second();
}
