// The building and science requests against the stand-in server.
#include <gtest/gtest.h>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/city/kqNetMsgBuilding.hpp"
#include "game/gamecore/city/kqNetMsgScience.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/StandInRequestsSupport.hpp"

namespace {

using standin::Json;

// The numbers here drive every expected value below. The lord is at level 20, so building 2 at
// level 20 can't rise while building 1 at 19 and building 5 at 10 can. Both income counters stand
// at 50 s of a 3600 s cap, and 100 diamonds and 100000 gold cover the costs the tests check.
const char* const kCity = R"({
    "BaseInfo": {"PlayerId": 100001, "Level": 20, "BaseResInfo": {"MaxGold": 3600, "MaxFood": 3600},
                 "Wealth": {"MoneyDiamond": 100, "MoneyGold": 100000, "Food": 0, "Junling": 3600,
                            "GoldTm": 50, "FoodTm": 50}},
    "BuildingInfo": {"BuildingList": [
        {"BuildingId": 1, "BuildingLevel": 19, "UpdateTime": 0, "LeftTime": 0},
        {"BuildingId": 2, "BuildingLevel": 20, "UpdateTime": 0, "LeftTime": 0},
        {"BuildingId": 5, "BuildingLevel": 10, "UpdateTime": 0, "LeftTime": 0}]},
    "ScienceInfo": {"FightValue": 0, "ScienceInfoList": [{"ScienceId": 1001, "Level": 0}]}
})";

// Each test sends a request through the client's own message classes, then calls flush() to let
// the answers in. Checks placed before a flush therefore see what sending alone did, and checks
// after it see the answer's effect on the game data, events, tips and bubbles.
class CityRequestsTest : public standin::StandInTest {
protected:
    // The string table is loaded because the tests compare bubbles and tips with its texts. The
    // clock is passed as a lambda that reads serverNow at each call, so a test could move time
    // after the start.
    CityRequestsTest() {
        loadStringTable();
        items({});
        // The server's clock stands still unless a test moves it.
        start(Json::parse(kCity), [this] { return serverNow; });
    }
    // Set by its initializer before the constructor's body runs, so the clock lambda can read it
    // as soon as start() has it.
    std::chrono::seconds serverNow{1'800'000'000};
    const Json& building(int id) {
        for (const Json& b : game()["BuildingInfo"]["BuildingList"])
            if (b["BuildingId"] == id) return b;
        // Static, so that the reference returned for an id not in the list stays valid after the
        // call.
        static const Json none;
        return none;
    }
};

TEST_F(CityRequestsTest, ABuildingAtTheLordsLevelSendsNothing) {
    // A global that outlives a single test, so it is cleared before the check that a refusal
    // leaves it alone.
    g_LastUpgradeReqBuildingType = 0;
    kqNetMsgBuilding::UpgradeBuilding_Req(2);
    EXPECT_EQ(sentCount(), 0u);
    ASSERT_EQ(shown.bubbles.size(), 1u);
    EXPECT_EQ(shown.bubbles[0], getStringTable(500021));
    EXPECT_FALSE(shown.bubbles[0].empty());
    EXPECT_EQ(g_LastUpgradeReqBuildingType, 0) << "a refused upgrade remembers nothing";

    // Level 19 is below the lord's 20, so this one is sent, and the building is remembered on
    // sending, before any answer is in.
    kqNetMsgBuilding::UpgradeBuilding_Req(1);
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_EQ(lastBody()["BuildingId"], 1);
    EXPECT_EQ(g_LastUpgradeReqBuildingType, 1);
    flush();
    // The upgrade table's row of level 19: 4,065 gold and 19 minutes.
    EXPECT_EQ(building(1)["LeftTime"], 19 * 60);
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyGold"], 100000 - 4065);
    EXPECT_EQ(eventsSince(0), (std::vector<std::string>{"Event_Update_Wealth", "Event_UpgradeBuildingAck",
                                                         "Event_BuildingLevelUpAnim"}));

    // The clock has not moved, so the first rise is still counting down. Unlike the refusal for
    // building 2, this one is read after a flush, as an error code in the bubble.
    kqNetMsgBuilding::UpgradeBuilding_Req(1);
    flush();
    EXPECT_NE(lastBubble().find("[1003]"), std::string::npos) << "already rising";
}

TEST_F(CityRequestsTest, AFinishRaisingMainCityAndFarmShowsOnlyTheMainCityTip) {
    kqNetMsgBuilding::UpgradeBuilding_Req(1);
    kqNetMsgBuilding::UpgradeBuilding_Req(5);
    flush();
    // The farm's count-down has run out on the server by the time the main city is finished.
    for (Json& b : serverGame()["BuildingInfo"]["BuildingList"])
        if (b["BuildingId"] == 5) b["UpdateTime"] = 1;
    // Taken after both upgrades have been answered, so their events stay out of the check on the
    // finish.
    const size_t first = shown.events.size();
    kqNetMsgBuilding::UpgradeBuildingComplete_Req(1);
    flush();
    EXPECT_EQ(building(1)["BuildingLevel"], 20);
    // The finish names building 1 only, yet its answer also brings the farm from 10 to 11, because
    // the farm's time is up. Two buildings rise and one tip shows.
    EXPECT_EQ(building(5)["BuildingLevel"], 11);
    EXPECT_EQ(shown.tips, std::vector<std::string>{getStringTable(600386)});
    // No time has passed since the upgrade, so all 19 minutes are paid for: 100 - 19 leaves 81.
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyDiamond"], 100 - 19) << "a diamond a minute left";
    EXPECT_EQ(game()["BaseInfo"]["BaseResInfo"]["MainCityLevel"], 20);
    EXPECT_EQ(eventsSince(first).back(), "Event_BuildingLevelUp");

    kqNetMsgBuilding::UpgradeBuildingComplete_Req(1);
    flush();
    EXPECT_NE(lastBubble().find("[1003]"), std::string::npos) << "nothing to finish";
}

TEST_F(CityRequestsTest, SyncTellsTheFarmTipAndReplacesEveryCountDown) {
    kqNetMsgBuilding::UpgradeBuilding_Req(5);
    flush();
    // Changed on the server's side only: the client goes on holding the old count-down until the
    // sync's answer replaces it.
    for (Json& b : serverGame()["BuildingInfo"]["BuildingList"])
        if (b["BuildingId"] == 5) b["UpdateTime"] = 1;
    const size_t first = shown.events.size();
    kqNetMsgBuilding::BuildingInfoSyn_Req();
    EXPECT_FALSE(lastSent().contains("Msg")) << "no body";
    flush();
    EXPECT_EQ(shown.tips, std::vector<std::string>{getStringTable(600387)});
    EXPECT_EQ(building(5)["LeftTime"], 0);
    const std::vector<std::string> events = eventsSince(first);
    ASSERT_GE(events.size(), 2u);
    // Only the last two events and their order are fixed here; others may come before them.
    EXPECT_EQ(events[events.size() - 2], "Event_BuildingUpdate");
    EXPECT_EQ(events.back(), "Event_BuildingLevelUp");
}

TEST_F(CityRequestsTest, IncomeOfEachKind) {
    struct Case {
        int moneyType;
        int refusal;
        kqAwardGetList popup;
    };
    // The share is rounded to the nearest whole: 45,900 * 50 / 3600 = 637.5 gives 638, and 39,825
    // * 50 / 3600 = 553.1 gives 553.
    const Case cases[] = {
        // The store of the building's level (config/building_income.csv) times 50 s of the
        // 3600 s cap: 45,900 at palace level 19, 39,825 at farm level 10.
        {EAwardType_Gold, 0, {{EAwardType_Gold, -1, {638}}}},
        {EAwardType_Food, 0, {{EAwardType_Food, -1, {553}}}},
        {EAwardType_Diamond, 1003, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moneyType);
        // The cases share one client, so popups and the last bubble are cleared; otherwise the
        // gold or food popup would fail the diamond case, which expects none.
        shown.popups.clear();
        g_Bubble->clearLastBubbleText();
        kqNetMsgBuilding::WealthIncome_Req(c.moneyType);
        flush();
        EXPECT_EQ(msgTemplate("WealthIncomeReq")["MoneyType"], c.moneyType) << "kept for the levy effects";
        if (c.refusal) {
            EXPECT_NE(lastBubble().find("[1003]"), std::string::npos);
            EXPECT_TRUE(shown.popups.empty());
        } else {
            ASSERT_EQ(shown.popups.size(), 1u);
            EXPECT_EQ(shown.popups[0], c.popup) << "the share of the store gathered in 50 s";
            EXPECT_EQ(game()["BaseInfo"]["Wealth"][c.moneyType == EAwardType_Gold ? "GoldTm" : "FoodTm"], 0)
                << "the counter starts again";
        }
    }
}

TEST_F(CityRequestsTest, ScienceUpgradeAndState) {
    kqNetMsgScience::UpgradeScience_Req(1001);
    EXPECT_EQ(lastBody()["ScienceType"], 1001);
    flush();
    EXPECT_EQ(game()["ScienceInfo"]["FightValue"], 10);
    EXPECT_EQ(game()["ScienceInfo"]["ScienceInfoList"][0]["Level"], 1);
    ASSERT_EQ(shown.effects.size(), 1u);
    EXPECT_EQ(shown.effects[0].first, 2);
    EXPECT_EQ(shown.fightPowers, 1);
    EXPECT_EQ(std::count(shown.events.begin(), shown.events.end(), "Event_Science_Upgrade"), 1);

    // An id the fixture's science list doesn't hold. The effect count checked after it stays at
    // the 1 left by the first upgrade, so a refusal plays nothing.
    kqNetMsgScience::UpgradeScience_Req(9999);
    flush();
    EXPECT_NE(lastBubble().find("[1003]"), std::string::npos);
    EXPECT_EQ(shown.effects.size(), 1u);

    // The state read again raises no event.
    (*g_GameData)["ScienceInfo"] = Json::object();
    // The client's science data has just been emptied, so the 10 expected below can only come from
    // the answer.
    const size_t first = shown.events.size();
    kqNetMsgScience::ScienceInfo_Req();
    flush();
    EXPECT_EQ(game()["ScienceInfo"]["FightValue"], 10);
    EXPECT_TRUE(eventsSince(first).empty());
}

}  // namespace
