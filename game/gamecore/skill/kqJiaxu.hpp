#pragma once
// Jiaxu's skills, one class a slot: the missile that leaves buff 30 on what it struck; the big
// skill's three waves on up to five random enemies under one bomb, which an interruption cuts
// short; the missile at the weakest enemy that dooms it (buff 34) when it is nearly dead; the
// turn-start drain of a share of every enemy's maximum HP, the same share given to every ally;
// and the show passive that gives him his chance of ignoring hits.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqJiaxu_0 : public kqBaseMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.8, 0.81, 0.82, 0.83, 0.84, 0.85, 0.86, 0.87, 0.88, 0.9};
    static constexpr int kBuff = 30;
    kqJiaxu_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
    void onExtraAction(kqHero* target);
};

class kqJiaxu_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kRatio = {0.35, 0.36, 0.37, 0.38, 0.39, 0.4, 0.41, 0.42, 0.43, 0.45};
    static constexpr int kWaves = 3;
    kqJiaxu_1(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
    // A daze cuts the waves still to come, and the end with them.
    void breakSkill() override;
};

class kqJiaxu_2 : public kqBaseMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.8, 0.81, 0.82, 0.83, 0.84, 0.85, 0.86, 0.87, 0.88, 0.9};
    static constexpr int kDoomBuff = 34;
    static constexpr double kDoomHp = 1000;
    static constexpr int kDoomPercent = 10;
    kqJiaxu_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
    void onExtraAction(kqHero* target);
};

class kqJiaxu_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kShare = {0.005, 0.01, 0.015, 0.02, 0.025, 0.03, 0.035, 0.04, 0.045, 0.05};
    static constexpr int kGainEffect = 100300002;
    kqJiaxu_3(kqHero* hero, int skillId);
    void action() override;
    double attackHitDelayTime;

private:
    void drain();
};

class kqJiaxu_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kImmune = {0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3};
    kqJiaxu_4(kqHero* hero, int skillId);
    void action() override;
};
