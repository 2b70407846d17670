#pragma once
// The javelin troop's skills: a throw at the enemy in front that never throws twice (the troop
// has no second-strike passive), with 5/30 s cut from its tail, and a big skill that throws a
// curving javelin at up to five enemies. Its throw down a lane is a row of
// config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"

class kqTouqiangbing_0 : public kqBaseDoubleMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    kqTouqiangbing_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqTouqiangbing_1 : public kqBaseMissileSuperSkill {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    kqTouqiangbing_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};
