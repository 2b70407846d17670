#pragma once
// The shield cavalry's skills: the charging attack with a shortened tail, and the entry
// passive that gives each hit on it a chance of winning back a share of its maximum HP. Its
// big skill's charge down the lane is a row of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqDunqibing_0 : public kqBaseDoubleNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    kqDunqibing_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqDunqibing_2 : public kqBaseDamage2CureHpBackSkill {
public:
    // The share of its maximum HP a hit may give back, taken at the level it was made at.
    static constexpr kqLadder kShare = {0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.11, 0.12, 0.13, 0.15};
    static constexpr double kRate = 100;  // per mille
    kqDunqibing_2(kqHero* hero, int skillId);
};
