/*
 * Keeps the reward rows of the city nodes in file order and answers, for one node, which rewards
 * it may bring, best first. Item qualities are looked up in the item table at the time of the
 * query, not stored at load.
 */
#include "game/gamecore/data/kqWorldCityRewardTable.hpp"

#include <algorithm>

#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/world/kqWorldData.hpp"

namespace {
constexpr const char* kModule = "config/world_node_city_rewards";
}

void kqWorldCityRewardTable::load(const kqCsvRows& rows) {
    // The table is rebuilt from nothing, so the running key starts again at 1.
    records.clear();
    int key = 0;
    forEachTypedRow(rows, kModule, true, [&](const kqCsvRow& row, int nodeId) {
        rvWorldCityRewardRecord r;
        r.nodeId = nodeId;
        r.awardType = kqIntOf(kqTypedCell::number(row, 1)).value_or(0);
        r.awardId = kqIntOf(kqTypedCell::number(row, 2)).value_or(0);
        r.num = kqTypedCell::number(row, 3).value_or(0);
        r.probability = kqTypedCell::number(row, 4);
        // Many rows share a node id, so keying by it would keep just the last reward of each node.
        records[++key] = r;
    });
}

kqWorldCityRewardTable kqWorldCityRewardTable::fromDataConfig() {
    kqWorldCityRewardTable table;
    // Each call parses the rows into a new table, so a caller with many queries should hold on to
    // the result.
    if (kqTables::rows<kqWorldCityRewardRows>()) table.load(*kqTables::rows<kqWorldCityRewardRows>());
    return table;
}

std::vector<rvWorldCityRewardRecord> kqWorldCityRewardTable::getAwardByNodeId(int nodeId) const {
    std::vector<rvWorldCityRewardRecord> list;
    for (const auto& [key, r] : records)
        if (r.nodeId == nodeId) list.push_back(r);
    const kqItemTable* items = kqTables::find<kqItemTable>();
    // -1 puts rewards with no known quality below those of quality 0; a missing item table makes
    // all equal and leaves row order.
    auto quality = [items](const rvWorldCityRewardRecord& r) -> double {
        const rvItemRecord* item = items ? items->getRecord(r.awardId) : nullptr;
        return item && item->quality ? *item->quality : -1;
    };
    // Stability keeps ties in row order: qualities 2, 5, 2 come out as 5, first 2, second 2.
    std::stable_sort(list.begin(), list.end(),
                     [&](const rvWorldCityRewardRecord& a, const rvWorldCityRewardRecord& b) {
                         return quality(a) > quality(b);
                     });
    return list;
}
