#pragma once
// The physician troop's big skill: heals up to five of its side, itself among them, one and a
// half times the physician's attack while a tutorial guide holds g_FirstYiShiGuide, else by
// its level. Its shot and its heal of the weakest ally are rows of config/skill_template.
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqYishi_1 : public kqBaseSuperCureHpSkill {
public:
    static constexpr kqLadder kRatio = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    static constexpr double kGuideRatio = 1.5;
    kqYishi_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};
