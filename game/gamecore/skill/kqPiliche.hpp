#pragma once
// The thunder catapult's skills: a strike on a whole enemy lane that may put buff 17 on each
// target at the chance its entry passive sets, a big skill on up to five random enemies that
// may paralyse, and a last blast on up to five random enemies as it falls.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"

class kqPiliche_0 : public kqBaseMagicAttack {
public:
    static constexpr kqLadder kRatio = {0.6, 0.61, 0.62, 0.63, 0.64, 0.65, 0.66, 0.67, 0.68, 0.7};
    static constexpr int kLeidianBuff = 17;
    kqPiliche_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
    // Buff 17 at the catapult's current chance, before each roll.
    void updateTriggerBuffRate() override;
};

class kqPiliche_1 : public kqBaseMagicSuper2Skill {
public:
    static constexpr kqLadder kRatio = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    // The paralysis chance, taken at the level the skill is made at.
    static constexpr kqLadder kParalysis = kRatio;
    static constexpr int kParalysisBuff = 3;
    kqPiliche_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqPiliche_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kChance = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    kqPiliche_2(kqHero* hero, int skillId);
    void action() override;
};

class kqPiliche_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    kqPiliche_3(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
};
