#pragma once
// Dongzhuo's skills, one class a slot: the strike with its even chance of an armour break; the big
// skill on up to five random enemies whose silence is rolled on up to five drawn anew; the
// automatic heal by the number of living heroes on the field; the even chance of turning a killing
// blow into nothing, a heal and a coma of his own; the show passive that raises his maximum HP by
// the women of the battle; and a plain attack in the last slot.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqDongzhuo_0 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    static constexpr int kArmourBreakBuff = 6;
    kqDongzhuo_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqDongzhuo_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kRatio = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    static constexpr kqLadder kSilenceRate = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    static constexpr int kSilenceBuff = 5;
    kqDongzhuo_1(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqDongzhuo_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHealPerHero = {0.005, 0.01, 0.015, 0.02, 0.025, 0.03, 0.035, 0.04, 0.045, 0.05};
    kqDongzhuo_2(kqHero* hero, int skillId);
    void action() override;
    // The living heroes of both sides, him included.
    int livingHeroes() const;
};

class kqDongzhuo_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHeal = {0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3};
    static constexpr double kEscapeRate = 500;
    static constexpr int kComaBuff = 1;
    kqDongzhuo_3(kqHero* hero, int skillId);
    void action() override;
};

class kqDongzhuo_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHpPerWoman = {50, 100, 150, 200, 250, 300, 350, 400, 450, 500};
    kqDongzhuo_4(kqHero* hero, int skillId);
    void action() override;
    // The women of both sides, the dead counted.
    int women() const;
};

// A plain melee attack at ratio 1.
class kqDongzhuo_5 : public kqBaseNormalAttack {
public:
    kqDongzhuo_5(kqHero* hero, int skillId);
};
