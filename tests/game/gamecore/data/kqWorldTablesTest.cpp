// The world tables: their cells as the map reads them, and the shipped rows of the first region.
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqWorldCityRewardTable.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldData.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

// numberList drops the nesting, so a list within a list comes out flat, and both "[]" and an empty
// cell give an empty list rather than a zero.
TEST(WorldCellTest, PointsAndListsKeepTheirSigns) {
    struct Case {
        const char* text;
        std::vector<double> numbers;
    };
    const Case cases[] = {
        {"[165,180]", {165, 180}},
        {"[-50,80]", {-50, 80}},
        {"[1,-1,40000]", {1, -1, 40000}},
        {"[]", {}},
        {"", {}},
        {"[2.5,3]", {2.5, 3}},
        {"[[6,1001005,1]]", {6, 1001005, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(kqWorldCell::numberList(c.text), c.numbers) << c.text;
    const kqWorldPoint p = kqWorldCell::signedPoint("[-50,80]");
    EXPECT_EQ(p.x, -50);
    EXPECT_EQ(p.y, 80);
}

// Each test owns a configuration filled by init(), which this constructor does not install as
// g_DataConfig. A call that reads the global needs it put there first, as the city reward test
// does.
class WorldTablesTest : public datatest::DataTest {
protected:
    WorldTablesTest() {
        loadStringTable();
        config = std::make_unique<kqDataConfig>();
        config->init();
    }
    std::unique_ptr<kqDataConfig> config;
};

TEST_F(WorldTablesTest, AreasSitOnTheMapFromTheirMovedCentre) {
    const kqWorldAreaTable& areas = config->edit<kqWorldAreaTable>();
    const rvWorldAreaRecord* area = areas.getRecord(1);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->pos.x, 821);
    EXPECT_EQ(area->pos.y, 820);
    EXPECT_EQ(area->titlePos.x, 0);
    // The map counts y from the opposite edge of a height of 2560, so 820 in the table becomes
    // 1740.
    EXPECT_EQ(area->mapPosition().y, 2560 - 820);
    EXPECT_EQ(area->name, "Vùng Mỏ vàng Liêu Đông");
    EXPECT_EQ(area->getIconPath(), "fog_001.png");
    EXPECT_EQ(area->unlockTechLevel, 10);
    EXPECT_EQ(area->unlockCost, 140000);
    ASSERT_NE(areas.getRecord(2), nullptr);
    // A negative cell must survive the loading: without its sign this title would move to the
    // other side of its area.
    EXPECT_EQ(areas.getRecord(2)->titlePos.x, -50);
    // The only area that asks for no scouting, near the middle of the map.
    const rvWorldAreaRecord* middle = areas.getRecord(15);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->pos.x, 1779);
    EXPECT_EQ(middle->pos.y, 1182);
    EXPECT_EQ(middle->unlockTechLevel, 0);
    EXPECT_EQ(middle->unlockCost, 0);
    EXPECT_EQ(areas.getRecord(99), nullptr);
}

TEST_F(WorldTablesTest, EveryAreaCostsTheFoodOfItsScoutingLevel) {
    // Indexed by scouting level: level 3 costs 10000 and level 10 costs 140000. The eleven entries
    // cover levels 0 to 10.
    const double food[] = {0, 2000, 5000, 10000, 20000, 40000, 60000, 80000, 100000, 120000, 140000};
    const kqWorldAreaTable& areas = config->edit<kqWorldAreaTable>();
    ASSERT_EQ(areas.records.size(), 59u);
    int withNode = 0;
    for (const auto& [id, area] : areas.records) {
        SCOPED_TRACE(id);
        // These two checks must stop the test, not just report, because the level is used as an
        // index into food right after them.
        ASSERT_GE(area.unlockTechLevel, 0);
        ASSERT_LE(area.unlockTechLevel, 10);
        // Area 16 is the one exception: its science level, for nothing.
        EXPECT_EQ(area.unlockCost, id == 16 ? 0 : food[static_cast<int>(area.unlockTechLevel)]);
        EXPECT_EQ(area.unlockRoleLevel, 1);
        char fog[16];
        // The icon number is the area's id padded to three digits, so area 7 needs fog_007.png.
        std::snprintf(fog, sizeof fog, "fog_%03d.png", id);
        EXPECT_EQ(area.getIconPath(), fog);
        // Type 1 marks an area that holds a node. The 26 counted here match the nodes of the next
        // test, 15 + 5 + 5 + 1.
        if (area.type == 1) ++withNode;
    }
    EXPECT_EQ(withNode, 26);
    EXPECT_EQ(areas.getRecord(16)->unlockTechLevel, 1);
}

TEST_F(WorldTablesTest, TheFirstRegionHasEveryKindOfNode) {
    std::map<int, int> kinds;
    std::set<int> yields, cityYields, areasHeld;
    const kqWorldAreaTable& areas = config->edit<kqWorldAreaTable>();
    for (const auto& [id, node] : config->edit<kqWorldNodeTable>().records) {
        ++kinds[node.type];
        // For a resource node the subtype is the award type it yields; for an enemy city it is
        // read the same way into a set of its own.
        if (node.type == EAreaNodeType::EAreaNodeType_Res) yields.insert(node.nodeSubType);
        if (node.type == EAreaNodeType::EAreaNodeType_Enemy) cityYields.insert(node.nodeSubType);
        const rvWorldAreaRecord* area = areas.getRecord(node.areaId);
        ASSERT_NE(area, nullptr) << id;
        EXPECT_EQ(area->type, 1) << id;  // an area of a node holds exactly that one
        // insert reports false for an id already in the set, so a second node in the same area
        // fails here.
        EXPECT_TRUE(areasHeld.insert(node.areaId).second) << id;
        EXPECT_FALSE(node.name.empty()) << id;
        EXPECT_EQ(node.pos.x, 0) << id;
    }
    // Reading a kind that never occurred through the brackets gives 0, so a missing kind shows up
    // as a wrong count.
    EXPECT_EQ(kinds[EAreaNodeType::EAreaNodeType_Res], 15);
    EXPECT_EQ(kinds[EAreaNodeType::EAreaNodeType_Enemy], 5);
    EXPECT_EQ(kinds[EAreaNodeType::EAreaNodeType_Task], 5);
    EXPECT_EQ(kinds[EAreaNodeType::EAreaNodeType_Event], 1);
    EXPECT_EQ(yields, (std::set<int>{EAwardType_Gold, EAwardType_Diamond, EAwardType_Food}));
    EXPECT_EQ(cityYields, (std::set<int>{EAwardType_WeiWang}));
    const rvWorldNodeRecord* food = config->edit<kqWorldNodeTable>().getRecord(2001);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->areaId, 59);
    EXPECT_EQ(food->resOut, 2000);
    EXPECT_EQ(food->maxOut, 20000);
    EXPECT_EQ(food->needFood, 3000);
    EXPECT_EQ(food->sceneId, 14);
    // The picture's number differs from the node's id, so the path has to come from the table and
    // cannot be built from the id.
    EXPECT_EQ(config->edit<kqWorldNodeTable>().getRecord(5003)->iconPath, "image/world/node/node_5004.png");
}

TEST_F(WorldTablesTest, TasksLastTheirMinutesInSecondsAndAskOnlyWhatTheyList) {
    for (int id = 101; id <= 105; ++id) {
        SCOPED_TRACE(id);
        const rvWorldTaskRecord* task = config->edit<kqWorldTaskTable>().getRecord(id);
        ASSERT_NE(task, nullptr);
        // The record holds seconds: 1200 is 20 minutes.
        EXPECT_EQ(task->needTime, 1200);
        EXPECT_EQ(task->quality, 2);
        EXPECT_EQ(task->nodeId, 5001);
        EXPECT_EQ(task->maxHeroNum, 2);
        EXPECT_EQ(task->needFood, 4000);
        // A task without demands still has an entry for both tag kinds, each an empty list; at()
        // would throw if the key were absent.
        EXPECT_TRUE(task->heroTag.at(EHeroTagType::EHeroTagType_EHeroType).empty());
        EXPECT_TRUE(task->heroTag.at(EHeroTagType::EHeroTagType_EArmsType).empty());
        // The currency's id keeps its minus sign.
        EXPECT_EQ(task->award, (std::vector<double>{1, -1, 40000}));
    }
    EXPECT_EQ(config->edit<kqWorldTaskTable>().getRecord(0), nullptr);
}

TEST_F(WorldTablesTest, WorldLevelsStopAtTen) {
    const kqWorldUpgradeTable& levels = config->edit<kqWorldUpgradeTable>();
    // The highest level is an optional. An empty table has no value rather than 0, as the last
    // line of this test checks, and no value never equals 10.
    ASSERT_EQ(levels.getMaxCityLv(), 10);
    for (int level = 1; level <= 10; ++level) EXPECT_NE(levels.getRecord(level), nullptr) << level;
    EXPECT_EQ(levels.getRecord(11), nullptr);
    EXPECT_EQ(levels.getRecord(2)->needWeiWang, 200);
    EXPECT_EQ(levels.getRecord(2)->foodGrowth, 120);
    EXPECT_EQ(levels.getRecord(10)->goldGrowth, 600);
    EXPECT_EQ(levels.getRecord(10)->diamondGrowth, 0);
    EXPECT_EQ(kqWorldUpgradeTable().getMaxCityLv(), std::nullopt);
}

TEST_F(WorldTablesTest, CityRewardsAreFoundPerCityBestFirst) {
    // Built by a lambda called on the spot so that the loaded table can be const afterwards. It
    // takes the raw rows from the fixture's configuration, not from the global one.
    const kqWorldCityRewardTable rewards = [&] {
        kqWorldCityRewardTable t;
        t.load(*config->rows<kqWorldCityRewardRows>());
        return t;
    }();
    EXPECT_EQ(rewards.records.size(), 119u);
    // The order is the item table's, which the game reads from its data configuration.
    kqDataConfig* const game = g_DataConfig;
    // Nothing that can leave the test stands between this swap and the restore. A failing ASSERT
    // returns at once and would leave the global pointing at a configuration that dies with the
    // fixture.
    g_DataConfig = config.get();
    const std::vector<rvWorldCityRewardRecord> first = rewards.getAwardByNodeId(3001);
    g_DataConfig = game;
    ASSERT_EQ(first.size(), 16u);
    const kqItemTable& items = config->get<kqItemTable>();
    // Compares neighbours, starting at the second reward. Equal qualities may follow each other,
    // and an item without a quality counts as 0. Each reward of this city must have an item
    // record, so a currency row among them would stop the test.
    for (size_t i = 1; i < first.size(); ++i) {
        const auto* a = items.getRecord(first[i - 1].awardId);
        const auto* b = items.getRecord(first[i].awardId);
        ASSERT_TRUE(a && b) << i;
        EXPECT_GE(a->quality.value_or(0), b->quality.value_or(0)) << i;
    }
    EXPECT_EQ(rewards.getAwardByNodeId(3002).size(), 24u);
    EXPECT_EQ(rewards.getAwardByNodeId(3003).size(), 32u);
    EXPECT_EQ(rewards.getAwardByNodeId(3005).size(), 23u);
    // Node 2001 is a resource node, and a node without reward rows gives an empty list, not an
    // error.
    EXPECT_TRUE(rewards.getAwardByNodeId(2001).empty());
}

TEST_F(WorldTablesTest, TheGuardsAndTheEventsShipTheirLineups) {
    const nlohmann::ordered_json* npc = config->json<kqWorldNodeResCfg>();
    ASSERT_NE(npc, nullptr);
    const nlohmann::ordered_json& lineups = (*npc)["npcList"];
    ASSERT_EQ(lineups.size(), 15u);
    // Lineup 1: fighter 12 in cells 7 and 9, fighter 8 in cells 1, 3 and 5.
    std::map<int, int> first;
    // Keyed by cell, so the order of the fighters inside the lineup does not matter, but two
    // fighters in one cell would collapse into one entry and fail the comparison.
    for (const auto& f : lineups[0]) first[f["formationIndex"].get<int>()] = f["templateId"].get<int>();
    EXPECT_EQ(first, (std::map<int, int>{{1, 8}, {3, 8}, {5, 8}, {7, 12}, {9, 12}}));
    for (const auto& lineup : lineups) EXPECT_EQ(lineup.size(), 5u);

    // Asked with 3, the lookup returns the entry whose taskId is 3. A number or an event it does
    // not have gives a null pointer, as the last two checks show.
    const nlohmann::ordered_json* task = getWorldEvent(ETaskEvent::ETaskEvent_Bgz, 3, *config);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ((*task)["needFood"], 30000);
    EXPECT_EQ((*task)["taskId"], 3);
    EXPECT_EQ((*task)["winRoundNum"], 6);
    EXPECT_EQ(getWorldEvent(ETaskEvent::ETaskEvent_Bgz, 5, *config), nullptr);
    EXPECT_EQ(getWorldEvent(2, 1, *config), nullptr);
}

}  // namespace
