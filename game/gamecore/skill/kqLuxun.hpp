#pragma once
// Luxun's skills, one class a slot, each a template's with its own values: the missile with its
// chance of buff 18; the rain of missiles over the enemy grid, a lead attack; the strike whose
// target, carrying buff 18, spreads it over its whole side; the curse on the hero that struck him;
// and his immunity to fire.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqLuxun_0 : public kqBaseMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    static constexpr int kBurnBuff = 18;
    kqLuxun_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqLuxun_1 : public kqBaseSuperMissileRainSkill {
public:
    static constexpr kqLadder kRatio = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    kqLuxun_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqLuxun_2 : public kqBaseMagicAttack {
public:
    static constexpr kqLadder kRatio = {0.7, 0.71, 0.72, 0.73, 0.74, 0.75, 0.76, 0.77, 0.78, 0.8};
    static constexpr int kBurnBuff = 18;
    kqLuxun_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
    // After the blows, whatever they did: a target carrying buff 18 spreads it over its side.
    void checkJiuqiBuff();
};

class kqLuxun_3 : public kqBaseBeattackBuffSkill {
public:
    static constexpr kqLadder kCurseRate = {0.5, 0.52, 0.54, 0.56, 0.58, 0.6, 0.62, 0.64, 0.66, 0.7};
    static constexpr int kCurseBuff = 9;
    kqLuxun_3(kqHero* hero, int skillId);
};

// Made, it makes him immune to fire; at his show it has nothing to give.
class kqLuxun_4 : public kqBasePreBuffSkill {
public:
    kqLuxun_4(kqHero* hero, int skillId);
};
