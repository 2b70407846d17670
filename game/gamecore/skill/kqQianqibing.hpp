#pragma once
// The light cavalry's skills: a charging strike that never swings twice (the troop has no
// second-strike passive), and a charging big skill at one and a half times the damage that may
// put its one target in a coma, by the chance of the level it was made at.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqQianqibing_0 : public kqBaseDoubleNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    kqQianqibing_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqQianqibing_1 : public kqBaseSuperSkill {
public:
    static constexpr kqLadder kComa = {0.3, 0.32, 0.34, 0.36, 0.38, 0.4, 0.42, 0.44, 0.46, 0.5};
    static constexpr int kComaBuff = 1;
    static constexpr double kRatio = 1.5;
    kqQianqibing_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};
