#pragma once
// The legion's data tables, registered with the data configuration by registerLegionTables and
// read through kqTables (kqTables::json<kqLegionBattleCfg>()).
#include "game/gamecore/data/kqTables.hpp"

// config.legion/legionfight_base: the legion battle's rules (entry costs, buffs, fight times).
using kqLegionBattleCfg = kqJsonTable<struct kqLegionBattleCfgTag>;
// config.legion/legion_bless_buff: the blessings a legion can buy and their levels.
using kqLegionBlessCfg = kqJsonTable<struct kqLegionBlessCfgTag>;

void registerLegionTables(kqTableRegistry& registry);
