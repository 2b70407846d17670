/*
 * Registers a normal throw and a big skill that differ from their base classes only in aim,
 * timing, flight path and damage ratio. Both bases run the cast themselves.
 */
#include "game/gamecore/skill/kqTouqiangbing.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Touqiangbing) {
    registry.registerSkill(SKILLID_TOUQIANGBING_0, kqSkillMaker<kqTouqiangbing_0>());
    registry.registerSkill(SKILLID_TOUQIANGBING_1, kqSkillMaker<kqTouqiangbing_1>());
}

kqTouqiangbing_0::kqTouqiangbing_0(kqHero* owner, int id) : kqBaseDoubleMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(6), ANIMATION_SEQUENCE_PHYATTACK);
    needlessFrame = kqFrames(5);
}

// The level is read on each call, so the ratio follows a change of level. The target is ignored:
// every enemy is hit at the same ratio.
double kqTouqiangbing_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

kqTouqiangbing_1::kqTouqiangbing_1(kqHero* owner, int id) : kqBaseMissileSuperSkill(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_5, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
    missilePathType = EPathType::Bezier;
}

double kqTouqiangbing_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }
