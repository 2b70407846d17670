#pragma once
// The archers' big skill: three arrows on arcing paths at the enemy in front, the first dealing
// the one damage, shown in three parts, and each cast making its target bleed. Its shot is a
// row of config/skill_template.
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"

class kqGongjianshou_1 : public kqBaseMissileSuperSkillEx {
public:
    static constexpr kqLadder kRatio = {1, 1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07, 1.08, 1.1};
    static constexpr int kBleedBuff = 28;
    kqGongjianshou_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};
