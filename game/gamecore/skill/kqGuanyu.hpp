#pragma once
// Guanyu's skills, one class a slot: the normal attack that sweeps a whole enemy row, full on
// the front-most and weaker behind; the big skill that cleaves a column with one ratio shared
// among the struck and puts a lone target in a coma; the automatic strike that bleeds its
// target; the turn-end passive that may strengthen him; the entry passive that may strengthen
// his side; and a plain attack in the last slot.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqGuanyu_0 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    kqGuanyu_0(kqHero* hero, int skillId);
    // The level's ratio times the target's place in the struck row: 1 for the front-most column
    // of the row, 0.8 for a column between (or the back one of two), 0.4 for the back of three.
    double getDamageRatio(const kqHero* target) const override;
};

class kqGuanyu_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {1.5, 1.53, 1.56, 1.59, 1.62, 1.65, 1.68, 1.71, 1.74, 1.8};
    static constexpr int kComaBuff = 1;
    kqGuanyu_1(kqHero* hero, int skillId);
    void action() override;
    // The level's ratio shared among the heroes the cast chose (the fallen among them count).
    double getDamageRatio(const kqHero* target) const override;
};

class kqGuanyu_2 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {1, 1.02, 1.04, 1.06, 1.08, 1.1, 1.12, 1.14, 1.16, 1.2};
    static constexpr int kBleedBuff = 28;
    kqGuanyu_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqGuanyu_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRate = {0.35, 0.37, 0.39, 0.41, 0.43, 0.45, 0.47, 0.49, 0.51, 0.55};
    static constexpr int kMightBuff = 21;
    kqGuanyu_3(kqHero* hero, int skillId);
    void action() override;
};

class kqGuanyu_4 : public kqBasePreBuffSkill {
public:
    static constexpr kqLadder kRate = {0.5, 0.54, 0.58, 0.62, 0.66, 0.7, 0.74, 0.78, 0.82, 0.9};
    static constexpr int kLoyaltyBuff = 26;
    // The rate is taken once; the legion boss never misses.
    kqGuanyu_4(kqHero* hero, int skillId);
};

// A plain melee attack at ratio 1.
class kqGuanyu_5 : public kqBaseNormalAttack {
public:
    kqGuanyu_5(kqHero* hero, int skillId);
};
