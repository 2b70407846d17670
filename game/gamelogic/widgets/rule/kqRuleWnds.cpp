#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"

#include "game/gamelogic/city/kqMainScene.hpp"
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

void showRuleWnd(kqMainScene& scene, int ruleType) {
    if (auto* wnd = scene.openWnd<kqRuleCommonWnd>(RuleCommon)) wnd->refreshRuleType(ruleType);
}

void showRuleLegionWnd(kqMainScene& scene, int ruleType) {
    if (auto* wnd = scene.openWnd<kqRuleLegionWnd>(RuleLegion)) wnd->refreshRuleType(ruleType);
}

void showRuleLegionBossWnd(kqMainScene& scene, int ruleType) {
    if (auto* wnd = scene.openWnd<kqRuleLegionBossWnd>(RuleLegionBoss)) wnd->refreshRuleType(ruleType);
}

}  // namespace kqWnd
