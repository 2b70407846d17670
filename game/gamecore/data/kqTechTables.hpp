#pragma once
// The academy's sciences (config.tech) and their food costs by level (config.tech_upgrade).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class kqTranslationTable;

// Science kinds (ETechType) and the partner positions with their sciences.
inline constexpr int kTechTypeFormation = 3;
inline constexpr int kParterPosAttack = 1, kParterPosDefend = 2, kParterPosHp = 3;
inline constexpr int kParterTechAttack = 4001, kParterTechDefend = 4002, kParterTechHp = 4003;

struct kqTechRecord {
    std::optional<double> templateId = -1;  // column `id`
    std::optional<double> type = 1;         // an ETechType member
    std::string name;                       // translated
    std::string history;                    // translated
    std::string description;                // translated
    std::string iconPath;
    std::optional<double> comeOutLevel = 0;
    std::optional<double> maxLevel = 0;
    std::optional<double> upgradeInterval = 0;
    std::optional<double> attrType1 = 0, attrBase1 = 0, attrGrowth1 = 0;
    std::optional<double> attrType2 = 0, attrBase2 = 0, attrGrowth2 = 0;
    std::optional<double> upgradeMoneyType = 0;
    std::optional<double> upgradeCostType = 0;  // column `upgradeMoneyValue`: cost column 1..4
    std::optional<double> fightValueAdd = 0;    // column `fightValue`
    bool isFormation = false;

    const std::string& getIconPath() const { return iconPath; }
    // The player level the next level needs, for a science learnt at `level` and a player
    // at `playerLevel`: while the science is out (comeOutLevel reached) and below maxLevel,
    // level x upgradeInterval + comeOutLevel with an interval above 1, else level + 1;
    // otherwise comeOutLevel.
    double requiredLevel(double level, double playerLevel) const;
    // The science learnt at `level` can rise at `playerLevel`: below maxLevel, and the player
    // at least at requiredLevel.
    bool canRise(double level, double playerLevel) const {
        return level < maxLevel.value_or(0) && playerLevel >= requiredLevel(level, playerLevel);
    }
};

class kqTechTable {
public:
    kqTechTable& load(std::string_view moduleName, const kqTranslationTable& translation);
    const kqTechRecord* getRecord(int id) const;
    // The bonus text of a formation science at a level; "" when the id has no row.
    std::string getFormationPropertyDesc(int id, int level) const;
    // The science of a partner position (attack, defence, HP); nullptr for another position.
    const kqTechRecord* getParterTechRecord(int position) const;

    std::map<int, kqTechRecord> records;
};

struct kqTechUpgradeCostRecord {
    std::optional<double> level = 0;
    std::vector<std::optional<double>> cost;  // entry k-1: the food cost of cost column k
};

class kqTechUpgradeCostTable {
public:
    kqTechUpgradeCostTable& load(std::string_view moduleName);
    const kqTechUpgradeCostRecord* getRecord(int level) const;

    std::map<int, kqTechUpgradeCostRecord> records;
};

// The food that raising science techId costs at science level `level`: entry
// upgradeCostType of that level's costs; 0 when the level (or the science) has no row.
double getTechUpgradeCost(const kqTechTable& techs, const kqTechUpgradeCostTable& costs, int techId, int level);
// The same through g_DataConfig's tables.
double getTechUpgradeCost(int techId, int level);
