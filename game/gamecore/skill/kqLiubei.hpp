#pragma once
// Liubei's skills, one class a slot: the strong normal attack; the big skill that links the
// weakest ally to him (Jieyi: its losses fall on him) or heals him when he stands alone; the
// automatic skill that pays part of his HP to give the healthiest ally an extra action (LiXian),
// or strikes when he has no ally; the twin swords, which turn on his fighter kit's rule for every
// hit he deals (kqLiubeiKit); the entry passive that strengthens the Shu heroes of his side, him
// the most; and a plain attack in the last slot.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqLiubei_0 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {1.2, 1.21, 1.22, 1.23, 1.24, 1.25, 1.26, 1.27, 1.28, 1.3};
    kqLiubei_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqLiubei_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHeal = {0.25, 0.26, 0.27, 0.28, 0.29, 0.3, 0.31, 0.32, 0.33, 0.35};
    static constexpr int kLinkEffect = 101500012;
    kqLiubei_1(kqHero* hero, int skillId);
    void action() override;
    // The living ally (not Liubei) with the fewest HP points, the first in formation order on a tie.
    kqHero* getTarget() const;
    double getHpBackPercent() const { return kqLadderAt(kHeal, getLevel()); }

    // The ally linked by the last Jieyi.
    kqHero* target = nullptr;

private:
    void doAddHp();
    void doJieyi();
    // The cast both forms share; atHit is what lands at the hit time.
    void cast(std::function<void()> atHit);
    void heal();
};

class kqLiubei_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHpCost = {0.2, 0.19, 0.18, 0.17, 0.16, 0.15, 0.14, 0.13, 0.12, 0.1};
    static constexpr int kCostEffects[2] = {101500021, 101500022}, kGiftEffects[2] = {101500023, 101500024};
    kqLiubei_2(kqHero* hero, int skillId);
    void action() override;
    void doLiXian(kqHero* ally);
    void doBaseAttack();

    // The ally given the extra action by the last LiXian.
    kqHero* target = nullptr;
};

class kqLiubei_3 : public kqBaseSkill {
public:
    static constexpr kqLadder kXiongJian = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    static constexpr kqLadder kCiJian = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};
    // Turns the twin swords on at this level for the whole battle.
    kqLiubei_3(kqHero* hero, int skillId);
    void action() override;
};

class kqLiubei_4 : public kqBaseSkill {
public:
    static constexpr kqLadder kOwnBonus = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    static constexpr double kOwnBase = 0.05;
    static constexpr int kShuBuff = 46;
    kqLiubei_4(kqHero* hero, int skillId);
    void action() override;
};

// A plain melee attack at ratio 1.
class kqLiubei_5 : public kqBaseNormalAttack {
public:
    kqLiubei_5(kqHero* hero, int skillId);
};
