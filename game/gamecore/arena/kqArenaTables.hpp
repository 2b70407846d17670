#pragma once
// The arena's data tables, registered with the data configuration by registerArenaTables and
// read through kqTables: config/arenaDailyAward and config/arenaBestRankAward are
// kqarenaDailyAwardTable and kqarenaBestRankAwardTable.
#include "game/gamecore/data/kqArenaLegionAwardTables.hpp"
#include "game/gamecore/data/kqTables.hpp"

void registerArenaTables(kqTableRegistry& registry);
