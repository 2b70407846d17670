#pragma once
// Liubiao's skills, one class a slot: the magic strike on the most intelligent enemy and the cross
// around it, full only for the least intelligent of it; the big skill on up to five random enemies
// that ends by cleansing his allies; the automatic heal of the most wounded ally; the answer to
// every enemy big skill, a strike on its caster by a share of his own maximum HP; and the show
// passive that hardens his allies until he dies.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqLiubiao_0 : public kqBaseMagicAttack {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    static constexpr double kNotLeastShare = 0.8;
    kqLiubiao_0(kqHero* hero, int skillId);
    // The full ratio for a target no other target of this use is less intelligent than, else 0.8
    // of it.
    double getDamageRatio(const kqHero* target) const override;
};

class kqLiubiao_1 : public kqBaseMagicSuper2Skill {
public:
    static constexpr kqLadder kRatio = {0.55, 0.56, 0.57, 0.58, 0.59, 0.6, 0.61, 0.62, 0.63, 0.65};
    kqLiubiao_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
    // After the strike and the return: every living ally loses its dispellable buffs.
    void onExtraAction();
};

class kqLiubiao_2 : public kqBaseCureSkill {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    kqLiubiao_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqLiubiao_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHpShare = {0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.11, 0.12, 0.13, 0.15};
    static constexpr int kStrikeEffect = 1003;
    kqLiubiao_3(kqHero* hero, int skillId);
    void onEnemyBigSkillEnd(kqHero* caster) override;
    double fanshiHpFactor;
};

class kqLiubiao_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kDefend = {0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.11, 0.12, 0.13, 0.15};
    kqLiubiao_4(kqHero* hero, int skillId);
    void action() override;
    // His death takes the bonus back from the allies then alive.
    void onHeroDied() override;
    double getDamageReduce() const { return kqLadderAt(kDefend, getLevel()); }
};
