// The player model's own messages: the profile, the daily refresh.
#include <gtest/gtest.h>

#include <any>
#include <map>

#include "engine/NotificationCenter.hpp"
#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "game/gamecore/social/kqPlayerBaseInfoHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::answerText;
using nettest::Json;
using nettest::retMsg;

// Sends requests through the fake transport, feeds answers to the message handler by hand, and
// then looks at the player data and the events posted.
class NetMsgPlayerTest : public nettest::NetTest {
protected:
    // Counts the posts of a game event.
    int& watch(const std::string& name) {
        // References into a std::map stay valid when other keys are added, so a test can watch
        // several events and keep every counter it was given.
        int& n = counts[name];
        director()->getNotificationCenter()->addObserver(this, name, [&n](const std::any&) { ++n; });
        return n;
    }
    // Must stay a container with stable elements: the observers and the tests hold references into
    // it.
    std::map<std::string, int> counts;
};

TEST_F(NetMsgPlayerTest, ANameChangeTakesTheNewNameAndWealthAndTellsTheWindows) {
    int& changed = watch("Event_PlayerNameChange_Ack");
    int& wealth = watch("Event_Update_Wealth");
    kqNetMsgPlayer::PlayerNameChange_Req("Tào Tháo");
    kqNetMsgPlayer::PlayerNameChange_Req("Tôn Quyền");
    // Envelopes are numbered from 0 in the order sent, so this is the second request; it must
    // carry its own name and nothing of the first.
    EXPECT_EQ(transport->envelope(1)["Msg"], Json::parse(R"({"NewPlayerName":"Tôn Quyền"})"));
    Json data = Json::parse(R"({"PlayerName": "Tôn Quyền", "Wealth": {"MoneyDiamond": 40}})");
    net().HandlerMsg(answerText(MSG_ID::PlayerNameChange_Ack, retMsg(0, data)));
    EXPECT_EQ(g_Self->name(), "Tôn Quyền");
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"], 40);
    EXPECT_EQ((*g_GameData)["BaseInfo"]["RoleName"], "Lưu Bị");  // the base record keeps the old one
    // The wealth in the answer updates the stored amounts but is not listed as an award.
    EXPECT_EQ(g_Self->awardListGet().size(), 0u);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(wealth, 1);
}

TEST_F(NetMsgPlayerTest, AHeadChangeSendsANewRecordAndStoresTheAnsweredHead) {
    int& changed = watch("Event_PlayerHeadChange_Ack");
    kqNetMsgPlayer::PlayerHeadIconChange_Req(1005);
    // The whole message is compared, so a member left over from another request would fail here.
    EXPECT_EQ(transport->envelope(0)["Msg"], Json::parse(R"({"NewHeadId":1005})"));
    net().HandlerMsg(answerText(MSG_ID::PlayerHeadIconChange_Ack, retMsg(0, Json::parse(R"({"HeadId":1005})"))));
    // The answer calls it HeadId, the player data HeadIconId; the handler has to translate between
    // the two.
    EXPECT_EQ((*g_GameData)["BaseInfo"]["HeadIconId"], 1005);
    EXPECT_EQ(changed, 1);
}

TEST_F(NetMsgPlayerTest, AProfileRequestKeepsTheTouchAndItsAnswerReachesThePopup) {
    // Opening the tip sends the request and remembers where the screen was touched. The answer
    // does not carry the position, so it must survive until the popup is placed.
    g_Self->kPlayerBaseInfoHandler->openTipChatPlayer(100002, {300, 200});
    EXPECT_EQ(transport->envelope(0)["Msg"]["PlayerId"], 100002);
    Json data = Json::parse(R"({"PlayerId": 100002, "RoleName": "Tào Tháo"})");
    net().HandlerMsg(answerText(MSG_ID::PlayerBaseInfo_Ack, retMsg(0, data)));
    EXPECT_EQ(g_Self->kPlayerBaseInfoHandler->lastPlayerBaseInfo(), data);
    EXPECT_EQ(g_Self->kPlayerBaseInfoHandler->touchPos().x, 300);
}

TEST_F(NetMsgPlayerTest, TheDailyRefreshReplacesTheDayBoundDataAndTellsTheWindows) {
    int& sign = watch("Event_EveryDaySign_Ack");
    int& meal = watch("Event_MeiShi_Ack");
    int& wish = watch("Event_WishTurn_Ack");
    kqNetMsgPlayer::DailyRefresh_Req();
    // The request has no body, and the member is left out altogether instead of being sent empty.
    EXPECT_FALSE(transport->envelope(0).contains("Msg"));
    // Two members the refresh takes over and one it does not know.
    Json data = Json::parse(R"({"SignDaysInfo": {"SignDayCount": 3}, "BaseInfo": {"Level": 13}, "Other": 1})");
    net().HandlerMsg(answerText(MSG_ID::DailyRefresh_Ack, retMsg(0, data)));
    EXPECT_EQ((*g_GameData)["SignDaysInfo"]["SignDayCount"], 3);
    EXPECT_EQ(g_Self->getLevel(), 13);
    // Only known members are copied; an unknown one must not end up in the player data.
    EXPECT_FALSE(g_GameData->contains("Other"));
    // Three posts in all across the watched events, from a single answer.
    EXPECT_EQ(sign + meal + wish, 3);
}

}  // namespace
