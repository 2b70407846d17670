#pragma once
// Zhangzhongjing's skills, one class a slot, a healer who pays for each heal with a share of his
// own current HP: the heal of the weakest ally, which also raises its maximum HP; the big skill
// that raises up to two fallen allies; the missile at the enemy with the most HP, a blow based on
// a fifth of that enemy's maximum, with a heal of his weakest ally; the row strike that weakens
// with depth; and the clearing of his side's debuffs of this round, once a round. No skill id
// makes them: they fight in no battle.
#include <vector>

#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

// The share of his current HP a heal costs him (10 % falling to 5 %).
inline constexpr kqLadder kZhangzhongjingHealCost = {0.1, 0.095, 0.09, 0.085, 0.08, 0.075, 0.07, 0.065, 0.06, 0.05};
inline constexpr double kZhangzhongjingHealShare = 0.2;
inline constexpr int kZhangzhongjingHealEffect = 100300002;

class kqZhangzhongjing_0 : public kqAttackTemplate {
public:
    static constexpr double kMaxHpRaise = 0.05;
    kqZhangzhongjing_0(kqHero* hero, int skillId);
    // He pays his cost, then heals each target by a fifth of its maximum HP and raises its
    // maximum by kMaxHpRaise without raising its HP.
    void action() override;
};

class kqZhangzhongjing_1 : public kqBigSkillTemplate {
public:
    static constexpr double kFirstShare = 0.2, kSecondShare = 0.25;
    kqZhangzhongjing_1(kqHero* hero, int skillId);
    // One random fallen ally rises with kFirstShare of its maximum HP, then another, drawn
    // afresh, with kSecondShare; with no fallen ally it does nothing and costs nothing.
    void action() override;
    double attackHitDelayTime = 5.0 / 30.0;
};

class kqZhangzhongjing_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kCost = {0.2, 0.19, 0.18, 0.17, 0.16, 0.15, 0.14, 0.13, 0.12, 0.1};
    static constexpr double kTargetHpShare = 0.2;
    kqZhangzhongjing_2(kqHero* hero, int skillId);
    // The missile at the enemy with the most HP; as it leaves he pays his cost and heals the
    // ally of his side with the least HP by a fifth of its maximum.
    void action() override;
    void update(double dt) override;
    // The blow, based on kTargetHpShare of the target's maximum HP; it ends the skill.
    void myHitAction(kqHero* target);
    double accumTime = 0;
};

class kqZhangzhongjing_3 : public kqBaseDoubleNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    kqZhangzhongjing_3(kqHero* hero, int skillId);
    // The ladder times the target's depth factor within this use's list (as Mateng's row strike).
    double getDamageRatio(const kqHero* target) const override;
};

class kqZhangzhongjing_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRate = {0.3, 0.32, 0.34, 0.36, 0.38, 0.4, 0.42, 0.44, 0.46, 0.5};
    kqZhangzhongjing_4(kqHero* hero, int skillId);
    // False once it ran this round; else its roll, as Menghuo's cleansing.
    bool checkTriggerRate() override;
    void action() override;
    void update(double dt) override { (void)dt; }
    int lastTriggerRound = 0;
};
