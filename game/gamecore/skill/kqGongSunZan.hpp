#pragma once
// GongSunZan's skills, one class a slot: the arrow volley whose every missile gives him a
// CongYi point, twice when the follow-up is granted; the big skill whose missiles strike harder
// for every point held as it starts, and which spends them all; the loot attack before an enemy
// turn, surer with every point; the follow-up volley's chance; and the entry passive that arms
// the two thresholds of the count (the HP price at the first, buff 34 at the second). The count
// and its thresholds live on his energy object.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"

class kqGongSunZan_0 : public kqBaseDoubleMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    kqGongSunZan_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
    // One point for each missile that ends, whatever its blow did.
    void addCongyi();
};

class kqGongSunZan_1 : public kqBaseMissileSuperSkill {
public:
    static constexpr kqLadder kRatio = {0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3};
    static constexpr double kPerPoint = 0.04;
    kqGongSunZan_1(kqHero* hero, int skillId);
    // The level's ratio plus 0.04 for every point he held when the cast started.
    double getDamageRatio(const kqHero* target) const override;
};

class kqGongSunZan_2 : public kqBaseSkill {
public:
    // Level 10 is sure to loot, not the 0.2 the steps would give.
    static constexpr kqLadder kChance = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 1};
    static constexpr double kPerPoint = 0.1;
    kqGongSunZan_2(kqHero* hero, int skillId);
    void action() override;
    // Granted at most once before each enemy turn: the offer right after a success fails.
    bool checkTriggerRate() override;
    double chance() const;

    bool lastTrigger = false;
};

class kqGongSunZan_3 : public kqBaseAddAttackSkill {
public:
    static constexpr kqLadder kChance = {0.2, 0.22, 0.24, 0.26, 0.28, 0.3, 0.32, 0.34, 0.36, 0.4};
    kqGongSunZan_3(kqHero* hero, int skillId);
    bool isCanTriiger() override;
};

class kqGongSunZan_4 : public kqBaseSkill {
public:
    static constexpr kqLadder kShift = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static constexpr int kFirst = 10, kSecond = 20;
    kqGongSunZan_4(kqHero* hero, int skillId);
    void action() override;
};
