#pragma once
// The player role's and the city's opening tables, registered with the data configuration by
// registerCityTables and read through kqTables: config/roleLevel, config.role and config/openfunc
// are kqRoleLevelTable, kqRoleTable and kqNewFuncOpenTable.
#include "game/gamecore/data/kqNewFuncOpenTable.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/data/kqTables.hpp"

void registerCityTables(kqTableRegistry& registry);
