#pragma once
// The death squad's skills: a big skill that pays a share of its current HP for a lasting rise
// of its physical damage, shown by its flame, and then charges the enemy in front; the heal of
// each kill; and the placeholder of its fall. Its swing and its bleeding shot at the weakest
// enemy are rows of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqXiangdengsishi_1 : public kqAttackTemplate {
public:
    // The share of its current HP it pays, and the physical damage share it gains, a cast.
    static constexpr kqLadder kCost = {0.3, 0.29, 0.28, 0.27, 0.26, 0.25, 0.24, 0.23, 0.22, 0.2};
    static constexpr kqLadder kGain = {0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3};
    static constexpr int kChargeEffect = 340000, kBehitEffect = 1002;
    kqXiangdengsishi_1(kqHero* hero, int skillId);
    void action() override;

private:
    // The enemy in front, chosen anew at each call.
    std::vector<kqHero*> enemies() const;
    void payStep();
    void blowStep();
};

class kqXiangdengsishi_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHeal = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    kqXiangdengsishi_3(kqHero* hero, int skillId);
    void action() override;
};

// Its fall: nothing happens.
class kqXiangdengsishi_4 : public kqAttackTemplate {
public:
    kqXiangdengsishi_4(kqHero* hero, int skillId);
    void action() override { actioning = false; }
};
