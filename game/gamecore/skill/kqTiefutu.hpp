#pragma once
// The iron cavalry's struck passive, which may give it buff 20 whenever a blow leaves it alive,
// at the chance of the level it was made at. Its double swing down a column, its big skill that
// dazes and interrupts and its second-swing chance are rows of config/skill_template.
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqTiefutu_2 : public kqBaseBeattackBuffSkill {
public:
    static constexpr kqLadder kChance = {0.3, 0.32, 0.34, 0.36, 0.38, 0.4, 0.42, 0.44, 0.46, 0.5};
    static constexpr int kBuff = 20;
    kqTiefutu_2(kqHero* hero, int skillId);
};
