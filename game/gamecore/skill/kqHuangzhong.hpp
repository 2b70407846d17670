#pragma once
// Huangzhong's skills, one class a slot, all shot from his place: the column of arrows; the big
// skill's arrows at up to five random enemies, harder on a marked enemy whose mark it takes away;
// the arrow at the enemy with the most magic attack that marks the strongest (buffs 63 and 64);
// and the two show passives that strengthen him and the archers of his side and weaken the cavalry
// of the other.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqHuangzhong_0 : public kqBaseMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.6, 0.61, 0.62, 0.63, 0.64, 0.65, 0.66, 0.67, 0.68, 0.7};
    kqHuangzhong_0(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqHuangzhong_1 : public kqBigSkillTemplate {
public:
    static constexpr kqLadder kMarkedRatio = {0.7, 0.71, 0.72, 0.73, 0.74, 0.75, 0.76, 0.77, 0.78, 0.8};
    static constexpr kqLadder kRatio = {0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.5};
    static constexpr int kMarkBuff = 63;
    static constexpr double kTimeout = 3;
    kqHuangzhong_1(kqHero* hero, int skillId);
    void action() override;
    void update(double dt) override;
    void hited(kqHero* target = nullptr, bool killed = false, double damage = 0) override;
    // Asked by each blow that lands: a marked target loses its marks and takes the harder ratio.
    double getDamageRatio(const kqHero* target) const override;
    double accumTime = 0;

private:
    // The end is told once a cast, by its last step or by the time-out, whichever comes first.
    void tellEnd();
    bool endTold = false;
};

class kqHuangzhong_2 : public kqBaseMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.6, 0.61, 0.62, 0.63, 0.64, 0.65, 0.66, 0.67, 0.68, 0.7};
    static constexpr int kMarkBuff = 63, kSecondBuff = 64, kMarkText = 400025;
    kqHuangzhong_2(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
    // Names the mark over the enemy the arrow struck.
    void onSkillExecEnd(kqHero* target = nullptr) override;
};

class kqHuangzhong_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kAttack = {0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2};
    static constexpr double kMaxHp = 0.1;
    kqHuangzhong_3(kqHero* hero, int skillId);
    void action() override;
};

class kqHuangzhong_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kLoss = {0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.11, 0.12, 0.13, 0.15};
    kqHuangzhong_4(kqHero* hero, int skillId);
    void action() override;
};
