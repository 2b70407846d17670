/*
 * Fills two maps, the experience curve by level and the selectable roles by id, and answers
 * lookups in them. A key without a row gives a null pointer. The pointers lead into the maps
 * themselves, so they last only while the record stays there.
 */
#include "game/gamecore/data/kqRoleTables.hpp"

#include "game/gamecore/data/kqTypedTable.hpp"

using namespace kqTypedCell;

kqRoleLevelTable& kqRoleLevelTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        kqRoleLevelRecord r;
        setNumber(r.level, row, 0);
        setNumber(r.nextLevelNeedExp, row, 1);
        records[key] = r;
    });
    return *this;
}

const kqRoleLevelRecord* kqRoleLevelTable::getRecord(int level) const {
    auto it = records.find(level);
    return it == records.end() ? nullptr : &it->second;
}

double kqRoleLevelTable::getExpNeed(int level) const {
    const kqRoleLevelRecord* r = getRecord(level);
    // A row with no experience value gives 0 too, so 0 alone does not show that the level is
    // missing.
    return r && r->nextLevelNeedExp ? *r->nextLevelNeedExp : 0;
}

kqRoleTable& kqRoleTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvRoleRecord r;
        setNumber(r.id, row, 0);
        setNumber(r.sex, row, 1);
        setNumber(r.avatarId, row, 2);
        setNumber(r.headIconId, row, 3);
        records[key] = r;
    });
    return *this;
}

const rvRoleRecord* kqRoleTable::getRecord(int id) const {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}
