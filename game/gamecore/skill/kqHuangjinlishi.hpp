#pragma once
// The strongmen's skills: the big skill that, at once and with no animation, gives a random
// fallen ally HP and so brings it back; the shown passive that cuts the magic blows they take;
// and the two automatic buffs, of the ally with the most maximum HP and of the ally with the
// most physical attack. Their strike on up to five random enemies is a row of
// config/skill_template.
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqHuangjinlishi_1 : public kqAttackTemplate {
public:
    // The share of the ally's maximum HP it rises with.
    static constexpr kqLadder kHeal = {0.1, 0.12, 0.14, 0.16, 0.18, 0.2, 0.22, 0.24, 0.26, 0.3};
    kqHuangjinlishi_1(kqHero* hero, int skillId);
    void action() override;
    void update(double) override {}
};

class kqHuangjinlishi_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kMagicDefend = {0.4, 0.42, 0.44, 0.46, 0.48, 0.5, 0.52, 0.54, 0.56, 0.6};
    kqHuangjinlishi_2(kqHero* hero, int skillId);
    void action() override;
};

class kqHuangjinlishi_3 : public kqBaseBuffSkill {
public:
    static constexpr kqLadder kMaxHp = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    kqHuangjinlishi_3(kqHero* hero, int skillId);
    void myExtraAction();
};

class kqHuangjinlishi_4 : public kqBaseBuffSkill {
public:
    static constexpr kqLadder kPhysicAttack = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    kqHuangjinlishi_4(kqHero* hero, int skillId);
    void myExtraAction();
};
