/*
 * Sets up one blow that takes in the default enemy's whole column, at a ratio that neither the
 * level nor the target changes.
 */
#include "game/gamecore/skill/kqGanning.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"

kqColumnStrikeSkill::kqColumnStrikeSkill(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, 0.25, ANIMATION_SEQUENCE_PHYATTACK);
    subTargetType = ESubTargetType::Column;
}

double kqColumnStrikeSkill::getDamageRatio(const kqHero* target) const {
    (void)target;
    return kRatio;
}
