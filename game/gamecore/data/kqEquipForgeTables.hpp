#pragma once
// The numbers of the equipment forge: the gold of each upgrade level by quality
// (config.equip_upgrade), the materials of gem holes (config.openHoleCost), of extra
// attributes (config.openExtrAttCost) and their highest values (config.openExtrAtt), the cost
// of removing a gem (config.gemRemoveCost), fragments and decomposition by quality
// (config/equip_quality) and the equipment sets (config/Emboitement). The extra-attribute and
// gem-removal tables are loaded and read by nothing: the server settles those costs.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class kqTranslationTable;

// ---- Upgrade gold ---------------------------------------------------------------------------

struct rvItemUpgradeRecord {
    std::optional<double> curLevel = 0;
    std::array<std::optional<double>, 6> costValue;  // by quality 1..6 (entry quality - 1)

    // Gold from curLevel to the next at that quality; absent outside 1..6.
    std::optional<double> cost(int quality) const;
};

class kqItemUpgradeTable {
public:
    kqItemUpgradeTable& load(std::string_view moduleName);
    const rvItemUpgradeRecord* getRecord(int level) const;

    std::map<int, rvItemUpgradeRecord> records;
};

// ---- Gem holes ------------------------------------------------------------------------------

struct kqOpenHoleCostRecord {
    std::optional<double> holeIndex;
    std::array<std::optional<double>, 4> costByQuality;  // equipQuality3..6
    std::optional<double> needEquipLevel = 0;
    std::optional<double> refreshNeed = 0;  // to re-roll the shapes of equipment with this many holes

    // Material to open this hole at a quality; absent below blue (white and green have no holes).
    std::optional<double> cost(int quality) const;
};

class kqOpenHoleCostTable {
public:
    kqOpenHoleCostTable& load(std::string_view moduleName);
    const kqOpenHoleCostRecord* getRecord(int holeIndex) const;

    std::map<int, kqOpenHoleCostRecord> records;
};

// ---- Extra attributes -------------------------------------------------------------------------

struct kqOpenExtraAttCostRecord {
    std::optional<double> quality = -1;        // column `equipQuality`
    std::array<std::optional<double>, 5> cost;  // the first to fifth extra attribute
};

class kqOpenExtrAttCostTable {
public:
    kqOpenExtrAttCostTable& load(std::string_view moduleName);
    const kqOpenExtraAttCostRecord* getRecord(int quality) const;

    std::map<int, kqOpenExtraAttCostRecord> records;
};

struct kqOpenExtrAttRecord {
    std::optional<double> equipPos, equipQuality;
    std::optional<double> hp, physicAttack, magicAttack, physicDefend, magicDefend, hit, violent, dodge, tough, force,
        intelligence, tili;
};

class kqOpenExtrAttTable {
public:
    kqOpenExtrAttTable& load(std::string_view moduleName);
    // The cap of an attribute at a slot and quality: the first row of that slot and quality
    // with a column for it; 1 when none answers.
    double getMaxExAtt(int equipPos, int quality, int attrType) const;

    std::vector<kqOpenExtrAttRecord> records;  // in row order
};

// ---- Gem removal ----------------------------------------------------------------------------

struct kqGemRemoveCostRecord {
    std::optional<double> quality = -1;
    std::optional<double> goldCost = 0;
    std::optional<double> diamondCost = 0;
};

class kqGemRemoveCostTable {
public:
    kqGemRemoveCostTable& load(std::string_view moduleName);
    const kqGemRemoveCostRecord* getRecord(int quality) const;

    std::map<int, kqGemRemoveCostRecord> records;
};

// ---- Fragments and decomposition ---------------------------------------------------------------

struct rvEquipDecomposeRecord {
    std::optional<double> curQuality;
    std::optional<double> composeNeedNum;         // column `composeNeedFragNum`
    std::optional<double> composeNeedGold;
    std::optional<double> equipDecomposeGet;      // column `decomposeEquip`: universal fragments
    std::optional<double> equipFragDecomposeGet;  // column `decomposeEquipFrag`
};

class kqEquipDecomposeTable {
public:
    kqEquipDecomposeTable& load(std::string_view moduleName);
    const rvEquipDecomposeRecord* getRecord(int quality) const;

    std::map<int, rvEquipDecomposeRecord> records;
};

// ---- Equipment sets -------------------------------------------------------------------------

// One effect of a set: kind 1 a flat amount, kind 2 a fraction shown as a percentage.
struct kqSetEffect {
    std::optional<double> type;
    std::optional<double> attrType;  // EAttrType
    std::optional<double> value;
    bool operator==(const kqSetEffect&) const = default;
};

struct rvEmboitementRecord {
    std::optional<double> id;
    std::string name;  // translated
    std::optional<double> part1, part2, part3, part4;  // armour, cloak, amulet, book
    std::vector<kqSetEffect> abilityTwo, abilityThr, abilityFour;  // with 2, 3 and 4 pieces worn
};

class kqEmboitementTable {
public:
    kqEmboitementTable& load(std::string_view moduleName, const kqTranslationTable& translation);
    const rvEmboitementRecord* getRecord(int setId) const;
    // [[kind,attributeType,amount],...]; an empty or unreadable cell gives the empty list.
    static std::vector<kqSetEffect> parseAbilityContains(std::string_view text);

    std::map<int, rvEmboitementRecord> records;
};
