#pragma once
// The tiger guard's skills: the big skill on up to five random enemies that drains 20 MP from
// each one it damages and leaves alive; the show passive that arms its stance (on attack at
// half its HP or more, on defence below); and the passive that raises its damage on infantry
// from its creation. Its column strike and its stunning strike are rows of
// config/skill_template.
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqHubenjun_1 : public kqBaseSuperSkill {
public:
    static constexpr kqLadder kRatio = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    static constexpr double kMpDrain = 20;
    kqHubenjun_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
    void myExtraAction(kqHero* target);
};

class kqHubenjun_3 : public kqBasePreBuffSkill {
public:
    static constexpr kqLadder kStance = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    kqHubenjun_3(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
};

class kqHubenjun_4 : public kqBasePreBuffSkill {
public:
    static constexpr kqLadder kInfantry = {0.03, 0.06, 0.09, 0.12, 0.15, 0.18, 0.21, 0.24, 0.27, 0.3};
    // The share counts from the fighter's making, before it enters the field.
    kqHubenjun_4(kqHero* hero, int skillId);
};
