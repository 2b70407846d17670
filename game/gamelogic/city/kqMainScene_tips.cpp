// The main scene's openers of the shared tip: made and kept on first use (wndCommomTip),
// shown without a modal layer, then filled.
#include <nlohmann/json.hpp>

#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/kqTipCommonWnd.hpp"

namespace {
// A null window and a window of another class both come out as null, so each opener below needs
// just one test before it fills the tip.
kqTipCommonWnd* tipOf(kqBaseWnd* wnd) { return dynamic_cast<kqTipCommonWnd*>(wnd); }
}  // namespace

void kqMainScene::showAwardTypeCommonTip(int awardType, int awardId) {
    if (auto* tip = tipOf(openWnd("showAwardTypeCommonTip"))) tip->showTipsByAwardType(awardType, awardId);
}

// The record is handed on as a pointer with no test here, so a null hero reaches showHeroInfo as
// null.
void kqMainScene::showHeroInfoCommonTip(const nlohmann::ordered_json* hero) {
    if (auto* tip = tipOf(openWnd("showHeroInfoCommonTip"))) tip->showHeroInfo(hero);
}

void kqMainScene::showEquipCommonTip(const nlohmann::ordered_json* equip) {
    if (auto* tip = tipOf(openWnd("showEquipCommonTip"))) tip->showEquipTips(equip);
}

// Empty optionals are passed on empty instead of being turned into 0, so showSkillTips can still
// tell a missing skill or level from a real number.
void kqMainScene::showSkillCommonTip(std::optional<int> skillId, std::optional<int> level) {
    if (auto* tip = tipOf(openWnd("showSkillCommonTip"))) tip->showSkillTips(skillId, level);
}

void kqMainScene::showgodEquipSkillCommonTip(const nlohmann::ordered_json* godEquip, std::optional<int> skillId) {
    if (auto* tip = tipOf(openWnd("showgodEquipSkillCommonTip"))) tip->showgodEquipSkillTips(godEquip, skillId);
}
