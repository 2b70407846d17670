#pragma once
// The sword-and-shield men's big skill: the shield raised for the length of buff 54, which
// cuts every physical blow they take by a share that grows with the level. Its normal attack
// is a row of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqDaodunbing_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kCut = {0.4, 0.44, 0.48, 0.52, 0.56, 0.6, 0.64, 0.68, 0.72, 0.8};
    static constexpr int kShieldBuff = 54;
    kqDaodunbing_1(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
    // The share of physical damage the buff takes off.
    double getFixPhysicRoundReduce() const;
};
