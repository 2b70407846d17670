/*
 * Loads the tech rows and their upgrade costs, and answers questions about them: the bonus text of
 * a formation, the level an upgrade requires and its price. The two tables meet in
 * getTechUpgradeCost, where the cost row is chosen by level and the column within it by the tech's
 * upgradeCostType. Numbers may be absent in a record, and the calculations count an absent one as
 * 0.
 */
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/data/kqTables.hpp"

#include "engine/Log.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"

using namespace kqTypedCell;

kqTechTable& kqTechTable::load(std::string_view moduleName, const kqTranslationTable& translation) {
    // Cells are read by position, so the indices must follow the column order of the module. A
    // repeated key overwrites the earlier record.
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        kqTechRecord r;
        setNumber(r.templateId, row, 0);
        setNumber(r.type, row, 1);
        r.name = text(row, 2);
        r.history = text(row, 3);
        r.description = text(row, 4);
        r.iconPath = stringified(row, 5);
        setNumber(r.comeOutLevel, row, 6);
        setNumber(r.maxLevel, row, 7);
        setNumber(r.upgradeInterval, row, 8);
        setNumber(r.attrType1, row, 9);
        setNumber(r.attrBase1, row, 10);
        setNumber(r.attrGrowth1, row, 11);
        setNumber(r.attrType2, row, 12);
        setNumber(r.attrBase2, row, 13);
        setNumber(r.attrGrowth2, row, 14);
        setNumber(r.upgradeMoneyType, row, 15);
        setNumber(r.upgradeCostType, row, 16);
        setNumber(r.fightValueAdd, row, 17);
        r.isFormation = r.type == kTechTypeFormation;
        r.name = translation.getRecord(r.name);
        r.history = translation.getRecord(r.history);
        r.description = translation.getRecord(r.description);
        records[key] = std::move(r);
    });
    return *this;
}

const kqTechRecord* kqTechTable::getRecord(int id) const {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}

// Each bonus is base + growth * level: base 10 and growth 2.5 at level 4 give 20. A bonus of zero
// or less is left out, and an unknown id gives an empty string.
std::string kqTechTable::getFormationPropertyDesc(int id, int level) const {
    const kqTechRecord* r = getRecord(id);
    if (r == nullptr) return {};
    std::string out = getStringTable(400372);
    double first = r->attrBase1.value_or(0) + r->attrGrowth1.value_or(0) * level;
    if (first > 0)
        out += getStringTable(600362) + kqNumberText(first) + getStringTable(600363) +
               getItemPropStr(kqIntOf(r->attrType1).value_or(0));
    double second = r->attrBase2.value_or(0) + r->attrGrowth2.value_or(0) * level;
    if (second > 0)
        out += " " + kqNumberText(second) + getStringTable(600363) +
               getItemPropStr(kqIntOf(r->attrType2).value_or(0));
    return out;
}

const kqTechRecord* kqTechTable::getParterTechRecord(int position) const {
    switch (position) {
        case kParterPosAttack: return getRecord(kParterTechAttack);
        case kParterPosDefend: return getRecord(kParterTechDefend);
        case kParterPosHp: return getRecord(kParterTechHp);
        default: return nullptr;
    }
}

kqTechUpgradeCostTable& kqTechUpgradeCostTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        kqTechUpgradeCostRecord r;
        setNumber(r.level, row, 0);
        // Pushes an entry even for a cell without a number, so that column c stays at cost[c - 1]
        // and the later columns don't shift.
        for (size_t c = 1; c <= 4; ++c) r.cost.push_back(number(row, c));
        records[key] = std::move(r);
    });
    return *this;
}

const kqTechUpgradeCostRecord* kqTechUpgradeCostTable::getRecord(int level) const {
    auto it = records.find(level);
    return it == records.end() ? nullptr : &it->second;
}

// Before the tech is available to the player, or once it is at its maximum, the answer is simply
// comeOutLevel. Otherwise, level 4 with interval 3 and comeOutLevel 10 requires 4 * 3 + 10 = 22.
// An interval of 1 or less ignores comeOutLevel and gives level + 1, here 5.
double kqTechRecord::requiredLevel(double level, double playerLevel) const {
    const double comeOut = comeOutLevel.value_or(0);
    if (comeOut > playerLevel || level >= maxLevel.value_or(0)) return comeOut;
    const double interval = upgradeInterval.value_or(0);
    return interval > 1 ? level * interval + comeOut : level + 1;
}

double getTechUpgradeCost(const kqTechTable& techs, const kqTechUpgradeCostTable& costs, int techId, int level) {
    // A level without a cost row returns 0 before the tech is looked up, so the log line appears
    // only when the row exists and the tech doesn't.
    const kqTechUpgradeCostRecord* row = costs.getRecord(level);
    if (row == nullptr) return 0;
    const kqTechRecord* tech = techs.getRecord(techId);
    if (tech == nullptr) {
        engine::logLine("getTechUpgradeCost: no science " + std::to_string(techId));
        return 0;
    }
    // upgradeCostType counts from 1: type 2 reads cost[1], the row's third cell. An absent type
    // becomes 0 and, like one above 4, costs 0.
    int column = kqIntOf(tech->upgradeCostType).value_or(0);
    if (column < 1 || column > static_cast<int>(row->cost.size())) return 0;
    return row->cost[column - 1].value_or(0);
}

double getTechUpgradeCost(int techId, int level) {
    // get() throws for a table that is not loaded, so find() is asked first and the cost is then
    // 0.
    if (!kqTables::find<kqTechTable>() || !kqTables::find<kqTechUpgradeCostTable>()) return 0;
    return getTechUpgradeCost(kqTables::get<kqTechTable>(), kqTables::get<kqTechUpgradeCostTable>(), techId, level);
}
