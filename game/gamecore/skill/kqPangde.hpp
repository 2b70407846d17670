#pragma once
// Pangde's skills, one class a slot: the strong strike; the big skill that raises his maximum HP
// and makes every living ally immune to all damage for a round (buff 11); the heal of his own; the
// show passive that strengthens the cavalry of his side; and the escape from one killing blow a
// battle, which brings his HP up to a share of his maximum.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqPangde_0 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {1.1, 1.11, 1.12, 1.13, 1.14, 1.15, 1.16, 1.17, 1.18, 1.2};
    kqPangde_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqPangde_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kMaxHp = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    static constexpr int kImmuneBuff = 11;
    kqPangde_1(kqHero* hero, int skillId);
    void action() override;
    double targetAnimFrame;
};

class kqPangde_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHeal = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    kqPangde_2(kqHero* hero, int skillId);
    void action() override;
    double attackHitDelayTime;
};

class kqPangde_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kCavalryMaxHp = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    static constexpr double kCavalryAttack = 0.15;
    kqPangde_3(kqHero* hero, int skillId);
    void action() override;
};

class kqPangde_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHpFloor = {0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3};
    kqPangde_4(kqHero* hero, int skillId);
    void action() override;
    bool trigged = false;
};
