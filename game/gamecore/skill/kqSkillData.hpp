#pragma once
// The tables of the fight's skills, buffs and effects, registered with the data configuration by
// registerSkillTables and read through kqTables (kqTables::get<kqSkillTable>()): config/effect,
// config/skill, config/skill_template, config/skill_upgrade and config/buff are kqEffectTable,
// kqSkillTable, kqSkillTemplateTable, kqSkillUpgradeTable and kqBuffTable.
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/skill/kqSkillTemplateTable.hpp"

void registerSkillTables(kqTableRegistry& registry);
