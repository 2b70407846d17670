/*
 * Aims the shared strike and gives one skill a ratio by level.
 */
#include "game/gamecore/skill/kqZhenfashi.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"

kqZhenfashiStrike::kqZhenfashiStrike(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(10), ANIMATION_SEQUENCE_PHYATTACK);
}

// Between 0.4 and 0.5, the same for every target.
double kqZhenfashi_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }
