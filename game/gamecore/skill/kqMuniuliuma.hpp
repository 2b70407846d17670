#pragma once
// The wooden-ox troop's skills, which serve the weapon troops of its side: a big skill that
// heals only those among the five it picks, and an entry passive that raises only their
// damage. Its normal attack on a whole enemy lane is a row of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqMuniuliuma_1 : public kqBaseSuperCureHpSkill {
public:
    // The share of each weapon troop's maximum HP healed.
    static constexpr kqLadder kShare = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    kqMuniuliuma_1(kqHero* hero, int skillId);
    void myCureAction();
};

class kqMuniuliuma_2 : public kqAttackTemplate {
public:
    // The physical and magic damage share each weapon troop gains.
    static constexpr kqLadder kShare = {0.005, 0.01, 0.015, 0.02, 0.025, 0.03, 0.035, 0.04, 0.045, 0.05};
    kqMuniuliuma_2(kqHero* hero, int skillId);
    void action() override;
};
