// The main scene's openers of the success banners, the fight-power toast and the skill tip.
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/kqEffectUIPlayWnd.hpp"
#include "game/gamelogic/widgets/kqFightPowerUpWnd.hpp"
#include "game/gamelogic/widgets/kqSkillDescTipsWnd.hpp"

void kqMainScene::showEffectUIPlay(int effectId, std::optional<double> critValue) {
    // Made on first use and kept; it puts itself on the running scene when it plays.
    if (auto* overlay = dynamic_cast<kqEffectUIPlayWnd*>(openWnd("showEffectUIPlay")))
        overlay->playEffect(effectId, critValue);
}

void kqMainScene::showFightPower() {
    if (auto* wnd = dynamic_cast<kqFightPowerUpWnd*>(openWnd("showFightPower"))) wnd->refresh();
}

void kqMainScene::showSkillDescTips(int skillLevel, const kqSkillRecord& skillRecord, int heroLevel) {
    if (auto* wnd = dynamic_cast<kqSkillDescTipsWnd*>(openWnd("showSkillDescTips")))
        wnd->refresh(skillLevel, skillRecord, heroLevel);
}
