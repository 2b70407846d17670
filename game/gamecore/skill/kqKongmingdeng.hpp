#pragma once
// The lanterns' two show passives: a chance of 0.2 more dodge, and physical and magic defence
// by level. Their missile, their rain of fire (a lead attack the enemy's answer meets first)
// and their strike with buff 18 are rows of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqKongmingdeng_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kChance = {0.5, 0.52, 0.54, 0.56, 0.58, 0.6, 0.62, 0.64, 0.66, 0.7};
    static constexpr double kDodge = 0.2;
    kqKongmingdeng_3(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
    bool isCanTrigger() const;
};

class kqKongmingdeng_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kDefend = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    kqKongmingdeng_4(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
};
