#pragma once
// The Taoists' skills: the big skill of five strikes, each on an enemy drawn anew; the revival
// after death in the Taoists' own rising; and the buff that a Taoist raised by any skill gains.
// Its missile volley down the target's lane is a row of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqDaoshi_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    static constexpr int kStrikes = 5;
    // The wait after each strike.
    static constexpr double kStrikeGap = 12.0 / 30.0;
    kqDaoshi_1(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
    double getDamageRatio(const kqHero* target) const override;

private:
    void strike();
};

class kqDaoshi_2 : public kqBaseReviveSkill {
public:
    static constexpr kqLadder kChance = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    kqDaoshi_2(kqHero* hero, int skillId);
    // Certain for a fighter the scripted battle marks; else one roll of the level's chance.
    bool checkReviveRate() override;
};

class kqDaoshi_3 : public kqAttackTemplate {
public:
    // The strength of buff 33 (its param1), by level.
    static constexpr kqLadder kStrength = {0.15, 0.16, 0.17, 0.18, 0.19, 0.2, 0.21, 0.22, 0.23, 0.25};
    static constexpr int kRisenBuff = 33;
    kqDaoshi_3(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
};
