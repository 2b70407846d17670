// The stand-in's world map and legion answers, from the shipped fixture: what each request is
// answered with, what it changes, and what it refuses.
#include <gtest/gtest.h>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"

namespace {

using kqserver::Json;

class ServerWorldLegion : public ::testing::Test {
protected:
    ServerWorldLegion() : state(kqserver::loadFixture(kqserver::defaultFixturePath())) {}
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
    EXPECT_EQ(held("MoneyGold"), gold + 1000);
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
    EXPECT_EQ(state.fixture()["EnterGame"]["LegionId"], 0);
}

TEST_F(ServerWorldLegion, TheJoinedLegionRecordCarriesThePlayerAsItsMember) {
    const Json legion = outcome(ask(MSG_ID::LegionJoin_Req, {{"LegionId", 7}}));
    EXPECT_EQ(legion["LegionInfo"]["LegionName"], "Thục Hán");
    EXPECT_EQ(legion["MyMemberInfo"]["PlayerId"], 100001);
    EXPECT_EQ(state.fixture()["EnterGame"]["LegionId"], 7);
    const Json bosses = outcome(ask(MSG_ID::LegionBossList_Req));
    EXPECT_EQ(bosses["LegionBossList"][1]["State"], 3);
    EXPECT_EQ(bosses["LegionBossList"][0]["LeftHP"], 100);
}

}  // namespace
