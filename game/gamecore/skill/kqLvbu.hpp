#pragma once
// Lvbu's skills, one class a slot: the charge that strikes a whole column; the big skill of five
// dashes, each at an enemy drawn anew with its own blow; the volley of missiles at up to five
// enemies; the round-end passive that heals him and gives him one more action, at most once a
// round, while either side is down to its last hero; the passive that turns on his fighter kit's
// kill share (kqLvbuKit); and an empty last slot.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqLvbu_0 : public kqBaseNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.6, 0.61, 0.62, 0.63, 0.64, 0.65, 0.66, 0.67, 0.68, 0.7};
    kqLvbu_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqLvbu_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    static constexpr int kDashes = 5;
    // From a dash to its blow, and from a blow to the next dash.
    static constexpr double kToBlow = 11.0 / 45.0, kToDash = 4.0 / 30.0;
    // Each dash replays the cast from this time, this much faster.
    static constexpr double kReplayFrom = 26.0 / 30.0, kReplaySpeed = 1.5;
    static constexpr const char* kChargeSound = "sound/action/lvbu_dazhaoxuli.mp3";
    static constexpr const char* kDashSound = "sound/skill_ice_attack.mp3";
    static constexpr const char* kMissSound = "sound/skill_fire_hit.mp3";
    kqLvbu_1(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;

    kqHero* curTarget = nullptr;
    int hitIndex = 0;

private:
    void dash();
    void blow();
};

class kqLvbu_2 : public kqBaseMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    kqLvbu_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqLvbu_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHeal = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    // Before the player has a role (the first battle) the heal is far larger.
    static constexpr kqLadder kPrologueHeal = {0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3};
    kqLvbu_3(kqHero* hero, int skillId);
    void action() override;
    double getHealShare() const;

    int lastRound = -1;
    bool lastRoundTrigger = false;
};

class kqLvbu_4 : public kqBaseSkill {
public:
    static constexpr kqLadder kKillShare = {0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.11, 0.12, 0.13, 0.15};
    kqLvbu_4(kqHero* hero, int skillId);
    void action() override;
};

// Holds the slot; never acts.
class kqLvbu_5 : public kqBaseSkill {
public:
    using kqBaseSkill::kqBaseSkill;
};
