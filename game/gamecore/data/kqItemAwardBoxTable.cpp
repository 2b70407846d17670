/*
 * Groups the rows of a table by key into pools, which load appends to and getRecord hands out by
 * pointer.
 */
#include "game/gamecore/data/kqItemAwardBoxTable.hpp"

#include "game/gamecore/data/kqTypedTable.hpp"

using namespace kqTypedCell;

kqItemAwardBoxTable& kqItemAwardBoxTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        // Indexing creates the pool on its first row; later rows with that key append, so
        // duplicates are kept.
        records[key].push_back({number(row, 0), number(row, 1), number(row, 2), number(row, 3), number(row, 4),
                                number(row, 5)});
    });
    return *this;
}

const std::vector<kqItemAwardBoxRecord>* kqItemAwardBoxTable::getRecord(int boxId) const {
    auto it = records.find(boxId);
    return it == records.end() ? nullptr : &it->second;
}
