#pragma once
// Sunce's skills, one class a slot: the charge whose every landed blow puts the storm mark
// (buff 59) on its target, twice with a heal when the follow-up is granted; the big skill that
// fires one missile more for every marked enemy alive; the strike on every marked enemy, which
// takes the mark from those it damages; the follow-up's chance; and the strike on every marked
// enemy at his death.
#include <vector>

#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqSunce_0 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.7, 0.71, 0.72, 0.73, 0.74, 0.75, 0.76, 0.77, 0.78, 0.8};
    static constexpr int kMark = 59;
    static constexpr double kFollowUpHeal = 0.1;
    kqSunce_0(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;

private:
    void blow();
};

class kqSunce_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    static constexpr double kMissileGap = 9.0 / 30.0, kActionSeconds = 1.5;
    kqSunce_1(kqHero* hero, int skillId);
    void action() override;
    // The battle sees the cast end by this clock, whatever still plays or flies.
    void update(double dt) override;
    void hited(kqHero* target = nullptr, bool killed = false, double damage = 0) override;
    double getDamageRatio(const kqHero* target) const override;

    double accumTime = 0;

private:
    void launch();
};

class kqSunce_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    static constexpr double attackHitDelayTime = 2.0 / 30.0;
    kqSunce_2(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
};

class kqSunce_3 : public kqBaseAddAttackSkill {
public:
    static constexpr kqLadder kChance = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    kqSunce_3(kqHero* hero, int skillId);
    bool isCanTriiger() override;
};

class kqSunce_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.6, 0.61, 0.62, 0.63, 0.64, 0.65, 0.66, 0.67, 0.68, 0.7};
    static constexpr double attackHitDelayTime = 4.0 / 30.0;
    kqSunce_4(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
};

// The living enemies of the hero's side that carry the storm mark, in the side's order.
std::vector<kqHero*> kqSunceMarkedEnemies(const kqHero* hero);
