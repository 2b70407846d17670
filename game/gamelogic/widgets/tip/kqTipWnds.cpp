#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/tip/kqSkillDescTipsWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipHeroTagWnd.hpp"

namespace kqWnd {

void registerTipWnds(kqWndTable& table) {
    table.add({
        {CommomTip, "kqTipCommonWnd", kqMadeBy<kqTipCommonWnd>, {.modal = false}},
        {HeroTagTip, "kqTipHeroTagWnd", kqMadeBy<kqTipHeroTagWnd>, {.modal = false}},
        {SkillDescTips, "kqSkillDescTipsWnd", kqMadeBy<kqSkillDescTipsWnd>, {}},
    });
}

namespace {
// Made and kept on first use, shown without a modal layer; the caller fills it.
kqTipCommonWnd* openCommonTip(kqMainScene& scene) { return scene.openWnd<kqTipCommonWnd>(CommomTip); }
}  // namespace

void showAwardTypeCommonTip(kqMainScene& scene, int awardType, int awardId) {
    if (auto* tip = openCommonTip(scene)) tip->showTipsByAwardType(awardType, awardId);
}

void showHeroInfoCommonTip(kqMainScene& scene, const nlohmann::ordered_json* hero) {
    if (auto* tip = openCommonTip(scene)) tip->showHeroInfo(hero);
}

void showEquipCommonTip(kqMainScene& scene, const nlohmann::ordered_json* equip) {
    if (auto* tip = openCommonTip(scene)) tip->showEquipTips(equip);
}

void showSkillCommonTip(kqMainScene& scene, std::optional<int> skillId, std::optional<int> level) {
    if (auto* tip = openCommonTip(scene)) tip->showSkillTips(skillId, level);
}

void showgodEquipSkillCommonTip(kqMainScene& scene, const nlohmann::ordered_json* godEquip,
                                std::optional<int> skillId) {
    if (auto* tip = openCommonTip(scene)) tip->showgodEquipSkillTips(godEquip, skillId);
}

void showHeroTagTip(kqMainScene& scene, const std::vector<kqHeroTable::TagIconDesc>& list) {
    engine::RefPtr<kqMainScene> hold(&scene);
    if (auto* wnd = scene.openWnd<kqTipHeroTagWnd>(HeroTagTip)) {
        engine::RefPtr<kqTipHeroTagWnd> keep(wnd);
        keep->refresh(list);
    }
}

void showSkillDescTips(kqMainScene& scene, int skillLevel, const kqSkillRecord& skillRecord, int heroLevel) {
    if (auto* wnd = scene.openWnd<kqSkillDescTipsWnd>(SkillDescTips)) wnd->refresh(skillLevel, skillRecord, heroLevel);
}

}  // namespace kqWnd
