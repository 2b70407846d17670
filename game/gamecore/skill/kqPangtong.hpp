#pragma once
// Pangtong's skills, one class a slot: the normal attack that heals the ally with the lowest HP
// share; the big skill that pays part of his HP to raise a fallen ally, or heals his whole side
// when none has fallen; the strike on the enemy with the lowest HP share whose kill heals an
// ally; the entry blessing of buff 46 on his side; and his one rise from death, which heals the
// others.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqPangtong_0 : public kqBaseCureSkill {
public:
    static constexpr kqLadder kHeal = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    static constexpr int kBuff = 36;
    kqPangtong_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqPangtong_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kHpCost = {0.3, 0.29, 0.28, 0.27, 0.26, 0.25, 0.24, 0.23, 0.22, 0.2};
    static constexpr double kHeal = 0.4, kRaisedHp = 0.3;
    static constexpr double attackHitDelayTime = 10.0 / 30.0, attackDiedHitDelayTime = 8.0 / 30.0;
    static constexpr int kRaiseEffect = 104700012, kHealEffect = 100300002;
    kqPangtong_1(kqHero* hero, int skillId);
    void action() override;
    // The heal formula's ratio when no ally has fallen.
    double getDamageRatio(const kqHero* target) const override;
    // What the cast at this level takes from his current HP.
    double hpCost() const;

private:
    void raise();
    void heal();
};

class kqPangtong_2 : public kqBaseMagicAttack2 {
public:
    static constexpr kqLadder kRatio = {1, 1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07, 1.08, 1.1};
    static constexpr double kKillHeal = 0.5;
    static constexpr int kHealEffect = 100300002;
    kqPangtong_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
    // After the blow: a kill heals the ally with the lowest HP share by half its maximum.
    void onExtraAction();
};

class kqPangtong_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kBlessing = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    static constexpr int kBuff = 46;
    kqPangtong_3(kqHero* hero, int skillId);
    void action() override;
};

class kqPangtong_4 : public kqBaseReviveSkill {
public:
    static constexpr kqLadder kHeal = {0.03, 0.06, 0.09, 0.12, 0.15, 0.18, 0.21, 0.24, 0.27, 0.3};
    kqPangtong_4(kqHero* hero, int skillId);
    bool checkReviveRate() override { return true; }
    // After his rise: every other living ally heals the level's share of its maximum HP.
    void onExtraAction();
};
