#pragma once
// The strategists' skills: the big skill that drains 40 MP from the enemy in front and may
// knock it out, the MP gift to the ally closest to its big skill, and the round-end passive
// that, once, from round 3 on, may give every living fighter of its side one more action.
// Its normal attack is a row of config/skill_template.
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqMoushi_1 : public kqBaseSuperCureMpSkill {
public:
    static constexpr double kMpDrain = -40;
    static constexpr kqLadder kComa = {0.4, 0.42, 0.44, 0.46, 0.48, 0.5, 0.52, 0.54, 0.56, 0.6};
    kqMoushi_1(kqHero* hero, int skillId);
};

class kqMoushi_2 : public kqBaseCureMpSkill {
public:
    static constexpr kqLadder kMp = {20, 21, 22, 23, 24, 25, 26, 27, 28, 30};
    kqMoushi_2(kqHero* hero, int skillId);
};

class kqMoushi_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kChance = {0.5, 0.52, 0.54, 0.56, 0.58, 0.6, 0.62, 0.64, 0.66, 0.7};
    // The first round whose turn end may roll.
    static constexpr int kFirstRound = 3;
    kqMoushi_3(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
    // One draw of the level's chance.
    bool isCanTrigger() const;
    // The one chance is used, whatever its roll gave.
    bool hasRedo = false;
};
