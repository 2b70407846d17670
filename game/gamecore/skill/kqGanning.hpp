#pragma once
// Ganning's skills, one class a slot, each a column strike at 0.6 of a blow at every level; the
// strike is shared with Lvmeng, whose kit is the same. No skill id makes them: they fight in no
// battle.
#include "game/gamecore/skill/kqAttackTemplates.hpp"

class kqColumnStrikeSkill : public kqBaseNormalAttack {
public:
    static constexpr double kRatio = 0.6;
    kqColumnStrikeSkill(kqHero* hero, int skillId);
    double getDamageRatio(const kqHero* target) const override;
};

class kqGanning_0 : public kqColumnStrikeSkill { using kqColumnStrikeSkill::kqColumnStrikeSkill; };
class kqGanning_1 : public kqColumnStrikeSkill { using kqColumnStrikeSkill::kqColumnStrikeSkill; };
class kqGanning_2 : public kqColumnStrikeSkill { using kqColumnStrikeSkill::kqColumnStrikeSkill; };
class kqGanning_3 : public kqColumnStrikeSkill { using kqColumnStrikeSkill::kqColumnStrikeSkill; };
class kqGanning_4 : public kqColumnStrikeSkill { using kqColumnStrikeSkill::kqColumnStrikeSkill; };
