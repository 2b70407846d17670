// Chat over the channel: the chat line sent, the pushed lines, broadcasts and system notices
// kept for the chat window and the ticker, and the friends' online states.
#include <gtest/gtest.h>

#include <any>

#include "engine/NotificationCenter.hpp"
#include "game/gamecore/kqChatHandler.hpp"
#include "game/gamecore/kqFriendHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/chat/WS_EChatType.hpp"
#include "game/gamelogic/chat/kqNetMsgChat.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::answerText;
using nettest::contentMsg;
using nettest::Json;

class NetMsgChatTest : public nettest::NetTest {};

TEST_F(NetMsgChatTest, AChatLineIsANewRecordSentOnTheChannel) {
    openAndLogIn();
    kqNetMsgChat::WS_Chat_Req(WS_EChatType::EWorld, 100001, "Lưu Bị", 12, "xin chào", -1, "");
    Json sent = Json::parse(transport->wsSent.back());
    EXPECT_EQ(sent["Header"]["MsgID"], MSG_ID::WS_Chat_Req);
    EXPECT_EQ(sent["Msg"], Json::parse(R"({"ChatType":1,"ChatMsg":"xin chào","TargetId":-1,"TargetName":"",
        "SendId":100001,"SendName":"Lưu Bị","SendLevel":12})"));
}

TEST_F(NetMsgChatTest, ChatPushesKeepTheLast30LinesEachTellingTheChatWindow) {
    int events = 0;
    director()->getNotificationCenter()->addObserver(this, "Event_Chat_Ntf", [&](const std::any&) { ++events; });
    Json push = Json::object();
    for (int i = 1; i <= 31; ++i) push["WS_ChatList"].push_back(contentMsg(std::to_string(i)));
    net().wsOnMessage(answerText(MSG_ID::WS_Chat_Ntf, push));
    EXPECT_EQ(events, 31);
    const auto& lines = g_Self->kChatHandler->chatLines;
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front()["Content"], "2");
    EXPECT_EQ(lines.back()["Content"], "31");
}

TEST_F(NetMsgChatTest, ASystemNoticeIsKeptForTheTickerAndBecomesASystemChatLine) {
    g_Self->kSeasonHandler->setServerTime(1000000);
    Json notice = Json::parse(R"({"Msg":"Bảo trì lúc 23:00","RepeatNum":2,"Interval":30})");
    net().wsOnMessage(answerText(MSG_ID::WS_SysNoticePush_Ack, notice));
    ASSERT_EQ(g_Self->kChatHandler->chatLines.size(), 1u);
    const Json& line = g_Self->kChatHandler->chatLines.back();
    EXPECT_EQ(line["ChatType"], WS_EChatType::ESystem);
    EXPECT_EQ(line["ChatMsg"], "Bảo trì lúc 23:00");
    EXPECT_NEAR(line["ChatTm"].get<double>(), 1000000 - 25200, 0.01);
    // No ticker runs here: the notice waits for it.
    ASSERT_EQ(g_BubbleBroadcast, nullptr);
    EXPECT_EQ(g_Self->kChatHandler->takeSystemNotice(), notice);

    Json broadcast = Json::parse(R"({"PlayerName":"Tào Tháo","NoticeType":1,"Value1":5,"Value2":0})");
    net().wsOnMessage(answerText(MSG_ID::WS_NoticePush_Ack, broadcast));
    EXPECT_EQ(g_Self->kChatHandler->broadCasts.back(), broadcast);
}

TEST_F(NetMsgChatTest, OnlineStatesReachTheFriendsHeld) {
    g_Self->kFriendHandler->friendsInfo = Json::parse(R"({"FriendsListInfo":{"FriendsList":[
        {"PlayerInfo":{"PlayerId":7,"Online":0}},{"PlayerInfo":{"PlayerId":8,"Online":0}}]}})");
    net().wsOnMessage(answerText(MSG_ID::WS_OnlineState_Ack, Json::parse(R"({"OnlineStateList":[{"PlayerId":8,"Online":1}]})")));
    const Json& friends = g_Self->kFriendHandler->friendsInfo["FriendsListInfo"]["FriendsList"];
    EXPECT_EQ(friends[0]["PlayerInfo"]["Online"], 0);
    EXPECT_EQ(friends[1]["PlayerInfo"]["Online"], 1);
}

}  // namespace
