#pragma once
// The stone catapult's skills: a volley of arcing stones at the enemy in front and the heroes
// around it, and a big skill that throws one great stone at the centre of the enemy formation,
// strikes up to five random enemies when it lands and leaves the catapult in a coma.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqToushiche_0 : public kqBaseDoubleMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    kqToushiche_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqToushiche_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {1.2, 1.21, 1.22, 1.23, 1.24, 1.25, 1.26, 1.27, 1.28, 1.3};
    // The coma it reloads in, and when its bubble shows after the landing.
    static constexpr int kComaBuff = 1;
    static constexpr double kComaBubbleDelay = 1;
    // The cast counts as ended this long after its start at the latest.
    static constexpr double kLongest = 3;
    kqToushiche_1(kqHero* hero, int skillId);
    void action() override;
    void update(double dt) override;
    void hited(kqHero* target = nullptr, bool killed = false, double damage = 0) override;
    double getDamageRatio(const kqHero* target) const override;
    // The stone lands: the bomb at the centre, the blows on the targets chosen at the start,
    // the coma on the catapult.
    void myHitAction();

    double accumTime = 0;

private:
    void throwStone();
};
