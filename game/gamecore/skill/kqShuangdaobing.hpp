#pragma once
// The twin-blade troop's entry passive, which gives it a chance to strike back at whoever
// strikes it. Its swing, its big skill over a lane and its throw at the weakest enemy are rows
// of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqShuangdaobing_3 : public kqAttackTemplate {
public:
    // The counter-attack chance the troop keeps for the battle.
    static constexpr kqLadder kChance = {0.25, 0.27, 0.29, 0.31, 0.33, 0.35, 0.37, 0.39, 0.41, 0.45};
    kqShuangdaobing_3(kqHero* hero, int skillId);
    void action() override;
};
