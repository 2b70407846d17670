#pragma once
// Mateng's skills, one class a slot: the row strike whose share falls from the front of the row to
// the back, with its chance of a second swing; the big skill's strike with its chance of a coma;
// the escape from one killing blow a battle into a coma and a heal; the check before each normal
// attack that arms his counter-attack chance and rolls the second swing; and the show passive
// that strengthens the cavalry of his side and, for each of them, his own attack.
#include <vector>

#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqLadder.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"

class kqMateng_0 : public kqBaseDoubleNormalAttack {
public:
    static constexpr kqLadder kRatio = {0.6, 0.61, 0.62, 0.63, 0.64, 0.65, 0.66, 0.67, 0.68, 0.7};
    kqMateng_0(kqHero* hero, int skillId);
    // The ladder times the target's depth factor within this use's whole list.
    double getDamageRatio(const kqHero* target) const override;
    // 1 for the front-most depth of the list, 0.8 between, 0.8 for the back of a list of two,
    // else 0.4 (a depth is 1 for cells 1 to 3, 2 for 4 to 6, 3 for 7 to 9).
    static double depthFactor(const kqHero* target, const std::vector<kqHero*>& list);
};

class kqMateng_1 : public kqBaseSuperSkill {
public:
    static constexpr kqLadder kRatio = {0.8, 0.81, 0.82, 0.83, 0.84, 0.85, 0.86, 0.87, 0.88, 0.9};
    static constexpr int kComaBuff = 1;
    kqMateng_1(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero*) const override { return kqLadderAt(kRatio, getLevel()); }
};

class kqMateng_2 : public kqAttackTemplate {
public:
    static constexpr kqLadder kHeal = {0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3};
    static constexpr int kComaBuff = 1;
    kqMateng_2(kqHero* hero, int skillId);
    void action() override;
    bool isTriggered = false;
};

class kqMateng_3 : public kqAttackTemplate {
public:
    static constexpr kqLadder kCounterRate = {0.2, 0.22, 0.24, 0.26, 0.28, 0.3, 0.32, 0.34, 0.36, 0.4};
    static constexpr double kSecondSwingRate = 200;
    static constexpr int kSecondSwingText = 400022;
    kqMateng_3(kqHero* hero, int skillId);
    void action() override;
    // The second swing's roll, whatever the level.
    bool isCanTriiger();
};

class kqMateng_4 : public kqAttackTemplate {
public:
    static constexpr kqLadder kAttackPerRider = {10, 11, 12, 13, 14, 15, 16, 17, 18, 20};
    static constexpr int kCavalryBuff = 40;
    kqMateng_4(kqHero* hero, int skillId);
    void action() override;
};
