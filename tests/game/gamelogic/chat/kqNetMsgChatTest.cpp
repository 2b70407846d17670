// Chat over the channel: the chat line sent, the pushed lines, broadcasts and system notices
// kept for the chat window and the ticker, and the friends' online states.
#include <gtest/gtest.h>

#include <any>

#include "engine/NotificationCenter.hpp"
#include "game/gamecore/social/kqChatHandler.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamelogic/chat/WS_EChatType.hpp"
#include "game/gamelogic/chat/kqNetMsgChat.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::answerText;
using nettest::contentMsg;
using nettest::Json;

// Works on the network object and the handlers without a chat window, so pushed lines stay in
// newChatLine() where the tests can read them.
class NetMsgChatTest : public nettest::NetTest {};

TEST_F(NetMsgChatTest, AChatLineIsANewRecordSentOnTheChannel) {
    openAndLogIn();
    kqNetMsgChat::WS_Chat_Req(WS_EChatType::EWorld, 100001, "Lưu Bị", 12, "xin chào", -1, "");
    Json sent = Json::parse(transport->wsSent.back());
    EXPECT_EQ(sent["Header"]["MsgID"], MSG_ID::WS_Chat_Req);
    // Compares the whole record, so a missing or an extra key fails as well. A world message has
    // no receiver: TargetId is -1 and TargetName is empty.
    EXPECT_EQ(sent["Msg"], Json::parse(R"({"ChatType":1,"ChatMsg":"xin chào","TargetId":-1,"TargetName":"",
        "SendId":100001,"SendName":"Lưu Bị","SendLevel":12})"));
}

TEST_F(NetMsgChatTest, ChatPushesKeepTheLast30LinesEachTellingTheChatWindow) {
    int events = 0;
    director()->getNotificationCenter()->addObserver(this, "Event_Chat_Ntf", [&](const std::any&) { ++events; });
    Json push = Json::object();
    // The first push_back turns the still missing WS_ChatList into an array.
    for (int i = 1; i <= 31; ++i) push["WS_ChatList"].push_back(contentMsg(std::to_string(i)));
    net().wsOnMessage(answerText(MSG_ID::WS_Chat_Ntf, push));
    // One event for each line of the single push, 31 in all, although only 30 lines are kept
    // afterwards.
    EXPECT_EQ(events, 31);
    const auto& lines = g_Self->kChatHandler->newChatLine();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front()["Content"], "2");
    EXPECT_EQ(lines.back()["Content"], "31");
}

TEST_F(NetMsgChatTest, ASystemNoticeIsKeptForTheTickerAndBecomesASystemChatLine) {
    g_Self->kSeasonHandler->setServerTime(1000000);
    Json notice = Json::parse(R"({"Msg":"Bảo trì lúc 23:00","RepeatNum":2,"Interval":30})");
    net().wsOnMessage(answerText(MSG_ID::WS_SysNoticePush_Ack, notice));
    ASSERT_EQ(g_Self->kChatHandler->newChatLine().size(), 1u);
    const Json& line = g_Self->kChatHandler->newChatLine().back();
    EXPECT_EQ(line["ChatType"], WS_EChatType::ESystem);
    EXPECT_EQ(line["ChatMsg"], "Bảo trì lúc 23:00");
    // 25200 s are the 7 hours taken off the server clock, the same form in which pushed lines
    // carry ChatTm.
    EXPECT_NEAR(line["ChatTm"].get<double>(), 1000000 - 25200, 0.01);
    // No ticker runs here: the notice waits for it.
    ASSERT_EQ(g_BubbleBroadcast, nullptr);
    // The notice comes back whole, with the RepeatNum and Interval that the chat line does not
    // need.
    EXPECT_EQ(g_Self->kChatHandler->takeSystemNotice(), notice);

}

// What the channel brings from other players reaches the handler as plain text, cut short.
TEST_F(NetMsgChatTest, PushedTextsArePlainAndCut) {
    // The ticker's callback writes to broadcasts through this, so broadcasts is declared before it
    // and outlives it, and the object must stay where it was built.
    struct Screens {
        kqScreens::Quiet quiet;
        std::vector<Json> broadcasts;
        kqScreens::Scoped<kqBubbleBroadcast> ticker{[this](const kqBubbleBroadcast& r) { broadcasts.push_back(r.record); }};
    } ui;
    g_Self->setName("Lưu Bị");
    const std::string markup = "[color=0xff0000]đỏ[/color][face=3]%s%d";
    // Each '[' becomes a three-byte character, while ']' and the percent signs stay. The literals
    // are split because a hex escape would otherwise swallow a following letter such as the c of
    // color as one more digit.
    const std::string plain = "\xef\xbc\xbb" "color=0xff0000]đỏ" "\xef\xbc\xbb" "/color]" "\xef\xbc\xbb" "face=3]%s%d";
    struct Case {
        std::string text;
        std::string shown;
    };
    // Control characters such as tab and newline are removed, not replaced by spaces. The limit of
    // 200 counts characters and not bytes: 210 accented letters are cut to 200 whole ones.
    const Case cases[] = {
        {markup, plain},
        {"a\tb\x01" "c\n", "abc"},
        {std::string(250, 'x'), std::string(200, 'x')},
        {[] { std::string s; for (int i = 0; i < 210; ++i) s += "ệ"; return s; }(),
         [] { std::string s; for (int i = 0; i < 200; ++i) s += "ệ"; return s; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        // Empties the waiting lines, so that each case finds exactly its own one.
        g_Self->kChatHandler->init();
        net().wsOnMessage(answerText(MSG_ID::WS_Chat_Ntf,
                                     Json{{"WS_ChatList", {{{"ChatType", 1}, {"ChatMsg", c.text}, {"SenderName", "[b]Tên"}}}}}));
        ASSERT_EQ(g_Self->kChatHandler->newChatLine().size(), 1u);
        EXPECT_EQ(g_Self->kChatHandler->newChatLine().back()["ChatMsg"], c.shown);
        EXPECT_EQ(g_Self->kChatHandler->newChatLine().back()["SenderName"], "\xef\xbc\xbb" "b]Tên");
    }
    // Names are cut at 32 characters, notices at 300.
    net().wsOnMessage(answerText(MSG_ID::WS_NoticePush_Ack, Json{{"PlayerName", std::string(40, 'n') + "["}, {"NoticeType", 1}}));
    ASSERT_EQ(ui.broadcasts.size(), 1u);
    // The '[' at position 41 falls behind the cut, so nothing of it is left in the name.
    EXPECT_EQ(ui.broadcasts[0]["PlayerName"], std::string(32, 'n'));
    EXPECT_EQ(ui.broadcasts[0]["NoticeType"], 1);
    g_Self->kChatHandler->init();
    net().wsOnMessage(answerText(MSG_ID::WS_SysNoticePush_Ack, Json{{"Msg", "[" + std::string(400, 'm')}, {"RepeatNum", 1}}));
    const std::optional<Json> notice = g_Self->kChatHandler->takeSystemNotice();
    ASSERT_TRUE(notice);
    // The replaced bracket counts as one of the 300 characters despite its three bytes, which
    // leaves room for 299 more.
    EXPECT_EQ((*notice)["Msg"], "\xef\xbc\xbb" + std::string(299, 'm'));
    // The chat line made from a notice keeps all 300 characters; the 200 of players' messages do
    // not apply to it.
    EXPECT_EQ(g_Self->kChatHandler->newChatLine().back()["ChatMsg"], (*notice)["Msg"]);
}

TEST_F(NetMsgChatTest, OnlineStatesReachTheFriendsHeld) {
    g_Self->kFriendHandler->updateFriendsInfo(Json::parse(R"({"FriendsListInfo":{"FriendsList":[
        {"PlayerInfo":{"PlayerId":7,"Online":0}},{"PlayerInfo":{"PlayerId":8,"Online":0}}]}})"));
    // Friends are matched by PlayerId and not by position: 8 is first in the push but second in
    // the list held. Friend 7 is not named and keeps his state.
    net().wsOnMessage(answerText(MSG_ID::WS_OnlineState_Ack, Json::parse(R"({"OnlineStateList":[{"PlayerId":8,"Online":1}]})")));
    const Json& friends = g_Self->kFriendHandler->friendsInfo().at("FriendsListInfo").at("FriendsList");
    EXPECT_EQ(friends[0]["PlayerInfo"]["Online"], 0);
    EXPECT_EQ(friends[1]["PlayerInfo"]["Online"], 1);
}

}  // namespace
