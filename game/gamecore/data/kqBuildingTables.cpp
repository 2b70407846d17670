/*
 * Keeps two tables indexed by building level, one for income and one for upgrade costs, and
 * answers queries from them by building type. Both loads fill a fresh record per row from fixed
 * column positions and store it under the row's key, so a repeated key replaces the earlier row.
 * Lookups give a pointer into the map, null for an absent level, and getIncome and getLevelUpInfo
 * build on them.
 */
#include "game/gamecore/data/kqBuildingTables.hpp"

#include "game/gamecore/data/kqTypedTable.hpp"

using namespace kqTypedCell;

kqBuildingIncomeTable& kqBuildingIncomeTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        kqBuildingIncomeRecord r;
        setNumber(r.level, row, 0);
        setNumber(r.mainCityIncome, row, 1);
        setNumber(r.maxIncome, row, 2);
        setNumber(r.foodIncome, row, 3);
        setNumber(r.maxFood, row, 4);
        records[key] = r;
    });
    return *this;
}

const kqBuildingIncomeRecord* kqBuildingIncomeTable::getRecord(int level) const {
    auto it = records.find(level);
    return it == records.end() ? nullptr : &it->second;
}

std::pair<double, double> kqBuildingIncomeTable::getIncome(int buildingType, int level) const {
    const kqBuildingIncomeRecord* r = getRecord(level);
    if (r == nullptr) return {0, 1};
    // The rate is scaled from minutes to hours while the cap passes through unscaled: 50 a minute
    // with a cap of 2000 gives {3000, 2000}. An empty cap in an existing row gives 0, not the 1 of
    // a missing row.
    if (buildingType == kBuildingTypeMainCity) return {r->mainCityIncome.value_or(0) * 60, r->maxIncome.value_or(0)};
    if (buildingType == kBuildingTypeFarm) return {r->foodIncome.value_or(0) * 60, r->maxFood.value_or(0)};
    return {0, 1};
}

kqBuildingUpgradeTable& kqBuildingUpgradeTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        kqBuildingUpgradeRecord r;
        setNumber(r.curLevel, row, 0);
        setNumber(r.mainCityNextMoney, row, 1);
        // Times are converted once, here, so getLevelUpInfo can hand them out without scaling.
        r.mainCityNextCD = minutesToSeconds(row, 2);
        r.mainCityNextDesc = stringified(row, 3);
        setNumber(r.farmNextMoney, row, 4);
        r.farmNextCD = minutesToSeconds(row, 5);
        r.farmCityNextDesc = stringified(row, 6);
        records[key] = r;
    });
    return *this;
}

const kqBuildingUpgradeRecord* kqBuildingUpgradeTable::getRecord(int level) const {
    auto it = records.find(level);
    return it == records.end() ? nullptr : &it->second;
}

std::optional<kqLevelUpInfo> kqBuildingUpgradeTable::getLevelUpInfo(int buildingType, int level) const {
    const kqBuildingUpgradeRecord* r = getRecord(level);
    if (r == nullptr) return std::nullopt;
    if (buildingType == kBuildingTypeMainCity) return kqLevelUpInfo{r->mainCityNextMoney, r->mainCityNextCD, r->mainCityNextDesc};
    if (buildingType == kBuildingTypeFarm) return kqLevelUpInfo{r->farmNextMoney, r->farmNextCD, r->farmCityNextDesc};
    return std::nullopt;
}
