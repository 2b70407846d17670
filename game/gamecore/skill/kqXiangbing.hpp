#pragma once
// The war elephants' skills: a strike in place, a big skill that charges and tramples up to five
// random enemies three times unless it is interrupted, a strike in place that may put its target
// in a coma, and the entry passive that raises both its skill defences. Its sweep of a lane is a
// row of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqXiangbing_0 : public kqBaseMagicAttack2 {
public:
    static constexpr kqLadder kRatio = {0.8, 0.81, 0.82, 0.83, 0.84, 0.85, 0.86, 0.87, 0.88, 0.9};
    kqXiangbing_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqXiangbing_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    kqXiangbing_1(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
    // Interrupted: no further blow, and it stays where it stands.
    void breakSkill() override;

private:
    void trample();
};

class kqXiangbing_2 : public kqBaseMagicAttack2 {
public:
    static constexpr double kRatio = 0.5;
    // The coma chance, taken at the level the skill is made at.
    static constexpr kqLadder kComa = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    static constexpr int kComaBuff = 1;
    kqXiangbing_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqXiangbing_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kDefend = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    kqXiangbing_4(kqHero* hero, int skillId);
    void action() override;
};
