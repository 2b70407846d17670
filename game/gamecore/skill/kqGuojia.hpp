#pragma once
// Guojia's skills, one class a slot: the missile at the enemy facing him; the big skill that
// strikes, and may silence, the enemies drawn at its blow whose intelligence is not above his;
// the reply to every enemy revival, which may doom the revived with buff 34; the rise of his
// magic defence at the show; and the MP he hands his allies at his death.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqGuojia_0 : public kqBaseMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.8, 0.81, 0.82, 0.83, 0.84, 0.85, 0.86, 0.87, 0.88, 0.9};
    kqGuojia_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqGuojia_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kRatio = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    static constexpr kqLadder kSilence = {0.25, 0.26, 0.27, 0.28, 0.29, 0.3, 0.31, 0.32, 0.33, 0.35};
    static constexpr int kSilenceBuff = 5, kCastEffect = 10200002, kBehitEffect = 1003;
    kqGuojia_1(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;

private:
    void blow();
};

class kqGuojia_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kChance = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    static constexpr int kDoomBuff = 34, kCastEffect = 10200002;
    kqGuojia_2(kqHero* hero, int skillId);
    void action() override;
    // The reply to an enemy back from its revival: two rolls of the chance must pass.
    void doJishi(kqHero* revived) override;
    bool isCanTrigger();
};

class kqGuojia_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kMagicDefend = {0.15, 0.16, 0.17, 0.18, 0.19, 0.2, 0.21, 0.22, 0.23, 0.25};
    kqGuojia_3(kqHero* hero, int skillId);
    void action() override;
};

class kqGuojia_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kMp = {30, 32, 34, 36, 38, 40, 42, 44, 46, 50};
    static constexpr int kGiftEffect = 10200004;
    kqGuojia_4(kqHero* hero, int skillId);
    void action() override;
};

// The sound of his big skill and of his reply to a revival.
inline constexpr const char* kGuojiaHowl = "sound/skill_dragon_howl.mp3";
