#pragma once
// The palace's and the farm's economy by building level: what they produce and hold
// (config/building_income) and what raising them costs (config.building_upgrade).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Building types these tables answer for (members of EBuildingType).
inline constexpr int kBuildingTypeMainCity = 1;
inline constexpr int kBuildingTypeFarm = 5;

struct kqBuildingIncomeRecord {
    std::optional<double> level;           // column `curLevel`
    std::optional<double> mainCityIncome;  // gold per minute
    std::optional<double> maxIncome;       // most gold held uncollected
    std::optional<double> foodIncome;      // food per minute
    std::optional<double> maxFood;         // most food held uncollected
};

class kqBuildingIncomeTable {
public:
    kqBuildingIncomeTable& load(std::string_view moduleName);
    const kqBuildingIncomeRecord* getRecord(int level) const;
    // Output per hour and cap: the palace's gold, the farm's food; 0 and 1 for any other
    // building or a level without a row.
    std::pair<double, double> getIncome(int buildingType, int level) const;

    std::map<int, kqBuildingIncomeRecord> records;
};

struct kqBuildingUpgradeRecord {
    std::optional<double> curLevel = 0;
    std::optional<double> mainCityNextMoney = 0;  // gold to the palace's next level
    std::optional<double> mainCityNextCD = 0;     // seconds (the file gives minutes)
    std::string mainCityNextDesc;                 // note as written in the file
    std::optional<double> farmNextMoney = 0;
    std::optional<double> farmNextCD = 0;
    std::string farmCityNextDesc;  // column `farmNextDesc`
};

// What the next level of a building costs.
struct kqLevelUpInfo {
    std::optional<double> cost;     // gold
    std::optional<double> seconds;  // build time
    std::string note;
};

class kqBuildingUpgradeTable {
public:
    kqBuildingUpgradeTable& load(std::string_view moduleName);
    const kqBuildingUpgradeRecord* getRecord(int level) const;
    // The palace's or the farm's cost, time and note at that level; nothing for any other
    // building and for a level without a row.
    std::optional<kqLevelUpInfo> getLevelUpInfo(int buildingType, int level) const;

    std::map<int, kqBuildingUpgradeRecord> records;
};
