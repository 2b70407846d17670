#pragma once
// The shaman troop's skills: a big skill that strikes the enemy in front in place and curses it
// (buff 9), a missile that may put the struck hero in a coma, and the passive that makes it
// stronger and heals it at every death of another fighter. Its missile normal attack is a row of
// config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"

class kqWushi_1 : public kqBaseMagicSuper2Skill {
public:
    static constexpr kqLadder kRatio = {1, 1.02, 1.04, 1.06, 1.08, 1.1, 1.12, 1.14, 1.16, 1.2};
    static constexpr int kCurseBuff = 9;
    kqWushi_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
    // Every target is cursed as the cast ends, whether or not it survived.
    void onExtraAction();
};

class kqWushi_2 : public kqBaseMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    // The coma's chance at every level.
    static constexpr double kComaPerMille = 500;
    static constexpr int kComaBuff = 1;
    kqWushi_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
    void onExtraAction(kqHero* target);
};

class kqWushi_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHeal = {0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.11, 0.12, 0.13, 0.15};
    static constexpr double kMagicGain = 0.05;
    kqWushi_3(kqHero* hero, int skillId);
    void action() override;
};
