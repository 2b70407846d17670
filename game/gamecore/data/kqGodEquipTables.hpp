#pragma once
// God equipment (treasures): the six templates with their growth, the parts and gold of each
// grade step and the skill of each grade (config.godEquip), and the experience of each level
// (config.godEquip_upgrade; the row of level N is the step from N to N + 1).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/gamecore/data/kqHeroTables.hpp"

class kqTranslationTable;

namespace EGodEquipType {
inline constexpr int EGodEquipType_PhysicAttack = 1, EGodEquipType_PhysicDefend = 2,
                     EGodEquipType_MagicAttack = 3, EGodEquipType_MagicDefend = 4, EGodEquipType_Existence = 5,
                     EGodEquipType_Control = 6;
}

struct rvGodEquipRecord {
    std::optional<double> id;
    std::string name;         // translated
    std::string description;  // translated
    std::string icon;         // without its ending; windows add ".png"
    std::optional<double> type;  // column `godEquipType`: EGodEquipType
    std::optional<double> quality, qualityMax;  // grade when obtained, highest grade
    std::optional<double> forcebase, forceGrowth, intelligenceBase, intelligenceGrowth, tiliBase, tiliGrowth;
    std::optional<double> mapId;  // the chapter that brings it; 0: owned from the start
    std::optional<double> attrPercent1, attrPercent2, attrPercent3, attrPercent4;
    // The parts of the steps to grades 2..5; absent for a cell that is a bare number.
    std::optional<std::vector<double>> upQuality2, upQuality3, upQuality4, upQuality5;
    std::optional<double> needGold2, needGold3, needGold4;
    std::optional<double> skillid1, skillid2, skillid3, skillid4;
    // Indexed by the current grade g (entry g - 1): the parts and gold of the step from g,
    // the skill of grade g.
    std::vector<std::optional<std::vector<double>>> upQualitys;
    std::vector<std::optional<double>> needGold;
    std::vector<std::optional<double>> skills;
    std::optional<std::string> typeTexture;  // the type's picture; absent for an unknown type

    const std::optional<std::vector<double>>* partsToLeaveGrade(int grade) const;
    std::optional<double> goldToLeaveGrade(int grade) const;
    std::optional<double> skillOfGrade(int grade) const;
};

class kqGodEquipTable {
public:
    kqGodEquipTable& load(std::string_view moduleName, const kqTranslationTable& translation);
    const rvGodEquipRecord* getRecord(int id) const;
    // The type's tip text (strings 400066 to 400071); 400066 for an unknown template or type.
    std::string getGodTypeDesc(int id) const;
    // 0 for a grade of 0 or less, attrPercent1..3 for grades 1..3, attrPercent4 from 4 on;
    // 0 for an unknown template.
    double getAttrPercent(int id, int grade) const;
    // "[5005101,5005102]" -> the ids; absent for a bare number.
    static std::optional<std::vector<double>> parseContains(std::string_view text);

    std::map<int, rvGodEquipRecord> records;
};

struct rvGodEquipUpgradeRecord {
    std::optional<double> curLevel;
    std::optional<double> needexp;  // column `exp`: from this level to the next
};

class kqGodEquipUpgradeTable {
public:
    kqGodEquipUpgradeTable& load(std::string_view moduleName);
    const rvGodEquipUpgradeRecord* getRecord(int level) const;
    // From `level` with `exp` in it, after addExp × multiplier more: each level's row is its
    // need; past the last level the last level with a full bar; cut at capLevel with a full bar.
    kqLevelExp getLevelExpAfterAddExp(int level, double exp, double addExp, int capLevel, double multiplier) const;

    std::map<int, rvGodEquipUpgradeRecord> records;
    int maxLevel = 1;  // the highest level read
};
