// The world tables: their cells as the map reads them, and the shipped rows of the first region.
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqWorldCityRewardTable.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldData.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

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
    const rvWorldAreaRecord* area = config->edit<kqWorldAreaTable>().getRecord(1);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->pos.x, 821);
    EXPECT_EQ(area->pos.y, 820);
    EXPECT_EQ(area->titlePos.x, -50);
    EXPECT_EQ(area->titlePos.y, 0);
    EXPECT_EQ(area->mapPosition().y, 2560 - 820);
    EXPECT_EQ(area->name, "Ngoại ô Lạc Dương");
    EXPECT_EQ(area->getIconPath(), "fog_area_1.png");
    EXPECT_EQ(config->edit<kqWorldAreaTable>().getRecord(99), nullptr);
}

TEST_F(WorldTablesTest, TheFirstRegionHasEveryKindOfNode) {
    std::map<int, int> kinds;
    std::set<int> yields;
    for (const auto& [id, node] : config->edit<kqWorldNodeTable>().records) {
        ++kinds[node.type];
        if (node.type == EAreaNodeType::EAreaNodeType_Res) yields.insert(node.nodeSubType);
        EXPECT_NE(config->edit<kqWorldAreaTable>().getRecord(node.areaId), nullptr) << id;
        EXPECT_FALSE(node.name.empty()) << id;
    }
    EXPECT_EQ(kinds[EAreaNodeType::EAreaNodeType_Enemy], 2);
    EXPECT_GE(kinds[EAreaNodeType::EAreaNodeType_Task], 1);
    EXPECT_EQ(kinds[EAreaNodeType::EAreaNodeType_Event], 1);
    EXPECT_EQ(yields, (std::set<int>{EAwardType_Gold, EAwardType_Diamond, EAwardType_Food, EAwardType_WeiWang}));
}

TEST_F(WorldTablesTest, TasksLastTheirMinutesInSecondsAndAskOnlyWhatTheyList) {
    const rvWorldTaskRecord* task = config->edit<kqWorldTaskTable>().getRecord(1);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->needTime, 1200);
    EXPECT_EQ(task->quality, 2);
    EXPECT_TRUE(task->heroTag.at(EHeroTagType::EHeroTagType_EHeroType).empty());
    EXPECT_EQ(task->award, (std::vector<double>{3, -1, 5000}));
    const rvWorldTaskRecord* second = config->edit<kqWorldTaskTable>().getRecord(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->award, (std::vector<double>{1, -1, 40000}));
    EXPECT_EQ(second->heroTag.at(EHeroTagType::EHeroTagType_EArmsType), (std::vector<double>{2, 3}));
    EXPECT_EQ(config->edit<kqWorldTaskTable>().getRecord(0), nullptr);
    // An item a task gives can be looked up as obtained from world tasks.
    bool found = false;
    for (const kqItemWay& way : config->get<kqGetWayItemTable>().getWays(1001005).ways)
        found = found || way.wayType == kGetWayWorldTask;
    EXPECT_TRUE(found);
}

TEST_F(WorldTablesTest, WorldLevelsStopAtTen) {
    const kqWorldUpgradeTable& levels = config->edit<kqWorldUpgradeTable>();
    ASSERT_EQ(levels.getMaxCityLv(), 10);
    for (int level = 1; level <= 10; ++level) EXPECT_NE(levels.getRecord(level), nullptr) << level;
    EXPECT_EQ(std::min(10 + 1, *levels.getMaxCityLv()), 10);
    EXPECT_EQ(kqWorldUpgradeTable().getMaxCityLv(), std::nullopt);
}

TEST_F(WorldTablesTest, CityRewardsAreFoundPerCity) {
    const kqWorldCityRewardTable rewards = [&] {
        kqWorldCityRewardTable t;
        t.load(*config->rows<kqWorldCityRewardRows>());
        return t;
    }();
    EXPECT_FALSE(rewards.getAwardByNodeId(201).empty());
    EXPECT_TRUE(rewards.getAwardByNodeId(101).empty());
}

}  // namespace
