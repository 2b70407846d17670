// The stand-in's welfare records as the client reads them: the enter-game answer and the daily
// refresh carry the records the welfare answers keep, so a claim is seen as taken afterwards.
#include <gtest/gtest.h>

#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"

namespace {

using kqserver::Json;

class ServerWelfareTest : public ::testing::Test {
protected:
    ServerWelfareTest() : state(kqserver::loadFixture(kqserver::defaultFixturePath())) {}
    Json data(int msgId) { return state.answerHttp(msgId, Json::object(), {})["Msg"]["RetData"]; }
    kqserver::PlayerState state;
};

TEST_F(ServerWelfareTest, TheEnterGameAnswerHoldsTheWeekAndTheLuxuryAwardsAndTheRefreshTheClaimsMade) {
    const Json enter = data(MSG_ID::Enter_Game_Req);
    EXPECT_EQ(enter["LoginWeekInfo"], Json::parse(R"({"LoginCount": 3, "AwardState": 0})"));
    ASSERT_TRUE(enter["VipInfo"]["VipSignDaysInfo"]["AwardList"].is_array());
    EXPECT_EQ(enter["VipInfo"]["VipSignDaysInfo"]["AwardList"].size(), 2u);
    EXPECT_EQ(enter["LoginAwardInfo"]["LoginAwardList"].size(), 2u);

    const Json claim = state.answerHttp(MSG_ID::LoginWeekAward_Req, Json(), {});
    ASSERT_EQ(claim["Msg"]["Ret"], 0) << claim.dump();
    EXPECT_EQ(data(MSG_ID::DailyRefresh_Req)["LoginWeekInfo"]["AwardState"], 1);
    EXPECT_EQ(data(MSG_ID::Enter_Game_Req)["LoginWeekInfo"]["AwardState"], 1);
}

}  // namespace
