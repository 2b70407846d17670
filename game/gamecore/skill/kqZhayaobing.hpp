#pragma once
// The Zhayaobing's skills, one class a slot: the missile at the most intelligent enemy and the
// heroes around it; the big skill's two volleys 2 s apart at a random enemy and the heroes around
// it; the column strike at 0.6 (Ganning's); and the passive that plays its skill3 as a blow would
// kill it, without saving it. No skill id makes them: the troop's ids are unregistered.
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqGanning.hpp"
#include "game/gamecore/skill/kqLadder.hpp"

class kqZhayaobing_0 : public kqBaseMissileAttack {
public:
    kqZhayaobing_0(kqHero* hero, int skillId);
};

// Its missiles' arrivals are the missile attack's own (hited): the first ends the action's
// running flag and each runs triggerBuff(), which has no buffs to roll.
class kqZhayaobing_1 : public kqBaseMissileAttack {
public:
    static constexpr kqLadder kRatio = {0.5, 0.52, 0.54, 0.56, 0.58, 0.6, 0.62, 0.64, 0.66, 0.7};
    static constexpr double kSecondVolley = 2;
    kqZhayaobing_1(kqHero* hero, int skillId);
    void action() override;
    // The running flag falls 4 s after the action started at the latest.
    void update(double dt) override;
    void breakSkill() override;
    double getDamageRatio(const kqHero* target) const override;
};

class kqZhayaobing_2 : public kqColumnStrikeSkill {
    using kqColumnStrikeSkill::kqColumnStrikeSkill;
};

class kqZhayaobing_3 : public kqAttackTemplate {
public:
    kqZhayaobing_3(kqHero* hero, int skillId);
    void action() override;
    double getDamageRatio(const kqHero* target) const override;
};
