#pragma once
// Huangyueying's skills, one class a slot, all cast from her place: the strike with its chance of
// a silence; the big skill on up to five random enemies that hands each struck enemy the next buff
// of a cycle of five, the cycle running on from cast to cast; the strike on a random enemy with
// buff 32; the cleansing she pays HP for whenever a debuff lands on her; and the chance of passing
// a killing blow on to the ally with the most HP.
#include <array>

#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqHuangyueying_0 : public kqBaseMagicAttack2 {
public:
    static constexpr kqLadder kRatio = {0.8, 0.81, 0.82, 0.83, 0.84, 0.85, 0.86, 0.87, 0.88, 0.9};
    static constexpr int kSilenceBuff = 5;
    kqHuangyueying_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqHuangyueying_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kRatio = {0.3, 0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.4};
    static constexpr std::array<int, 5> kCycle = {17, 18, 60, 61, 62};
    static constexpr const char* kVoice = "sound/voice/voice_female_attack01.mp3";
    kqHuangyueying_1(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
    // The buff after `buffId` in the cycle (the first after its last).
    static int nextInCycle(int buffId);
    double attackHitDelayTime;
    int lastPropertyBuffId = kCycle.back();

private:
    void blow();
};

class kqHuangyueying_2 : public kqBaseMagicAttack2 {
public:
    static constexpr kqLadder kRatio = {0.5, 0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.6};
    static constexpr int kBuff = 32;
    kqHuangyueying_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqHuangyueying_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHpCost = {0.15, 0.14, 0.13, 0.12, 0.11, 0.1, 0.09, 0.08, 0.07, 0.05};
    kqHuangyueying_3(kqHero* hero, int skillId);
    void action() override;
};

class kqHuangyueying_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHeal = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    static constexpr double kPassRate = 800;
    kqHuangyueying_4(kqHero* hero, int skillId);
    void action() override;
};
