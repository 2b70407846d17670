#pragma once
// The big-skill templates whose caster stays in its cell and strikes from afar: effects on the
// targets then the damage, a bomb on the enemy's centre cell, missiles, three missiles at one
// target, and the two rains over the enemy grid. Each starts with the skeleton rise and the
// focus start of kqBigSkillTemplate.
//
// The rains draw the gaps between their drops from the battle generator while the cast is set
// up (27 draws for the missile rain, 9 for the fall rain, in drop order) and the order of the
// cells from the battle's picture generator, so a battle and its pictures replay exactly.
#include <functional>
#include <vector>

#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

// Plays targetEffectId on every target, then damages them all attackHitDelayTime later.
class kqBaseMagicSuper2Skill : public kqBigSkillTemplate {
public:
    kqBaseMagicSuper2Skill(kqHero* hero, int skillId);
    void action() override;
    // Runs at the end step, before the end hook.
    void setHitExtraAction(std::function<void()> fn) { hitAllExtraAction = std::move(fn); }
    double attackHitDelayTime = 0;

protected:
    // What shows on the targets before the damage.
    virtual void targetEffects();
};

// As the magic template, with one bomb on the enemy's centre cell (scale 0.6) in place of the
// target effects; the damage follows 0.8 s later.
class kqBaseMagicSuperBombSkill : public kqBaseMagicSuper2Skill {
public:
    kqBaseMagicSuperBombSkill(kqHero* hero, int skillId);
    static constexpr float kBombScale = 0.6f;

protected:
    void targetEffects() override;
};

// One missile per target; each applies the damage when it arrives and its report rolls the
// buffs. The first report lowers the running flag; a 3 s guard of frame time ends a cast whose
// missiles never report.
class kqBaseMissileSuperSkill : public kqBigSkillTemplate {
public:
    kqBaseMissileSuperSkill(kqHero* hero, int skillId);
    void action() override;
    void update(double dt) override;
    void hited(kqHero* target = nullptr, bool killed = false, double damage = 0) override;
    void setHitExtraAction(std::function<void()> fn) { hitAllExtraAction = std::move(fn); }

    double accumTime = 0;
    // A buff given to each target as its missile leaves (-1: none), at a chance 0..1.
    int hitExtraBuffId = -1;
    double hitExtraBuffRate = 0;
    // The caster's CongYi count when the cast started (cleared as the missiles leave).
    int curCongyi = 0;

private:
    // The cast's end is told once: by the 3 s guard when no missile has reported by then, else
    // by the sequence's last step, whichever comes first.
    void endCast();
    bool m_endTold = false;
};

// A plainer missile big skill: no extra buff, no CongYi, no move home.
class kqBaseMissileBombSuperSkill : public kqBigSkillTemplate {
public:
    kqBaseMissileBombSuperSkill(kqHero* hero, int skillId);
    void action() override;
    void update(double dt) override;
    void hited(kqHero* target = nullptr, bool killed = false, double damage = 0) override;
    double accumTime = 0;
};

// Three missiles one after another at the first target: the first deals the damage (shown as
// three numbers), the other two only shake the target when the first did damage.
class kqBaseMissileSuperSkillEx : public kqBigSkillTemplate {
public:
    kqBaseMissileSuperSkillEx(kqHero* hero, int skillId);
    void action() override;
    void update(double dt) override;
    void hited(kqHero* target = nullptr, bool killed = false, double damage = 0) override;
    void myHitAction1(kqHero* target);
    void myHitAction2(kqHero* target);
    void myHitAction3(kqHero* target);

    double accumTime = 0;
    double hitFrame2 = 5.0 / 30.0, hitFrame3 = 5.0 / 30.0;
    kqHero* target = nullptr;
    bool hitTargeted = false;

private:
    void launch(void (kqBaseMissileSuperSkillEx::*hitAction)(kqHero*));
};

// Waits between two drops or strikes of a rain: kRainGapBase plus a seeded draw up to kRainGapSpread.
inline constexpr double kRainGapBase = 0.065, kRainGapSpread = 0.095;

// 27 missiles over the nine enemy cells in three random waves: a chosen target's cell gets a
// damaging missile, every other cell a burst without damage.
class kqBaseSuperMissileRainSkill : public kqBigSkillTemplate {
public:
    static constexpr int kWaves = 3, kCells = 9;
    kqBaseSuperMissileRainSkill(kqHero* hero, int skillId);
    void action() override;
    void update(double dt) override;
    void hited(kqHero*, bool, double) override {}
    // Stops the drops not yet sent; the end hook does not run.
    void breakSkill() override;

    double accumTime = 0;
    std::vector<int> randomList, randomList2, randomList3;
    int randomIndex = 0;
    double maxEndTime = 0;

private:
    void drop(int cell);
};

// Nine strikes on the nine enemy cells in random order: a bomb on each, damage where a chosen
// target stands; the first damaging strike gives the caster one LongDan point.
class kqBaseSuperFallRainSkil : public kqBigSkillTemplate {
public:
    static constexpr int kCells = 9;
    kqBaseSuperFallRainSkil(kqHero* hero, int skillId);
    void action() override;
    // 0.9 below level 2, 0.01 more per level up to 0.98 at level 9, 1 from level 10.
    double getDamageRatio(const kqHero* target) const override;
    void onFirstHited(kqHero* target) override;

    std::vector<int> randomList;
    int randomIndex = 0;
    bool firstHit = false;

private:
    void strike(int cell);
};

// The cells 1..n in a random order of the battle's picture generator.
std::vector<int> pictureCellOrder(int n);
