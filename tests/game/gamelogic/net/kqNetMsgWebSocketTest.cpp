/*
 * Drives the network's WebSocket channel with the test in both other roles: it reports what the
 * native layer would (wsOnOpen, wsOnClose) and speaks for the server through wsOnMessage. The
 * result is read back from the transport, where wsCalls holds the connection commands and wsSent
 * the frames. A chat message sent while closed waits in m_connectBuffMsg and leaves only after an
 * open, the channel's login answer and an update(), in that order. The later tests push server
 * messages in and look for them in the chat, season and friend handlers of g_Self.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/NotificationCenter.hpp"
#include "game/gamecore/kqChatHandler.hpp"
#include "game/gamecore/kqFriendHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamelogic/net/ENoticeEvent.hpp"
#include "game/gamelogic/net/WS_EChatType.hpp"
#include "tests/game/gamelogic/net/NetTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"

namespace {

using nettest::answerText;
using nettest::Json;
using nettest::retMsg;

Json chat(const std::string& text) {
    Json m = Json::object();
    m["Content"] = text;
    return m;
}

// Falls back to an empty string where the message has no Content, as in the channel login, so a
// frame in the wrong place fails the comparison instead of throwing.
std::string contentOf(const std::string& frame) { return Json::parse(frame)["Msg"].value("Content", ""); }
int idOf(const std::string& frame) { return Json::parse(frame)["Header"]["MsgID"].get<int>(); }

class WebSocketTest : public nettest::NetTest {
protected:
    // The native layer reports the connection open, then the server the channel login.
    void openAndLogIn() {
        // Opening also puts the channel login into wsSent, so a test that calls this has one more
        // frame to count.
        net().wsOnOpen();
        net().wsOnMessage(answerText(MSG_ID::WS_LoginIn_Ack, retMsg(0)));
    }
    size_t connects() const {
        size_t n = 0;
        for (const auto& c : transport->wsCalls) n += c.rfind("connect ", 0) == 0;
        return n;
    }
};

TEST_F(WebSocketTest, SendsWhileClosedRestartTheConnectionAndGoOutOldestFirstOnceLoggedIn) {
    net().wsPackMsg(chat("first"), MSG_ID::WS_Chat_Req);
    net().wsPackMsg(chat("second"), MSG_ID::WS_Chat_Req);
    // Each send on a closed connection makes its own attempt: two sends, two connects. The old
    // connection is freed before the first of them.
    EXPECT_EQ(connects(), 2u);
    EXPECT_EQ(transport->wsCalls[0], "free");
    EXPECT_EQ(transport->wsCalls[2], "connect ws://chat.test:9000");
    EXPECT_TRUE(transport->wsSent.empty());

    net().wsOnOpen();
    ASSERT_EQ(transport->wsSent.size(), 1u);  // the channel login goes out at once
    EXPECT_EQ(idOf(transport->wsSent[0]), MSG_ID::WS_LoginIn_Req);
    EXPECT_EQ(Json::parse(transport->wsSent[0])["Msg"], Json::parse(R"({"PlayerId":100001,"Ticket":"T-0001"})"));
    net().update();
    EXPECT_EQ(transport->wsSent.size(), 1u);  // not before the login answer

    net().wsOnMessage(answerText(MSG_ID::WS_LoginIn_Ack, retMsg(0)));
    net().update();
    // The login frame plus the two queued ones, 1 + 2 = 3.
    ASSERT_EQ(transport->wsSent.size(), 3u);
    EXPECT_EQ(contentOf(transport->wsSent[1]), "first");
    EXPECT_EQ(contentOf(transport->wsSent[2]), "second");
    // What was sent has left the queue, or the next update() would send it again.
    EXPECT_TRUE(net().m_connectBuffMsg.empty());
}

TEST_F(WebSocketTest, ASendWhileOpenButNotLoggedInGoesOutAheadOfTheQueue) {
    net().wsPackMsg(chat("queued"), MSG_ID::WS_Chat_Req);
    net().wsOnOpen();
    // An open connection is enough for a direct send: this frame follows the login at index 0 and
    // takes index 1. The queued one still needs the login answer and an update(), so it comes
    // third although it was written first.
    net().wsPackMsg(chat("now"), MSG_ID::WS_Chat_Req);
    net().wsOnMessage(answerText(MSG_ID::WS_LoginIn_Ack, retMsg(0)));
    net().update();
    ASSERT_EQ(transport->wsSent.size(), 3u);
    EXPECT_EQ(contentOf(transport->wsSent[1]), "now");
    EXPECT_EQ(contentOf(transport->wsSent[2]), "queued");
}

TEST_F(WebSocketTest, AfterTheChannelLogoutNewSendsGoOutAndQueuedOnesWaitForTheNextLogin) {
    openAndLogIn();
    net().wsOnMessage(answerText(MSG_ID::WS_LoginOut_Ack, retMsg(0)));
    // The logout answer ends the login but not the connection, so this still goes out directly.
    net().wsPackMsg(chat("open"), MSG_ID::WS_Chat_Req);
    EXPECT_EQ(contentOf(transport->wsSent.back()), "open");
    net().wsOnClose();
    net().wsPackMsg(chat("waits"), MSG_ID::WS_Chat_Req);
    // Nobody is logged in on the closed connection, so update() must leave the one entry where it
    // is.
    net().update();
    EXPECT_EQ(net().m_connectBuffMsg.size(), 1u);
    openAndLogIn();
    net().update();
    EXPECT_EQ(contentOf(transport->wsSent.back()), "waits");
}

TEST_F(WebSocketTest, TheLogoutEmptiesTheQueue) {
    net().wsPackMsg(chat("of the old account"), MSG_ID::WS_Chat_Req);
    net().Logout_Req();
    EXPECT_TRUE(net().m_connectBuffMsg.empty());
    openAndLogIn();
    net().update();
    // The single frame is the new channel login. A second one would be the old account's line
    // going out under the next login.
    ASSERT_EQ(transport->wsSent.size(), 1u);
    EXPECT_EQ(idOf(transport->wsSent[0]), MSG_ID::WS_LoginIn_Req);
    // The logout answer drops the connection and tells the native layer.
    net().HandlerMsg(answerText(MSG_ID::Login_Out_Ack, retMsg(0)));
    EXPECT_EQ(transport->wsCalls.back(), "free");
}

TEST_F(WebSocketTest, TheReconnectCheckRunsEvery60sAndOnlyForAPlayerWithARole) {
    // The checks fall due at about 60, 120, 180 and 240 s. The steps end at 61, 91, 122, 183 and
    // 244 s, so the one at 30 s crosses no check and each of the others crosses exactly one.
    h.stepSeconds(61);
    EXPECT_EQ(connects(), 0u);  // no role name yet
    g_Self->Name = "Lưu Bị";
    h.stepSeconds(30);
    EXPECT_EQ(connects(), 0u);
    h.stepSeconds(31);
    EXPECT_EQ(connects(), 1u);
    h.stepSeconds(61);
    EXPECT_EQ(connects(), 2u);
    openAndLogIn();
    h.stepSeconds(61);
    EXPECT_EQ(connects(), 2u);  // connected: nothing to do
}

TEST_F(WebSocketTest, UnknownMessagesAreLoggedAndTheirNoticesStillApply) {
    // No handler is registered for this message id. The notice travels beside the message body, so
    // its flag is raised all the same.
    net().wsOnMessage(answerText(MSG_ID::WS_DataNotice_Ack, retMsg(0), {ENoticeEvent::FriendsApply}));
    EXPECT_TRUE(h.logged("Unregister msg:" + std::to_string(MSG_ID::WS_DataNotice_Ack)));
    EXPECT_TRUE(flag(ENoticeEvent::FriendsApply));
    net().wsOnMessage("not json");
    EXPECT_TRUE(h.logged("faild return value"));
}

TEST_F(WebSocketTest, ChannelMessagesNeverTouchTheSpinner) {
    net().wsPackMsg(chat("x"), MSG_ID::WS_Chat_Req);
    openAndLogIn();
    net().update();
    EXPECT_FALSE(spinnerShows());
    // sent and wsSent are separate records: the channel's frames must not turn up among the
    // ordinary requests.
    EXPECT_TRUE(transport->sent.empty());
}

TEST_F(WebSocketTest, AChatLineIsANewRecordSentOnTheChannel) {
    openAndLogIn();
    net().WS_Chat_Req(WS_EChatType::EWorld, 100001, "Lưu Bị", 12, "xin chào", -1, "");
    Json sent = Json::parse(transport->wsSent.back());
    EXPECT_EQ(sent["Header"]["MsgID"], MSG_ID::WS_Chat_Req);
    // Comparing the whole object also catches a field too many. The id, name and level handed in
    // first become the Send fields, the last two arguments the target.
    EXPECT_EQ(sent["Msg"], Json::parse(R"({"ChatType":1,"ChatMsg":"xin chào","TargetId":-1,"TargetName":"",
        "SendId":100001,"SendName":"Lưu Bị","SendLevel":12})"));
}

TEST_F(WebSocketTest, ChatPushesKeepTheLast30LinesEachTellingTheChatWindow) {
    int events = 0;
    director()->getNotificationCenter()->addObserver(this, "Event_Chat_Ntf", [&](const std::any&) { ++events; });
    Json push = Json::object();
    for (int i = 1; i <= 31; ++i) push["WS_ChatList"].push_back(chat(std::to_string(i)));
    net().wsOnMessage(answerText(MSG_ID::WS_Chat_Ntf, push));
    EXPECT_EQ(events, 31);
    const auto& lines = g_Self->kChatHandler->chatLines;
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front()["Content"], "2");
    EXPECT_EQ(lines.back()["Content"], "31");
}

TEST_F(WebSocketTest, ASystemNoticeIsKeptForTheTickerAndBecomesASystemChatLine) {
    g_Self->kSeasonHandler->setServerTime(1000000);
    Json notice = Json::parse(R"({"Msg":"Bảo trì lúc 23:00","RepeatNum":2,"Interval":30})");
    net().wsOnMessage(answerText(MSG_ID::WS_SysNoticePush_Ack, notice));
    ASSERT_EQ(g_Self->kChatHandler->chatLines.size(), 1u);
    const Json& line = g_Self->kChatHandler->chatLines.back();
    EXPECT_EQ(line["ChatType"], WS_EChatType::ESystem);
    EXPECT_EQ(line["ChatMsg"], "Bảo trì lúc 23:00");
    // The line is stamped from the server time set above less 25200, here 974800. The tolerance
    // allows for a clock that moves on a little.
    EXPECT_NEAR(line["ChatTm"].get<double>(), 1000000 - 25200, 0.01);
    // No ticker runs here: the notice waits for it.
    ASSERT_EQ(g_BubbleBroadcast, nullptr);
    // The chat line took over the text, while the ticker gets the whole record, with its RepeatNum
    // and Interval.
    EXPECT_EQ(g_Self->kChatHandler->takeSystemNotice(), notice);

    Json broadcast = Json::parse(R"({"PlayerName":"Tào Tháo","NoticeType":1,"Value1":5,"Value2":0})");
    net().wsOnMessage(answerText(MSG_ID::WS_NoticePush_Ack, broadcast));
    EXPECT_EQ(g_Self->kChatHandler->broadCasts.back(), broadcast);
}

TEST_F(WebSocketTest, OnlineStatesReachTheFriendsHeld) {
    g_Self->kFriendHandler->friendsInfo = Json::parse(R"({"FriendsListInfo":{"FriendsList":[
        {"PlayerInfo":{"PlayerId":7,"Online":0}},{"PlayerInfo":{"PlayerId":8,"Online":0}}]}})");
    net().wsOnMessage(answerText(MSG_ID::WS_OnlineState_Ack, Json::parse(R"({"OnlineStateList":[{"PlayerId":8,"Online":1}]})")));
    const Json& friends = g_Self->kFriendHandler->friendsInfo["FriendsListInfo"]["FriendsList"];
    // The push names player 8 alone. Its entry has index 0 there but index 1 among the friends, so
    // this holds only if the match goes by PlayerId and not by position.
    EXPECT_EQ(friends[0]["PlayerInfo"]["Online"], 0);
    EXPECT_EQ(friends[1]["PlayerInfo"]["Online"], 1);
}

}  // namespace
