// The building handler: the finish-now price, the count-downs and their sync, the upgrade test.
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/data/kqBuildingTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/city/kqCityScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

// Checks the price of finishing an upgrade at once against the seconds left, around each point
// where the rate changes.
TEST(BuildingFinishPriceTest, ByWholeMinutesBegunWithThreeRates) {
    struct Case {
        double seconds;
        int diamonds;
    };
    // Seconds round up to whole minutes, so 61 s costs 2. The first 1000 minutes cost 1 each,
    // those up to 5000 cost 1 for two, and later ones 1 for five, with the sum rounded to the
    // nearest whole. 5000 minutes give 1000 + 4000 / 2 = 3000; 5002 gives 3000.4, so 3000, and
    // 5003 gives 3000.6, so 3001. Zero or negative time is free, but half a second already costs
    // 1.
    const Case cases[] = {
        {59, 1},          {61, 2},           {3600, 60},       {60000, 1000},   {1001 * 60, 1001},
        {1020 * 60, 1010}, {300000, 3000},   {5002 * 60, 3000}, {5003 * 60, 3001}, {6000 * 60, 3200},
        {0, 0},           {-30, 0},          {0.5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kqBuildingHandler::getGoldForFinishUpgrade(c.seconds), c.diamonds) << c.seconds << " s";
}

// Fixture with three buildings and one priced level. Tests set LeftTime in the game data, let time
// pass with frame(), and count the sync requests that reached the transport. The handler lowers
// the same entries the tests read, so no answer from a server is needed; a test plays one by
// writing LeftTime again.
class BuildingHandlerTest : public nettest::NetTest {
protected:
    BuildingHandlerTest() {
        config = new kqDataConfig();
        config->put<kqBuildingUpgradeTable>();
        // The only priced level: from level 10 the main city costs 800 and the farm 1200.
        // Different prices show which column the handler reads.
        kqBuildingUpgradeRecord& row = config->edit<kqBuildingUpgradeTable>().records[10];
        row.curLevel = 10;
        row.mainCityNextMoney = 800;
        row.farmNextMoney = 1200;
        g_DataConfig = config;
        (*g_GameData)["BuildingInfo"] = Json::parse(R"({"BuildingLen": 3, "BuildingList": [
            {"BuildingId": 1, "BuildingLevel": 10, "LeftTime": 0},
            {"BuildingId": 2, "BuildingLevel": 1, "LeftTime": 0},
            {"BuildingId": 5, "BuildingLevel": 10, "LeftTime": 0}]})");
        g_Self->kBuildingHandler->init();
    }
    kqBuildingHandler& handler() { return *g_Self->kBuildingHandler; }
    // Returns a reference into the game data, so assigning to it changes what the handler counts
    // down. An id without an entry throws, and callers have to avoid asking for one.
    Json& building(int id) {
        for (Json& b : (*g_GameData)["BuildingInfo"]["BuildingList"])
            if (b["BuildingId"] == id) return b;
        throw std::logic_error("no building");
    }
    // Counts all sync requests since the test began, so expected values add up over the frames.
    int syncs() const {
        int n = 0;
        for (size_t i = 0; i < transport->sent.size(); ++i)
            if (transport->msgIdOf(i) == MSG_ID::BuildingInfoSyn_Req) ++n;
        return n;
    }
    // Lets `seconds` of local time pass in one frame of the handler.
    void frame(double seconds) {
        h.stepSeconds(seconds);
        handler().update(seconds);
    }

    kqDataConfig* config = nullptr;
};

TEST_F(BuildingHandlerTest, CountDownsRunByTheFrameAndTwoEndingTogetherSyncOnce) {
    // After one second 1 and 0.5 are left; after the next, 0 and -0.5. Both end in the same frame
    // and share one request.
    building(1)["LeftTime"] = 2;
    building(5)["LeftTime"] = 1.5;
    frame(1);
    EXPECT_DOUBLE_EQ(building(1)["LeftTime"].get<double>(), 1);
    EXPECT_DOUBLE_EQ(building(5)["LeftTime"].get<double>(), 0.5);
    EXPECT_EQ(syncs(), 0);
    frame(1);
    EXPECT_EQ(syncs(), 1) << "the first end syncs at once";
    // At most zero, not exactly zero: a frame can run past the end and leave a small negative
    // rest.
    EXPECT_LE(building(1)["LeftTime"].get<double>(), 0);
    frame(1);
    EXPECT_LE(building(1)["LeftTime"].get<double>(), 0) << "an ended count-down is not lowered on";
    EXPECT_EQ(syncs(), 1);
}

TEST_F(BuildingHandlerTest, ACountDownEndingSoonAfterASyncIsSyncedOnceTheIntervalHasPassed) {
    building(1)["LeftTime"] = 1;
    frame(1);
    ASSERT_EQ(syncs(), 1);
    // The answer brings the farm's count-down, which ends 3 s after the sync.
    building(5)["LeftTime"] = 3;
    frame(3);
    EXPECT_EQ(syncs(), 1) << "too soon after the last sync";
    // The farm's count-down is already over, so no new end happens in this frame or the next. The
    // handler has to remember the sync it held back, or the request would never go out.
    frame(0.5);
    EXPECT_EQ(syncs(), 1) << "3.5 s since the sync";
    frame(0.6);
    EXPECT_EQ(syncs(), 2) << "more than 4 s since the sync";
    // Sending clears the held-back sync; the long frame would otherwise bring a third request.
    frame(10);
    EXPECT_EQ(syncs(), 2) << "one request for the one end";
}

TEST_F(BuildingHandlerTest, ACountDownEndingFiveSecondsAfterASyncSyncsAtOnce) {
    building(1)["LeftTime"] = 1;
    frame(1);
    building(5)["LeftTime"] = 5;
    // The end falls 5 s after the last sync, past the 4 s interval, so nothing is held back.
    frame(5);
    EXPECT_EQ(syncs(), 2);
}

TEST_F(BuildingHandlerTest, TheUpgradeTest) {
    struct Case {
        const char* what;
        int building;
        int playerLevel;
        int buildingLevel;
        double leftTime;
        long long gold;
        bool can;
    };
    // The player's level must be above the building's, not equal to it. A LeftTime of -0.5 counts
    // as finished, while 30 blocks the upgrade. In the farm case 1000 gold would pay the main
    // city's 800 but not the farm's 1200. Level 11 has no row, and no amount of gold makes up for
    // a missing price.
    const Case cases[] = {
        {"gold enough, level above", EBuildingType_MainCity, 20, 10, 0, 800, true},
        {"gold one short", EBuildingType_MainCity, 20, 10, 0, 799, false},
        {"at the player's own level", EBuildingType_MainCity, 10, 10, 0, 99999, false},
        {"an upgrade runs", EBuildingType_MainCity, 20, 10, 30, 99999, false},
        {"an ended count-down", EBuildingType_MainCity, 20, 10, -0.5, 800, true},
        {"the farm's own price", EBuildingType_Farm, 20, 10, 0, 1000, false},
        {"a level without a row", EBuildingType_Farm, 20, 11, 0, 99999, false},
        {"the highest level", EBuildingType_MainCity, 100, BUILDING_MAX_LEVEL, 0, 99999, false},
        {"a building that does not level", EBuildingType_Pub, 20, 1, 0, 99999, false},
        {"a building without an entry", EBuildingType_Shop, 20, 1, 0, 99999, false},
    };
    // The highest level has a priced row, so only the level stops it.
    config->edit<kqBuildingUpgradeTable>().records[BUILDING_MAX_LEVEL] = config->edit<kqBuildingUpgradeTable>().records[10];
    for (const Case& c : cases) {
        (*g_GameData)["BaseInfo"]["Level"] = c.playerLevel;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = c.gold;
        // The shop has no entry, which is the point of its case, and building() would throw for
        // it.
        if (c.building != EBuildingType_Shop) {
            building(c.building)["BuildingLevel"] = c.buildingLevel;
            building(c.building)["LeftTime"] = c.leftTime;
        }
        EXPECT_EQ(handler().isCanLevelUp(c.building), c.can) << c.what;
    }
}

TEST_F(BuildingHandlerTest, VisibilityFollowsTheRecordsOpeningLevel) {
    // Three rows make index 2 valid. Despite its name, visibleMax acts here as the lowest level at
    // which the building shows: hidden at 20, shown at 21. A building with no row stays hidden.
    config->edit<kqBuildingCfg>().rows.resize(3);
    config->edit<kqBuildingCfg>().rows[2].set("visibleMax", 21.0);
    (*g_GameData)["BaseInfo"]["Level"] = 20;
    EXPECT_FALSE(handler().isBuildingVisible(EBuildingType_Smithy));
    (*g_GameData)["BaseInfo"]["Level"] = 21;
    EXPECT_TRUE(handler().isBuildingVisible(EBuildingType_Smithy));
    EXPECT_FALSE(handler().isBuildingVisible(EBuildingType_Rank)) << "no record";
}

// One turn the city was asked for. The defaulted comparison lets whole lists be checked at once,
// and the optional duration keeps "none given" apart from a duration of 0.
struct Turn {
    double angle;
    bool animated;
    std::optional<double> duration;
    bool operator==(const Turn&) const = default;
};

TEST_F(BuildingHandlerTest, TurningToABuildingAsksTheCityForItsAngle) {
    std::vector<Turn> turns;
    // Stands in for the city screen while in scope. It captures turns by reference, so turns is
    // declared first and outlives it.
    kqScreens::Scoped<kqRotateScene> city{
        [&](const kqRotateScene& r) { turns.push_back({r.angle, r.animated, r.duration}); }};
    handler().rotateToBuilding(EBuildingType_Farm, true);
    handler().rotateToBuilding(EBuildingType_Legion, false, 0.5);
    // Checks angle, order and number of the turns. The first call names no duration and none is
    // filled in on the way; the city has to choose its own.
    EXPECT_EQ(turns, (std::vector<Turn>{{96, true, std::nullopt}, {-60, false, 0.5}}));
}

}  // namespace
