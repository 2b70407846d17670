/*
 * Turns a window class name into a live window by way of one lookup table. The table pairs each
 * name with a function that builds the window, and kqMakeRegisteredWnd finds the name and runs
 * that function, so a window is constructed only when it is asked for. The table itself is built
 * on the first request and read-only from then on. Adding a window takes its header above and one
 * row in the table, whose key must match the requested class name exactly.
 */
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
#include "game/gamelogic/widgets/kqTipCommonWnd.hpp"
// [includes: awards]
#include "game/gamelogic/widgets/kqAwardWnd.hpp"
#include "game/gamelogic/widgets/kqItemAwardCommonWnd.hpp"
#include "game/gamelogic/widgets/kqShowAwardWnd.hpp"
// [includes: getway]
#include "game/gamelogic/widgets/kqGetWayNewHeroWnd.hpp"
#include "game/gamelogic/widgets/kqGetWayWnd.hpp"
#include "game/gamelogic/widgets/kqMoneyGetWayWnd.hpp"
#include "game/gamelogic/widgets/kqRuleCommonWnd.hpp"
#include "game/gamelogic/widgets/kqRuleLegionBossWnd.hpp"
#include "game/gamelogic/widgets/kqRuleLegionWnd.hpp"
// [includes: effects]
#include "game/gamelogic/widgets/kqEffectUIPlayWnd.hpp"
#include "game/gamelogic/widgets/kqFightPowerUpWnd.hpp"
#include "game/gamelogic/widgets/kqSkillDescTipsWnd.hpp"
#include "game/gamelogic/widgets/kqWelcomebackWnd.hpp"
// [includes: story]
#include "game/gamelogic/widgets/kqAwardboxViewWnd.hpp"
#include "game/gamelogic/widgets/kqSpecialSubjectWnd.hpp"
#include "game/gamelogic/widgets/kqSubtitleWnd.hpp"
#include "game/gamelogic/widgets/kqTipEventCompleteWnd.hpp"
#include "game/gamelogic/widgets/kqTipHeroTagWnd.hpp"

namespace {

using Maker = std::function<engine::RefPtr<kqBaseWnd>()>;

// Gives windows of different types one common signature: the lambda calls W::create() and converts
// the result to the base pointer. W needs a static create() that takes no arguments. Nothing is
// made here; W::create() runs when the Maker is called.
template <class W>
Maker byCreate() {
    return [] { return engine::RefPtr<kqBaseWnd>(W::create()); };
}

// The function-local static avoids any dependence on the initialisation order of other globals.
// Keys must be unique: of two rows with the same name only one is kept, and nothing reports the
// other.
const std::map<std::string, Maker, std::less<>>& makers() {
    static const std::map<std::string, Maker, std::less<>> table = {
        {"kqEmbattleWnd",
         [] {
             // This row does not go through byCreate: the window is made directly, so initBase()
             // has to be called here before it is handed out.
             auto wnd = engine::make<kqEmbattleWnd>();
             wnd->initBase();
             return engine::RefPtr<kqBaseWnd>(wnd);
         }},
        {"kqCommonAwardShowWnd", byCreate<kqCommonAwardShowWnd>()},
        {"kqUpgradeAwardShowWnd", byCreate<kqUpgradeAwardShowWnd>()},
        {"kqUseItemResult", byCreate<kqUseItemResult>()},
        // [makers: login]
        // [makers: tips]
        {"kqTipCommonWnd", byCreate<kqTipCommonWnd>()},
        // [makers: awards]
        {"kqShowAwardWnd", byCreate<kqShowAwardWnd>()},
        {"kqAwardWnd", byCreate<kqAwardWnd>()},
        {"kqPataSweepAwardWnd", byCreate<kqPataSweepAwardWnd>()},
        {"kqItemAwardCommonWnd", byCreate<kqItemAwardCommonWnd>()},
        // [makers: getway]
        {"kqGetWayWnd", byCreate<kqGetWayWnd>()},
        {"kqGetWayNewHeroWnd", byCreate<kqGetWayNewHeroWnd>()},
        {"kqMoneyGetWayWnd", byCreate<kqMoneyGetWayWnd>()},
        {"kqRuleCommonWnd", byCreate<kqRuleCommonWnd>()},
        {"kqRuleLegionWnd", byCreate<kqRuleLegionWnd>()},
        {"kqRuleLegionBossWnd", byCreate<kqRuleLegionBossWnd>()},
        // [makers: effects]
        {"kqEffectUIPlayWnd", byCreate<kqEffectUIPlayWnd>()},
        {"kqFightPowerUpWnd", byCreate<kqFightPowerUpWnd>()},
        {"kqSkillDescTipsWnd", byCreate<kqSkillDescTipsWnd>()},
        {"kqWelcomebackWnd", byCreate<kqWelcomebackWnd>()},
        // [makers: story]
        {"kqSubtitleWnd", byCreate<kqSubtitleWnd>()},
        {"kqSpecialSubjectWnd", byCreate<kqSpecialSubjectWnd>()},
        {"kqTipEventCompleteWnd", byCreate<kqTipEventCompleteWnd>()},
        {"kqTipHeroTagWnd", byCreate<kqTipHeroTagWnd>()},
        {"kqAwardboxViewWnd", byCreate<kqAwardboxViewWnd>()},
    };
    return table;
}

}  // namespace

engine::RefPtr<kqBaseWnd> kqMakeRegisteredWnd(const std::string& className) {
    // The match is exact and case-sensitive.
    auto it = makers().find(className);
    if (it == makers().end()) return nullptr;
    // Each call runs the maker again; no window is cached here. If a maker itself returned null,
    // the caller could not tell that from an unknown name.
    return it->second();
}
