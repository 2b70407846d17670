#pragma once
// Lvmeng's skills, one class a slot: Ganning's column strike at 0.6 under his own names. No skill
// id makes them: they fight in no battle.
#include "game/gamecore/skill/kqGanning.hpp"

class kqLvmeng_0 : public kqColumnStrikeSkill { using kqColumnStrikeSkill::kqColumnStrikeSkill; };
class kqLvmeng_1 : public kqColumnStrikeSkill { using kqColumnStrikeSkill::kqColumnStrikeSkill; };
class kqLvmeng_2 : public kqColumnStrikeSkill { using kqColumnStrikeSkill::kqColumnStrikeSkill; };
class kqLvmeng_3 : public kqColumnStrikeSkill { using kqColumnStrikeSkill::kqColumnStrikeSkill; };
class kqLvmeng_4 : public kqColumnStrikeSkill { using kqColumnStrikeSkill::kqColumnStrikeSkill; };
