/*
 * Reads the rows into a map by row key and translates each banner title on the way, so the
 * translation table has to be filled before load is called.
 */
#include "game/gamecore/data/kqNewFuncOpenTable.hpp"

#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqStringTable.hpp"

using namespace kqTypedCell;

kqNewFuncOpenTable& kqNewFuncOpenTable::load(std::string_view moduleName, const kqTranslationTable& translation) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvnewFuncRecord r;
        setNumber(r.id, row, 0);
        setNumber(r.type, row, 1);
        setNumber(r.requireLevel, row, 2);
        r.linkName = text(row, 3);
        r.icon = text(row, 4);
        r.iconMask = text(row, 5);
        r.linkUrl = text(row, 6);
        // The lookup takes the title as written, which the record then no longer holds.
        r.linkName = translation.getRecord(r.linkName);
        records[key] = std::move(r);
    });
    return *this;
}
