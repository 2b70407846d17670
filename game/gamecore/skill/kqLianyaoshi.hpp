#pragma once
// The alchemists' skills: the big skill on the healthiest enemy that may earn one NaHun point,
// each of which later cancels one killing hit on a fighter of its side; the automatic balm
// that buffs and heals the most wounded ally; and the passive that may weaken the magic
// defence of whoever strikes it. Its normal attack is a row of config/skill_template.
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqLianyaoshi_1 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.8, 0.82, 0.84, 0.86, 0.88, 0.9, 0.92, 0.94, 0.96, 1};
    // The chance, per mille, of one NaHun point as the cast ends.
    static constexpr double kNaHunChance = 500;
    kqLianyaoshi_1(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
};

class kqLianyaoshi_2 : public kqBaseBuffSkill {
public:
    // The share of the target's own maximum HP it heals.
    static constexpr kqLadder kHeal = {0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.11, 0.12, 0.13, 0.15};
    static constexpr int kBalmBuff = 36;
    kqLianyaoshi_2(kqHero* hero, int skillId);
    void myExtraAction();
};

class kqLianyaoshi_3 : public kqAttackTemplate {
public:
    kqLianyaoshi_3(kqHero* hero, int skillId);
    void action() override;
    // Spends one of the owner's NaHun points on a killing hit meant for `target` (the owner
    // or an ally); false, and nothing spent, without one.
    bool doDiDang(kqHero* target) override;
};

class kqLianyaoshi_4 : public kqBaseBeattackBuffSkill {
public:
    // Levels 6 and 7 give the same chance.
    static constexpr kqLadder kChance = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.45, 0.47, 0.48, 0.5};
    static constexpr int kPoisonBuff = 8;
    kqLianyaoshi_4(kqHero* hero, int skillId);
};
