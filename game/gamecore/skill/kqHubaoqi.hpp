#pragma once
// The tiger cavalry's skills: the charge down an enemy lane that may raise its physical damage
// by 0.05 at every use; the round-end strike that may repeat its big skill at a higher ratio;
// and the show passive that adds a share of every blow it deals to infantry. Its normal attack
// and its big skill are rows of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqHubaoqi_2 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kChance = {0.5, 0.52, 0.54, 0.56, 0.58, 0.6, 0.62, 0.64, 0.66, 0.7};
    static constexpr double kRise = 0.05;
    kqHubaoqi_2(kqHero* hero, int skillId);
    // The end of the charge rolls the rise; a charge cut short rolls nothing.
    void onSkillExecEnd(kqHero* target = nullptr) override;
};

class kqHubaoqi_3 : public kqBasePassiveSuperSkill {
public:
    static constexpr kqLadder kChance = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    static constexpr kqLadder kRatio = {1, 1.02, 1.04, 1.06, 1.08, 1.1, 1.12, 1.14, 1.16, 1.2};
    kqHubaoqi_3(kqHero* hero, int skillId);
    bool isCanTrigger() override;
    double getDamageRatio(const kqHero* target) const override;
};

class kqHubaoqi_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kInfantry = {0.03, 0.06, 0.09, 0.12, 0.15, 0.18, 0.21, 0.24, 0.27, 0.3};
    kqHubaoqi_4(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
};
