// The stand-in's world map and legion answers, from the shipped fixture: what each request is
// answered with, what it changes, and what it refuses.
#include <gtest/gtest.h>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerBattle.hpp"

namespace {

using kqserver::Json;

class ServerWorldLegion : public ::testing::Test {
protected:
    ServerWorldLegion() : state(kqserver::loadFixture(kqserver::defaultFixturePath())) {
        state.noteLoginTicket(Json{{"Ticket", "LT-1"}});
    }
    Json ask(int msgId, const Json& msg = Json::object()) { return state.answerHttp(msgId, msg, {}); }
    // The answer's RetData, or its refusal code as {"RetCode": n}.
    static Json outcome(const Json& answer) {
        const Json& m = answer["Msg"];
        if (m.value("Ret", 0) != 0) return Json{{"RetCode", m.value("RetCode", Json(0))}};
        return m.value("RetData", Json());
    }
    long long held(const char* currency) {
        return state.fixture()["EnterGame"]["BaseInfo"]["Wealth"][currency].get<long long>();
    }
    kqserver::PlayerState state;
};

TEST_F(ServerWorldLegion, WorldRequestsAnswerFromTheMapAndChangeIt) {
    const long long food = held("Food"), gold = held("MoneyGold");
    struct Case {
        const char* name;
        int msgId;
        Json msg;
        int refused;  // 0: answered
    };
    const Case cases[] = {
        {"the map", MSG_ID::WorldMap_Req, Json::object(), 0},
        {"an unknown area", MSG_ID::OpenArea_Req, {{"AreaId", 99}}, EErrorCode_InvalidRequest},
        {"an area already open", MSG_ID::OpenArea_Req, {{"AreaId", 1}}, EErrorCode_InvalidRequest},
        {"area 2 for its food", MSG_ID::OpenArea_Req, {{"AreaId", 2}}, 0},
        {"area 1's box", MSG_ID::GetAreaAward_Req, {{"AreaId", 1}}, 0},
        {"area 1's box again", MSG_ID::GetAreaAward_Req, {{"AreaId", 1}}, EErrorCode_AwardNotDue},
        {"a node not held", MSG_ID::GainResource_Req, {{"NodeId", 103}}, EErrorCode_InvalidRequest},
        {"a held node", MSG_ID::GainResource_Req, {{"NodeId", 101}}, 0},
        {"a rob point let go", MSG_ID::GiveupRandResource_Req, {{"AreaId", 1}}, 0},
        {"the same again", MSG_ID::GiveupRandResource_Req, {{"AreaId", 1}}, EErrorCode_InvalidRequest},
        {"a text for an id", MSG_ID::OpenArea_Req, {{"AreaId", "2; DROP"}}, EErrorCode_InvalidRequest},
        {"the log", MSG_ID::GetWorldLog_Req, Json::object(), 0},
        {"another player's node", MSG_ID::PlayerResource_Req, {{"NodeId", 103}}, 0},
        {"a rob point's holder", MSG_ID::RandResourceInfo_Req, {{"AreaId", 1}}, EErrorCode_InvalidRequest},
        {"a held city", MSG_ID::OccupyEmptyCity_Req, {{"NodeId", 202}}, EErrorCode_InvalidRequest},
        {"an empty city", MSG_ID::OccupyEmptyCity_Req, {{"NodeId", 201}}, 0},
        {"the city taken", MSG_ID::GetOccupyCity_Req, {{"NodeId", 201}}, 0},
        {"a task without heroes", MSG_ID::AcceptTask_Req, {{"NodeId", 301}, {"TaskId", 1}, {"HeroTidList", Json::array()}},
         EErrorCode_InvalidRequest},
        {"a task", MSG_ID::AcceptTask_Req, {{"NodeId", 301}, {"TaskId", 1}, {"HeroTidList", {1001}}}, 0},
        {"the same task again", MSG_ID::AcceptTask_Req, {{"NodeId", 301}, {"TaskId", 1}, {"HeroTidList", {1001}}},
         EErrorCode_InvalidRequest},
        {"the task done", MSG_ID::CompleteTask_Req, {{"NodeId", 301}, {"TaskIdList", {1}}}, 0},
        {"the task taken twice", MSG_ID::CompleteTask_Req, {{"NodeId", 301}, {"TaskIdList", {1}}}, EErrorCode_AwardNotDue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer = ask(c.msgId, c.msg);
        const Json out = outcome(answer);
        if (c.refused) {
            EXPECT_EQ(out["RetCode"], c.refused);
        } else {
            EXPECT_FALSE(out.contains("RetCode")) << out.dump();
        }
    }
    const Json map = outcome(ask(MSG_ID::WorldMap_Req));
    EXPECT_EQ(map["OpenAreaInfo"], Json::array({1, 2}));
    EXPECT_TRUE(map["AreaAwardInfo"]["AreaAwardList"].empty());
    EXPECT_TRUE(map["AreaRandResInfo"]["AreaRandResList"].empty());
    EXPECT_EQ(held("Food"), food - 5000 + 500);
    EXPECT_EQ(held("MoneyGold"), gold + 1000 + 5000);
    EXPECT_EQ(map["OccupyCityInfo"]["OccupyCityListLen"], 1);
    EXPECT_EQ(map["PlayerCityInfo"]["PlayerCityList"].size(), 1u);
    EXPECT_EQ(map["FreeTaskInfo"]["FreeTaskList"][0]["TaskIdInfo"], Json::array({2, 3}));
    EXPECT_EQ(outcome(ask(MSG_ID::GetWorldLog_Req))["WorldLogList"].size(), 1u);
}

TEST_F(ServerWorldLegion, ALegionIsListedJoinedServedAndLeft) {
    const Json page = outcome(ask(MSG_ID::LegionList_Req, {{"PageIndex", 1}, {"PageSize", 20}}));
    EXPECT_EQ(page["PageIndex"], 0);
    EXPECT_EQ(page["MaxLegionCount"], 2);
    EXPECT_EQ(page["LegionList"].size(), 2u);
    EXPECT_TRUE(outcome(ask(MSG_ID::LegionList_Req, {{"PageIndex", 2}, {"PageSize", 20}}))["LegionList"].empty());

    struct Case {
        const char* name;
        int msgId;
        Json msg;
        int refused;
    };
    const long long gold = held("MoneyGold");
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
        {"the declaration", MSG_ID::LegionModifySignature_Req, {{"Signature", "<b>%s</b>"}}, 0},
        {"a search", MSG_ID::LegionBaseInfo_Req, {{"LegionName", "Tào Ngụy"}}, 0},
        {"a search for none", MSG_ID::LegionBaseInfo_Req, {{"LegionName", "' OR 1=1"}}, EErrorCode_InvalidRequest},
        {"the treasure game", MSG_ID::LegionJumpTreasureState_Req, Json::object(), 0},
        {"a blessing", MSG_ID::LegionBlessBuy_Req, {{"AttrType", 2}}, 0},
        {"signing up", MSG_ID::LegionFightApply_Req, {{"LayOut1", {1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, 0},
        {"the teams held", MSG_ID::LegionFightMemberState_Req, {{"PlayerId", 100001}, {"LegionId", 7}}, 0},
        {"the matched legions", MSG_ID::LegionFightMatchingLegion_Req, Json::object(), 0},
        {"dismissing without leading it", MSG_ID::LegionDismiss_Req, {{"Message", "x"}}, EErrorCode_InvalidRequest},
        {"the members", MSG_ID::LegionMemberList_Req, {{"PageIndex", 0}, {"PageSize", 50}}, 0},
        {"putting oneself out", MSG_ID::LegionKickOut_Req, {{"PlayerId", 100001}}, EErrorCode_InvalidRequest},
        {"a join limit", MSG_ID::LegionJoinLimited_Req, {{"LimitedLevel", 20}, {"NeedConfirm", 1}}, 0},
        {"a join limit of no kind", MSG_ID::LegionJoinLimited_Req, {{"LimitedLevel", 20}, {"NeedConfirm", 5}},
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
        if (c.refused)
            EXPECT_EQ(out["RetCode"], c.refused);
        else
            EXPECT_FALSE(out.contains("RetCode")) << out.dump();
    }
    EXPECT_EQ(held("MoneyGold"), gold - 1000 + 20000);
    const Json& legion = state.fixture()["Legion"];
    EXPECT_EQ(legion["FightState"]["LegionFightSelf"]["SelfApplyState"], 1);
    EXPECT_EQ(legion["Teams"]["FormationList"][0]["LayOut"][0], 1001);
    EXPECT_EQ(state.fixture()["EnterGame"]["LegionBlessInfo"]["AttrType"], 2);
    EXPECT_EQ(state.fixture()["EnterGame"]["LegionId"], 0);
    // Quick joining finds the legion that takes anyone at once.
    EXPECT_EQ(outcome(ask(MSG_ID::LegionJoinQuick_Req))["LegionInfo"]["LegionId"], 7);
}

TEST_F(ServerWorldLegion, TheJoinedLegionRecordCarriesThePlayerAsItsMember) {
    const Json legion = outcome(ask(MSG_ID::LegionJoin_Req, {{"LegionId", 7}}));
    EXPECT_EQ(legion["LegionInfo"]["LegionName"], "Thục Hán");
    EXPECT_EQ(legion["MyMemberInfo"]["PlayerId"], 100001);
    EXPECT_EQ(state.fixture()["EnterGame"]["LegionId"], 7);
    const Json bosses = outcome(ask(MSG_ID::LegionBossList_Req));
    EXPECT_EQ(bosses["LegionBossList"][1]["State"], 3);
    EXPECT_EQ(bosses["LegionBossList"][0]["LeftHP"], 100);
    // A beaten boss's award is taken once; a party's stamina once it has ended.
    Json& kept = const_cast<Json&>(state.fixture())["Legion"];
    kept["Boss"]["LegionBossList"][0]["State"] = 1;
    kept["Dinner"]["DinnerState"] = 1;
    EXPECT_EQ(outcome(ask(MSG_ID::LegionDinnerJoin_Req))["LegionDinnerState"]["SelfJoinState"], 1);
    kept["Dinner"]["DinnerState"] = 2;
    const long long junling = held("Junling");
    EXPECT_EQ(outcome(ask(MSG_ID::LegionDinnerGetAward_Req))["Wealth"]["Junling"], junling + 720);
    EXPECT_EQ(outcome(ask(MSG_ID::LegionDinnerGetAward_Req))["RetCode"], EErrorCode_AwardNotDue);
    EXPECT_EQ(outcome(ask(MSG_ID::LegionBossPassAward_Req, {{"BossId", 1}}))["LegionBossListData"]["LegionBossList"][0]["State"], 2);
    EXPECT_EQ(outcome(ask(MSG_ID::LegionBossPassAward_Req, {{"BossId", 1}}))["RetCode"], EErrorCode_AwardNotDue);
}

TEST_F(ServerWorldLegion, AWorldBattlesResultIsTakenOnceWithTheTicketOverItsLevelId) {
    const Json layOut = Json::parse("[1001,0,0,0,0,0,0,0,0,0,0,0]");
    ask(MSG_ID::LegionJoin_Req, {{"LegionId", 7}});
    struct Case {
        const char* name;
        int ready, result;
        Json target;
        bool boss;
    };
    const Case cases[] = {
        {"a guarded node", MSG_ID::NpcResourceFight_Req, MSG_ID::NpcResourceFightResult_Req, {{"NodeId", 102}}, false},
        {"another player's node", MSG_ID::PlayerResourceFight_Req, MSG_ID::PlayerResourceFightResult_Req,
         {{"NodeId", 103}}, false},
        {"a rob point", MSG_ID::RandResourceFight_Req, MSG_ID::RandResourceFightResult_Req, {{"AreaId", 1}}, false},
        {"a boss", MSG_ID::LegionBossFight_Req, MSG_ID::LegionBossFightResult_Req, {{"BossId", 1}}, true},
        {"another player's city", MSG_ID::PlayerCityFight_Req, MSG_ID::PlayerCityFightResult_Req, {{"NodeId", 202}}, false},
        {"the expedition event's task", MSG_ID::BgzTaskFight_Req, MSG_ID::BgzTaskFightResult_Req, {{"TaskId", 1}}, false},
        {"a matched legion's member", MSG_ID::LegionFightMatchingMember_Req, MSG_ID::LegionFightMatchingMemberFightSys_Req,
         {{"LegionId", 8}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool teams = c.ready == MSG_ID::PlayerCityFight_Req || c.ready == MSG_ID::LegionFightMatchingMember_Req;
        const bool legionBattle = c.ready == MSG_ID::LegionFightMatchingMember_Req;
        const char* layOutKey = teams ? "LayOut1" : "LayOut";
        Json req = c.target;
        req["FormationId"] = 0;
        req[layOutKey] = layOut;
        const Json ready = outcome(ask(c.ready, req));
        ASSERT_TRUE(ready.contains("BattleInfo")) << ready.dump();
        const Json& info = ready["BattleInfo"];
        const Json seed = info["RandomSeed"];
        EXPECT_EQ(info["Ticket"], kqserver::startTicket(info, "LT-1"));
        Json res = c.target;
        res[layOutKey] = layOut;
        res["RandomSeed"] = seed;
        const Json levelId = c.boss ? Json(3457) : legionBattle ? Json(0) : c.target.begin().value();
        const Json playerId = c.boss ? Json(12.5) : legionBattle ? ready["PlayerId"] : Json(0);
        if (legionBattle) res["PlayerId"] = ready["PlayerId"];
        if (c.boss) {
            res["HpValue"] = 3457;
            res["HpPercent"] = 12.5;
        }
        const std::string good = kqserver::resultTicket(Json(3), Json(0), seed, levelId, playerId, "LT-1");
        res["BattleResult"] = {{"Result", 3}, {"Energy", 0}, {"Ticket", kqserver::resultTicket(Json(3), Json(0), seed, Json(999), playerId, "LT-1")}};
        EXPECT_EQ(outcome(ask(c.result, res))["RetCode"], EErrorCode_BattleTicketWrong);
        res["BattleResult"]["Ticket"] = good;
        const Json won = outcome(ask(c.result, res));
        EXPECT_EQ(won["Result"], 3) << won.dump();
        EXPECT_EQ(outcome(ask(c.result, res))["RetCode"], EErrorCode_BattleTicketWrong);
        if (c.boss) EXPECT_EQ(won["LegionBossListData"]["LegionBossList"][0]["LeftHP"], 87.5);
    }
    const Json map = outcome(ask(MSG_ID::WorldMap_Req));
    EXPECT_EQ(map["OccupyResInfo"]["OccupyResList"].size(), 3u);
    EXPECT_TRUE(map["NpcResInfo"]["NpcResList"].empty());
    EXPECT_TRUE(map["PlayerResInfo"]["PlayerResList"].empty());
    EXPECT_TRUE(map["AreaRandResInfo"]["AreaRandResList"].empty());
    EXPECT_EQ(map["OccupyCityInfo"]["OccupyCityList"][0]["NodeId"], 202);
    EXPECT_EQ(map["BgzEventInfo"]["TaskList"][0]["Complete"], 1);
    EXPECT_EQ(state.fixture()["Legion"]["FightState"]["LegionFightSelf"]["SelfGrade"], 10);
    // A node nobody guards is no battle.
    EXPECT_EQ(outcome(ask(MSG_ID::NpcResourceFight_Req, {{"NodeId", 101}, {"LayOut", layOut}}))["RetCode"],
              EErrorCode_InvalidRequest);
}

}  // namespace
