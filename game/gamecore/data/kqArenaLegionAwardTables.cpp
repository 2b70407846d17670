/*
 * Loads three award tables and answers lookups by level or rank. Legion awards sit in a map and
 * need an exact key; the two arena tables are vectors kept ascending while loading, and their
 * lookups depend on that order. Best-rank records give the first place of a band, daily records
 * the last.
 */
#include "game/gamecore/data/kqArenaLegionAwardTables.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamecore/data/kqTypedTable.hpp"

using namespace kqTypedCell;

kqLegionDailyAwardTable& kqLegionDailyAwardTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        rvLegionDailyAwardRecord r;
        setNumber(r.level, row, 0);
        r.dailyAward1 = parseAwardItemContains(text(row, 1));
        r.dailyAward2 = parseAwardItemContains(text(row, 2));
        r.dailyAward3 = parseAwardItemContains(text(row, 3));
        // A repeated key overwrites the earlier record.
        records[key] = std::move(r);
    });
    return *this;
}

const rvLegionDailyAwardRecord* kqLegionDailyAwardTable::getRecord(int level) const {
    auto it = records.find(level);
    return it == records.end() ? nullptr : &it->second;
}

namespace {
// Lists sorted by their first column; a later row with an equal key replaces the earlier,
// as in every typed table.
template <class Record, class Key>
void insertSorted(std::vector<Record>& list, Record record, Key key) {
    // Finds the first record whose key is not below the new one, so an equal key can sit nowhere
    // else; an absent key counts as 0.
    auto it = std::lower_bound(list.begin(), list.end(), record,
                               [&](const Record& a, const Record& b) { return key(a) < key(b); });
    if (it != list.end() && key(*it) == key(record)) *it = std::move(record);
    else list.insert(it, std::move(record));
}
}  // namespace

kqarenaBestRankAwardTable& kqarenaBestRankAwardTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int) {
        kqarenaBestRankAwardRecord r{number(row, 0), number(row, 1)};
        insertSorted(records, r, [](const kqarenaBestRankAwardRecord& x) { return x.bestRank.value_or(0); });
    });
    return *this;
}

double kqarenaBestRankAwardTable::getBestRankAward(double bestRank, double newRank) const {
    // Written as a negation so that a NaN rank also gives 0.
    if (!(bestRank > newRank)) return 0;
    // Places are whole numbers: newRank .. bestRank - 1.
    double low = std::ceil(newRank), high = std::ceil(bestRank) - 1;
    double sum = 0;
    // The last record just closes the band before it and pays nothing itself.
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        double bandLow = records[i].bestRank.value_or(0);
        double bandHigh = records[i + 1].bestRank.value_or(0) - 1;
        double from = std::max(low, bandLow), to = std::min(high, bandHigh);
        // With bands starting at 1 (100 each), 11 (50 each) and 101, going from 15 to 5 pays
        // places 5 to 14: 6 × 100 + 4 × 50 = 800.
        if (to >= from) sum += (to - from + 1) * records[i].rankGold.value_or(0);
    }
    return sum;
}

kqarenaDailyAwardTable& kqarenaDailyAwardTable::load(std::string_view moduleName) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int) {
        kqarenaDailyAwardRecord r{number(row, 0), number(row, 1), number(row, 2)};
        insertSorted(records, r, [](const kqarenaDailyAwardRecord& x) { return x.rank.value_or(0); });
    });
    return *this;
}

const kqarenaDailyAwardRecord* kqarenaDailyAwardTable::getRecord(std::optional<double> rank) const {
    if (!rank) return nullptr;
    // With bands ending at 1, 10 and 50, rank 7 gets the record of 10, and rank 51 gets nullptr.
    for (const auto& r : records)
        if (r.rank.value_or(0) >= *rank) return &r;
    return nullptr;
}
