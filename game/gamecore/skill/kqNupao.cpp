/*
 * Registers two missile attacks that differ in whom they aim at and in their damage ladder. Both
 * constructors only set fields; the flight and the hit are left to the missile base, which gets
 * the damage share from getDamageRatio().
 */
#include "game/gamecore/skill/kqNupao.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Nupao) {
    registry.registerSkill(SKILLID_NUPAO_0, kqSkillMaker<kqNupao_0>());
    registry.registerSkill(SKILLID_NUPAO_2, kqSkillMaker<kqNupao_2>());
}

kqNupao_0::kqNupao_0(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MinHpPercent, kqFrames(10), ANIMATION_SEQUENCE_PHYATTACK);
    missilePathType = EPathType::Bezier;
}

// The target is ignored, so the share depends on the level alone.
double kqNupao_0::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

kqNupao_2::kqNupao_2(kqHero* owner, int id) : kqBaseMissileAttack(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Default, kqFrames(10), ANIMATION_SEQUENCE_SKILL2);
    // Widens the single default target to its column.
    subTargetType = ESubTargetType::Column;
    missilePathType = EPathType::Bezier;
}

double kqNupao_2::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }
