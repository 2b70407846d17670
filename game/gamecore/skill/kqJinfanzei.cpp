/*
 * Gives the strikes one shared aim and timing through their common base, and three of them a
 * damage ratio by level.
 */
#include "game/gamecore/skill/kqJinfanzei.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"

kqJinfanzeiStrike::kqJinfanzeiStrike(kqHero* owner, int id) : kqBaseNormalAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(10), ANIMATION_SEQUENCE_PHYATTACK);
}

// Each body reads its own class's kRatio: 0.9, 1.4 and 0.5 at the first rung.
double kqJinfanzei_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }
double kqJinfanzei_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }
double kqJinfanzei_2::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }
