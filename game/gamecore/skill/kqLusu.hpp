#pragma once
// Lusu's skills, one class a slot, each its own action in his cell: the strike that silences the
// enemy with the most MP; the big skill that swaps that enemy's MP with the ally who has the
// least and strikes it; the gift of a random ally's base attack and defence (or maximum HP) to up
// to five allies; the turn-start passive that passes MP to an ally while his own bar is full; and
// the show passive that turns on his MP for every HP loss (kqLusuKit).
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqLusu_0 : public kqAttackTemplate {
public:
    static constexpr kqLadder kRatio = {0.7, 0.71, 0.72, 0.73, 0.74, 0.75, 0.76, 0.77, 0.78, 0.8};
    static constexpr int kSilenceBuff = 5;
    kqLusu_0(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
    double attackHitDelayTime;
};

class kqLusu_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kRatio = {0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1};
    static constexpr const char* kSound = "sound/skill_fire_hit.mp3";
    kqLusu_1(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
    // The living hero of his side (him included) with the least MP, the first in cell order on a tie.
    kqHero* findMinMpFriend() const;
    double attackHitDelayTime;
    kqHero* minMpFriend = nullptr;

private:
    void exchangeAndStrike();
};

class kqLusu_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kShare = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    static constexpr int kGiftEffect = 123001;
    enum class Gift { Physic, Magic, Stamina };
    kqLusu_2(kqHero* hero, int skillId);
    void action() override;
    // What the source ally gives by its main values now (a value below 0 counts as 0).
    static Gift giftOf(const kqHero& source);
    double attackHitDelayTime;
    kqHero* friendHero = nullptr;

private:
    void give();
};

class kqLusu_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kMp = {10, 11, 12, 13, 14, 15, 16, 17, 18, 20};
    kqLusu_3(kqHero* hero, int skillId);
    void action() override;
};

class kqLusu_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kMpPerLoss = {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5};
    kqLusu_4(kqHero* hero, int skillId);
    void action() override;
};
