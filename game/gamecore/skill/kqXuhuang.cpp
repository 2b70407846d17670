/*
 * Sets up strikes at the enemy side and turns the skill level into a damage ratio. The running of
 * each strike is left to the base classes, which read the aim set here.
 */
#include "game/gamecore/skill/kqXuhuang.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"

kqXuhuang_0::kqXuhuang_0(kqHero* owner, int id) : kqBaseDoubleNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(13), ANIMATION_SEQUENCE_PHYATTACK);
}

// The target is ignored, so everyone struck in one use gets the same ratio, between 0.9 and 1.
double kqXuhuang_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

kqXuhuangRowStrike::kqXuhuangRowStrike(kqHero* owner, int id) : kqBaseDoubleNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(13), ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Row;
}

kqXuhuang_3::kqXuhuang_3(kqHero* owner, int id) : kqBaseSkill(owner, id) {
    sideType = ESideType::Self;
    targetType = ETargetType::Self;
    subTargetType = ESubTargetType::All;
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}
