#pragma once
// Menghuo's skills, one class a slot: the strike; the big skill on every living enemy with its
// chance of a daze; the automatic heal of his own; the cleansing of the debuffs his side received
// this round, at most once a round; and the entrance passive that strengthens his allies and then
// gives him his own entrance.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqMenghuo_0 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    kqMenghuo_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqMenghuo_1 : public kqBaseSuperSkill {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    static constexpr int kDazeBuff = 2;
    kqMenghuo_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqMenghuo_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHeal = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    static constexpr int kBuff = 20;
    kqMenghuo_2(kqHero* hero, int skillId);
    void action() override;
};

class kqMenghuo_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRate = {0.3, 0.32, 0.34, 0.36, 0.38, 0.4, 0.42, 0.44, 0.46, 0.5};
    kqMenghuo_3(kqHero* hero, int skillId);
    // False once it ran this round; else its roll.
    bool checkTriggerRate() override;
    void action() override;
    int lastTriggerRound = 0;

private:
    void cleanse();
};

class kqMenghuo_4 : public kqBasePreBuffSkill {
public:
    static constexpr kqLadder kRate = {0.5, 0.54, 0.58, 0.62, 0.66, 0.7, 0.74, 0.78, 0.82, 0.9};
    static constexpr int kBuff = 23;
    kqMenghuo_4(kqHero* hero, int skillId);
};

// His voice, with the heal, the cleansing and the new entrance.
inline constexpr const char* kMenghuoVoice = "sound/action/vo_male.mp3";
