#pragma once
// The player role's and the city's tables, registered with the data configuration by
// registerCityTables and read through kqTables: config/roleLevel, config.role and config/openfunc
// are kqRoleLevelTable, kqRoleTable and kqNewFuncOpenTable; config/building_income and
// config.building_upgrade are kqBuildingIncomeTable and kqBuildingUpgradeTable; config.tech and
// config.tech_upgrade are kqTechTable and kqTechUpgradeCostTable.
#include "game/gamecore/data/kqBuildingTables.hpp"
#include "game/gamecore/data/kqNewFuncOpenTable.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqTechTables.hpp"

// config.building: one row per building type (row n is type n), name, description and
// description2 translated.
using kqBuildingCfg = kqRecordsTable<struct kqBuildingCfgTag>;

// The n-th data row (1-based) of config.building (callers pass the building type), or nullptr.
const kqCsvRecord* getBuildingRecord(int n, const kqTableStore& tables = kqTables::current());

void registerCityTables(kqTableRegistry& registry);
