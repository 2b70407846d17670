// The stand-in server's online award, answered from the player's state.
#include <gtest/gtest.h>

#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerAwards.hpp"

namespace {

using kqserver::Json;

TEST(ServerAwardsTest, OnlineAwardGrowsTheWealthAndAddsFreshBagEntries) {
    Json game = Json::parse(R"({"BaseInfo": {"Wealth": {"MoneyDiamond": 500, "MoneyGold": 7}},
        "BagInfo": {"BagItemInfo": {"BagEquipList": [{"ItemId": 40, "TemplateId": 9000001, "Count": 1}]}}})");
    const Json first = kqserver::grantOnlineAward(game);
    EXPECT_EQ(first["Wealth"], (Json{{"MoneyDiamond", 550}, {"MoneyGold", 7}})) << "the whole record, grown";
    const Json& added = first["DataChange"]["Bag"]["New"]["BagEquipList"];
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0], (Json{{"ItemId", 41}, {"TemplateId", 9000001}, {"Count", 2}}));
    EXPECT_EQ(added[1], (Json{{"ItemId", 42}, {"TemplateId", 1001001}, {"Count", 1}}));
    EXPECT_EQ(game["BagInfo"]["BagItemInfo"]["BagEquipList"].size(), 3u);
    EXPECT_EQ(first["OnlineAwardInfo"]["OnlineIndex"], 1);

    const Json second = kqserver::grantOnlineAward(game);
    EXPECT_EQ(second["Wealth"]["MoneyDiamond"], 600);
    EXPECT_EQ(second["DataChange"]["Bag"]["New"]["BagEquipList"][0]["ItemId"], 43) << "ids are never reused";
    EXPECT_EQ(second["OnlineAwardInfo"]["OnlineIndex"], 5) << "the rows of the online-award table";
    EXPECT_EQ(second["OnlineAwardInfo"]["LeftTm"], 0);
    kqserver::grantOnlineAward(game);
    EXPECT_EQ(kqserver::grantOnlineAward(game)["OnlineAwardInfo"]["OnlineIndex"], 30);
    EXPECT_EQ(kqserver::grantOnlineAward(game)["OnlineAwardInfo"]["OnlineIndex"], 30) << "the last row stays";
}

TEST(ServerAwardsTest, EmptyBagOfTheFixtureBecomesAList) {
    // The shipped fixture writes an empty list as an empty record.
    kqserver::PlayerState state(kqserver::loadFixture(kqserver::defaultFixturePath()));
    const Json answer = state.answerHttp(MSG_ID::OnlineAward_Req, nullptr, {});
    EXPECT_EQ(answer["Header"]["MsgID"], MSG_ID::OnlineAward_Ack);
    EXPECT_EQ(answer["Msg"]["Ret"], 0);
    EXPECT_EQ(answer["Msg"]["RetData"]["DataChange"]["Bag"]["New"]["BagEquipList"][0]["ItemId"], 1);
    EXPECT_TRUE(state.fixture()["EnterGame"]["BagInfo"]["BagItemInfo"]["BagEquipList"].is_array());
}

}  // namespace
