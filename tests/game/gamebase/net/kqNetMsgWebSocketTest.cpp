// The WebSocket channel of the message core: the connection, the queue while closed, the
// channel login, the reconnect check and the dispatch of channel messages.
#include <gtest/gtest.h>

#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::answerText;
using nettest::contentMsg;
using nettest::contentOf;
using nettest::idOf;
using nettest::Json;
using nettest::retMsg;

// Drives the channel by calling the handler's own callbacks (wsOnOpen, wsOnMessage, wsOnClose) and
// reads the result from the recording transport: wsCalls for connection steps, wsSent for messages
// that went out. A message passes through up to three states of the channel: while closed it is
// queued, once open it can be sent directly, and the queue itself is emptied by update() only
// after the login answer. The tests therefore keep to the order open, login answer, update.
class WebSocketTest : public nettest::NetTest {
protected:
    // wsCalls also holds other calls such as "free", so only entries that begin with "connect "
    // are counted; rfind with position 0 is a prefix test.
    size_t connects() const {
        size_t n = 0;
        for (const auto& c : transport->wsCalls) n += c.rfind("connect ", 0) == 0;
        return n;
    }
};

TEST_F(WebSocketTest, SendsWhileClosedRestartTheConnectionAndGoOutOldestFirstOnceLoggedIn) {
    net().wsPackMsg(contentMsg("first"), MSG_ID::WS_Chat_Req);
    net().wsPackMsg(contentMsg("second"), MSG_ID::WS_Chat_Req);
    // Each send on a closed channel restarts the connection, so two sends give two connects, and
    // the old connection is freed first.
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

    // The login answer releases the queue, but the messages leave with the next update().
    net().wsOnMessage(answerText(MSG_ID::WS_LoginIn_Ack, retMsg(0)));
    net().update();
    // The login plus the two queued messages.
    ASSERT_EQ(transport->wsSent.size(), 3u);
    EXPECT_EQ(contentOf(transport->wsSent[1]), "first");
    EXPECT_EQ(contentOf(transport->wsSent[2]), "second");
    EXPECT_TRUE(net().wsQueue().empty());
}

TEST_F(WebSocketTest, ASendWhileOpenButNotLoggedInGoesOutAheadOfTheQueue) {
    net().wsPackMsg(contentMsg("queued"), MSG_ID::WS_Chat_Req);
    net().wsOnOpen();
    // An open channel sends directly, even before the login answer, so "now" lands at index 1,
    // right behind the login, and the older "queued" follows at index 2.
    net().wsPackMsg(contentMsg("now"), MSG_ID::WS_Chat_Req);
    net().wsOnMessage(answerText(MSG_ID::WS_LoginIn_Ack, retMsg(0)));
    net().update();
    ASSERT_EQ(transport->wsSent.size(), 3u);
    EXPECT_EQ(contentOf(transport->wsSent[1]), "now");
    EXPECT_EQ(contentOf(transport->wsSent[2]), "queued");
}

TEST_F(WebSocketTest, AfterTheChannelLogoutNewSendsGoOutAndQueuedOnesWaitForTheNextLogin) {
    openAndLogIn();
    // Logging out does not close the connection, so the next message still goes out directly.
    net().wsOnMessage(answerText(MSG_ID::WS_LoginOut_Ack, retMsg(0)));
    net().wsPackMsg(contentMsg("open"), MSG_ID::WS_Chat_Req);
    EXPECT_EQ(contentOf(transport->wsSent.back()), "open");
    net().wsOnClose();
    net().wsPackMsg(contentMsg("waits"), MSG_ID::WS_Chat_Req);
    // With the channel closed, update() must leave the message in the queue.
    net().update();
    EXPECT_EQ(net().wsQueue().size(), 1u);
    openAndLogIn();
    net().update();
    EXPECT_EQ(contentOf(transport->wsSent.back()), "waits");
}

TEST_F(WebSocketTest, TheReconnectCheckRunsEvery60sAndOnlyForAPlayerWithARole) {
    // The check due at 60 s finds no role name. The name is set at 61 s, so nothing happens by 91
    // s, and the check at 120 s connects, which is seen at 122 s.
    h.stepSeconds(61);
    EXPECT_EQ(connects(), 0u);  // no role name yet
    g_Self->setName("Lưu Bị");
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
    // No handler takes this id, yet the notice listed in the same answer still sets its flag.
    net().wsOnMessage(answerText(MSG_ID::WS_DataNotice_Ack, retMsg(0), {ENoticeEvent::FriendsApply}));
    EXPECT_TRUE(h.logged("Unregister msg:" + std::to_string(MSG_ID::WS_DataNotice_Ack)));
    EXPECT_TRUE(flag(ENoticeEvent::FriendsApply));
    net().wsOnMessage("not json");
    EXPECT_TRUE(h.logged("faild return value"));
}

TEST_F(WebSocketTest, AFrameThatIsNoMessageShowsTheUnreadableBubbleAndTheChannelGoesOn) {
    struct Case {
        std::string text;
        const char* why;
    };
    // One text fails for its depth, the other for not being JSON at all; both give the same
    // bubble, and only the log tells them apart.
    const Case cases[] = {
        {nettest::nestedLists(400000), "nested deeper than the limit"},
        {"<html><body>Bad Gateway</body></html>", "not valid JSON"},
    };
    loadStringTable();
    net().wsOnOpen();
    for (const Case& c : cases) {
        g_Bubble->clearLastBubbleText();
        net().wsOnMessage(c.text);
        EXPECT_EQ(lastBubble(), getStringTable(500015)) << c.why;
        // The log line gives the size and the reason, not the text itself.
        EXPECT_TRUE(h.logged("faild return value: channel message of " + std::to_string(c.text.size()) +
                             " bytes refused, " + c.why))
            << c.why;
        // Logged out first, so that wsIsLogin() can only be true because the answer after the bad
        // frame was read.
        net().wsOnLogout();
        net().wsOnMessage(answerText(MSG_ID::WS_LoginIn_Ack, retMsg(0)));
        EXPECT_TRUE(net().wsIsLogin()) << c.why;
    }
}

TEST_F(WebSocketTest, ChannelMessagesNeverTouchTheSpinner) {
    net().wsPackMsg(contentMsg("x"), MSG_ID::WS_Chat_Req);
    openAndLogIn();
    net().update();
    EXPECT_FALSE(spinnerShows());
    // Channel messages must not go out through the HTTP side either.
    EXPECT_TRUE(transport->sent.empty());
}

}  // namespace
