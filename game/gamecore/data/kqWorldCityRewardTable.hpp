#pragma once
// The reward pools of the world's city nodes (config/world_node_city_rewards): what occupying
// or robbing a city may bring. Records are keyed by the running count of kept rows (1, 2, ...).
#include <map>
#include <optional>
#include <vector>

#include "game/gamebase/kqDataLoader.hpp"

struct rvWorldCityRewardRecord {
    int nodeId = 0;
    int awardType = 0;
    // An item or hero template id.
    int awardId = 0;
    // The count, or a hero's star level for a hero award.
    double num = 0;
    // The row's weight in the pool; the client does not read it.
    std::optional<double> probability;
};

class kqWorldCityRewardTable {
public:
    // The rows of the module (rows 1 and 2 are its header; rows with an empty first cell are
    // skipped).
    void load(const kqCsvRows& rows);
    // The rows the data configuration holds; an empty table without it.
    static kqWorldCityRewardTable fromDataConfig();

    // A new list of the records of that node, the best item quality first (records whose id
    // the item table does not know last, in row order like every tie); empty when none.
    std::vector<rvWorldCityRewardRecord> getAwardByNodeId(int nodeId) const;

    std::map<int, rvWorldCityRewardRecord> records;
};
