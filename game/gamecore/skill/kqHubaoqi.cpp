/*
 * Registers three skills and gives each its aim, timing and effect. The row strike and the
 * round-end strike run in their base classes, which call back here for the roll and the ratio. The
 * third does all its work in one call to action and queues no steps.
 */
#include "game/gamecore/skill/kqHubaoqi.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Hubaoqi) {
    registry.registerSkill(SKILLID_HUBAOQI_2, kqSkillMaker<kqHubaoqi_2>());
    registry.registerSkill(SKILLID_HUBAOQI_3, kqSkillMaker<kqHubaoqi_3>());
    registry.registerSkill(SKILLID_HUBAOQI_4, kqSkillMaker<kqHubaoqi_4>());
}

// ---- The lane charge -------------------------------------------------------------------------------

kqHubaoqi_2::kqHubaoqi_2(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(14), ANIMATION_SEQUENCE_SKILL2);
    subTargetType = ESubTargetType::Row;
}

// One roll per call, however many enemies stood in the row. The ladder holds shares while the roll
// takes per mille, so the first rung, 0.5, goes in as 500.
void kqHubaoqi_2::onSkillExecEnd(kqHero*) {
    if (kqCombatFormula::isSucceedRate(kqLadderAt(kChance, getLevel()) * 1000)) self()->addBuffPhysicAttack(kRise);
}

// ---- The round-end strike ----------------------------------------------------------------------------

kqHubaoqi_3::kqHubaoqi_3(kqHero* owner, int id) : kqBasePassiveSuperSkill(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(25), nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::MyRoundEnd;
}

// Nothing is stored: each call rolls afresh, so asking twice can give two answers.
bool kqHubaoqi_3::isCanTrigger() { return kqCombatFormula::isSucceedRate(kqLadderAt(kChance, getLevel()) * 1000); }

double kqHubaoqi_3::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

// ---- Against infantry -----------------------------------------------------------------------------------

kqHubaoqi_4::kqHubaoqi_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

// The share is added, not set, so a second run would count it twice. With no steps to wait for,
// actioning is cleared at once.
void kqHubaoqi_4::action() {
    self()->addBubingDamagePercent(kqLadderAt(kInfantry, getLevel()));
    actioning = false;
    popupSkillBubble();
}
