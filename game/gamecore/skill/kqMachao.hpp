#pragma once
// Machao's skills, one class a slot: the charge at a random enemy whose armour break (buff 6)
// falls on an enemy drawn anew; the big skill's three missiles, each at an enemy drawn at its own
// launch, which counts as ended 43/30 s after it starts; the charge at the enemy with the most HP;
// the show passive that gives him his counter-attack chance; and the skill that turns on his
// counter-attack reward (kqMachaoKit).
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqMachao_0 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.8, 0.81, 0.82, 0.83, 0.84, 0.85, 0.86, 0.87, 0.88, 0.9};
    static constexpr int kArmourBreakBuff = 6;
    kqMachao_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqMachao_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    static constexpr int kMissiles = 3;
    // The battle sees the big skill end this long after its start, whatever still flies.
    static constexpr double kActingSeconds = 43 / 30.0;
    kqMachao_1(kqHero* hero, int skillId);
    void action() override;
    void update(double dt) override;
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
    double hitFrame2, hitFrame3;
    double accumTime = 0;

private:
    void launch();
};

class kqMachao_2 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.6, 0.61, 0.62, 0.63, 0.64, 0.65, 0.66, 0.67, 0.68, 0.7};
    static constexpr int kBuff = 32;
    kqMachao_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqMachao_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kCounterRate = {0.15, 0.16, 0.17, 0.18, 0.19, 0.2, 0.21, 0.22, 0.23, 0.25};
    kqMachao_3(kqHero* hero, int skillId);
    void action() override;
};

// Run as a turn's skill: it has no picture and no target, and the turn ends at once.
class kqMachao_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kGift = {0.005, 0.01, 0.015, 0.02, 0.025, 0.03, 0.035, 0.04, 0.045, 0.05};
    kqMachao_4(kqHero* hero, int skillId);
    void action() override;
};
