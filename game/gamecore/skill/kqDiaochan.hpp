#pragma once
// Diaochan's skills, one class a slot: the strike down a column; the big skill whose form the
// living enemy men decide at its blow (Lijian strikes two of them for a share of their maximum
// HP, Biyue charms the last one and heals her, Duwu gives her side MP when none is left); the
// heal of the men around her at each of her turns; her MP at each turn's end; the rise of every
// blow she deals, in place from her creation; and the strike whose target always takes buff 43.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqDiaochan_0 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    kqDiaochan_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqDiaochan_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kLijian = {0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3};
    static constexpr kqLadder kBiyue = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    static constexpr kqLadder kDuwu = {10, 11, 12, 13, 14, 15, 16, 17, 18, 20};
    static constexpr int kCharmBuff = 4, kLijianBehitEffect = 1003, kLijianMen = 2;
    kqDiaochan_1(kqHero* hero, int skillId);
    void action() override;
    // The three forms, one of them chosen at the blow by the living enemy men.
    void action_lijian();
    void action_biyue();
    void action_duwu();

private:
    void blow();
};

class kqDiaochan_2 : public kqBaseCureSkill {
public:
    static constexpr kqLadder kHeal = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    kqDiaochan_2(kqHero* hero, int skillId);
    // Each man around her heals the level's share of his own maximum HP, from her.
    void myCureAction();
};

class kqDiaochan_3 : public kqBaseSkill {
public:
    static constexpr kqLadder kMp = {10, 11, 12, 13, 14, 15, 16, 17, 18, 20};
    kqDiaochan_3(kqHero* hero, int skillId);
    void action() override;
};

class kqDiaochan_4 : public kqBaseSkill {
public:
    static constexpr kqLadder kRise = {0.15, 0.16, 0.17, 0.18, 0.19, 0.2, 0.21, 0.22, 0.23, 0.25};
    // The rise of her blows is hers from the moment the skill is made.
    kqDiaochan_4(kqHero* hero, int skillId);
    void action() override;
};

class kqDiaochan_5 : public kqBaseNormalAttack {
public:
    static constexpr int kBuff = 43;
    kqDiaochan_5(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};
