#pragma once
// Daqiao's skills, one class a slot: the missile whose every arrival gives her MP; the big skill
// that raises a random ally's skill shares and shields her with her own look; the strike on
// the enemy with the least MP that may put it in a coma; the calm mind her fighter kit keeps
// (kqDaqiaoKit); and the chance to send a fifth of each blow back at its attacker.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqDaqiao_0 : public kqBaseMissileAttack {
public:
    static constexpr double kRatio = 0.7;
    static constexpr kqLadder kMp = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    kqDaqiao_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
    // The MP of one missile's arrival, hit or miss.
    void onExtraAction();
};

class kqDaqiao_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kShield = {0.8, 0.81, 0.82, 0.83, 0.84, 0.85, 0.86, 0.87, 0.88, 0.9};
    static constexpr double kBossShield = 0.3, kRise = 0.1, attackHitDelayTime = 6.0 / 30.0;
    static constexpr int kShieldBuff = 37;
    kqDaqiao_1(kqHero* hero, int skillId);
    void action() override;
    // Her shield's points: her base magic attack times the level's factor (the legion boss's 0.3).
    double shieldPoints() const;
    kqBuffLook buffLook() const override;

private:
    void raiseAttack();
    void shield();
};

class kqDaqiao_2 : public kqBaseMagicAttack2 {
public:
    static constexpr kqLadder kRatio = {0.7, 0.71, 0.72, 0.73, 0.74, 0.75, 0.76, 0.77, 0.78, 0.8};
    static constexpr int kComaBuff = 1;
    kqDaqiao_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqDaqiao_3 : public kqBaseSkill {
public:
    static constexpr kqLadder kDefend = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    kqDaqiao_3(kqHero* hero, int skillId);
    void action() override;
};

class kqDaqiao_4 : public kqBaseSkill {
public:
    static constexpr kqLadder kReflectRate = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    static constexpr double kReflectPart = 0.2;
    kqDaqiao_4(kqHero* hero, int skillId);
    void action() override;
};
