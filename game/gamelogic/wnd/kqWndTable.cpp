/*
 * Holds the window rows in the order added, an index from name to position, and two lists of row
 * pointers sorted by update and by heavy place. add fills the rows and the index, then sortOrders
 * rebuilds both lists, since they point into m_rows.
 */
#include "game/gamelogic/wnd/kqWndTable.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

void kqWndTable::add(std::initializer_list<kqWndRow> rows) {
    for (const kqWndRow& row : rows) {
        // The index keeps a position, not an address, so it survives a reallocation of m_rows. Its
        // key only views the name, whose characters must outlive the table.
        if (!m_index.emplace(row.id.name(), m_rows.size()).second)
            throw std::logic_error("kqWndTable: a second row " + std::string(row.id.name()));
        m_rows.push_back(row);
    }
    sortOrders();
}

const kqWndRow* kqWndTable::find(kqWndId id) const {
    auto it = m_index.find(id.name());
    return it == m_index.end() ? nullptr : &m_rows[it->second];
}

void kqWndTable::sortOrders() {
    // Rebuilt after every add: the rows may have moved, and a place taken twice shows at once.
    auto order = [this](int kqWndFlags::*place, const char* what) {
        std::vector<const kqWndRow*> rows;
        for (const kqWndRow& row : m_rows)
            if (row.flags.*place > 0) rows.push_back(&row);
        std::stable_sort(rows.begin(), rows.end(),
                         [place](const kqWndRow* a, const kqWndRow* b) { return a->flags.*place < b->flags.*place; });
        // After sorting, equal places are neighbours: places 1, 2, 2 throw at i = 2.
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i]->flags.*place == rows[i - 1]->flags.*place)
                throw std::logic_error("kqWndTable: " + std::string(rows[i]->id.name()) + " takes the " + what +
                                       " place of " + std::string(rows[i - 1]->id.name()));
        return rows;
    };
    m_update = order(&kqWndFlags::update, "update");
    m_heavy = order(&kqWndFlags::heavy, "heavy");
}
