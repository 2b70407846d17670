// The stand-in's legion battle from the shipped fixture: the state by the run's phase with last
// week's legions, the fight fought with all three teams against the matched member's three, the
// free and the bought fights, the result's score and awards, the log, and the two rankings.
#include <gtest/gtest.h>

#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerClock.hpp"
#include "tests/support/HeldServerClock.hpp"

namespace {

using kqserver::Json;

// Plays the legion battle through the server's own requests, from the phase and the matching to
// the fight, its result, the log and the rankings. The fixture class joins legion 7 and puts a
// fixed answer in place of the battle runner, so no real fight is reckoned. A fight goes in two
// steps: fight() asks for it, and result() sends back the legion, player and seed of that answer
// under a signed ticket. The phase is set outside the player state, so it has to be cleared after
// use.
const Json kNone = Json::parse("[0,0,0,0,0,0,0,0,0,0,0,0]");

// Cells count from 1 to 12, while the array counts from 0: lineup(2, 1001) gives [0,1001,0,...].
Json lineup(int cell, int hero) {
    Json l = kNone;
    l[cell - 1] = hero;
    return l;
}

// The held clock is a base class, so it is constructed before the player state and destroyed after
// it.
class ServerLegionBattle : public ::testing::Test, kqtest::HeldServerClock {
protected:
    ServerLegionBattle() : state(kqserver::loadFixture(kqserver::defaultFixturePath())) {
        state.noteLoginTicket(Json{{"Ticket", "LT-1"}});
        // Each fight now ends with result 3 and an empty text. A test that reports another outcome
        // has to set a matching runner first.
        state.battles().useRunner([](const Json&) { return kqserver::BattleRun{Json{{"result", 3}}, ""}; });
        ask(MSG_ID::LegionJoin_Req, {{"LegionId", 7}});
    }
    // Runs even when an assertion leaves a test early, so a phase set there does not reach the
    // next test.
    ~ServerLegionBattle() override { kqserver::setLegionBattlePhase(""); }
    Json ask(int msgId, const Json& msg = Json::object()) { return state.answerHttp(msgId, msg, {}); }
    // Folds both kinds of answer into one value: a refusal becomes an object with RetCode alone, a
    // success its RetData, or null if it has none. Tests can therefore look for BattleInfo or
    // compare RetCode directly.
    static Json outcome(const Json& answer) {
        const Json& m = answer["Msg"];
        if (m.value("Ret", 0) != 0) return Json{{"RetCode", m.value("RetCode", Json(0))}};
        return m.value("RetData", Json());
    }
    // The state hands out its fixture as const. The cast lets a test set diamonds, VIP level or
    // score in place, where no request would do it.
    Json& fixture() { return const_cast<Json&>(state.fixture()); }
    Json& wealth() { return fixture()["EnterGame"]["BaseInfo"]["Wealth"]; }
    Json& self() { return fixture()["Legion"]["FightState"]["LegionFightSelf"]; }
    // Three teams of one hero each. fight() and result() both send them, so the result names the
    // same lineups as the fight it belongs to.
    Json teams() const {
        return Json{{"FormationId1", 0}, {"LayOut1", lineup(2, 1001)}, {"FormationId2", 0}, {"LayOut2", lineup(5, 1002)},
                    {"FormationId3", 0}, {"LayOut3", lineup(5, 1005)}};
    }
    Json fight(long long legionId = 8) {
        Json msg = teams();
        msg["LegionId"] = legionId;
        msg["GodEquipId"] = 0;
        return outcome(ask(MSG_ID::LegionFightMatchingMember_Req, msg));
    }
    // Takes the answer of fight(), which must have succeeded, since its seed and ids are read
    // here. The ticket is reckoned from the same outcome, energy, seed and player id that the
    // message carries, with the login ticket given in the constructor.
    Json result(const Json& ready, int outcome) {
        Json msg = teams();
        msg["LegionId"] = ready["LegionId"];
        msg["PlayerId"] = ready["PlayerId"];
        const Json seed = ready["BattleInfo"]["RandomSeed"];
        msg["RandomSeed"] = seed;
        msg["BattleResult"] = {{"Result", outcome},
                               {"Energy", 0},
                               {"Ticket", kqserver::resultTicket(Json(outcome), Json(0), seed, Json(0), ready["PlayerId"], "LT-1")}};
        // The parameter named outcome hides the static method, hence the class name in front.
        return ServerLegionBattle::outcome(ask(MSG_ID::LegionFightMatchingMemberFightSys_Req, msg));
    }

    kqserver::PlayerState state;
};

TEST_F(ServerLegionBattle, TheStateFollowsThePhaseOfTheRunWithLastWeeksFiveLegions) {
    // The times in the answer are the server's seconds less kTimeDelt, so now is brought to the
    // same scale.
    const long long now = kqserver::secondsNow() - kqserver::kTimeDelt;
    struct Case {
        const char* phase;
        int state, applied;
        bool fightsStarted, fightsEnded;
    };
    // State alone does not tell "signed" from "over", as both report 1. The start and end times
    // do: both lie ahead when signed, and both have passed when over.
    for (const Case& c : {Case{"sign-up", 0, 0, false, false}, Case{"signed", 1, 1, false, false},
                          Case{"fights", 2, 1, true, false}, Case{"over", 1, 1, true, true}}) {
        SCOPED_TRACE(c.phase);
        kqserver::setLegionBattlePhase(c.phase);
        const Json info = outcome(ask(MSG_ID::LegionFightStateInfo_Req));
        EXPECT_EQ(info["State"], c.state);
        EXPECT_EQ(info["LegionFightSelf"]["SelfApplyState"], c.applied);
        EXPECT_LE(info["StartApplyTime"].get<long long>(), now);
        // The one second of slack counts a start at this very moment as begun.
        EXPECT_EQ(info["StartFightTime"].get<long long>() <= now + 1, c.fightsStarted);
        EXPECT_EQ(info["EndFightTime"].get<long long>() <= now + 1, c.fightsEnded);
        EXPECT_EQ(info["LegionRankList"]["LegionList"].size(), 5u);
    }
    // Without a phase the fixture's state is reported as it is: sign-up open.
    kqserver::setLegionBattlePhase("");
    EXPECT_EQ(outcome(ask(MSG_ID::LegionFightStateInfo_Req))["State"], 0);
    EXPECT_FALSE(kqserver::isLegionBattlePhase("soon"));
}

TEST_F(ServerLegionBattle, ASignedMembersFightsOpenAtTheWeekdayAndHourTheTableNames) {
    // The table opens the fights on day 4 (Thursday: day 1 is Monday) at 12:00, as the signed
    // window says; each moment of the week counts down to the next such Thursday.
    struct Case {
        const char* clock;
        const char* opens;
    };
    auto& clock = kqserver::ServerClock::shared();
    // 2027-01-07 is a Thursday. At 11:59 that day the fights are still a minute off, while at
    // 12:30 the opening has passed and the next is a week later, on the 14th.
    for (const Case& c : {Case{"2027-01-05 11:30:00", "2027-01-07 12:00:00"}, Case{"2027-01-07 11:59:00", "2027-01-07 12:00:00"},
                          Case{"2027-01-07 12:30:00", "2027-01-14 12:00:00"}, Case{"2027-01-10 21:00:00", "2027-01-14 12:00:00"}}) {
        SCOPED_TRACE(c.clock);
        clock.setGame(*kqserver::ServerClock::parseGameTime(c.clock));
        kqserver::setLegionBattlePhase("signed");
        const Json info = outcome(ask(MSG_ID::LegionFightStateInfo_Req));
        // On the game's clock, the one the client counts down on.
        const long long start = info["StartFightTime"].get<long long>() + kqserver::kTimeDelt;
        const long long now = kqserver::secondsNow();
        EXPECT_EQ(kqserver::ServerClock::formatGameTime(start), c.opens);
        EXPECT_GT(start, now);
        EXPECT_GT(info["EndFightTime"].get<long long>() + kqserver::kTimeDelt, start);
    }
    kqserver::setLegionBattlePhase("");
}

TEST_F(ServerLegionBattle, AFightIsFoughtWithAllThreeTeamsAgainstTheMatchedMembersThree) {
    const Json matched = outcome(ask(MSG_ID::LegionFightMatchingLegion_Req))["LegionList"];
    ASSERT_EQ(matched.size(), 3u);
    EXPECT_FALSE(matched[0].contains("Member"));
    // The second matched legion is used, so the answer has to follow the id that was sent and not
    // simply the head of the list.
    const Json ready = fight(matched[1]["LegionId"].get<long long>());
    ASSERT_TRUE(ready.contains("BattleInfo")) << ready.dump();
    const Json& info = ready["BattleInfo"];
    EXPECT_EQ(info["SelfHeroList"]["FightSideList"].size(), 3u);
    EXPECT_EQ(info["EnemyHeroList"]["FightSideList"].size(), 3u);
    EXPECT_EQ(info["Ticket"], kqserver::startTicket(info, "LT-1"));
    EXPECT_EQ(ready["LegionId"], matched[1]["LegionId"]);
    EXPECT_EQ(ready["PlayerId"], 200011);
    // Neither an unmatched legion nor teams of heroes the player lacks are fought.
    EXPECT_EQ(fight(7)["RetCode"], EErrorCode_InvalidRequest);
    Json stranger = teams();
    stranger["LayOut2"] = lineup(5, 1047);
    stranger["LegionId"] = 8;
    EXPECT_EQ(outcome(ask(MSG_ID::LegionFightMatchingMember_Req, stranger))["RetCode"], EErrorCode_InvalidRequest);
}

TEST_F(ServerLegionBattle, ThreeFightsAreFreeAndSevenMoreAreBoughtFromVipSix) {
    wealth()["MoneyDiamond"] = 3000;
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(fight().contains("BattleInfo")) << n;
    EXPECT_EQ(wealth()["MoneyDiamond"], 3000);
    EXPECT_EQ(self()["SelfCount"], 3);
    // Below VIP 6 no fight is bought.
    EXPECT_EQ(fight()["RetCode"], EErrorCode_InvalidRequest);
    fixture()["EnterGame"]["BaseInfo"]["VipLevel"] = 6;
    long long diamonds = 3000;
    // The seven prices add up to 2750, which leaves 250 of the 3000 diamonds. With the three free
    // fights that makes ten.
    for (long long price : {50, 100, 100, 500, 500, 500, 1000}) {
        const Json ready = fight();
        ASSERT_TRUE(ready.contains("BattleInfo")) << price;
        diamonds -= price;
        EXPECT_EQ(ready["Wealth"]["MoneyDiamond"], diamonds) << price;
    }
    EXPECT_EQ(self()["SelfCount"], 10);
    // The code is InvalidRequest and not DiamondNotEnough: the eleventh fight is stopped by the
    // count, not by the purse.
    EXPECT_EQ(fight()["RetCode"], EErrorCode_InvalidRequest);
    EXPECT_EQ(wealth()["MoneyDiamond"], 250);

    // Too few diamonds buy nothing and count nothing.
    self()["SelfCount"] = 9;
    wealth()["MoneyDiamond"] = 999;
    EXPECT_EQ(fight()["RetCode"], EErrorCode_DiamondNotEnough);
    EXPECT_EQ(self()["SelfCount"], 9);
}

TEST_F(ServerLegionBattle, AResultMovesTheScorePaysTheAwardAndHeadsTheLog) {
    self()["SelfGrade"] = 2000;
    const long long gold = wealth()["MoneyGold"].get<long long>();
    const long long nightmare = wealth()["MoneyNightmare"].get<long long>();
    const Json won = result(fight(), 3);
    ASSERT_EQ(won["Result"], 3) << won.dump();
    // The 15 points Tào Ngụy's card promised a win.
    EXPECT_EQ(won["selfLegionInfo"]["SelfGrade"], 2015);
    EXPECT_EQ(won["selfLegionInfo"]["SelfCount"], 1);
    EXPECT_EQ(won["Wealth"]["MoneyGold"], gold + 10000);
    EXPECT_EQ(won["Wealth"]["MoneyNightmare"], nightmare + 200);

    // The runner has to agree with the outcome reported next, so it now gives 0, a defeat.
    state.battles().useRunner([](const Json&) { return kqserver::BattleRun{Json{{"result", 0}}, ""}; });
    const Json lost = result(fight(11), 0);
    // A defeat takes 5 points: 2000 + 15 - 5 = 2010.
    EXPECT_EQ(lost["selfLegionInfo"]["SelfGrade"], 2010);
    // The legion's score moves with its member's, and the fight window's next state reads it.
    EXPECT_EQ(won["selfLegionInfo"]["SelfLegionData"]["LegionGrade"], 2200 + 15);
    EXPECT_EQ(lost["selfLegionInfo"]["SelfLegionData"]["LegionGrade"], 2200 + 10);
    EXPECT_EQ(outcome(ask(MSG_ID::LegionFightStateInfo_Req))["LegionFightSelf"]["SelfLegionData"]["LegionGrade"], 2210);
    // A defeat still pays, half of what the win did: 10000 + 5000 gold, and 200 + 100 in the next
    // check.
    EXPECT_EQ(lost["Wealth"]["MoneyGold"], gold + 15000);
    EXPECT_EQ(lost["Wealth"]["MoneyNightmare"], nightmare + 300);

    const Json log = outcome(ask(MSG_ID::LegionFightLogInfo_Req))["LegionFightLogList"];
    ASSERT_GE(log.size(), 4u);
    // The newest entry comes first: the defeat, then the win, then the fixture's own entries.
    EXPECT_EQ(log[0]["ChangeGrade"], -5);
    EXPECT_EQ(log[0]["OutLegionName"], "Đông Ngô");
    EXPECT_EQ(log[0]["OutPlayerId"], "200011");
    EXPECT_EQ(log[0]["SelfPlayerId"], "100001");
    EXPECT_EQ(log[1]["ChangeGrade"], 15);
    // The fixture's older entries are dated from now.
    const long long now = kqserver::secondsNow() - kqserver::kTimeDelt;
    // This entry is two hours old, with two seconds allowed either way.
    EXPECT_NEAR(log[2]["LogTm"].get<long long>(), now - 7200, 2);
    EXPECT_FALSE(log[2].contains("Ago"));
}

TEST_F(ServerLegionBattle, TheRankingsHaveRows) {
    // Fixes the order checked below: 60 points come first and these 40 second.
    self()["SelfGrade"] = 40;
    const Json members = outcome(ask(MSG_ID::LegionFightMemberRank_Req))["LegionFightMemberList"];
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0]["Rank"], 1);
    EXPECT_EQ(members[0]["Grade"], 60);
    EXPECT_EQ(members[1]["RoleName"], "Lưu Bị");
    EXPECT_EQ(members[1]["Grade"], 40);
    EXPECT_EQ(members[3]["Rank"], 4);
    const Json legions = outcome(ask(MSG_ID::LegionFightLegionList_Req))["LegionList"];
    ASSERT_EQ(legions.size(), 5u);
    EXPECT_EQ(legions[0]["LegionRank"], 1);
}

TEST_F(ServerLegionBattle, OutsideALegionNothingIsAnswered) {
    // Undoes the constructor's joining, so the requests that succeed in the other tests are now
    // refused.
    ask(MSG_ID::LegionQuit_Req, {{"Message", "x"}});
    EXPECT_EQ(outcome(ask(MSG_ID::LegionFightStateInfo_Req))["RetCode"], EErrorCode_InvalidRequest);
    EXPECT_EQ(fight()["RetCode"], EErrorCode_InvalidRequest);
}

}  // namespace
