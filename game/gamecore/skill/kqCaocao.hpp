#pragma once
// Caocao's skills, one class a slot: the charging normal attack, the charging big skill that
// grows with his YiTian points (three times its damage while the first tutorial battle runs),
// the strike on the weakest enemy that earns a point with each kill, the fight-back on up to
// five enemies that spends every point once five are held, the entry passive that strengthens
// the Wei fighters of his side and his own damage, and a slot that never acts. The points
// themselves, and the point for each hit he survives, are his fighter kit's (kqCaocaoKit).
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqCaocao_0 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    kqCaocao_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqCaocao_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    static constexpr double kPerYiTian = 0.1, kGuideRatio = 3;
    kqCaocao_1(kqHero* hero, int skillId);
    void action() override;
    // Read at each hit: the guide's 3, else the level's value and 0.1 a YiTian point held.
    double getDamageRatio(const kqHero* target) const override;
};

class kqCaocao_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.9, 0.92, 0.94, 0.96, 0.98, 1, 1.02, 1.04, 1.06, 1.1};
    kqCaocao_2(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
};

class kqCaocao_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    static constexpr int kPointsNeeded = 5;
    // The round waits this long for the fight-back, whose sequence plays on.
    static constexpr double kHoldsTheFloor = 1;
    kqCaocao_3(kqHero* hero, int skillId);
    void action() override;
    void update(double dt) override;
    double getDamageRatio(const kqHero* target) const override;

    double accumTime = 0;
};

class kqCaocao_4 : public kqBaseSkill {
public:
    static constexpr kqLadder kBonus = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    static constexpr int kWeiBuff = 47;
    kqCaocao_4(kqHero* hero, int skillId);
    void action() override;
    // His own physical and magic damage bonus, added at each entry.
    void onExtraAction();
};

// Holds the slot; never acts.
class kqCaocao_5 : public kqBaseSkill {
public:
    using kqBaseSkill::kqBaseSkill;
};
