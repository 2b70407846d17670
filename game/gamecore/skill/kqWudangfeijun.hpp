#pragma once
// The flying army's skills: a big skill that strikes up to five random enemies at a flat ratio
// and poisons a draw of its own, a round-end passive that at half HP or less may make the troop
// immune for a turn, and an entry passive that raises its damage against cavalry. Its missile
// and its charge down a column are rows of config/skill_template.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqWudangfeijun_1 : public kqAttackTemplate {
public:
    static constexpr double kRatio = 0.6;
    // The poison's chance, taken at the level the skill is made at.
    static constexpr kqLadder kPoison = {0.4, 0.42, 0.44, 0.46, 0.48, 0.5, 0.52, 0.54, 0.56, 0.6};
    static constexpr int kPoisonBuff = 29;
    kqWudangfeijun_1(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
    // From the end of the dark pause to the blow.
    double attackHitDelayTime = 3.0 / 30;
};

class kqWudangfeijun_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kChance = {0.15, 0.16, 0.17, 0.18, 0.19, 0.2, 0.21, 0.22, 0.23, 0.25};
    static constexpr int kImmuneBuff = 11;
    // The HP percentage (rounded up) at or below which it may fire.
    static constexpr int kHpPercent = 50;
    kqWudangfeijun_3(kqHero* hero, int skillId);
    void action() override;
    bool isCanTrigger() const;
};

class kqWudangfeijun_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kCavalryShare = {0.03, 0.06, 0.09, 0.12, 0.15, 0.18, 0.21, 0.24, 0.27, 0.3};
    kqWudangfeijun_4(kqHero* hero, int skillId);
    void action() override;
};
