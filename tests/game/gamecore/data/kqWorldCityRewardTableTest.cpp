/*
 * Checks how the city reward table turns text rows into numbered records and hands out the rewards
 * of one node, sorted by item quality. The sort takes its qualities from the item table of
 * g_DataConfig, so the fixture installs a configuration with three items before a test runs. The
 * first test loads rows straight into a table, the second lets the table fetch them from that
 * configuration.
 */
#include "game/gamecore/data/kqWorldCityRewardTable.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/world/kqWorldData.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

class WorldCityRewardTableTest : public gametest::GameTest {
protected:
    WorldCityRewardTableTest() {
        config = new kqDataConfig();
        config->put<kqItemTable>();
        g_DataConfig = config;
        for (auto [id, quality] : {std::pair{11, 2}, std::pair{12, 5}, std::pair{13, 3}}) {
            config->edit<kqItemTable>().records[id].templateId = id;
            config->edit<kqItemTable>().records[id].quality = quality;
        }
    }
    kqDataConfig* config = nullptr;
};

TEST_F(WorldCityRewardTableTest, ANodesRewardsComeBestQualityFirst) {
    const kqCsvRows rows = {
        {"nodeId", "awardType", "templateId", "count", "probability", "rem"},
        {"nodeId", "awardType", "templateId", "count", "probability", "rem"},
        {"7", "6", "11", "3", "50", "x"},
        {"8", "6", "12", "1", "10", ""},
        {"", "6", "13", "1", "10", ""},  // skipped: no node
        {"7", "1", "-1", "500", "", ""},  // a currency: no item record
        {"7", "6", "12", "2", "5", ""},
        {"7", "6", "13", "4", "5", ""},
    };
    kqWorldCityRewardTable table;
    table.load(rows);
    // Of the eight rows two are headings and one has no node, which leaves five. The skipped row
    // uses up no key: the keys run 1 to 5, and the currency row is number 3.
    ASSERT_EQ(table.records.size(), 5u);
    EXPECT_EQ(table.records.begin()->first, 1);
    EXPECT_EQ(table.records.rbegin()->first, 5);
    EXPECT_EQ(table.records.at(3).num, 500);
    EXPECT_EQ(table.records.at(3).probability, std::nullopt);

    std::vector<int> ids;
    for (const rvWorldCityRewardRecord& r : table.getAwardByNodeId(7)) ids.push_back(r.awardId);
    // Qualities 5, 3 and 2 order the items; the currency has no quality to look up and goes last.
    EXPECT_EQ(ids, (std::vector<int>{12, 13, 11, -1}));
    EXPECT_TRUE(table.getAwardByNodeId(9).empty());
}

TEST_F(WorldCityRewardTableTest, WithoutTheDataConfigurationsRowsTheTableIsEmpty) {
    EXPECT_TRUE(kqWorldCityRewardTable::fromDataConfig().records.empty());
    config->put(kqWorldCityRewardRows{std::make_shared<const kqCsvRows>(
        kqCsvRows{{"h"}, {"h"}, {"3", "6", "11", "1", "1", ""}})});
    EXPECT_EQ(kqWorldCityRewardTable::fromDataConfig().getAwardByNodeId(3).size(), 1u);
}

}  // namespace
