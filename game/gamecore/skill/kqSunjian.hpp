#pragma once
// Sunjian's skills, one class a slot: the strike in place on up to five enemies; the big skill
// that weighs each target's Force against his own (the weaker lose 30 MP instead of the blow);
// the charge at the enemy with the highest physical attack that gives him back MP by the
// level; the chance to void any blow aimed at him; and, at his death, the strength he leaves to
// one Wu ally, or the heal of the allies drawn when none is of Wu.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqSunjian_0 : public kqBaseMagicAttack {
public:
    static constexpr kqLadder kRatio = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    kqSunjian_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqSunjian_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kRatio = {0.8, 0.81, 0.82, 0.83, 0.84, 0.85, 0.86, 0.87, 0.88, 0.9};
    static constexpr double attackHitDelayTime = 10.0 / 30.0;
    static constexpr double kWeakerMpLoss = 30;
    kqSunjian_1(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;

private:
    void blow();
};

class kqSunjian_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kMp = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    kqSunjian_2(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
};

class kqSunjian_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kImmune = {0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3};
    kqSunjian_3(kqHero* hero, int skillId);
    void action() override;
};

class kqSunjian_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kBonus = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    static constexpr kqLadder kCure = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    kqSunjian_4(kqHero* hero, int skillId);
    void action() override;
    // The cure ratio of the heal when no Wu ally is drawn.
    double getDamageRatio(const kqHero* target) const override;

private:
    void bequeath();
};
