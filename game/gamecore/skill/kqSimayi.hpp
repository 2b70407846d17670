#pragma once
// Simayi's skills, one class a slot: the double cast from the front of his formation on up to
// five enemies; the big skill that marks its one target with buff 45 and strikes a target still
// marked at a ratio of 2, its mark shown locked on; the strike from 425 units short of its
// target; the turn-end chance of buff 22; the show passive that sends half of a blow back at
// its attacker; and an empty last slot.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqSimayi_0 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    kqSimayi_0(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
};

class kqSimayi_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kRatio = {1.2, 1.23, 1.26, 1.29, 1.32, 1.35, 1.38, 1.41, 1.44, 1.5};
    static constexpr double kMarkedRatio = 2;
    static constexpr int kMark = 45;
    kqSimayi_1(kqHero* hero, int skillId);
    void action() override;
    // 2 while the target struck still carries his mark, else the level's ratio.
    double getDamageRatio(const kqHero* target) const override;

private:
    void blow();
};

class kqSimayi_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {1, 1.02, 1.04, 1.06, 1.08, 1.1, 1.12, 1.14, 1.16, 1.2};
    static constexpr float kShort = 425;
    kqSimayi_2(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
};

class kqSimayi_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kChance = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    static constexpr int kBuff = 22;
    kqSimayi_3(kqHero* hero, int skillId);
    void action() override;
};

class kqSimayi_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kReflectRate = {0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3};
    static constexpr double kReflectPart = 0.5;
    kqSimayi_4(kqHero* hero, int skillId);
    void action() override;
};

class kqSimayi_5 : public kqAttackTemplate {
public:
    kqSimayi_5(kqHero* hero, int skillId);
    void action() override;
};
