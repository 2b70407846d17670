/*
 * Registers the three rule windows in the window table and opens them by id. Each opener fetches
 * its window from the stack and passes the rule type on for the window to check and show.
 */
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"

#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/widgets/rule/kqRuleCommonWnd.hpp"
#include "game/gamelogic/widgets/rule/kqRuleLegionBossWnd.hpp"
#include "game/gamelogic/widgets/rule/kqRuleLegionWnd.hpp"

namespace kqWnd {

void registerRuleWnds(kqWndTable& table) {
    table.add({
        {RuleCommon, "kqRuleCommonWnd", kqMadeBy<kqRuleCommonWnd>, {}},
        {RuleLegion, "kqRuleLegionWnd", kqMadeBy<kqRuleLegionWnd>, {}},
        {RuleLegionBoss, "kqRuleLegionBossWnd", kqMadeBy<kqRuleLegionBossWnd>, {}},
    });
}

void showRuleWnd(kqWndStack& stack, int ruleType) {
    // The class named here must be the one the id's row makes. A null result means nothing is
    // refreshed.
    if (auto* wnd = stack.openWnd<kqRuleCommonWnd>(RuleCommon)) wnd->refreshRuleType(ruleType);
}

void showRuleLegionWnd(kqWndStack& stack, int ruleType) {
    if (auto* wnd = stack.openWnd<kqRuleLegionWnd>(RuleLegion)) wnd->refreshRuleType(ruleType);
}

void showRuleLegionBossWnd(kqWndStack& stack, int ruleType) {
    if (auto* wnd = stack.openWnd<kqRuleLegionBossWnd>(RuleLegionBoss)) wnd->refreshRuleType(ruleType);
}

}  // namespace kqWnd
