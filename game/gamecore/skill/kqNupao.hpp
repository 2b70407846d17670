#pragma once
// The ballista's arcing shots: one at the weakest enemy by HP share, and a volley over the
// column of the enemy in front. Its big skill's straight volley down a lane is a row of
// config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqNupao_0 : public kqBaseMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    kqNupao_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqNupao_2 : public kqBaseMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.7, 0.71, 0.72, 0.73, 0.74, 0.75, 0.76, 0.77, 0.78, 0.8};
    kqNupao_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};
