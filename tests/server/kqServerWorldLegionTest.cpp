// The stand-in's world map and legion answers, from the shipped fixture: what each request is
// answered with, what it changes, and what it refuses.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerSocial.hpp"
#include "server/kqServerStage.hpp"
#include "tests/support/HeldServerClock.hpp"

namespace {

using kqserver::Json;

// The clock held from before the role is made: its times, stamped as it is made, and the
// answers compared with them read one moment.
class ServerWorldLegion : public ::testing::Test, kqtest::HeldServerClock {
protected:
    // The bases are built before the members, in the order they are listed, so the clock is
    // already held when the state is made. Were the holder a member declared after state, the
    // times stamped during loading could differ from those of the answers.
    ServerWorldLegion() : state(kqserver::loadFixture(kqserver::defaultFixturePath())) {
        // The login ticket goes into the tickets of battles, and the tests work out the tickets
        // they expect with the same "LT-1". Changing it here alone would make every reported
        // battle result in these tests fail its ticket check.
        state.noteLoginTicket(Json{{"Ticket", "LT-1"}});
    }
    // Gives the whole answer, Msg included. It is mostly wrapped in outcome(), which tells a
    // refusal from an answer.
    Json ask(int msgId, const Json& msg = Json::object()) { return state.answerHttp(msgId, msg, {}); }
    // The answer's RetData, or its refusal code as {"RetCode": n}.
    static Json outcome(const Json& answer) {
        // A Ret other than 0 becomes an object holding RetCode alone, with 0 when the answer names
        // no code. Otherwise RetData is given, or null when there is none. So contains("RetCode")
        // is the test for a refusal, and it is false for null as well.
        const Json& m = answer["Msg"];
        if (m.value("Ret", 0) != 0) return Json{{"RetCode", m.value("RetCode", Json(0))}};
        return m.value("RetData", Json());
    }
    // Reads the wealth the server keeps and not the one an answer shows, so a price or an award is
    // checked where it must last. The tests read it before and after a request and compare the
    // difference.
    long long held(const char* currency) {
        return state.fixture()["EnterGame"]["BaseInfo"]["Wealth"][currency].get<long long>();
    }
    kqserver::PlayerState state;

public:
    // Gives a writable reference into the server's own records, for setting up a situation no
    // request reaches quickly. It is public because the checks in the case tables get the fixture
    // as a plain reference and could not call a protected member through it. A key that does not
    // exist is added as null by the lookup, so a misspelt one makes no noise.
    Json& kept(const char* key) { return const_cast<Json&>(state.fixture())[key]; }

    // One request of a family's table: refused with `refused`, or answered and then checked.
    struct Case {
        // refused holds the expected RetCode, and 0 stands for an answered request. The check is
        // called only for an answered one and may be left out, hence the null default.
        const char* name;
        int msgId;
        Json msg;
        int refused;
        std::function<void(const Json& answer, ServerWorldLegion& t)> check = nullptr;
    };
    // Runs the cases in order on one state, so a case may build on what an earlier one changed. A
    // failed ASSERT leaves this function but not the test that called it, which goes on with its
    // next line.
    void run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Json out = outcome(ask(c.msgId, c.msg));
            if (c.refused) {
                EXPECT_EQ(out["RetCode"], c.refused) << out.dump();
                continue;
            }
            // An answered request need not give an object: applying to a legion that asks first
            // does not. The type is therefore looked at before the key.
            ASSERT_FALSE(out.is_object() && out.contains("RetCode")) << out.dump();
            if (c.check) c.check(out, *this);
        }
    }
};

TEST_F(ServerWorldLegion, WorldRequestsAnswerFromTheMapAndChangeIt) {
    // Read before the table runs, as the sums at the end of the test are differences over all of
    // its requests together.
    const long long food = held("Food"), gold = held("MoneyGold");
    struct Case {
        const char* name;
        int msgId;
        Json msg;
        int refused;  // 0: answered
    };
    // The order of the rows matters. A box is opened and then asked for again, a rob point is let
    // go twice, city 3002 is taken before it is looked at, and task 101 is accepted before it is
    // refused as taken and then as still running. Moving a row changes which code it should get.
    const Case cases[] = {
        {"the map", MSG_ID::WorldMap_Req, Json::object(), 0},
        {"an unknown area", MSG_ID::OpenArea_Req, {{"AreaId", 99}}, EErrorCode_InvalidRequest},
        {"an area already open", MSG_ID::OpenArea_Req, {{"AreaId", 15}}, EErrorCode_InvalidRequest},
        {"an area past the scouting science (3)", MSG_ID::OpenArea_Req, {{"AreaId", 44}}, EErrorCode_LevelLimit},
        {"area 28 for its food", MSG_ID::OpenArea_Req, {{"AreaId", 28}}, 0},
        {"area 15's box", MSG_ID::GetAreaAward_Req, {{"AreaId", 15}}, 0},
        {"area 15's box again", MSG_ID::GetAreaAward_Req, {{"AreaId", 15}}, EErrorCode_AwardNotDue},
        {"a node not held", MSG_ID::GainResource_Req, {{"NodeId", 2021}}, EErrorCode_InvalidRequest},
        {"a held node, full", MSG_ID::GainResource_Req, {{"NodeId", 2001}}, 0},
        {"the same node just harvested", MSG_ID::GainResource_Req, {{"NodeId", 2001}}, 0},
        {"a rob point let go", MSG_ID::GiveupRandResource_Req, {{"AreaId", 33}}, 0},
        {"the same again", MSG_ID::GiveupRandResource_Req, {{"AreaId", 33}}, EErrorCode_InvalidRequest},
        {"a text for an id", MSG_ID::OpenArea_Req, {{"AreaId", "28; DROP"}}, EErrorCode_InvalidRequest},
        {"the log", MSG_ID::GetWorldLog_Req, Json::object(), 0},
        {"another player's node", MSG_ID::PlayerResource_Req, {{"NodeId", 2021}}, 0},
        {"a rob point's holder", MSG_ID::RandResourceInfo_Req, {{"AreaId", 33}}, EErrorCode_InvalidRequest},
        {"a held city", MSG_ID::OccupyEmptyCity_Req, {{"NodeId", 3003}}, EErrorCode_InvalidRequest},
        {"an empty city", MSG_ID::OccupyEmptyCity_Req, {{"NodeId", 3002}}, 0},
        {"the city taken", MSG_ID::GetOccupyCity_Req, {{"NodeId", 3002}}, 0},
        {"a task without heroes", MSG_ID::AcceptTask_Req, {{"NodeId", 5001}, {"TaskId", 101}, {"HeroTidList", Json::array()}},
         EErrorCode_InvalidRequest},
        {"a task", MSG_ID::AcceptTask_Req, {{"NodeId", 5001}, {"TaskId", 101}, {"HeroTidList", {1001}}}, 0},
        {"the same task again", MSG_ID::AcceptTask_Req, {{"NodeId", 5001}, {"TaskId", 101}, {"HeroTidList", {1001}}},
         EErrorCode_InvalidRequest},
        {"the task still running", MSG_ID::CompleteTask_Req, {{"NodeId", 5001}, {"TaskIdList", {101}}}, EErrorCode_AwardNotDue},
        {"a task over but failed", MSG_ID::CompleteTask_Req, {{"NodeId", 5001}, {"TaskIdList", {105}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer = ask(c.msgId, c.msg);
        const Json out = outcome(answer);
        // Just the code is compared for a refusal. What the requests changed is read once after
        // the loop, from a new map.
        if (c.refused) {
            EXPECT_EQ(out["RetCode"], c.refused);
        } else {
            EXPECT_FALSE(out.contains("RetCode")) << out.dump();
        }
    }
    const Json map = outcome(ask(MSG_ID::WorldMap_Req));
    // Ten areas were open and area 28 is added at the end of the list. The refused openings, of an
    // unknown, an open and a too distant area, must leave no trace in it.
    EXPECT_EQ(map["OpenAreaInfo"].size(), 11u);
    EXPECT_EQ(map["OpenAreaInfo"].back(), 28);
    // The one box waiting was area 15's and the one rob point was in area 33, so taking the first
    // and letting go of the second empties both lists.
    EXPECT_TRUE(map["AreaAwardInfo"]["AreaAwardList"].empty());
    EXPECT_TRUE(map["AreaRandResInfo"]["AreaRandResList"].empty());
    // Area 28 costs 5000 food; the food node, harvested for the first time, pays its cap of
    // 20000 and restamps its harvest, so the second harvest pays nothing.
    // The task costs its 4000 food; the failed one pays nothing.
    EXPECT_EQ(held("Food"), food - 5000 + 20000 - 4000);
    EXPECT_EQ(held("MoneyGold"), gold + 1000);
    // A harvest time of 0 would mean a node not harvested yet. The harvest must stamp it, or the
    // next one would pay the full cap again.
    EXPECT_GT(map["OccupyResInfo"]["OccupyResList"][0]["LastGainTm"].get<long long>(), 0);
    // City 3002 joins the one already held. City 3003 stays with its holder, since the attempt to
    // occupy it as an empty one was refused.
    EXPECT_EQ(map["OccupyCityInfo"]["OccupyCityListLen"], 2);
    EXPECT_EQ(map["PlayerCityInfo"]["PlayerCityList"].size(), 1u);
    // Accepting task 101 takes it off the node's free list, which is why the second try at it was
    // refused.
    EXPECT_EQ(map["FreeTaskInfo"]["FreeTaskList"][0]["TaskIdInfo"], Json::array({102, 103}));
    const Json log = outcome(ask(MSG_ID::GetWorldLog_Req))["WorldLogList"];
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0]["LogType"], 1);
    EXPECT_EQ(log[0]["NodeId"], 2001);
    EXPECT_EQ(log[0]["ExtraInfo"]["RobCount"], 300);
}

// Follows a task from the choice of heroes to its pay. The clock is moved by hand, so the twenty
// minutes and their exact end can be checked without waiting.
TEST_F(ServerWorldLegion, AWorldTaskTakesFreeOwnHeroesAndItsFoodRunsItsTimeAndPaysOnlyAWin) {
    kqserver::ServerClock& clock = kqserver::ServerClock::shared();
    // The clock object is shared, so the test starts it unmoved and resets it at the end;
    // otherwise the 1200 seconds it is moved by here would still count for whoever uses it next.
    clock.reset();
    const long long food = held("Food"), gold = held("MoneyGold");
    const Json post = {{"NodeId", 5001}, {"TaskId", 102}};
    // Works on a copy of the request, so the heroes of one try do not carry over to the next.
    auto accept = [&](const Json& heroes) {
        Json msg = post;
        msg["HeroTidList"] = heroes;
        return outcome(ask(MSG_ID::AcceptTask_Req, msg));
    };
    // Task 102 takes two heroes: three are too many; a hero not held, one twice, or one on the
    // running task 104 (1014) is refused; none of these costs food.
    EXPECT_EQ(accept({1001, 1002, 1005})["RetCode"], EErrorCode_InvalidRequest);
    EXPECT_EQ(accept({1003})["RetCode"], EErrorCode_InvalidRequest);
    EXPECT_EQ(accept({1001, 1001})["RetCode"], EErrorCode_InvalidRequest);
    EXPECT_EQ(accept({1014})["RetCode"], EErrorCode_InvalidRequest);
    EXPECT_EQ(accept({1029})["RetCode"], EErrorCode_InvalidRequest) << "on a task over but not collected";
    // One short of the task's 4000, with a hero that is free and held, so the food alone can be
    // the reason for the refusal. It also shows that one hero may be sent where two fit.
    kept("EnterGame")["BaseInfo"]["Wealth"]["Food"] = 3999;
    EXPECT_EQ(accept({1001})["RetCode"], EErrorCode_ResourceNotEnough);
    // The old amount is put back because the checks below count from the food read at the start.
    kept("EnterGame")["BaseInfo"]["Wealth"]["Food"] = food;
    // Two heroes above level 10 and fight value 500 and no tags asked: a rate of 100, 20 minutes.
    const Json taken = accept({1001, 1006});
    ASSERT_FALSE(taken.contains("RetCode")) << taken.dump();
    // The food is taken when the task is accepted, not when it is collected.
    EXPECT_EQ(held("Food"), food - 4000);
    EXPECT_EQ(taken["FreeTaskList"]["TaskIdInfo"], Json::array({101, 103}));
    // A new task is added at the end of its node's list, after those already running there, so
    // back() is the one just accepted.
    const Json& mine = taken["TaskStateList"]["NodeTaskStateList"].back();
    EXPECT_EQ(mine["TaskId"], 102);
    EXPECT_EQ(mine["LeftTm"], 1200);
    EXPECT_EQ(mine["SuccessRate"], 100);
    // The result is settled when the task is accepted and stands in the record while the time
    // still runs. A rate of 100 makes it a win every time, which the pay checked below relies on.
    EXPECT_EQ(mine["Result"], 1);
    // Before its time the collect is refused; the map counts it down with the clock.
    EXPECT_EQ(outcome(ask(MSG_ID::CompleteTask_Req, {{"NodeId", 5001}, {"TaskIdList", {102}}}))["RetCode"], EErrorCode_AwardNotDue);
    clock.moveBy(600);
    const Json map = outcome(ask(MSG_ID::WorldMap_Req));
    // Of the 1200 seconds 600 have passed, so 600 are left. The map works this out from the clock
    // when it is asked.
    EXPECT_EQ(map["TaskStateInfo"]["TaskStateList"][0]["NodeTaskStateList"].back()["LeftTm"], 600);
    // The fixture's running task 104 (300 s left when first seen) counts down with it.
    EXPECT_EQ(map["TaskStateInfo"]["TaskStateList"][0]["NodeTaskStateList"][0]["TaskId"], 104);
    // 300 seconds less 600 would be below zero; the time left stops at 0.
    EXPECT_EQ(map["TaskStateInfo"]["TaskStateList"][0]["NodeTaskStateList"][0]["LeftTm"], 0);
    // Together the two moves make exactly the 1200 seconds, so a task can be collected at the very
    // moment its time is up and not just after it.
    clock.moveBy(600);
    const Json paid = outcome(ask(MSG_ID::CompleteTask_Req, {{"NodeId", 5001}, {"TaskIdList", {102}}}));
    ASSERT_FALSE(paid.contains("RetCode")) << paid.dump();
    EXPECT_EQ(held("MoneyGold"), gold + 40000);
    // The collected task has left the list, and the two records that stood there before it remain.
    EXPECT_EQ(paid["TaskStateList"]["NodeTaskStateList"].size(), 2u);

    // Task 201 (three heroes, level 20, fight value 600, sex [1], country [2, 2]): a woman of
    // Wei meeting neither need and a man of Shu, free again, meeting the fight value only:
    // 20 / 3 + 60 x 2 / 3 = 47, for its 30 hours and 20000 food.
    const Json guard = outcome(ask(MSG_ID::AcceptTask_Req, {{"NodeId", 5002}, {"TaskId", 201}, {"HeroTidList", {1025, 1001}}}));
    ASSERT_FALSE(guard.contains("RetCode")) << guard.dump();
    // Worked out, 20 / 3 is 6.67 and 60 x 2 / 3 is 40, together 46.67, and the record holds 47.
    // Cutting the fraction would give 46. The third place stays empty, which lowers the rate but
    // does not stop the task.
    EXPECT_EQ(guard["TaskStateList"]["NodeTaskStateList"][0]["SuccessRate"], 47);
    EXPECT_EQ(guard["TaskStateList"]["NodeTaskStateList"][0]["LeftTm"], 30 * 3600);
    // The two tasks cost 4000 and 20000, and the win of task 102 paid gold and no food, so nothing
    // else enters the sum.
    EXPECT_EQ(held("Food"), food - 4000 - 20000);
    clock.reset();
}

TEST_F(ServerWorldLegion, AClueTaskIsFoughtAfterTheOneBeforeAgainstItsEventLineupWithinItsRoundsForItsFood) {
    const long long food = held("Food");
    // Twelve cells, each with a hero's id or 0 for empty. One hero the player holds is enough for
    // a battle to be set up.
    const Json layOut = {0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Task and enemy are the two things the cases vary; the lineup stays the same and valid, so a
    // refusal cannot come from it.
    auto fight = [&](int task, int enemy) {
        return outcome(ask(MSG_ID::BgzTaskFight_Req, {{"TaskId", task}, {"EnemyIndex", enemy}, {"FormationId", 0}, {"LayOut", layOut}}));
    };
    EXPECT_EQ(fight(2, 0)["RetCode"], EErrorCode_InvalidRequest) << "task 1 is not won yet";
    // EnemyIndex counts from 0, so the five lineups are 0 to 4 and 5 is the first one past the
    // end. By the same count the index 2 used below is the third lineup.
    EXPECT_EQ(fight(1, 5)["RetCode"], EErrorCode_InvalidRequest) << "the event has five lineups";
    // Neither refusal may cost food: the request is checked before anything is charged.
    EXPECT_EQ(held("Food"), food);
    const Json ready = fight(1, 2);
    ASSERT_TRUE(ready.contains("BattleInfo")) << ready.dump();
    EXPECT_EQ(ready["BattleInfo"]["MaxRoundNum"], 10);
    // The food is charged when the battle is set up, before a result is known.
    EXPECT_EQ(held("Food"), food - 10000);
    // Lineup 3 of the event: its lead, fighter 103, in cell 8.
    bool lead = false;
    // The search does not depend on how deep the enemy list is nested. A value that is no array is
    // wrapped in one so that the inner loop still runs over it, and the id is looked for in the
    // text of the record.
    for (const Json& wave : ready["BattleInfo"]["EnemyHeroList"])
        for (const Json& hero : wave.is_array() ? wave : Json::array({wave}))
            lead = lead || hero.dump().find("103") != std::string::npos;
    EXPECT_TRUE(lead) << ready["BattleInfo"]["EnemyHeroList"].dump();
    // One short of the 10000 the task costs. Task 1 and lineup 0 are both valid, so the missing
    // food is what refuses the fight.
    kept("EnterGame")["BaseInfo"]["Wealth"]["Food"] = 9999;
    EXPECT_EQ(fight(1, 0)["RetCode"], EErrorCode_ResourceNotEnough);
}

TEST_F(ServerWorldLegion, AnAreaOpensByItsScoutingLevelAndAHarvestPaysWhatTheNodeStored) {
    // Without the scouting science only an area that asks for none opens.
    Json& sciences = kept("EnterGame")["ScienceInfo"]["ScienceInfoList"];
    // Erasing moves the following entries down by one, so the index steps back and the loop looks
    // at the same place again. At index 0 the unsigned value wraps round and the loop's own
    // increment brings it back to 0, which is well defined.
    for (size_t i = 0; i < sciences.size(); ++i)
        if (sciences[i]["ScienceId"] == 3006) sciences.erase(i--);
    // The player still has food here, so the refusal comes from the missing science.
    EXPECT_EQ(outcome(ask(MSG_ID::OpenArea_Req, {{"AreaId", 33}}))["RetCode"], EErrorCode_LevelLimit);
    // Learnt at level 1, the same area opens for its 2000 food; too little food refuses it.
    sciences.push_back({{"ScienceId", 3006}, {"Level", 1}});
    // First one below the price, then exactly the price: 2000 must be enough and leave 0. That
    // zero also lets the harvest below be read directly from the food held.
    kept("EnterGame")["BaseInfo"]["Wealth"]["Food"] = 1999;
    EXPECT_EQ(outcome(ask(MSG_ID::OpenArea_Req, {{"AreaId", 33}}))["RetCode"], EErrorCode_ResourceNotEnough);
    kept("EnterGame")["BaseInfo"]["Wealth"]["Food"] = 2000;
    EXPECT_FALSE(outcome(ask(MSG_ID::OpenArea_Req, {{"AreaId", 33}})).contains("RetCode"));
    EXPECT_EQ(held("Food"), 0);

    // At world level 2 (food growth 120) a food node of 2000 an hour harvested 1800 s ago pays
    // ceil(1800 x 2120 / 3600) = 1060.
    Json& map = kept("World")["Map"];
    // The growth of 120 at this level is added to the node's own 2000, which gives the rate of
    // 2120 an hour.
    map["WorldBaseInfo"]["Level"] = 2;
    // Harvest times are kept 25200 seconds behind the server's clock, so that is taken off before
    // the 1800 seconds that should count. Without it the node would look as if harvested in the
    // future.
    map["OccupyResInfo"]["OccupyResList"][0]["LastGainTm"] = kqserver::secondsNow() - 25200 - 1800;
    EXPECT_FALSE(outcome(ask(MSG_ID::GainResource_Req, {{"NodeId", 2001}})).contains("RetCode"));
    // The amount is exact only because the clock is held: one second more would pay ceil(1801 x
    // 2120 / 3600) = 1061.
    EXPECT_EQ(held("Food"), 1060);
}

TEST_F(ServerWorldLegion, ALegionIsListedJoinedServedAndLeft) {
    // Pages are asked for from 1 and answered from 0, so the first page comes back with PageIndex
    // 0.
    const Json page = outcome(ask(MSG_ID::LegionList_Req, {{"PageIndex", 1}, {"PageSize", 20}}));
    EXPECT_EQ(page["PageIndex"], 0);
    EXPECT_EQ(page["MaxLegionCount"], 2);
    EXPECT_EQ(page["LegionList"].size(), 2u);
    // A page past the end is an answer with an empty list and not a refusal.
    EXPECT_TRUE(outcome(ask(MSG_ID::LegionList_Req, {{"PageIndex", 2}, {"PageSize", 20}}))["LegionList"].empty());

    struct Case {
        const char* name;
        int msgId;
        Json msg;
        int refused;
    };
    // Enough for what the test buys: two blessings at 360 and the end of the cooldown at 300 come
    // to 1020, more than the 500 diamonds the records start with.
    const_cast<Json&>(state.fixture())["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"] = 5000;
    // Legion 7 (level 3, 600 to rise) two points short of its next level, which a gold
    // donation's two make up.
    const_cast<Json&>(state.fixture())["Legion"]["List"][0]["LegionExp"] = 598;
    // Read after the diamonds were set above, since the later checks subtract from these amounts.
    const long long gold = held("MoneyGold"), diamondsBefore = held("MoneyDiamond");
    // The rows tell one story and depend on their order. The first ones are asked outside a
    // legion, joining comes next, and leaving is near the end so that the last row stands outside
    // again. The donation comes before the daily award and the blessings because it raises the
    // legion to level 4, and both are paid or given at that level.
    const Case cases[] = {
        {"info outside a legion", MSG_ID::LegionInfo_Req, Json::object(), EErrorCode_InvalidRequest},
        {"a donation outside a legion", MSG_ID::LegionDonation_Req, {{"DonationType", 1}}, EErrorCode_InvalidRequest},
        {"an unknown legion", MSG_ID::LegionJoin_Req, {{"LegionId", 99}}, EErrorCode_InvalidRequest},
        {"legion 7", MSG_ID::LegionJoin_Req, {{"LegionId", 7}}, 0},
        {"a second legion", MSG_ID::LegionJoin_Req, {{"LegionId", 8}}, EErrorCode_InvalidRequest},
        {"info", MSG_ID::LegionInfo_Req, Json::object(), 0},
        {"a gold donation", MSG_ID::LegionDonation_Req, {{"DonationType", 1}}, 0},
        {"the daily award", MSG_ID::LegionDailyAward_Req, Json::object(), 0},
        {"the daily award again", MSG_ID::LegionDailyAward_Req, Json::object(), EErrorCode_AwardNotDue},
        {"the party", MSG_ID::LegionDinnerState_Req, Json::object(), 0},
        {"the legion battle", MSG_ID::LegionFightStateInfo_Req, Json::object(), 0},
        {"the bosses", MSG_ID::LegionBossList_Req, Json::object(), 0},
        {"a boss's damage rank", MSG_ID::LegionBossHurtRank_Req, {{"BossId", 1}}, 0},
        {"the declaration, by a plain member", MSG_ID::LegionModifySignature_Req, {{"Signature", "<b>%s</b>"}},
         EErrorCode_InvalidRequest},
        {"a search", MSG_ID::LegionBaseInfo_Req, {{"LegionName", "Tào Ngụy"}}, 0},
        {"a search for none", MSG_ID::LegionBaseInfo_Req, {{"LegionName", "' OR 1=1"}}, EErrorCode_InvalidRequest},
        {"the treasure game", MSG_ID::LegionJumpTreasureState_Req, Json::object(), 0},
        {"a blessing", MSG_ID::LegionBlessBuy_Req, {{"AttrType", 5}}, 0},
        {"the same blessing while it runs", MSG_ID::LegionBlessBuy_Req, {{"AttrType", 5}}, EErrorCode_InvalidRequest},
        {"a blessing of no attribute", MSG_ID::LegionBlessBuy_Req, {{"AttrType", 2}}, EErrorCode_InvalidRequest},
        {"another blessing", MSG_ID::LegionBlessBuy_Req, {{"AttrType", 4}}, 0},
        {"signing up", MSG_ID::LegionFightApply_Req, {{"LayOut1", {1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, 0},
        {"the teams held", MSG_ID::LegionFightMemberState_Req, {{"PlayerId", 100001}, {"LegionId", 7}}, 0},
        {"the matched legions", MSG_ID::LegionFightMatchingLegion_Req, Json::object(), 0},
        {"dismissing without leading it", MSG_ID::LegionDismiss_Req, {{"Message", "x"}}, EErrorCode_InvalidRequest},
        {"the members", MSG_ID::LegionMemberList_Req, {{"PageIndex", 0}, {"PageSize", 50}}, 0},
        {"putting oneself out", MSG_ID::LegionKickOut_Req, {{"PlayerId", 100001}}, EErrorCode_InvalidRequest},
        {"a join limit, by a plain member", MSG_ID::LegionJoinLimited_Req, {{"LimitedLevel", 20}, {"NeedConfirm", 1}},
         EErrorCode_InvalidRequest},
        {"a party not going", MSG_ID::LegionDinnerJoin_Req, Json::object(), EErrorCode_InvalidRequest},
        {"a party's award before its end", MSG_ID::LegionDinnerGetAward_Req, Json::object(), EErrorCode_AwardNotDue},
        {"a boss not beaten", MSG_ID::LegionBossPassAward_Req, {{"BossId", 1}}, EErrorCode_AwardNotDue},
        {"leaving", MSG_ID::LegionQuit_Req, {{"Message", "tt"}}, 0},
        {"the bosses outside", MSG_ID::LegionBossList_Req, Json::object(), EErrorCode_InvalidRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json out = outcome(ask(c.msgId, c.msg));
        // A refused row must give exactly its code; an answered one must just not be a refusal.
        // The changes are read from the server's records after the loop.
        if (c.refused)
            EXPECT_EQ(out["RetCode"], c.refused);
        else
            EXPECT_FALSE(out.contains("RetCode")) << out.dump();
    }
    // Less 20000 and plus 14000 is 6000 below the start. The award would be another sum if it were
    // taken before the donation raised the legion's level.
    EXPECT_EQ(held("MoneyGold"), gold - 20000 + 14000) << "a gold donation's price and a member's daily award at level 4";
    // The 598 experience and the donation's 2 make the 600 that level 3 needs. The level is read
    // from the list of legions, so the rise must reach that entry and not stay in the member's own
    // view.
    EXPECT_EQ(state.fixture()["Legion"]["List"][0]["LegionLvl"], 4);
    const Json& legion = state.fixture()["Legion"];
    // Signing up leaves two marks: the player's own state in the legion battle and the lineup
    // sent, kept as the first of the teams.
    EXPECT_EQ(legion["FightState"]["LegionFightSelf"]["SelfApplyState"], 1);
    EXPECT_EQ(legion["Teams"]["FormationList"][0]["LayOut"][0], 1001);
    // Two blessings of 360 diamonds each, for the table's 24 hours, at the legion's level.
    const Json& blessings = state.fixture()["EnterGame"]["LegionBlessInfo"]["BlessBuffList"];
    // Two entries and not four: the blessing bought again while it runs and the one of an
    // attribute that has none add nothing and cost nothing.
    ASSERT_EQ(blessings.size(), 2u);
    EXPECT_EQ(blessings[0]["AttrType"], 5);
    EXPECT_EQ(blessings[1]["AttrType"], 4);
    EXPECT_EQ(blessings[0]["Level"], 4) << "the legion's level, risen with the gold donation";
    // Here LeftTm is the moment the blessing ends, kept kTimeDelt behind the clock, and not a
    // number of seconds left as it is for a world task. Adding the offset and taking off the
    // present moment gives the 86400 seconds.
    EXPECT_NEAR(blessings[0]["LeftTm"].get<long long>() + kqserver::kTimeDelt - kqserver::secondsNow(), 24 * 3600, 2);
    EXPECT_EQ(held("MoneyDiamond"), diamondsBefore - 2 * 360);
    // A LegionId of 0 means that the player is in no legion.
    EXPECT_EQ(state.fixture()["EnterGame"]["LegionId"], 0);
    // Leaving starts the cooldown: no legion is joined until it runs out or is paid away.
    EXPECT_EQ(outcome(ask(MSG_ID::LegionJoinQuick_Req))["RetCode"], EErrorCode_InvalidRequest);
    const long long diamonds = held("MoneyDiamond");
    // Ending the cooldown early costs 300 diamonds once. Asked again there is nothing to end, so
    // the second request is refused and must not be charged.
    EXPECT_FALSE(outcome(ask(MSG_ID::LegionEraseCdTime_Req)).contains("RetCode"));
    EXPECT_EQ(held("MoneyDiamond"), diamonds - 300);
    EXPECT_EQ(outcome(ask(MSG_ID::LegionEraseCdTime_Req))["RetCode"], EErrorCode_InvalidRequest);
    // Legion 7 kept the limits a plain member could not change: quick joining finds it; once it
    // asks first, none takes anyone at once.
    EXPECT_EQ(state.fixture()["Legion"]["List"][0]["NeedConfirm"], 0);
    // Written straight into the listed legion, because the plain member's own request for it was
    // refused in the table. The next quick join then finds no legion that takes players without
    // asking.
    kept("Legion")["List"][0]["NeedConfirm"] = 1;
    EXPECT_EQ(outcome(ask(MSG_ID::LegionJoinQuick_Req))["RetCode"], EErrorCode_InvalidRequest);
    kept("Legion")["List"][0]["NeedConfirm"] = 0;
    // The same request was refused twice above, once for the cooldown and once for the
    // confirmation. With both gone it joins legion 7, so those refusals had no other cause.
    EXPECT_EQ(outcome(ask(MSG_ID::LegionJoinQuick_Req))["LegionInfo"]["LegionId"], 7);
}

TEST_F(ServerWorldLegion, TheJoinedLegionRecordCarriesThePlayerAsItsMember) {
    // The answer to joining carries both the legion and the player's own member record, and the
    // server's own records must name the legion as well, as later requests go by them.
    const Json legion = outcome(ask(MSG_ID::LegionJoin_Req, {{"LegionId", 7}}));
    EXPECT_EQ(legion["LegionInfo"]["LegionName"], "Thục Hán");
    EXPECT_EQ(legion["MyMemberInfo"]["PlayerId"], 100001);
    EXPECT_EQ(state.fixture()["EnterGame"]["LegionId"], 7);
    const Json bosses = outcome(ask(MSG_ID::LegionBossList_Req));
    EXPECT_EQ(bosses["LegionBossList"][1]["State"], 3);
    EXPECT_EQ(bosses["LegionBossList"][0]["LeftHP"], 63.5);
    // A beaten boss's award is taken once; a party's stamina once it has ended.
    Json& kept = const_cast<Json&>(state.fixture())["Legion"];
    // No battle is fought in this test: the boss is simply marked as beaten with its award
    // waiting, which is state 1. Taking the award moves it to 2. The local reference named kept
    // hides the fixture's method of that name here.
    kept["Boss"]["LegionBossList"][0]["State"] = 1;
    // State 1 is a party going on and 2 one that has ended; type 2 is the luxury party. The states
    // are set by hand so that no clock has to be moved.
    kept["Dinner"]["DinnerState"] = 1;
    kept["Dinner"]["DinnerType"] = 2;
    EXPECT_EQ(outcome(ask(MSG_ID::LegionDinnerJoin_Req))["LegionDinnerState"]["SelfJoinState"], 1);
    // Joined 20 minutes before a luxury party's end: 20 minutes of 2 stamina.
    kept["Dinner"]["DinnerState"] = 2;
    // The end is counted from the join time the server has just stamped, so the twenty minutes are
    // exact whatever the clock reads.
    kept["Dinner"]["DinnerEndTime"] = kept["Dinner"]["SelfJoinTime"].get<long long>() + 20 * 60;
    const long long junling = held("Junling");
    // Twenty minutes at 2 stamina are 40, and the wealth keeps 360 for one stamina, so Junling
    // rises by 14400. Whoever changes the award must keep that factor.
    EXPECT_EQ(outcome(ask(MSG_ID::LegionDinnerGetAward_Req))["Wealth"]["Junling"], junling + 40 * 360);
    // The award is refused once taken, though the party is still marked as ended. The boss award
    // below follows the same rule.
    EXPECT_EQ(outcome(ask(MSG_ID::LegionDinnerGetAward_Req))["RetCode"], EErrorCode_AwardNotDue);
    EXPECT_EQ(outcome(ask(MSG_ID::LegionBossPassAward_Req, {{"BossId", 1}}))["LegionBossListData"]["LegionBossList"][0]["State"], 2);
    EXPECT_EQ(outcome(ask(MSG_ID::LegionBossPassAward_Req, {{"BossId", 1}}))["RetCode"], EErrorCode_AwardNotDue);
}

// Takes the boss battle from its setup to the kill award without playing it. The state is written
// by hand between the requests.
TEST_F(ServerWorldLegion, ABossIsItsTableRowFoughtWhileFightsAreLeftAndItsKillPaysItsPassAward) {
    ask(MSG_ID::LegionJoin_Req, {{"LegionId", 7}});
    const Json layOut = Json::parse("[1001,0,0,0,0,0,0,0,0,0,0,0]");
    const Json ready = outcome(ask(MSG_ID::LegionBossFight_Req, {{"BossId", 1}, {"FormationId", 0}, {"LayOut", layOut}}));
    ASSERT_TRUE(ready.contains("BattleInfo")) << ready.dump();
    // Boss 1 is hero 501 of level 55 alone in cell 5, however the world's guards stand.
    const Json& enemies = ready["BattleInfo"]["EnemyHeroList"]["FightSideList"][0]["BattleHeroList"];
    // The count is asserted before the first entry is read. More than one enemy would mean that
    // the guards of a world node had got into the boss's battle.
    ASSERT_EQ(enemies.size(), 1u) << ready["BattleInfo"]["EnemyHeroList"].dump();
    EXPECT_EQ(enemies[0]["HeroBaseInfo"]["TemplateId"], 501);
    EXPECT_EQ(enemies[0]["HeroBaseInfo"]["Level"], 55);
    EXPECT_EQ(enemies[0]["HeroBaseInfo"]["FormationIndex"], 5);

    Json& kept = const_cast<Json&>(state.fixture())["Legion"];
    // With no fights left the same request that was answered above is refused, so the count is the
    // one thing that can have changed the outcome.
    kept["Boss"]["LegionBossBaseInfo"]["LeftCount"] = 0;
    EXPECT_EQ(outcome(ask(MSG_ID::LegionBossFight_Req, {{"BossId", 1}, {"FormationId", 0}, {"LayOut", layOut}}))["RetCode"],
              EErrorCode_InvalidRequest);

    // Boss 3 is killed with its award waiting: 50 diamonds, 50000 gold and a legion token.
    const long long diamonds = held("MoneyDiamond"), gold = held("MoneyGold");
    const Json award = outcome(ask(MSG_ID::LegionBossPassAward_Req, {{"BossId", 3}}));
    // The bosses are listed in order from 1, so boss 3 is element 2. Its award has gone from
    // waiting to taken.
    EXPECT_EQ(award["LegionBossListData"]["LegionBossList"][2]["State"], 2) << award.dump();
    EXPECT_EQ(held("MoneyDiamond"), diamonds + 50);
    EXPECT_EQ(held("MoneyGold"), gold + 50000);
    // An item the player did not have comes as a new entry of the bag in DataChange, while the
    // diamonds and gold are added to the wealth.
    EXPECT_EQ(award["DataChange"]["Bag"]["New"]["BagEquipList"][0]["TemplateId"], 2000042) << award.dump();
}

// One ranking is of members within the player's legion and the other of whole legions. Both are
// asked by boss, and the first needs the player to be in a legion.
TEST_F(ServerWorldLegion, ABossesRankingsListTheMembersDamageWithThePlayersOwnAndTheLegionsThatKilledIt) {
    ask(MSG_ID::LegionJoin_Req, {{"LegionId", 7}});
    const Json hurt = outcome(ask(MSG_ID::LegionBossHurtRank_Req, {{"BossId", 1}}));
    // Four members have done damage and the player has done none, so the player is not listed at
    // all rather than listed with 0.
    ASSERT_EQ(hurt["LegionBossHurtRankList"].size(), 4u) << hurt.dump();
    EXPECT_EQ(hurt["LegionBossHurtRankList"][0]["Rank"], 1);
    EXPECT_EQ(hurt["LegionBossHurtRankList"][0]["PlayerInfo"]["RoleName"], "Tào Tháo");
    // The player's own damage takes its place among them.
    const_cast<Json&>(state.fixture())["Legion"]["BossDamage"]["1"] = 25000;
    const Json mine = outcome(ask(MSG_ID::LegionBossHurtRank_Req, {{"BossId", 1}}));
    // The damage written above stands under the boss's id as a text key. One more entry appears,
    // without any battle.
    ASSERT_EQ(mine["LegionBossHurtRankList"].size(), 5u);
    EXPECT_EQ(mine["LegionBossHurtRankList"][2]["HpValue"], 25000);
    EXPECT_EQ(mine["LegionBossHurtRankList"][2]["Rank"], 3);
    EXPECT_EQ(mine["LegionBossHurtRankList"][2]["PlayerInfo"]["PlayerId"], 100001);
    // The member who was third is now fourth: the ranks are given anew for each answer, by damage,
    // and not read from stored numbers.
    EXPECT_EQ(mine["LegionBossHurtRankList"][3]["Rank"], 4);
    // The legions that killed a boss, once this one has; none for an open boss.
    const Json killed = outcome(ask(MSG_ID::LegionBossPassRank_Req, {{"BossId", 3}}));
    ASSERT_EQ(killed["LegionBossPassRankList"].size(), 4u) << killed.dump();
    EXPECT_EQ(killed["LegionBossPassRankList"][3]["Rank"], 4);
    // A boss that has not been killed has an empty ranking, which is an answer. A boss that does
    // not exist, such as 40, is refused.
    EXPECT_TRUE(outcome(ask(MSG_ID::LegionBossPassRank_Req, {{"BossId", 1}}))["LegionBossPassRankList"].empty());
    EXPECT_EQ(outcome(ask(MSG_ID::LegionBossHurtRank_Req, {{"BossId", 40}}))["RetCode"], EErrorCode_InvalidRequest);
}

// Two limits meet here. The member may give three times a day and is refused the fourth time,
// while the legion's own limit lets the member give but stops its experience from rising.
TEST_F(ServerWorldLegion, ThreeDonationsADayGiveTheTablesContributionAndTheLegionsExperience) {
    ask(MSG_ID::LegionJoin_Req, {{"LegionId", 7}});
    Json& info = const_cast<Json&>(state.fixture())["Legion"]["Mine"]["LegionInfo"];
    // Five short of the 2300 that level 5 needs, so the donation of 10 must carry the level over
    // and keep the rest. The reference is taken after joining, and the writes through it are what
    // the next donations see.
    info["LegionLvl"] = 5;
    info["LegionExp"] = 2295;
    // Three currencies are followed: donation type 1 is paid in gold, type 2 in diamonds, and what
    // the member contributes is paid back in legion coin.
    const long long gold = held("MoneyGold"), diamonds = held("MoneyDiamond"), coin = held("LegionMoney");
    const Json first = outcome(ask(MSG_ID::LegionDonation_Req, {{"DonationType", 2}}));
    ASSERT_TRUE(first.contains("LegionInfo")) << first.dump();
    EXPECT_EQ(held("MoneyDiamond"), diamonds - 60);
    // The contribution given is legion coin too, which the answer's wealth carries to the
    // legion's money bar.
    EXPECT_EQ(held("LegionMoney"), coin + 50);
    EXPECT_EQ(first["Wealth"]["LegionMoney"], coin + 50);
    // 10 experience take the legion past level 5's 2300: level 6 with the 5 over, which takes
    // 26 members.
    EXPECT_EQ(first["LegionInfo"]["LegionLvl"], 6);
    // 2295 and 10 make 2305. The 2300 of the level are used up and 5 remain; a reset to 0 would
    // lose them.
    EXPECT_EQ(first["LegionInfo"]["LegionExp"], 5);
    EXPECT_EQ(first["LegionInfo"]["MaxMemberCount"], 26);
    EXPECT_EQ(first["MyMemberInfo"]["DonationTimes"], 1);
    // Taken from the first answer, so the second donation is measured by what it adds and not by
    // what the member had before.
    const long long contribution = first["MyMemberInfo"]["Contribution"].get<long long>();
    const Json second = outcome(ask(MSG_ID::LegionDonation_Req, {{"DonationType", 1}}));
    EXPECT_EQ(held("MoneyGold"), gold - 20000);
    EXPECT_EQ(second["MyMemberInfo"]["Contribution"], contribution + 10);
    // The 5 left over and the gold donation's 2 make 7.
    EXPECT_EQ(second["LegionInfo"]["LegionExp"], 7);
    // The legion's own cap of the day: the member still gives, the legion gains nothing.
    info["MaxDonationTimes"] = info["DonationTimes"];
    const Json third = outcome(ask(MSG_ID::LegionDonation_Req, {{"DonationType", 1}}));
    EXPECT_EQ(third["LegionInfo"]["LegionExp"], 7);
    EXPECT_EQ(third["MyMemberInfo"]["DonationTimes"], 3);
    EXPECT_EQ(outcome(ask(MSG_ID::LegionDonation_Req, {{"DonationType", 1}}))["RetCode"], EErrorCode_InvalidRequest)
        << "a fourth donation of the day";
    EXPECT_EQ(outcome(ask(MSG_ID::LegionDonation_Req, {{"DonationType", 3}}))["RetCode"], EErrorCode_InvalidRequest);
}

// Each kind of battle goes through the same steps: set up, reported with a wrong ticket, reported
// with an impossible result, reported truly, and reported again. What the won battles changed on
// the map is checked after the loop.
TEST_F(ServerWorldLegion, AWorldBattlesResultIsTakenOnceWithTheTicketOverItsLevelId) {
    const Json layOut = Json::parse("[1001,0,0,0,0,0,0,0,0,0,0,0]");
    // The battle program's runs, as the server makes them: every battle is won with three stars,
    // and a boss loses an eighth of its health to 3457 damage.
    std::vector<Json> runs;
    // The battle program is replaced by a function that notes what it is given and answers at
    // once. The list is caught by reference, so its length tells whether the server ran a battle
    // at all, and its last entry tells with what.
    state.battles().useRunner([&runs](const Json& input) {
        runs.push_back(input);
        Json run = {{"result", 3}};
        if (input["combatType"] == 17) run["legionBoss"] = {{"HpValue", 3457}, {"HpPercent", 12.5}};
        return kqserver::BattleRun{run, ""};
    });
    // The boss and the matched legion's member can be fought only from inside a legion, so joining
    // comes before the table.
    ask(MSG_ID::LegionJoin_Req, {{"LegionId", 7}});
    // Every world and legion battle takes the seed a test gives the server, as the campaign's do.
    constexpr long long kGivenSeed = 424242;
    // A seed the test has chosen can be compared with the one in each setup, which a random one
    // could not.
    state.battles().useSeeds([] { return kGivenSeed; });
    struct Case {
        const char* name;
        // Every battle is a pair of requests. The first sets it up and the second reports its
        // result.
        int ready, result;
        // The fields that name what is fought. They are sent with both requests, so that the
        // result can be matched to its battle.
        Json target;
        bool boss;
        int combatType;  // the client's, as the battle program is asked to play it
    };
    const Case cases[] = {
        {"a guarded node", MSG_ID::NpcResourceFight_Req, MSG_ID::NpcResourceFightResult_Req, {{"NodeId", 2011}}, false, 4},
        {"another player's node", MSG_ID::PlayerResourceFight_Req, MSG_ID::PlayerResourceFightResult_Req,
         {{"NodeId", 2021}}, false, 9},
        {"a rob point", MSG_ID::RandResourceFight_Req, MSG_ID::RandResourceFightResult_Req, {{"AreaId", 33}}, false, 15},
        {"a boss", MSG_ID::LegionBossFight_Req, MSG_ID::LegionBossFightResult_Req, {{"BossId", 1}}, true, 17},
        {"another player's city", MSG_ID::PlayerCityFight_Req, MSG_ID::PlayerCityFightResult_Req, {{"NodeId", 3003}}, false, 13},
        {"the expedition event's task", MSG_ID::BgzTaskFight_Req, MSG_ID::BgzTaskFightResult_Req, {{"TaskId", 1}, {"EnemyIndex", 0}}, false, 10},
        {"a matched legion's member", MSG_ID::LegionFightMatchingMember_Req, MSG_ID::LegionFightMatchingMemberFightSys_Req,
         {{"LegionId", 8}}, false, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A city and a legion's member are fought with several teams, so the first lineup goes
        // under LayOut1. The other battles have one lineup under LayOut.
        const bool teams = c.ready == MSG_ID::PlayerCityFight_Req || c.ready == MSG_ID::LegionFightMatchingMember_Req;
        const bool legionBattle = c.ready == MSG_ID::LegionFightMatchingMember_Req;
        const char* layOutKey = teams ? "LayOut1" : "LayOut";
        Json req = c.target;
        req["FormationId"] = 0;
        req[layOutKey] = layOut;
        const Json ready = outcome(ask(c.ready, req));
        ASSERT_TRUE(ready.contains("BattleInfo")) << ready.dump();
        const Json& info = ready["BattleInfo"];
        // The seed has to come back with the result and is part of the result's ticket.
        const Json seed = info["RandomSeed"];
        EXPECT_EQ(seed, kGivenSeed);
        // The ticket of the setup can be worked out again from the battle's own data and the login
        // ticket, which is how the client can check what it was sent.
        EXPECT_EQ(info["Ticket"], kqserver::startTicket(info, "LT-1"));
        Json res = c.target;
        res[layOutKey] = layOut;
        res["RandomSeed"] = seed;
        // The ticket of a result has two places that change their meaning with the battle. Most
        // put the target's id in the first, such as 2011 for the guarded node, and 0 in the
        // second. A boss puts the damage and the share of health there, and a legion battle puts 0
        // and the opponent's id.
        const Json levelId = c.boss ? Json(3457) : legionBattle ? Json(0) : c.target.begin().value();
        const Json playerId = c.boss ? Json(12.5) : legionBattle ? ready["PlayerId"] : Json(0);
        // The server picks the opponent in a legion battle and names him in the setup, so the test
        // can learn his id only from that answer.
        if (legionBattle) res["PlayerId"] = ready["PlayerId"];
        if (c.boss) {
            res["HpValue"] = 3457;
            res["HpPercent"] = 12.5;
        }
        // The ticket of the true result is made here and used last. The reports before it are
        // refused, and none of them may use the battle up.
        const std::string good = kqserver::resultTicket(Json(3), Json(0), seed, levelId, playerId, "LT-1");
        // The ticket is well formed but made over the id 999, which is not this battle's, so the
        // server's own calculation gives another one.
        res["BattleResult"] = {{"Result", 3}, {"Energy", 0}, {"Ticket", kqserver::resultTicket(Json(3), Json(0), seed, Json(999), playerId, "LT-1")}};
        EXPECT_EQ(outcome(ask(c.result, res))["RetCode"], EErrorCode_BattleTicketWrong);
        // A right ticket over one star, which a lineup of one hero cannot win (none fallen is
        // three stars): refused before any run, and the battle stays kept for its true result.
        const size_t runsBefore = runs.size();
        res["BattleResult"] = {{"Result", 1}, {"Energy", 0}, {"Ticket", kqserver::resultTicket(Json(1), Json(0), seed, levelId, playerId, "LT-1")}};
        // The code is not that of a wrong ticket: the ticket fits, and it is the result itself
        // that is not believed.
        EXPECT_EQ(outcome(ask(c.result, res))["RetCode"], EErrorCode_BattleResultRefused);
        EXPECT_EQ(runs.size(), runsBefore);
        // Fought on automatic, a loss the battle's own run does not give is refused; fought by
        // hand, nothing is run (its request cannot say when the player tapped) and the result
        // is kept as reported.
        const bool automatic = kqserver::fightsOnAutomatic(c.combatType);
        // Of these battles the expedition event's task, type 10, and the boss are fought on
        // automatic. For them the server can play the battle again by itself and compare.
        EXPECT_EQ(automatic, c.combatType == 10 || c.boss);
        if (automatic) {
            // The ticket fits the reported loss, and the runner says three stars, so the two
            // disagree and the report is refused.
            res["BattleResult"] = {{"Result", 0}, {"Energy", 0}, {"Ticket", kqserver::resultTicket(Json(0), Json(0), seed, levelId, playerId, "LT-1")}};
            EXPECT_EQ(outcome(ask(c.result, res))["RetCode"], EErrorCode_BattleResultRefused);
            ASSERT_EQ(runs.size(), runsBefore + 1);
            EXPECT_EQ(runs.back()["combatType"], c.combatType);
            // The battle is run from exactly the data sent to the client. Any difference in seed
            // or heroes could give another result than the client saw.
            EXPECT_EQ(runs.back()["BattleInfo"], info);
        }
        if (c.boss) {
            // The boss is played from the health the legion left it, and a share of its health
            // other than the run's is refused, however well signed.
            EXPECT_EQ(runs.back()["LegionBossLeftHP"], 63.5);
            Json claimed = res;
            // The run says 12.5 percent and the report 40, with a ticket made over the 40, so
            // nothing but the comparison with the run can refuse it.
            claimed["HpPercent"] = 40;
            claimed["BattleResult"] = {{"Result", 3}, {"Energy", 0},
                                       {"Ticket", kqserver::resultTicket(Json(3), Json(0), seed, levelId, Json(40), "LT-1")}};
            EXPECT_EQ(outcome(ask(c.result, claimed))["RetCode"], EErrorCode_BattleResultRefused);
        }
        res["BattleResult"] = {{"Result", 3}, {"Energy", 0}, {"Ticket", good}};
        // The same battle is still there after the refusals and takes its true result.
        const Json won = outcome(ask(c.result, res));
        EXPECT_EQ(won["Result"], 3) << won.dump();
        // What a won rob or holder's node paid is the loot its entry listed, told to the win
        // window as the fight's rewards.
        if (c.ready == MSG_ID::PlayerResourceFight_Req)
            EXPECT_EQ(won["RewardData"], Json::parse(R"([{"AwardType":2,"AwardId":-1,"AwardCount":3},{"AwardType":3,"AwardId":-1,"AwardCount":1200}])"));
        if (c.ready == MSG_ID::RandResourceFight_Req)
            EXPECT_EQ(won["RewardData"], Json::parse(R"([{"AwardType":1,"AwardId":-1,"AwardCount":3000},{"AwardType":3,"AwardId":-1,"AwardCount":800}])"));
        if (!automatic) EXPECT_EQ(runs.size(), runsBefore) << "a battle fought by hand is not run";
        // Taken once: the same result again gets the same answer, another one finds no battle.
        EXPECT_EQ(outcome(ask(c.result, res)), won);
        // Two stars with a ticket that fits them. Since the battle has been taken, the report
        // finds none to belong to and gets the code of a wrong ticket.
        res["BattleResult"] = {{"Result", 2}, {"Energy", 0}, {"Ticket", kqserver::resultTicket(Json(2), Json(0), seed, levelId, playerId, "LT-1")}};
        EXPECT_EQ(outcome(ask(c.result, res))["RetCode"], EErrorCode_BattleTicketWrong);
        if (c.boss) {
            // The 63.5 percent the boss had, less the 12.5 of this battle, leave 51. The refused
            // reports must not have taken anything off.
            EXPECT_EQ(won["LegionBossListData"]["LegionBossList"][0]["LeftHP"], 51);
            EXPECT_EQ(won["HpValue"], 3457);
            EXPECT_EQ(won["LegionBossListData"]["LegionBossBaseInfo"]["LeftCount"], 2);
        }
    }
    const Json map = outcome(ask(MSG_ID::WorldMap_Req));
    // The guarded node and the other player's node are now the player's own, next to the one held
    // before, and the two lists they came from are empty.
    EXPECT_EQ(map["OccupyResInfo"]["OccupyResList"].size(), 3u);
    EXPECT_TRUE(map["NpcResInfo"]["NpcResList"].empty());
    EXPECT_TRUE(map["PlayerResInfo"]["PlayerResList"].empty());
    EXPECT_TRUE(map["AreaRandResInfo"]["AreaRandResList"].empty());
    // The city won is added after the one already held.
    EXPECT_EQ(map["OccupyCityInfo"]["OccupyCityList"][1]["NodeId"], 3003);
    EXPECT_EQ(map["BgzEventInfo"]["TaskList"][0]["Complete"], 1);
    // The 15 points the fought legion's card promised a win.
    EXPECT_EQ(state.fixture()["Legion"]["FightState"]["LegionFightSelf"]["SelfGrade"], 15);
    // A node nobody guards is no battle.
    EXPECT_EQ(outcome(ask(MSG_ID::NpcResourceFight_Req, {{"NodeId", 2001}, {"LayOut", layOut}}))["RetCode"],
              EErrorCode_InvalidRequest);
}

TEST_F(ServerWorldLegion, ALegionIsCreatedAndRunByItsOfficers) {
    // Creation costs the legion table's createprice, 1000.
    kept("EnterGame")["BaseInfo"]["Wealth"]["MoneyDiamond"] = 999;
    // One diamond below the price. The name and icon are the ones accepted later, so the price is
    // what refuses it.
    run({{"too few diamonds", MSG_ID::LegionCreate_Req, {{"LegionIcon", 3}, {"LegionName", "Hán Thất"}, {"LegionSignature", "x"}},
          EErrorCode_DiamondNotEnough}});
    // Enough for one legion, with 500 left over. The amount is read on the next line, because the
    // check inside the table subtracts from it.
    kept("EnterGame")["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1500;
    const long long diamonds = held("MoneyDiamond");
    run({
        {"a legion that asks first, too high for the player", MSG_ID::LegionJoin_Req, {{"LegionId", 8}}, EErrorCode_LevelLimit},
    });
    // The level needed is lowered so that the player passes it. What remains is that legion 8 asks
    // first, which turns the join into an application.
    kept("Legion")["List"][1]["LimitedLevel"] = 10;
    // The rows build on each other: the legion is created, a member is taken in, given an office
    // and then made leader, and from there on the player is a plain member whose requests as an
    // officer are refused. A row moved across the handover would need another code.
    run({
        {"an application",
         MSG_ID::LegionJoin_Req,
         {{"LegionId", 8}},
         0,
         [](const Json& out, ServerWorldLegion& t) {
             // Not a legion record: the client tells the player nothing was joined.
             EXPECT_FALSE(out.is_object());
             EXPECT_EQ(t.kept("Legion")["Applied"], Json::array({8}));
             // The player stays without a legion while the application waits, so founding one
             // further down is still allowed.
             EXPECT_EQ(t.kept("EnterGame")["LegionId"], 0);
         }},
        {"a name of no character", MSG_ID::LegionCreate_Req, {{"LegionIcon", 1}, {"LegionName", ""}, {"LegionSignature", "x"}},
         EErrorCode_NameLength},
        {"a name another legion has", MSG_ID::LegionCreate_Req,
         {{"LegionIcon", 1}, {"LegionName", "Thục Hán"}, {"LegionSignature", "x"}}, EErrorCode_LS_NameTaken},
        {"no icon", MSG_ID::LegionCreate_Req, {{"LegionName", "Hán Thất"}, {"LegionSignature", "x"}}, EErrorCode_InvalidRequest},
        {"a new legion",
         MSG_ID::LegionCreate_Req,
         {{"LegionIcon", 3}, {"LegionName", "Hán Thất"}, {"LegionSignature", "<i>%d</i>"}},
         0,
         [diamonds](const Json& out, ServerWorldLegion& t) {
             const Json& legion = out["LegionData"];
             // The legions listed have the ids 7 and 8, and the new one gets the next.
             EXPECT_EQ(legion["LegionInfo"]["LegionId"], 9);
             // The text is kept as it was typed. Its tags and percent signs are plain characters
             // to the server and must come back unchanged.
             EXPECT_EQ(legion["LegionInfo"]["LegionSignature"], "<i>%d</i>");
             // The offices are numbers: 2 leads, 1 is a strategist and 0 is a plain member. The
             // founder leads from the start.
             EXPECT_EQ(legion["MyMemberInfo"]["LegionOffice"], 2);
             EXPECT_EQ(legion["MemberListLen"], 1);
             EXPECT_EQ(legion["LegionInfo"]["MaxMemberCount"], 20) << "the twenty members of level 1";
             EXPECT_TRUE(legion["TrainRoomInfo"]["FreeRoomInfo"].empty()) << "a legion of level 1 opens no room";
             EXPECT_EQ(out["Wealth"]["MoneyDiamond"], diamonds - 1000);
             EXPECT_EQ(t.kept("EnterGame")["LegionId"], 9);
             // The new legion has to be in the list as well, so that others can find it.
             EXPECT_EQ(t.kept("Legion")["List"].size(), 3u);
         }},
        {"the applications",
         MSG_ID::LegionJoinPlayerList_Req,
         Json::object(),
         0,
         [](const Json& out, ServerWorldLegion&) { EXPECT_EQ(out["JoinList"][0]["PlayerId"], 100005); }},
        {"an application nobody made", MSG_ID::ProcessLegionJoin_Req, {{"PlayerId", 100009}, {"Accept", 1}},
         EErrorCode_InvalidRequest},
        {"an answer of no kind", MSG_ID::ProcessLegionJoin_Req, {{"PlayerId", 100005}, {"Accept", 2}}, EErrorCode_InvalidRequest},
        {"taken in",
         MSG_ID::ProcessLegionJoin_Req,
         {{"PlayerId", 100005}, {"Accept", 1}},
         0,
         [](const Json&, ServerWorldLegion& t) {
             const Json& mine = t.kept("Legion")["Mine"];
             // The founder is element 0 and the applicant is added after him, as a plain member.
             // The application has to disappear at the same time, or it could be accepted twice.
             EXPECT_EQ(mine["MemberList"][1]["PlayerId"], 100005);
             EXPECT_EQ(mine["MemberList"][1]["LegionOffice"], 0);
             EXPECT_EQ(mine["LegionInfo"]["MemberCount"], 2);
             EXPECT_TRUE(t.kept("Legion")["Applications"].empty());
         }},
        {"an office for oneself", MSG_ID::LegionOfficeSetting_Req, {{"PlayerId", 100001}, {"OfficeLevel", 1}},
         EErrorCode_InvalidRequest},
        {"an office for a stranger", MSG_ID::LegionOfficeSetting_Req, {{"PlayerId", 100002}, {"OfficeLevel", 1}},
         EErrorCode_InvalidRequest},
        {"a strategist",
         MSG_ID::LegionOfficeSetting_Req,
         {{"PlayerId", 100005}, {"OfficeLevel", 1}},
         0,
         [](const Json&, ServerWorldLegion& t) { EXPECT_EQ(t.kept("Legion")["Mine"]["MemberList"][1]["LegionOffice"], 1); }},
        {"the leadership handed over",
         MSG_ID::LegionOfficeSetting_Req,
         {{"PlayerId", 100005}, {"OfficeLevel", 2}},
         0,
         [](const Json&, ServerWorldLegion& t) {
             const Json& mine = t.kept("Legion")["Mine"];
             // A handover touches three places: the new leader's entry, the player's own member
             // record and the player's entry in the list. If one were missed, the legion would
             // seem to have two leaders or the player an office he no longer holds.
             EXPECT_EQ(mine["MemberList"][1]["LegionOffice"], 2);
             EXPECT_EQ(mine["MyMemberInfo"]["LegionOffice"], 0);
             EXPECT_EQ(mine["MemberList"][0]["LegionOffice"], 0);
         }},
        {"an office given by a member who no longer leads", MSG_ID::LegionOfficeSetting_Req,
         {{"PlayerId", 100005}, {"OfficeLevel", 0}}, EErrorCode_InvalidRequest},
        {"the leader put out by a member", MSG_ID::LegionKickOut_Req, {{"PlayerId", 100005}}, EErrorCode_InvalidRequest},
        {"the applications, seen by a member", MSG_ID::LegionJoinPlayerList_Req, Json::object(), EErrorCode_InvalidRequest},
        {"refusing all, by a member", MSG_ID::LegionRefuseAll_Req, Json::object(), EErrorCode_InvalidRequest},
        {"dismissing, by a member", MSG_ID::LegionDismiss_Req, {{"Message", "x"}}, EErrorCode_InvalidRequest},
        {"leaving", MSG_ID::LegionQuit_Req, {{"Message", "tt"}}, 0,
         [](const Json&, ServerWorldLegion& t) {
             EXPECT_EQ(t.kept("EnterGame")["LegionId"], 0);
             // The client's test of the cooldown: QuitTime + TIME_DELT is later than its clock.
             EXPECT_GT(t.kept("Legion")["QuitTime"].get<long long>() + 25200, kqserver::secondsNow());
             // The legion outlives its founder: it stays listed as the third, with the one member
             // who now leads it.
             EXPECT_EQ(t.kept("Legion")["List"][2]["MemberCount"], 1);
         }},
        {"a join while the cooldown runs", MSG_ID::LegionJoin_Req, {{"LegionId", 7}}, EErrorCode_InvalidRequest},
    });
}

TEST_F(ServerWorldLegion, EachActOfTheLegionJoinsItsLogStampedBehindTheClock) {
    // Creating the legion costs 1000, the diamond donation 60 and the luxury party 998, so the 500
    // the records start with would not do.
    kept("EnterGame")["BaseInfo"]["Wealth"]["MoneyDiamond"] = 5000;
    ask(MSG_ID::LegionCreate_Req, {{"LegionIcon", 3}, {"LegionName", "Hán Thất"}, {"LegionSignature", "x"}});
    // The order of the requests is the order expected in the log. Each must succeed, because a
    // refused one would shift the entries after it. The handover comes last, as the player can do
    // none of the others once he no longer leads.
    for (auto [id, msg] : std::vector<std::pair<int, Json>>{
             {MSG_ID::ProcessLegionJoin_Req, {{"PlayerId", 100005}, {"Accept", 1}}},
             {MSG_ID::LegionOfficeSetting_Req, {{"PlayerId", 100005}, {"OfficeLevel", 1}}},
             {MSG_ID::LegionDonation_Req, {{"DonationType", 1}}},
             {MSG_ID::LegionDonation_Req, {{"DonationType", 2}}},
             {MSG_ID::LegionDinnerStart_Req, {{"DinnerType", 2}}},
             {MSG_ID::LegionOfficeSetting_Req, {{"PlayerId", 100005}, {"OfficeLevel", 2}}},
         })
        ASSERT_FALSE(outcome(ask(id, msg)).contains("RetCode")) << id;
    // The member to be put out is written into the list directly, with the name the log should
    // show, and the player is made a strategist again, since the handover left him without an
    // office.
    kept("Legion")["Mine"]["MemberList"].push_back({{"PlayerId", 100006}, {"RoleName", "Trương Phi"}, {"LegionOffice", 0}});
    kept("Legion")["Mine"]["MyMemberInfo"]["LegionOffice"] = 1;
    ASSERT_FALSE(outcome(ask(MSG_ID::LegionKickOut_Req, {{"PlayerId", 100006}})).contains("RetCode"));
    const Json log = outcome(ask(MSG_ID::LegionInfo_Req))["LogList"];
    // The six requests of the loop and the putting out make seven. Founding the legion writes no
    // entry.
    ASSERT_EQ(log.size(), 7u) << log.dump();
    const std::pair<int, const char*> kinds[] = {{1, "Triệu Vân"}, {5, "Triệu Vân"}, {6, "Lưu Bị"}, {6, "Lưu Bị"},
                                                 {7, "Lưu Bị"},    {4, "Triệu Vân"}, {3, "Trương Phi"}};
    for (size_t i = 0; i < log.size(); ++i) {
        // The kinds are 1 for a member taken in, 5 for a strategist named, 6 for a donation, 7 for
        // a party, 4 for the leadership handed over and 3 for a member put out. The name is that
        // of the one it happens to, or of the giver for a donation and the host for a party.
        EXPECT_EQ(log[i]["OpType"], kinds[i].first) << i;
        EXPECT_EQ(log[i]["RoleName"], kinds[i].second) << i;
        // The log is kept 28800 seconds behind the clock, while the quit time is kept 25200
        // behind. Taking one for the other would show every entry an hour off.
        EXPECT_NEAR(log[i]["LogTm"].get<long long>() + 28800, kqserver::secondsNow(), 2) << i;
    }
    // For a donation the entry holds the amount paid, here the 20000 gold, and ExpDesc tells in
    // which currency. For a party the same field holds its kind.
    EXPECT_EQ(log[2]["OpValue"], 20000);
    EXPECT_EQ(log[2]["ExpDesc"], 1) << "gold";
    EXPECT_EQ(log[3]["ExpDesc"], 2) << "diamonds";
    EXPECT_EQ(log[4]["OpValue"], 2) << "the luxury party";
    // The stored length must follow the list, which is kept next to it.
    EXPECT_EQ(state.fixture()["Legion"]["Mine"]["LogListLen"], 7);
}

TEST(ServerLeaderStage, TheLeadersLegionHoldsEveryOfficeApplicationsAndALogOfEveryKindStampedAtItsFirstAnswer) {
    // A stage is the shipped records changed for one situation, here a player who leads a legion.
    // The test makes its own state from it and so logs in by itself.
    kqserver::PlayerState state(kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "leader"));
    state.noteLoginTicket(Json{{"Ticket", "LT-1"}});
    const Json legion = state.answerHttp(MSG_ID::LegionInfo_Req, Json::object(), {})["Msg"]["RetData"];
    // Read after the first answer and without a held clock, which is why the comparisons allow two
    // seconds.
    const long long now = kqserver::secondsNow();
    EXPECT_EQ(legion["LegionInfo"]["LegionLvl"], 7);
    EXPECT_EQ(legion["MyMemberInfo"]["LegionOffice"], 2);
    // Sets are used because the question is which offices and kinds occur, not how often or in
    // what order.
    std::set<long long> offices, kinds;
    for (const Json& m : legion["MemberList"]) {
        offices.insert(m["LegionOffice"].get<long long>());
        EXPECT_TRUE(m.contains("VipLevel")) << m.dump();
        ASSERT_TRUE(m["OnLineState"].is_number_integer()) << m.dump();
        // OfflineFor is a length of time and has no place in an answer. What the client gets
        // instead is OnLineState with the moment the member was last seen.
        EXPECT_FALSE(m.contains("OfflineFor"));
    }
    EXPECT_EQ(offices, (std::set<long long>{0, 1, 2}));
    const Json& far = legion["MemberList"][2];
    EXPECT_EQ(far["RoleName"], "Trương Phi");
    // 77 hours are 277200 seconds, counted back from the first answer and kept kTimeDelt behind
    // the clock.
    EXPECT_NEAR(now - kqserver::kTimeDelt - far["OnLineState"].get<long long>(), 77 * 3600, 2) << "away 77 hours";
    for (const Json& e : legion["LogList"]) {
        kinds.insert(e["OpType"].get<long long>());
        // With its offset added back, no entry may lie in the future.
        EXPECT_LE(e["LogTm"].get<long long>() + 28800, now);
    }
    EXPECT_EQ(kinds, (std::set<long long>{1, 2, 3, 4, 5, 6, 7}));
    const Json applications = state.answerHttp(MSG_ID::LegionJoinPlayerList_Req, Json::object(), {})["Msg"]["RetData"]["JoinList"];
    ASSERT_EQ(applications.size(), 2u);
    // The second application was made 26 hours, or 93600 seconds, before the first answer. The
    // list is asked for after the legion's record, with the stamps of the same moment.
    EXPECT_NEAR(now - kqserver::kTimeDelt - applications[1]["JoinPassTime"].get<long long>(), 26 * 3600, 2);
    // Stamped once: a later answer gives the same stamps.
    EXPECT_EQ(state.answerHttp(MSG_ID::LegionInfo_Req, Json::object(), {})["Msg"]["RetData"]["MemberList"], legion["MemberList"]);
}

TEST_F(ServerWorldLegion, TheLeaderDismissesTheLegionAndOfficersPutOutThoseBelow) {
    // The player enters as a plain member and is raised by hand twice, to strategist and to
    // leader, so each table shows what that office may do and what it may not.
    ask(MSG_ID::LegionJoin_Req, {{"LegionId", 7}});
    run({
        {"the joined legion's members", MSG_ID::LegionMemberList_Req, Json::object(), 0,
         [](const Json& out, ServerWorldLegion&) {
             // The legion had two members and the player is added at the end.
             EXPECT_EQ(out["MemberListLen"], 3);
             EXPECT_EQ(out["MemberList"][2]["PlayerId"], 100001);
         }},
        {"a member put out by a member", MSG_ID::LegionKickOut_Req, {{"PlayerId", 100006}}, EErrorCode_InvalidRequest},
    });
    // Written directly, because a member cannot give himself an office by a request.
    kept("Legion")["Mine"]["MyMemberInfo"]["LegionOffice"] = 1;
    run({
        {"the leader put out by a strategist", MSG_ID::LegionKickOut_Req, {{"PlayerId", 100002}}, EErrorCode_InvalidRequest},
        {"a member put out by a strategist", MSG_ID::LegionKickOut_Req, {{"PlayerId", 100006}}, 0,
         [](const Json&, ServerWorldLegion& t) {
             // The number of members is kept both in the player's own legion record and in the
             // list of legions, and putting someone out has to lower both.
             EXPECT_EQ(t.kept("Legion")["Mine"]["MemberListLen"], 2);
             EXPECT_EQ(t.kept("Legion")["List"][0]["MemberCount"], 2);
         }},
        {"a join limit", MSG_ID::LegionJoinLimited_Req, {{"LimitedLevel", 15}, {"NeedConfirm", 1}}, 0,
         [](const Json&, ServerWorldLegion& t) { EXPECT_EQ(t.kept("Legion")["List"][0]["LimitedLevel"], 15); }},
        {"a join limit of no kind", MSG_ID::LegionJoinLimited_Req, {{"LimitedLevel", 20}, {"NeedConfirm", 5}},
         EErrorCode_InvalidRequest},
        {"a notice of 101 characters", MSG_ID::LegionModifySignature_Req, {{"Signature", std::string(100, 'a') + "ạ"}},
         EErrorCode_InvalidRequest},
        {"a notice of 100 characters, each of three bytes", MSG_ID::LegionModifySignature_Req,
         {{"Signature", [] {
               std::string text;
               for (int i = 0; i < 100; ++i) text += "ạ";
               return text;
           }()}},
         0,
         [](const Json&, ServerWorldLegion& t) {
             // The limit counts characters and not bytes. These 300 bytes are 100 characters and
             // accepted, while the 101 characters before were refused though they are far fewer
             // bytes.
             EXPECT_EQ(t.kept("Legion")["List"][0]["LegionSignature"].get<std::string>().size(), 300u);
         }},
        {"an empty notice", MSG_ID::LegionModifySignature_Req, {{"Signature", ""}}, 0,
         [](const Json&, ServerWorldLegion& t) { EXPECT_EQ(t.kept("Legion")["Mine"]["LegionInfo"]["LegionSignature"], ""); }},
        {"dismissing as a strategist", MSG_ID::LegionDismiss_Req, {{"Message", "x"}}, EErrorCode_InvalidRequest},
    });
    // Leading is needed for the dismissal. It also closes the way out by leaving: a leader has to
    // dismiss the legion or hand it over first.
    kept("Legion")["Mine"]["MyMemberInfo"]["LegionOffice"] = 2;
    run({
        {"leaving as the leader", MSG_ID::LegionQuit_Req, {{"Message", "tt"}}, EErrorCode_InvalidRequest},
        {"dismissing", MSG_ID::LegionDismiss_Req, {{"Message", "x"}}, 0,
         [](const Json&, ServerWorldLegion& t) {
             // The dismissed legion leaves the list, and the other one is all that remains.
             EXPECT_EQ(t.kept("Legion")["List"].size(), 1u);
             EXPECT_EQ(t.kept("EnterGame")["LegionId"], 0);
             // Dismissing starts no cooldown.
             EXPECT_EQ(t.kept("Legion")["QuitTime"], 0);
         }},
    });
}

TEST_F(ServerWorldLegion, TheTreasureGameTrainingAndThePartyAreStateKeptInTheLegion) {
    ask(MSG_ID::LegionJoin_Req, {{"LegionId", 7}});
    // The three amounts are read once, before the first table. Everything bought later adds up
    // against them, as the price of the training below shows.
    const long long diamonds = held("MoneyDiamond"), gold = held("MoneyGold"), junling = held("Junling");
    const Json none = Json::object();
    run({
        {"the reels ended before a game", MSG_ID::LegionJumpTreasureEnd_Req, none, EErrorCode_AwardNotDue},
        {"a game started", MSG_ID::LegionJumpTreasureStart_Req, none, 0,
         [diamonds](const Json& out, ServerWorldLegion&) {
             // OpenCount is the number of games begun today and RefreshCount the number of
             // re-rolls in this game. Five reels are shown.
             EXPECT_EQ(out["TreasureState"]["OpenCount"], 1);
             EXPECT_EQ(out["TreasureState"]["RefreshCount"], 0);
             EXPECT_EQ(out["TreasureState"]["State"].size(), 5u);
             EXPECT_EQ(out["Wealth"]["MoneyDiamond"], diamonds);
         }},
        {"a free re-roll", MSG_ID::LegionJumpTreasureStart_Req, none, 0,
         [diamonds](const Json& out, ServerWorldLegion&) {
             // The request is the same as the one that started the game. While a game is open it
             // re-rolls, so the count of games stays and the re-rolls go up.
             EXPECT_EQ(out["TreasureState"]["RefreshCount"], 1);
             EXPECT_EQ(out["Wealth"]["MoneyDiamond"], diamonds);
         }},
    });
    // The table's first five re-rolls are free, the sixth costs 10; the heads showing stay.
    kept("Legion")["Treasure"]["RefreshCount"] = 5;
    // Face 7 is the head. Two of them, in the first and third places, must survive the next roll.
    kept("Legion")["Treasure"]["State"] = Json::parse("[7,1,7,2,3]");
    run({
        {"a paid re-roll", MSG_ID::LegionJumpTreasureStart_Req, none, 0,
         [diamonds](const Json& out, ServerWorldLegion&) {
             EXPECT_EQ(out["Wealth"]["MoneyDiamond"], diamonds - 10);
             EXPECT_EQ(out["TreasureState"]["RefreshCount"], 6);
             // StartState is 2 while a game is open and 1 once it has been ended, which is what
             // refuses a second collecting.
             EXPECT_EQ(out["TreasureState"]["StartState"], 2);
             EXPECT_EQ(out["TreasureState"]["State"][0], 7);
             EXPECT_EQ(out["TreasureState"]["State"][2], 7);
             // The other three reels are rolled at random, so only their range can be checked.
             for (const Json& face : out["TreasureState"]["State"]) EXPECT_TRUE(face >= 1 && face <= 7) << face;
         }},
    });
    // Three heads: the table's three-head row, 10000 gold and two kinds of items.
    kept("Legion")["Treasure"]["State"] = Json::parse("[7,7,1,7,2]");
    // The heads are counted wherever they stand: here they are in places 1, 2 and 4.
    run({
        {"the game ended", MSG_ID::LegionJumpTreasureEnd_Req, none, 0,
         [gold](const Json& out, ServerWorldLegion&) {
             EXPECT_EQ(out["Wealth"]["MoneyGold"], gold + 10000);
             EXPECT_EQ(out["TreasureState"]["StartState"], 1);
             // The items are looked for in the text of the whole bag change, so the check holds
             // whether they come as new entries or as more of something already there.
             const std::string bag = out["DataChange"]["Bag"].dump();
             EXPECT_NE(bag.find("4009001"), std::string::npos) << bag;
             EXPECT_NE(bag.find("4004001"), std::string::npos) << bag;
         }},
        {"ended twice", MSG_ID::LegionJumpTreasureEnd_Req, none, EErrorCode_AwardNotDue},
    });
    // The table's five games a day.
    kept("Legion")["Treasure"]["OpenCount"] = 5;
    run({{"a sixth game", MSG_ID::LegionJumpTreasureStart_Req, none, EErrorCode_InvalidRequest}});
    // The legion at level 6 opens rooms 1 to 3 (room n at level 2n).
    kept("Legion")["Mine"]["LegionInfo"]["LegionLvl"] = 6;
    // Room 3 opens at level 6 and room 4 at level 8, so room 4 is refused in the table below
    // though its number is a valid one.
    EXPECT_EQ(outcome(ask(MSG_ID::LegionInfo_Req))["TrainRoomInfo"]["FreeRoomInfo"], Json::parse("[1,2,3]"));
    // The refusals come first, each with one thing wrong, and must leave the rooms free for the
    // training that follows. After it, the same hero and the same room are both refused as busy.
    run({
        {"a hero as high as the player", MSG_ID::LegionTrainingStart_Req, {{"Index", 1}, {"TemplateId", 1001}, {"TrainMode", 2}},
         EErrorCode_LevelLimit},
        {"a hero not held", MSG_ID::LegionTrainingStart_Req, {{"Index", 1}, {"TemplateId", 9999}, {"TrainMode", 2}},
         EErrorCode_InvalidRequest},
        {"a mode of none", MSG_ID::LegionTrainingStart_Req, {{"Index", 1}, {"TemplateId", 1002}, {"TrainMode", 7}},
         EErrorCode_InvalidRequest},
        {"a room of none", MSG_ID::LegionTrainingStart_Req, {{"Index", 11}, {"TemplateId", 1002}, {"TrainMode", 2}},
         EErrorCode_InvalidRequest},
        {"a room the level does not open", MSG_ID::LegionTrainingStart_Req, {{"Index", 4}, {"TemplateId", 1002}, {"TrainMode", 2}},
         EErrorCode_InvalidRequest},
        {"training begun", MSG_ID::LegionTrainingStart_Req, {{"Index", 3}, {"TemplateId", 1002}, {"TrainMode", 2}}, 0,
         [diamonds](const Json& out, ServerWorldLegion&) {
             const Json& rooms = out["TrainRoomInfo"];
             // The room in use leaves the free list and moves to the list of those training.
             EXPECT_EQ(rooms["FreeRoomInfo"], Json::parse("[1,2]"));
             const Json& room = rooms["TrainingRoomInfo"]["TrainingRoomList"][0];
             EXPECT_EQ(room["TemplateId"], 1002);
             // Mode 2 of the legion game configuration: 1 hour for 10 diamonds.
             EXPECT_EQ(room["LeftTm"], 3600);
             // The first 10 are the paid re-roll from above and the second 10 are the training.
             EXPECT_EQ(out["Wealth"]["MoneyDiamond"], diamonds - 10 - 10);
         }},
        {"the same hero in another room", MSG_ID::LegionTrainingStart_Req, {{"Index", 2}, {"TemplateId", 1002}, {"TrainMode", 1}},
         EErrorCode_InvalidRequest},
        {"the busy room again", MSG_ID::LegionTrainingStart_Req, {{"Index", 3}, {"TemplateId", 2017}, {"TrainMode", 1}},
         EErrorCode_InvalidRequest},
        {"collected before its end", MSG_ID::LegionTrainingEnd_Req, {{"Index", 3}}, EErrorCode_AwardNotDue},
        {"a free room collected", MSG_ID::LegionTrainingEnd_Req, {{"Index", 2}}, EErrorCode_InvalidRequest},
    });
    // The ends are kept apart from the rooms, under the room's number as text. An end of 0 is long
    // past, so the training is over without moving the clock.
    kept("Legion")["TrainEnds"]["3"] = 0;
    // The hero stays in the room with no time left until it is collected; the end of the time
    // alone does not free the room.
    EXPECT_EQ(outcome(ask(MSG_ID::LegionInfo_Req))["TrainRoomInfo"]["TrainingRoomInfo"]["TrainingRoomList"][0]["LeftTm"], 0);
    run({
        {"collected", MSG_ID::LegionTrainingEnd_Req, {{"Index", 3}}, 0,
         [](const Json& out, ServerWorldLegion&) {
             // The collected room goes back to its place in the order, in front of no other.
             EXPECT_EQ(out["TrainRoomInfo"]["FreeRoomInfo"], Json::parse("[1,2,3]"));
             EXPECT_TRUE(out["TrainRoomInfo"]["TrainingRoomInfo"]["TrainingRoomList"].empty());
             const Json& hero = out["DataChange"]["Hero"]["Change"]["HeroDataList"][0];
             EXPECT_EQ(hero["TemplateId"], 1002);
             EXPECT_EQ(hero["Exp"], 200);
         }},
        {"a party opened by a member", MSG_ID::LegionDinnerStart_Req, {{"DinnerType", 1}}, EErrorCode_InvalidRequest},
    });
    // Opening a party needs an office, so the plain member's try above was refused. A strategist's
    // is enough.
    kept("Legion")["Mine"]["MyMemberInfo"]["LegionOffice"] = 1;
    // The party for 998 and its early end for 120 come to 1118. The amount is read again on the
    // next line, as the earlier one no longer fits.
    kept("EnterGame")["BaseInfo"]["Wealth"]["MoneyDiamond"] = 5000;
    const long long beforeParty = held("MoneyDiamond");
    run({
        {"a party of no kind", MSG_ID::LegionDinnerStart_Req, {{"DinnerType", 3}}, EErrorCode_InvalidRequest},
        {"ended early before joining", MSG_ID::LegionDinnerJustGet_Req, none, EErrorCode_AwardNotDue},
        // The table's luxury party: an hour for 998 diamonds, its times 28800 s behind the clock.
        {"a luxury party", MSG_ID::LegionDinnerStart_Req, {{"DinnerType", 2}}, 0,
         [beforeParty](const Json& out, ServerWorldLegion&) {
             const Json& party = out["LegionDinnerState"];
             EXPECT_EQ(party["DinnerState"], 1);
             // The length is compared between the two stored times, so the offset they share does
             // not matter. It does matter in the next check against the clock.
             EXPECT_EQ(party["DinnerEndTime"].get<long long>() - party["DinnerStartTime"].get<long long>(), 3600);
             EXPECT_NEAR(party["DinnerStartTime"].get<long long>() + 28800, kqserver::secondsNow(), 2);
             EXPECT_EQ(out["Wealth"]["MoneyDiamond"], beforeParty - 998);
         }},
        {"a second party while one goes on", MSG_ID::LegionDinnerStart_Req, {{"DinnerType", 1}}, EErrorCode_InvalidRequest},
        {"joined", MSG_ID::LegionDinnerJoin_Req, none, 0,
         [](const Json& out, ServerWorldLegion&) {
             EXPECT_EQ(out["LegionDinnerState"]["SelfJoinState"], 1);
             EXPECT_NEAR(out["LegionDinnerState"]["SelfJoinTime"].get<long long>() + 28800, kqserver::secondsNow(), 2);
         }},
        {"the award before the end", MSG_ID::LegionDinnerGetAward_Req, none, EErrorCode_AwardNotDue},
        // Sixty minutes left: 2 diamonds each, 120; from its start: 30 minutes of 2 stamina.
        {"ended early for diamonds", MSG_ID::LegionDinnerJustGet_Req, none, 0,
         [beforeParty, junling](const Json& out, ServerWorldLegion&) {
             // SelfJoinState is 1 for having joined and 2 once the award has been taken, which
             // refuses the second early end.
             EXPECT_EQ(out["LegionDinnerState"]["SelfJoinState"], 2);
             EXPECT_EQ(out["Wealth"]["MoneyDiamond"], beforeParty - 998 - 120);
             // 60 stamina at 360 each are 21600. The award is capped at thirty minutes, though the
             // party lasts sixty and all sixty were paid for.
             EXPECT_EQ(out["Wealth"]["Junling"], junling + 60 * 360);
             EXPECT_EQ(out["CritRate"], 1);
         }},
        {"ended early twice", MSG_ID::LegionDinnerJustGet_Req, none, EErrorCode_AwardNotDue},
    });
    // Once its time is up the party has ended for everyone.
    kept("Legion")["DinnerEndsAt"] = 1;
    // The party's state follows from its end when it is asked for, without any request to close
    // it.
    EXPECT_EQ(outcome(ask(MSG_ID::LegionDinnerLogInfo_Req))["LegionDinnerState"]["DinnerState"], 2);
}

TEST_F(ServerWorldLegion, HoldersCitiesTheirDefenceAndBoxesAndRobLeftovers) {
    const long long food = held("Food"), gold = held("MoneyGold");
    // The lineup has twelve cells, and the answers count them from 1: this hero is in cell 2 and
    // the one in the next lineup in cell 5.
    const Json guanYu = Json::parse("[0,1001,0,0,0,0,0,0,0,0,0,0]");
    const Json zhangFei = Json::parse("[0,0,0,0,1002,0,0,0,0,0,0,0]");
    // The order carries the meaning again. City 3002 is looked at while empty, then taken, then
    // given its lineups one after the other, and the amounts of the later rows include what the
    // earlier ones paid.
    run({
        {"another holder of a node", MSG_ID::ChangeResPlayer_Req, {{"NodeId", 2021}}, 0,
         [](const Json& out, ServerWorldLegion& t) {
             EXPECT_EQ(out["PlayerRes"]["PlayerInfo"]["RoleName"], "Mã Siêu");
             // The time of the change is what the next row runs into: within the hour the holder
             // is not changed again.
             EXPECT_NEAR(out["PlayerRes"]["LastChangeTm"].get<long long>() + 25200, kqserver::secondsNow(), 2);
             EXPECT_EQ(out["FormationHeroInfo"]["HeroList"][0]["TemplateId"], 1003);
             // The new holder must also stand on the map, or the next battle for the node would be
             // against the old one.
             EXPECT_EQ(t.kept("World")["Map"]["PlayerResInfo"]["PlayerResList"][0]["PlayerInfo"]["PlayerId"], 100007);
         }},
        {"the same node again within the hour", MSG_ID::ChangeResPlayer_Req, {{"NodeId", 2021}}, EErrorCode_InvalidRequest},
        {"a node no player holds", MSG_ID::ChangeResPlayer_Req, {{"NodeId", 2011}}, EErrorCode_InvalidRequest},
        {"another holder of a city", MSG_ID::ChangeCityPlayer_Req, {{"NodeId", 3003}}, 0,
         [](const Json& out, ServerWorldLegion&) {
             EXPECT_EQ(out["NodeId"], 3003);
             EXPECT_EQ(out["PlayerInfo"]["PlayerId"], 100007);
         }},
        {"an empty city's holder", MSG_ID::ChangeCityPlayer_Req, {{"NodeId", 3002}}, EErrorCode_InvalidRequest},
        {"a held city's defence", MSG_ID::PlayerCityFormation_Req, {{"NodeId", 3003}}, 0,
         [](const Json& out, ServerWorldLegion&) {
             const Json& list = out["CityFormationInfo"]["FormationList"];
             ASSERT_EQ(list.size(), 3u);
             EXPECT_EQ(list[2]["FormationType"], 3);
             // The first team's hero is in cell 2. A city's defence has up to three teams, told
             // apart by FormationType and not by their place in the list.
             EXPECT_EQ(list[0]["FormationHeroInfo"]["HeroList"][0]["FormationIndex"], 2);
             // Each team's fight value is that of its battle cells.
             const Json& values = out["CityFormationBaseInfo"]["FormationList"];
             ASSERT_EQ(values.size(), 3u);
             EXPECT_EQ(values[1]["FormationType"], 2);
             EXPECT_EQ(values[1]["FightValue"], 1500);
         }},
        {"an empty city's defence", MSG_ID::PlayerCityFormation_Req, {{"NodeId", 3002}}, EErrorCode_InvalidRequest},
        {"an empty city taken", MSG_ID::OccupyEmptyCity_Req, {{"NodeId", 3002}}, 0},
        {"a defence of a city not held", MSG_ID::SetCityFormation_Req,
         {{"NodeId", 3003}, {"FormationType", 2}, {"FormationId", 1}, {"LayOut", guanYu}}, EErrorCode_InvalidRequest},
        {"the friend's type for one's own heroes", MSG_ID::SetCityFormation_Req,
         {{"NodeId", 3002}, {"FormationType", 1}, {"FormationId", 1}, {"LayOut", guanYu}}, EErrorCode_InvalidRequest},
        {"a hero not held", MSG_ID::SetCityFormation_Req,
         {{"NodeId", 3002}, {"FormationType", 2}, {"LayOut", Json::parse("[0,4242,0,0,0,0,0,0,0,0,0,0]")}},
         EErrorCode_InvalidRequest},
        {"the second lineup", MSG_ID::SetCityFormation_Req,
         {{"NodeId", 3002}, {"GodEquipId", 0}, {"FormationType", 2}, {"FormationId", 4}, {"LayOut", guanYu}}, 0,
         [](const Json& out, ServerWorldLegion&) {
             // It is the first entry although its type is 2, because the lineups stand in the
             // order they were set and no other has been set yet.
             const Json& entry = out["OccupyCityBaseInfo"]["CityFormationBaseInfo"]["FormationList"][0];
             EXPECT_EQ(entry["FormationType"], 2);
             EXPECT_EQ(entry["FightValue"], 860);
             const Json& heroes = out["CityFormationInfo"]["FormationList"][0]["FormationHeroInfo"]["HeroList"];
             ASSERT_EQ(heroes.size(), 1u);
             EXPECT_EQ(heroes[0]["TemplateId"], 1001);
             EXPECT_EQ(heroes[0]["FormationIndex"], 2);
         }},
        {"the same hero in the third", MSG_ID::SetCityFormation_Req,
         {{"NodeId", 3002}, {"FormationType", 3}, {"LayOut", guanYu}}, EErrorCode_InvalidRequest},
        {"the third lineup", MSG_ID::SetCityFormation_Req, {{"NodeId", 3002}, {"FormationType", 3}, {"LayOut", zhangFei}}, 0},
        {"the second lineup changed in place", MSG_ID::SetCityFormation_Req,
         {{"NodeId", 3002}, {"FormationType", 2}, {"LayOut", Json::parse("[1001,0,0,0,0,0,0,0,0,0,0,0]")}}, 0,
         [](const Json& out, ServerWorldLegion&) {
             // The lineup of type 2 is replaced and not added, so there are still two. The hero
             // may stay in it in another cell; he is refused only in a second lineup.
             EXPECT_EQ(out["OccupyCityBaseInfo"]["CityFormationBaseInfo"]["FormationList"].size(), 2u);
         }},
        {"a helper who is no friend", MSG_ID::SetCityFriendsFormation_Req,
         {{"NodeId", 3002}, {"FormationType", 1}, {"PlayerId", 100003}}, EErrorCode_InvalidRequest},
        {"the friends who may help", MSG_ID::FriendsHelpList_Req, Json::object(), 0,
         [](const Json& out, ServerWorldLegion&) { EXPECT_EQ(out["FriendsList"][0]["PlayerInfo"]["PlayerId"], 100002); }},
        {"a friend helping", MSG_ID::SetCityFriendsFormation_Req, {{"NodeId", 3002}, {"FormationType", 1}, {"PlayerId", 100002}},
         0,
         [](const Json& out, ServerWorldLegion&) {
             const Json& list = out["CityFormationInfo"]["FormationList"];
             ASSERT_EQ(list.size(), 3u);
             // Type 1 is the friend's lineup. It comes last in the list although its number is the
             // lowest, having been set last.
             EXPECT_EQ(list[2]["FormationType"], 1);
             EXPECT_EQ(list[2]["FormationHeroInfo"]["HeroList"].size(), 2u);
             EXPECT_EQ(out["OccupyCityBaseInfo"]["CityFormationBaseInfo"]["FormationList"][2]["FightValue"], 5400);
         }},
        {"the city as held", MSG_ID::GetOccupyCity_Req, {{"NodeId", 3002}}, 0,
         [](const Json& out, ServerWorldLegion&) {
             EXPECT_EQ(out["CityFormationInfo"]["FormationList"].size(), 3u);
             // The box began to run when the city was taken, with 3600 seconds. The check leaves
             // room and just asks that most of it is still to come.
             EXPECT_GT(out["OccupyCityBaseInfo"]["BoxLeftTm"].get<long long>(), 3000);
         }},
        {"the box before its time", MSG_ID::CityBoxAward_Req, {{"NodeId", 3002}}, EErrorCode_AwardNotDue},
        {"the leftovers of a robbery", MSG_ID::GainRobLeftResource_Req, Json::object(), 0,
         [food, gold](const Json& out, ServerWorldLegion&) {
             EXPECT_EQ(out["Wealth"]["Food"], food + 20000);
             EXPECT_EQ(out["Wealth"]["MoneyGold"], gold + 9999);
             // Emptying the list is what refuses the second request.
             EXPECT_TRUE(out["WorldBaseInfo"]["RobLeftItemList"].empty());
         }},
        {"the leftovers twice", MSG_ID::GainRobLeftResource_Req, Json::object(), EErrorCode_AwardNotDue},
    });
    // The ends of the boxes are kept by the city's number as text, and 0 makes this one due at
    // once.
    kept("World")["CityBoxEnds"]["3002"] = 0;
    run({
        {"the box due", MSG_ID::CityBoxAward_Req, {{"NodeId", 3002}}, 0,
         [food, gold](const Json& out, ServerWorldLegion&) {
             // The 9999 gold and 20000 food of the leftovers are already in the wealth, and the
             // box adds its 8000 and 5000 to them.
             EXPECT_EQ(out["Wealth"]["MoneyGold"], gold + 9999 + 8000);
             EXPECT_EQ(out["Wealth"]["Food"], food + 20000 + 5000);
             // It runs again at once.
             EXPECT_EQ(out["OccupyCityData"]["OccupyCityBaseInfo"]["BoxLeftTm"], 3600);
         }},
        {"the box again", MSG_ID::CityBoxAward_Req, {{"NodeId", 3002}}, EErrorCode_AwardNotDue},
    });
}

// A stage cannot know the clock it is served at: the time left of a quit cool-down and of a
// city's award box, and the time since a node's harvest, as it gives them, count from the first
// answer, and run on the clock.
TEST(ServerStageTimes, AQuitCooldownACityBoxAndAHarvestTheStageTimesCountFromTheFirstAnswer) {
    // The clock is held before the state is made, as this test does not use the fixture class that
    // would do it.
    const kqtest::HeldServerClock held;
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "nolegion");
    // These three values are lengths of time and not moments. They are written before the state is
    // built, which turns them into moments at its first answer.
    fixture["Legion"]["QuitCdLeft"] = 600;
    fixture["World"]["Map"]["OccupyCityInfo"]["OccupyCityList"][0]["BoxLeftTm"] = 1200;
    fixture["World"]["Map"]["OccupyResInfo"]["OccupyResList"][0]["GainedAgo"] = 1800;
    kqserver::PlayerState state(fixture);
    state.noteLoginTicket(Json{{"Ticket", "LT-1"}});
    // Gives Msg itself and not the whole answer, so Ret, RetCode and RetData are read directly
    // from it.
    const auto ask = [&state](int msgId, const Json& msg = Json::object()) { return state.answerHttp(msgId, msg, {})["Msg"]; };
    // The one moment everything below is measured from. It has to be read before the clock is
    // moved.
    const long long now = kqserver::secondsNow();
    // A held node harvested half an hour before the first answer, and at that time on.
    const Json map = ask(MSG_ID::WorldMap_Req)["RetData"];
    const Json& node = map["OccupyResInfo"]["OccupyResList"][0];
    // The client knows LastGainTm alone, so the stage's own field must be gone by the time the map
    // is answered.
    EXPECT_FALSE(node.contains("GainedAgo"));
    EXPECT_NEAR(node["LastGainTm"].get<long long>() + kqserver::kTimeDelt, now - 1800, 2);
    kqserver::ServerClock::shared().moveBy(600);
    // Ten minutes later the stamp is the same. If it were worked out again for each answer, the
    // node would seem to have been harvested half an hour ago for ever, and its store would not
    // grow.
    EXPECT_EQ(ask(MSG_ID::WorldMap_Req)["RetData"]["OccupyResInfo"]["OccupyResList"][0]["LastGainTm"], node["LastGainTm"]);
    struct Case {
        const char* name;
        long long movedBy;  // the clock moved on from the start, in seconds
        int joinRefused, boxRefused;
    };
    for (const Case& c : {Case{"at the start", 0, EErrorCode_InvalidRequest, EErrorCode_AwardNotDue},
                          Case{"a while on, still running", 500, EErrorCode_InvalidRequest, EErrorCode_AwardNotDue},
                          Case{"the cool-down over, the box not yet", 700, 0, EErrorCode_AwardNotDue},
                          Case{"both over", 1300, 0, 0}}) {
        SCOPED_TRACE(c.name);
        kqserver::ServerClock::shared().reset();
        // The clock goes back to the start and is then moved, so each case's seconds count from
        // the start: 1300 is 1300, not the sum of the moves before it.
        kqserver::ServerClock::shared().moveBy(c.movedBy);
        const Json list = ask(MSG_ID::LegionList_Req, {{"PageIndex", 1}})["RetData"];
        // QuitTime in this answer is the end of the cool-down, ten minutes after the start, and
        // has to read the same in every case.
        EXPECT_NEAR(list["QuitTime"].get<long long>() + kqserver::kTimeDelt, now + 600, 2) << "the end stays where it began";
        const Json city = ask(MSG_ID::GetOccupyCity_Req, {{"NodeId", 3001}})["RetData"];
        // The time left of the box falls with the clock: 1200, 700 and 500, and in the last case 0
        // and not 100 below it.
        EXPECT_NEAR(city["OccupyCityBaseInfo"]["BoxLeftTm"].get<long long>(), std::max<long long>(0, 1200 - c.movedBy), 2);
        // Only refusals are tried inside the loop. A box that was paid out would start again and a
        // join would put the player in a legion, and either would spoil the cases after it.
        if (c.boxRefused) EXPECT_EQ(ask(MSG_ID::CityBoxAward_Req, {{"NodeId", 3001}})["RetCode"], c.boxRefused);
        if (c.joinRefused) EXPECT_EQ(ask(MSG_ID::LegionJoinQuick_Req)["RetCode"], c.joinRefused);
    }
    // The clock still stands at the last case, 1300 seconds on, where both times have run out. Now
    // the two requests may succeed, as nothing follows that they could disturb.
    EXPECT_EQ(ask(MSG_ID::CityBoxAward_Req, {{"NodeId", 3001}}).value("Ret", 0), 0) << "due at last";
    EXPECT_EQ(ask(MSG_ID::LegionJoinQuick_Req).value("Ret", 0), 0) << "no cool-down left";
    // The clock is shared, so the last move is taken back.
    kqserver::ServerClock::shared().reset();
}

}  // namespace
