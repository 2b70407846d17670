#pragma once
// The monks' skills: the big skill that shields every fighter of its side by its own physical
// attack, in the monks' own shield look, and the passive by which a hit it survives may give
// it 10 MP. Its charge down the target's lane and its strike on the target's column are rows
// of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqChanshi_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kShield = {0.6, 0.61, 0.62, 0.63, 0.64, 0.65, 0.66, 0.67, 0.68, 0.7};
    static constexpr int kShieldBuff = 37;
    kqChanshi_1(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
    // The share of its physical attack a shield holds.
    double getShieldRatio() const;
    // The wait between the dark layer's end and the shields.
    double attackHitDelayTime = 5.0 / 30.0;

protected:
    kqBuffLook buffLook() const override;

private:
    void shields();
};

class kqChanshi_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kChance = {0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3};
    static constexpr double kMp = 10;
    kqChanshi_3(kqHero* hero, int skillId);
    void action() override;
};
