#pragma once
// The dancers' skills: the missile big skill that may charm the enemy of the lowest
// intelligence, the volley at up to five random enemies that drains 10 MP from each one it
// reaches, and the death passive by which a dancer may rise again with half its HP, at a
// chance that shrinks with each of its deaths, and weaken whoever struck it last. Its normal
// attack is a row of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"

class kqWuji_1 : public kqBaseMissileSuperSkill {
public:
    static constexpr double kRatio = 0.9;
    static constexpr kqLadder kCharm = {0.7, 0.72, 0.74, 0.76, 0.78, 0.8, 0.82, 0.84, 0.86, 0.9};
    kqWuji_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqWuji_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    static constexpr double kMpDrain = 10;
    kqWuji_2(kqHero* hero, int skillId);
    void action() override;
    void update(double dt) override;
    void hited(kqHero* target = nullptr, bool killed = false, double damage = 0) override;
    double getDamageRatio(const kqHero* target) const override;
    double accumTime = 0;
};

class kqWuji_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRevive = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    static constexpr kqLadder kWeaken = {0.4, 0.42, 0.44, 0.46, 0.48, 0.5, 0.52, 0.54, 0.56, 0.6};
    // Each roll lowers the next death's chance by this share, down to the floor.
    static constexpr double kAttenuationStep = 0.15, kAttenuationFloor = 0.5;
    static constexpr int kWeakenBuff = 7;
    kqWuji_3(kqHero* hero, int skillId);
    void action() override;
    void revive();
    // One roll at the level's chance times the attenuation, which it lowers first.
    bool checkReviveRate();
    void triggerAtttackerBuff();

    double hpBack = 0.5;
    double attenuation = 1;
};
