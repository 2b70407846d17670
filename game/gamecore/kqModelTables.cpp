/*
 * Gives the player model plain pointers to table rows, or a number for experience, so that callers
 * test one result for null instead of testing the table and then the row. Most lookups find their
 * table through kqTables and pass it to tableRecord; heroes go through getHeroDetailById.
 */
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"

namespace kqModelTables {

namespace {
// The return type is taken from the table's own getRecord, so one template serves the different
// record types. A table handle that tests false gives nullptr.
template <class Table>
auto tableRecord(const Table& table, int key) -> decltype(table->getRecord(key)) {
    return table ? table->getRecord(key) : nullptr;
}
}  // namespace

const rvHeroRecord* hero(int templateId) {
    return getHeroDetailById(templateId);
}
const rvItemRecord* item(int templateId) {
    return tableRecord(kqTables::find<kqItemTable>(), templateId);
}
const rvItemUpgradeRecord* itemUpgrade(int level) {
    return tableRecord(kqTables::find<kqItemUpgradeTable>(), level);
}
const rvEquipDecomposeRecord* equipDecompose(int quality) {
    return tableRecord(kqTables::find<kqEquipDecomposeTable>(), quality);
}
const kqOpenHoleCostRecord* openHoleCost(int holeIndex) {
    return tableRecord(kqTables::find<kqOpenHoleCostTable>(), holeIndex);
}
const rvRoleRecord* role(int avatarId) {
    return g_DataConfig ? tableRecord(kqTables::find<kqRoleTable>(), avatarId) : nullptr;
}

// kqTables::get is used without a null test of its result, so find is asked first; a missing table
// gives 0.
double roleExpNeed(int level) {
    if (!g_DataConfig || !kqTables::find<kqRoleLevelTable>()) return 0;
    return kqTables::get<kqRoleLevelTable>().getExpNeed(level);
}

}  // namespace kqModelTables
