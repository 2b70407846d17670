// The stand-in's city rules from the shipped tables: a building upgrade's gold and time, the
// finish-now price it works out itself, and the science level rule with its food price; every
// refusal with its error and nothing taken.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"

namespace {

using kqserver::Json;

// One player of the shipped fixture, at level 12.
struct City {
    // Each City loads its own copy of the fixture, so nothing a test changes reaches the next.
    // Level 12 stands above the farm's 8, which lets its upgrade through unless a test lowers it.
    City() : state(kqserver::loadFixture(kqserver::defaultFixturePath())) { base()["Level"] = 12; }
    Json run(int msgId, const std::string& body) {
        // An empty body goes in as a JSON null, because parsing an empty text would throw.
        return state.answerHttp(msgId, body.empty() ? Json() : Json::parse(body), {});
    }
    // The references lead into the live state: what a test writes here is what the next answer
    // reads. A key that is absent is added as null by these lookups, so a misspelt name shows up
    // as a null value.
    Json& game() { return const_cast<Json&>(state.fixture())["EnterGame"]; }
    Json& base() { return game()["BaseInfo"]; }
    Json& wealth() { return base()["Wealth"]; }
    Json& building(int id) {
        for (Json& b : game()["BuildingInfo"]["BuildingList"])
            if (b["BuildingId"] == id) return b;
        throw std::logic_error("no building");
    }
    // Overwrites the entry when the science is already held, so the list never gets a second one
    // for the same id from here.
    void learn(int id, int level) {
        Json& list = game()["ScienceInfo"]["ScienceInfoList"];
        for (Json& s : list)
            if (s["ScienceId"] == id) {
                s["Level"] = level;
                return;
            }
        list.push_back({{"ScienceId", id}, {"Level", level}});
    }
    kqserver::PlayerState state;
};

// Gives 0 for an answer that is no refusal, so one comparison covers both outcomes. The message id
// is checked first because RetCode is read only from an error answer.
int refusal(const Json& answer) {
    return answer["Header"]["MsgID"] == MSG_ID::ErrorCode_Ack ? answer["Msg"]["RetCode"].get<int>() : 0;
}

// City stays apart from the gtest class so that a test can also make further players of its own.
class ServerCityTest : public ::testing::Test, public City {};

TEST_F(ServerCityTest, AnUpgradeTakesTheTablesGoldAndStartsItsTime) {
    // The farm at 8: 465 gold and 4 minutes.
    const long long gold = wealth()["MoneyGold"];
    const Json answer = run(MSG_ID::UpgradeBuilding_Req, R"({"BuildingId": 5})");
    ASSERT_EQ(refusal(answer), 0) << answer.dump();
    EXPECT_EQ(wealth()["MoneyGold"], gold - 465);
    EXPECT_EQ(building(5)["LeftTime"], 240);
    EXPECT_EQ(answer["Msg"]["RetData"]["Wealth"]["MoneyGold"], gold - 465);
}

TEST_F(ServerCityTest, TheUpgradeRefusals) {
    // The rows sit on the edges: level 8 equals the farm's own, and 464 gold is one short of its
    // 465.
    struct Case { const char* what; int level, gold; const char* body; int error; };
    const Case cases[] = {
        {"the farm at the lord's level", 8, 100000, R"({"BuildingId": 5})", EErrorCode_LevelLimit},
        {"gold short", 12, 464, R"({"BuildingId": 5})", EErrorCode_GoldNotEnough},
        {"a building without levels", 12, 100000, R"({"BuildingId": 2})", EErrorCode_InvalidRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        base()["Level"] = c.level;
        wealth()["MoneyGold"] = c.gold;
        // A full copy, not a reference, so the request cannot alter it.
        const Json before = game();
        EXPECT_EQ(refusal(run(MSG_ID::UpgradeBuilding_Req, c.body)), c.error);
        // The holdings stay; the output timers follow the clock, which may tick meanwhile.
        Json after = game()["BaseInfo"]["Wealth"], held = before["BaseInfo"]["Wealth"];
        // Both are local copies, so erasing the timers leaves the player untouched.
        for (Json* w : {&after, &held}) {
            w->erase("GoldTm");
            w->erase("FoodTm");
        }
        EXPECT_EQ(after, held);
    }
}

TEST_F(ServerCityTest, FinishingNowCostsTheServersOwnPrice) {
    // The palace has 5,400 s left in the fixture: 90 minutes, 90 diamonds.
    wealth()["MoneyDiamond"] = 89;
    EXPECT_EQ(refusal(run(MSG_ID::UpgradeBuildingComplete_Req, R"({"BuildingId": 1})")), EErrorCode_DiamondNotEnough);
    EXPECT_EQ(wealth()["MoneyDiamond"], 89);
    wealth()["MoneyDiamond"] = 100;
    const Json answer = run(MSG_ID::UpgradeBuildingComplete_Req, R"({"BuildingId": 1})");
    ASSERT_EQ(refusal(answer), 0) << answer.dump();
    EXPECT_EQ(wealth()["MoneyDiamond"], 10);
    EXPECT_EQ(building(1)["BuildingLevel"], 11);
    // A short upgrade still costs ten.
    ASSERT_EQ(refusal(run(MSG_ID::UpgradeBuilding_Req, R"({"BuildingId": 5})")), 0);
    // Four minutes would come to 4 diamonds by the minute; the minimum takes the 10 left from the
    // palace, down to 0.
    ASSERT_EQ(refusal(run(MSG_ID::UpgradeBuildingComplete_Req, R"({"BuildingId": 5})")), 0);
    EXPECT_EQ(wealth()["MoneyDiamond"], 0);
}

TEST_F(ServerCityTest, AScienceRisesByTheLevelRuleForItsFoodPrice) {
    // A learnt of -1 leaves the science as the fixture has it, and an error of 0 means the request
    // is answered.
    struct Case { const char* what; int player, science, learnt; long long food; int error; long long spent; };
    const Case cases[] = {
        {"1001 at 7, lord at 12: level 7's price", 12, 1001, 7, 1000, 0, 40},
        {"1001 at the lord's level", 12, 1001, 12, 100000, EErrorCode_LevelLimit, 0},
        {"scouting at 2 needs 27", 26, 3006, 2, 1000000, EErrorCode_LevelLimit, 0},
        {"scouting at 2 at 27", 27, 3006, 2, 1000000, 0, 50000},
        {"scouting at its last level", 80, 3006, 10, 100000000, EErrorCode_LevelLimit, 0},
        // The fixture holds the attack and HP support sciences; the defence one it lacks.
        {"a support science bought before it is held", 40, 4002, -1, 10, 0, 10},
        {"a support science before its level", 39, 4002, -1, 1000, EErrorCode_LevelLimit, 0},
        {"another science never held", 80, 3002, -1, 1000000, EErrorCode_InvalidRequest, 0},
        {"food short", 12, 1001, 7, 1, EErrorCode_ResourceNotEnough, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new player for each row, since food spent or a science learnt would otherwise carry
        // over.
        City fresh;
        fresh.base()["Level"] = c.player;
        if (c.learnt >= 0) fresh.learn(c.science, c.learnt);
        fresh.wealth()["Food"] = c.food;
        const long long fight = fresh.game()["ScienceInfo"]["FightValue"];
        const Json answer = fresh.run(MSG_ID::UpgradeScience_Req, "{\"ScienceType\": " + std::to_string(c.science) + "}");
        ASSERT_EQ(refusal(answer), c.error) << answer.dump();
        // A refusal brings no science entry to check, so the row ends once the food is seen
        // unchanged.
        if (c.error) {
            EXPECT_EQ(fresh.wealth()["Food"], c.food);
            continue;
        }
        EXPECT_EQ(fresh.wealth()["Food"], c.food - c.spent);
        const Json& entry = answer["Msg"]["RetData"]["ScienceInfo"];
        EXPECT_EQ(entry["ScienceId"], c.science);
        // A science not held before starts at 1; one at 7 becomes 8.
        EXPECT_EQ(entry["Level"], c.learnt < 0 ? 1 : c.learnt + 1);
        EXPECT_GE(answer["Msg"]["RetData"]["FightValue"].get<long long>(), fight);
    }
}

}  // namespace
