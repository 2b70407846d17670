#pragma once
// Dianwei's skills, one class a slot: the column strike; the big skill's charge and one blow on up
// to five random enemies; the turn-end price of a share of his current HP for 0.1 more physical
// share each turn; the show passive that turns on his break-out stance (kqDianweiKit); and the
// kill passive that heals him and raises his physical share by the same fraction.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqDianwei_0 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.6, 0.61, 0.62, 0.63, 0.64, 0.65, 0.66, 0.67, 0.68, 0.7};
    kqDianwei_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqDianwei_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kRatio = {0.35, 0.36, 0.37, 0.38, 0.39, 0.4, 0.41, 0.42, 0.43, 0.45};
    kqDianwei_1(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
    double delayFrame;
};

class kqDianwei_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHpCost = {0.2, 0.19, 0.18, 0.17, 0.16, 0.15, 0.14, 0.13, 0.12, 0.1};
    static constexpr double kShareEachTurn = 0.1;
    kqDianwei_2(kqHero* hero, int skillId);
    void action() override;
};

class kqDianwei_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kShare = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    kqDianwei_3(kqHero* hero, int skillId);
    void action() override;
};

class kqDianwei_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kGain = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    kqDianwei_4(kqHero* hero, int skillId);
    void action() override;
};
