// The stand-in's welfare records as the client reads them: the enter-game answer and the daily
// refresh carry the records the welfare answers keep, so a claim is seen as taken afterwards.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerClock.hpp"
#include "tests/support/HeldServerClock.hpp"

namespace {

using kqserver::Json;

// googletest builds a new object of this class for each test, so every test starts from its own
// freshly loaded records and a claim made in one cannot leak into another.
class ServerWelfareTest : public ::testing::Test {
protected:
    ServerWelfareTest() : state(kqserver::loadFixture(kqserver::defaultFixturePath())) {}
    // Gives RetData without looking at Ret. A test that must know whether a request was accepted
    // reads the whole Msg itself, as the claims below do.
    Json data(int msgId) { return state.answerHttp(msgId, Json::object(), {})["Msg"]["RetData"]; }
    kqserver::PlayerState state;
};

// Each day of the weekly login pays the i times ten its page shows, whatever day it is.
TEST_F(ServerWelfareTest, EachDayOfTheWeeklyLoginPaysItsTenTimesItsPlace) {
    for (long long day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        // A claim marks the week's award as taken, so one state could not be claimed from seven
        // times; every day gets its own.
        kqserver::PlayerState fresh(kqserver::loadFixture(kqserver::defaultFixturePath()));
        // fixture() hands out the state's own records as const. The cast writes the day straight
        // into them, since no request here moves the login day on.
        const_cast<Json&>(fresh.fixture())["Welfare"]["LoginWeekInfo"]["LoginCount"] = day;
        const Json diamonds = fresh.answerHttp(MSG_ID::Enter_Game_Req, Json::object(), {})["Msg"]["RetData"]["BaseInfo"]["Wealth"]["MoneyDiamond"];
        const Json claim = fresh.answerHttp(MSG_ID::LoginWeekAward_Req, Json(), {})["Msg"];
        ASSERT_EQ(claim["Ret"], 0) << claim.dump();
        // Comparing the diamonds before and after keeps the check free of the amount the records
        // start with: day 4 must add 40.
        EXPECT_EQ(claim["RetData"]["BaseInfo"]["Wealth"]["MoneyDiamond"].get<long long>() - diamonds.get<long long>(), 10 * day);
    }
}

TEST_F(ServerWelfareTest, TheEnterGameAnswerHoldsTheWeekAndTheLuxuryAwardsAndTheRefreshTheClaimsMade) {
    const Json enter = data(MSG_ID::Enter_Game_Req);
    EXPECT_EQ(enter["LoginWeekInfo"], Json::parse(R"({"LoginCount": 3, "AwardState": 0})"));
    ASSERT_TRUE(enter["VipInfo"]["VipSignDaysInfo"]["AwardList"].is_array());
    EXPECT_EQ(enter["VipInfo"]["VipSignDaysInfo"]["AwardList"].size(), 2u);
    EXPECT_EQ(enter["LoginAwardInfo"]["LoginAwardList"].size(), 7u);

    const Json claim = state.answerHttp(MSG_ID::LoginWeekAward_Req, Json(), {});
    ASSERT_EQ(claim["Msg"]["Ret"], 0) << claim.dump();
    EXPECT_EQ(claim["Msg"]["RetData"]["BaseInfo"]["Wealth"]["MoneyDiamond"], 500 + 30) << "day 3 pays the 30 its page shows";
    // Both answers are asked after the claim, because the client can learn the state from either;
    // one still saying 0 would offer the day's award again.
    EXPECT_EQ(data(MSG_ID::DailyRefresh_Req)["LoginWeekInfo"]["AwardState"], 1);
    EXPECT_EQ(data(MSG_ID::Enter_Game_Req)["LoginWeekInfo"]["AwardState"], 1);
}

// The wheel's windows are times about the clock, held: an answer made a second later reads
// the same.
class ServerWheelTest : public ServerWelfareTest {
protected:
    // The base class has already loaded the state when this body sets the clock, so the windows
    // expected below, which count from this moment, are worked out after loading.
    ServerWheelTest() { clock.setGame(*kqserver::ServerClock::parseGameTime("2027-01-02 10:00:00")); }
    // Times is a kind and not a number of turns: 1 is one turn, 2 is ten turns, and 3 is refused.
    Json run(int times) { return state.answerHttp(MSG_ID::SlotMachineRun_Req, Json{{"Times", times}}, {})["Msg"]; }
    kqtest::HeldServerClock held;
    kqserver::ServerClock& clock = kqserver::ServerClock::shared();
};

TEST_F(ServerWheelTest, TheEnterGameAnswerAloneCarriesTheWheelWithItsEightSlotsPricesAndWindowsAboutTheClock) {
    const Json info = data(MSG_ID::Enter_Game_Req)["SlotMachineInfo"];
    ASSERT_EQ(info["SlotAwardList"].size(), 8u) << info.dump();
    for (const Json& slot : info["SlotAwardList"]) {
        EXPECT_TRUE(slot["SlotItem"].contains("AwardType")) << slot.dump();
        // SoltState, like SoltType below, is spelled this way in the answers, so the lookups must
        // keep that spelling.
        EXPECT_EQ(slot["SoltState"], 0);
    }
    EXPECT_EQ(info["OneTimesDiamond"], 50);
    EXPECT_EQ(info["TenTimesDiamond"], 450);
    // Times in the game's own clock, as the client compares them with its moment.
    EXPECT_EQ(info["ShowStartTime"], "2027-01-01 10:00:00");
    // With the clock at 10:00 on 2 January the wheel started one day before, runs until five days
    // after, and stays on show for one day more.
    EXPECT_EQ(info["StartTime"], "2027-01-01 10:00:00");
    EXPECT_EQ(info["EndTime"], "2027-01-07 10:00:00");
    EXPECT_EQ(info["ShowEndTime"], "2027-01-08 10:00:00");
    EXPECT_FALSE(data(MSG_ID::DailyRefresh_Req).contains("SlotMachineInfo")) << "set by entering alone";
}

TEST_F(ServerWheelTest, ARunIsChargedTheShownPriceWinsSlotsOfTheWheelAndRanksThePlayerByTurns) {
    const Json info = data(MSG_ID::Enter_Game_Req)["SlotMachineInfo"];
    const Json one = run(1);
    ASSERT_EQ(one["Ret"], 0) << one.dump();
    const Json& won = one["RetData"]["SlotAwardList"];
    ASSERT_EQ(won.size(), 1u);
    const int slot = won[0]["SoltType"].get<int>();
    // The slot number counts from 1 and the list from 0, so slot 8 is element 7. The bounds are
    // asserted first because a slot of 0 would turn into a huge index.
    ASSERT_GE(slot, 1);
    ASSERT_LE(slot, 8);
    EXPECT_EQ(won[0]["SlotItem"], info["SlotAwardList"][static_cast<size_t>(slot - 1)]["SlotItem"]);
    const Json& rank = one["RetData"]["SlotMachineRankListInfo"]["SlotMachineRankList"];
    // Three entries stand in the records and the player's one turn adds the fourth, at the end.
    ASSERT_EQ(rank.size(), 4u) << rank.dump();
    EXPECT_EQ(rank[3], Json::parse(R"({"RoleName": "Lưu Bị", "Total": 1})"));
    EXPECT_EQ(rank[0], Json::parse(R"({"RoleName": "Quan Vũ", "Total": 120})"));

    const Json ten = run(2);
    ASSERT_EQ(ten["Ret"], 0) << ten.dump();
    EXPECT_EQ(ten["RetData"]["SlotAwardList"].size(), 10u);
    const Json& ranked = ten["RetData"]["SlotMachineRankListInfo"]["SlotMachineRankList"];
    ASSERT_EQ(ranked.size(), 4u) << "the player's one entry, grown";
    EXPECT_EQ(ranked[3], Json::parse(R"({"RoleName": "Lưu Bị", "Total": 11})"));
    const Json rankAsked = data(MSG_ID::SlotMachineRank_Req);
    EXPECT_EQ(rankAsked["SlotMachineRankList"], ranked);
    // The two runs before have spent 50 + 450, the 500 diamonds the player starts with, yet the
    // code is that of an invalid request: the unknown kind decides, not the empty purse.
    EXPECT_EQ(run(3)["Ret"], EErrorCode_InvalidRequest);
}

TEST_F(ServerWheelTest, ThePlayersTurnsTakeThemAboveTheOnesTheyPass) {
    Json& wheel = const_cast<Json&>(state.fixture())["Welfare"]["SlotMachine"];
    // The entry counts as the player's because of its role name. Its 25 turns grow to 35 and pass
    // the one above, where an unmatched name would have given a fifth entry.
    wheel["SlotMachineRankList"].push_back({{"RoleName", "Lưu Bị"}, {"Total", 25}});
    data(MSG_ID::Enter_Game_Req);
    const Json ten = run(2);
    ASSERT_EQ(ten["Ret"], 0) << ten.dump();
    const Json& ranked = ten["RetData"]["SlotMachineRankListInfo"]["SlotMachineRankList"];
    ASSERT_EQ(ranked.size(), 4u);
    EXPECT_EQ(ranked[2], Json::parse(R"({"RoleName": "Lưu Bị", "Total": 35})"));
    EXPECT_EQ(ranked[3]["RoleName"], "Tôn Quyền");
}

TEST_F(ServerWheelTest, TheDiamondsPayExactlyThePricesAndNoRunGoesAfterTheRunWindow) {
    Json enter = data(MSG_ID::Enter_Game_Req);
    const long long held = enter["BaseInfo"]["Wealth"]["MoneyDiamond"].get<long long>();
    ASSERT_EQ(held, 500);
    // 500 pays one ten-turn (450) and one one-turn (50), and then nothing.
    ASSERT_EQ(run(2)["Ret"], 0);
    const Json last = run(1);
    ASSERT_EQ(last["Ret"], 0);
    EXPECT_EQ(run(1)["Ret"], EErrorCode_DiamondNotEnough);

    // One second past EndTime, while the wheel is still on show. No diamonds are left either, so
    // the expected code also shows that the window is checked before the price.
    clock.setGame(*kqserver::ServerClock::parseGameTime("2027-01-07 10:00:01"));
    EXPECT_EQ(run(1)["Ret"], EErrorCode_AwardNotDue) << "the run window is over";
}

}  // namespace
