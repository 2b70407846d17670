// The main scene's openers of the where-to-obtain, currency get-way and rule text windows.
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/kqGetWayNewHeroWnd.hpp"
#include "game/gamelogic/widgets/kqGetWayWnd.hpp"
#include "game/gamelogic/widgets/kqMoneyGetWayWnd.hpp"
#include "game/gamelogic/widgets/kqRuleCommonWnd.hpp"
#include "game/gamelogic/widgets/kqRuleLegionBossWnd.hpp"
#include "game/gamelogic/widgets/kqRuleLegionWnd.hpp"

// The id goes through unchecked, so an unknown template is for refreshEquipWay to deal with. If
// the opened window is null or of another class, the call ends without a word.
void kqMainScene::showItemGetWay(int templateId) {
    if (auto* wnd = dynamic_cast<kqGetWayWnd*>(openWnd("showItemGetWay"))) wnd->refreshEquipWay(templateId);
}

// Heroes have their own window class and fill method, so a hero template id must not be sent
// through showItemGetWay, which would treat it as an item's.
void kqMainScene::showHeroGetWay(int heroTemplateId) {
    if (auto* wnd = dynamic_cast<kqGetWayNewHeroWnd*>(openWnd("showHeroGetWay"))) wnd->refreshHeroWay(heroTemplateId);
}

void kqMainScene::showMoneyGetWay(int awardType) {
    if (auto* wnd = dynamic_cast<kqMoneyGetWayWnd*>(openWnd("showMoneyGetWay"))) wnd->refresh(awardType);
}

// The three rule openers take the same kind of argument but open different window classes, so each
// opener name must stay paired with the class it is cast to.
void kqMainScene::showRuleWnd(int ruleType) {
    if (auto* wnd = dynamic_cast<kqRuleCommonWnd*>(openWnd("showRuleWnd"))) wnd->refreshRuleType(ruleType);
}

void kqMainScene::showRuleLegionWnd(int ruleType) {
    if (auto* wnd = dynamic_cast<kqRuleLegionWnd*>(openWnd("showRuleLegionWnd"))) wnd->refreshRuleType(ruleType);
}

void kqMainScene::showRuleLegionBossWnd(int ruleType) {
    if (auto* wnd = dynamic_cast<kqRuleLegionBossWnd*>(openWnd("showRuleLegionBossWnd")))
        wnd->refreshRuleType(ruleType);
}
