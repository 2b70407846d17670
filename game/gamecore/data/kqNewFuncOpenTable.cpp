#include "game/gamecore/data/kqNewFuncOpenTable.hpp"

#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqStringTable.hpp"

using namespace kqTypedCell;

kqNewFuncOpenTable& kqNewFuncOpenTable::load(std::string_view moduleName, const kqTranslationTable& translation) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvnewFuncRecord r;
        r.id = number(row, 0);
        r.type = number(row, 1);
        r.requireLevel = number(row, 2);
        r.linkName = text(row, 3);
        r.icon = text(row, 4);
        r.iconMask = text(row, 5);
        r.linkUrl = text(row, 6);
        r.linkName = translation.getRecord(r.linkName);
        records[key] = std::move(r);
    });
    return *this;
}
