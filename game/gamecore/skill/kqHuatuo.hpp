#pragma once
// Huatuo's skills, one class a slot: the normal attack that heals the weakest ally and the allies
// around it (less for those not among the most wounded); the big skill that pours one pool of
// healing into the most wounded ally in several pulses; the automatic strike with its chance of a
// coma; the entry passive that turns part of each hit he takes into healing; the show passive that
// turns his intelligence into maximum HP and hardens his defence; and a plain attack in the last
// slot.
#include <utility>
#include <vector>

#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqHuatuo_0 : public kqBaseCureSkill {
public:
    static constexpr kqLadder kRatio = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    static constexpr double kNotWeakestShare = 0.8;
    kqHuatuo_0(kqHero* hero, int skillId);
    // The full ratio for a target no other target of this use has fewer HP points than, else 0.8
    // of it.
    double getDamageRatio(const kqHero* target) const override;
};

class kqHuatuo_1 : public kqBigSkillTemplate {
public:
    // The ratio is the same on every platform, so a fight plays alike wherever it is computed.
    static constexpr kqLadder kRatio = {0.7, 0.71, 0.72, 0.73, 0.74, 0.75, 0.76, 0.77, 0.78, 0.8};
    static constexpr double kProloguePool = 0.7;
    static constexpr int kPrologueCount = 3;
    struct Entry {
        kqHero* target = nullptr;
        double cureHp = 0;
    };
    kqHuatuo_1(kqHero* hero, int skillId);
    void action() override;
    // Builds the cure list: the pool shared out over up to count + 1 entries, each on the most
    // wounded ally as it stands before any of them heals.
    void checkCureTargetList();
    int getCureHeroCount() const;
    double getDamageRatio(const kqHero* target) const override;

    std::vector<Entry> targetCureList;
    int curLuoleiTargetIndex = 0;
    int curCureTargetIndex = 0;

private:
    void showNextTarget();
    void cureNext();
};

class kqHuatuo_2 : public kqBaseNormalAttack {
public:
    static constexpr int kComaBuff = 1;
    static constexpr kqLadder kComaRate = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    kqHuatuo_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return 0.5; }
    double getBuffId1Rate() const override { return kqLadderAt(kComaRate, getLevel()); }
};

class kqHuatuo_3 : public kqBaseDamage2CureSkill {
public:
    static constexpr kqLadder kRate = {200, 210, 220, 230, 240, 250, 260, 270, 280, 300};
    static constexpr double kShare = 0.2;
    kqHuatuo_3(kqHero* hero, int skillId);
    // The chance in per mille and the share of the hit turned into healing.
    std::pair<double, double> getDamage2CureRatePercent() const { return {kqLadderAt(kRate, getLevel()), kShare}; }
};

class kqHuatuo_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kDefend = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    static constexpr double kTiliShare = 0.1;
    kqHuatuo_4(kqHero* hero, int skillId);
    void action() override;
};

// A plain melee attack at ratio 1.
class kqHuatuo_5 : public kqBaseNormalAttack {
public:
    kqHuatuo_5(kqHero* hero, int skillId);
};
