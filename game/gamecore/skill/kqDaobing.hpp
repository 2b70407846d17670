#pragma once
// The swordsmen's big skill: a charge at the enemy in front and three cuts, the damage dealt
// once at the first and shown in three parts, with a chance of breaking its armour. Its
// normal attack is a row of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqDaobing_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {1, 1.04, 1.08, 1.12, 1.16, 1.2, 1.24, 1.28, 1.32, 1.4};
    kqDaobing_1(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
    double getDamageRatio(const kqHero* target) const override;
    // Cut n (1 to 3): the first deals the damage, each plays the strike again.
    void playHitAnim(int n);

    // The waits before the three cuts.
    double attackFrame1 = 8.0 / 30.0, attackFrame2 = 5.0 / 30.0, attackFrame3 = 7.0 / 30.0;
    // The result kind and the damage of the first cut.
    int damageType = 0;
    double damageValue = 0;
    kqHero* target = nullptr;
};
