/*
 * Registers the twin-blade troop's entry passive, which stores a counter-attack chance on the
 * fighter as it is shown.
 */
#include "game/gamecore/skill/kqShuangdaobing.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Shuangdaobing) {
    registry.registerSkill(SKILLID_SHUANGDAOBING_3, kqSkillMaker<kqShuangdaobing_3>());
}

kqShuangdaobing_3::kqShuangdaobing_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqShuangdaobing_3::action() {
    actioning = false;
    // The passive strikes nobody itself. It leaves a rate on its owner, 0.25 to 0.45 by level, for
    // later blows to use.
    self()->setRebackFightRate(kqLadderAt(kChance, getLevel()));
    popupSkillBubble();
    kqSkillLine(hero, "passive skill fires");
}
