#pragma once
// The rattan troop's skills: a big skill that raises the damage of its whole side for the rest
// of the battle and may lower every enemy's physical defence, a magic lash that may put its
// target in a coma, and two entry passives: its rattan armour (physical defence and buff 18)
// and a chance to strike back. Its swing is a row of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqTengjiabing_1 : public kqAttackTemplate {
public:
    // Each ally's physical and magic damage gain, and each enemy's physical defence loss, a cast.
    static constexpr double kGain = 0.1, kCut = 0.1;
    static constexpr kqLadder kCutChance = {0.4, 0.44, 0.48, 0.52, 0.56, 0.6, 0.64, 0.68, 0.72, 0.8};
    kqTengjiabing_1(kqHero* hero, int skillId);
    void action() override;
    // One draw of the level's chance of the cut.
    bool isReduceEnemyDefend() const;

private:
    void raiseStep();
};

class kqTengjiabing_2 : public kqBaseMagicAttack {
public:
    // The coma chance, taken at the level the skill is made at.
    static constexpr kqLadder kComa = {0.15, 0.16, 0.17, 0.18, 0.19, 0.2, 0.21, 0.22, 0.23, 0.25};
    static constexpr int kComaBuff = 1;
    kqTengjiabing_2(kqHero* hero, int skillId);
};

class kqTengjiabing_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kDefend = {0.4, 0.42, 0.44, 0.46, 0.48, 0.5, 0.52, 0.54, 0.56, 0.6};
    static constexpr int kArmourBuff = 18;
    kqTengjiabing_3(kqHero* hero, int skillId);
    void action() override;
};

class kqTengjiabing_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kChance = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    kqTengjiabing_4(kqHero* hero, int skillId);
    void action() override;
};
