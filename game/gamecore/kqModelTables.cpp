#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"

namespace kqModelTables {

namespace {
template <class Table>
auto tableRecord(const Table& table, int key) -> decltype(table->getRecord(key)) {
    return table ? table->getRecord(key) : nullptr;
}
}  // namespace

const rvHeroRecord* hero(int templateId) {
    return g_DataConfig ? g_DataConfig->getHeroDetailById(templateId) : nullptr;
}
const rvItemRecord* item(int templateId) {
    return g_DataConfig ? tableRecord(g_DataConfig->m_kItemTable, templateId) : nullptr;
}
const rvItemUpgradeRecord* itemUpgrade(int level) {
    return g_DataConfig ? tableRecord(g_DataConfig->m_kItemUpgradeTable, level) : nullptr;
}
const rvEquipDecomposeRecord* equipDecompose(int quality) {
    return g_DataConfig ? tableRecord(g_DataConfig->m_kEquipDecomposeTable, quality) : nullptr;
}
const kqOpenHoleCostRecord* openHoleCost(int holeIndex) {
    return g_DataConfig ? tableRecord(g_DataConfig->m_kOpenHoleCostTable, holeIndex) : nullptr;
}
const rvRoleRecord* role(int avatarId) {
    return g_DataConfig ? tableRecord(kqTables::find<kqRoleTable>(), avatarId) : nullptr;
}

double roleExpNeed(int level) {
    if (!g_DataConfig || !kqTables::find<kqRoleLevelTable>()) return 0;
    return kqTables::get<kqRoleLevelTable>().getExpNeed(level);
}

}  // namespace kqModelTables
