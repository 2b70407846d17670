// The network object with the real native clients against the stand-in game server.
#include <gtest/gtest.h>

#include "engine/Log.hpp"

#include "protocol/EErrorCode.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamelogic/net/kqTipNetResponseFailedWnd.hpp"
#include "native/kqNetUtil.hpp"
#include "native/kqWebSocketUtil.hpp"
#include "server/kqGameServer.hpp"
#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "tests/support/StandInShutdown.hpp"

namespace {

using namespace std::chrono_literals;
using nettest::Json;
using nettest::stepUntil;

// A test here starts with the client already in the game, on a server of its own, so it can script
// answers and count requests without regard to other tests.
class NetEndToEndTest : public nettest::NetTest {
protected:
    NetEndToEndTest() {
        kqserver::GameServer::Options options;
        options.lifetime = std::chrono::seconds(60);
        server = std::make_unique<kqserver::GameServer>(options);
        server->start();
        net().setTransport(nullptr);  // the native clients
        // Both addresses come from the started server and must be in place before enterStandIn, or
        // the entry would go elsewhere.
        net().setGameServerUrl(server->httpUrl());
        login->wsUrl = server->wsUrl();
        EXPECT_TRUE(nettest::enterStandIn(h, *server));
        entered = server->requestCount();
    }
    ~NetEndToEndTest() override {
        // Nothing of this test may reach the next one's handlers.
        net().free();
        kqtest::stopClientAndStandIn(*server);
    }
    // The spinner hides on an answer, a refusal or a time-out alike, so idle says only that the
    // wait is over. Tests check the outcome separately.
    bool idle() const { return !spinnerShows(); }

    std::unique_ptr<kqserver::GameServer> server;
    // Expected totals are written as this plus the test's own sends, so they hold however many
    // requests the entry takes.
    size_t entered = 0;  // the requests of the entry
};

TEST_F(NetEndToEndTest, ANameWithUrlCharactersReachesTheServerUnchanged) {
    // In a query, & ends a parameter, # starts a fragment, % starts an escape and + can be read as
    // a space. A name sent unescaped would arrive cut or changed.
    const std::string name = "Tào&#%+Tháo";  // within the 12 characters a name may have
    kqNetMsgPlayer::PlayerNameChange_Req(name);
    ASSERT_TRUE(stepUntil(h, [&] { return idle(); }));
    auto requests = server->requests();
    ASSERT_EQ(requests.size(), entered + 1);
    EXPECT_EQ(requests.back().msgId, MSG_ID::PlayerNameChange_Req);
    EXPECT_EQ(requests.back().envelope["Msg"]["NewPlayerName"], name);
    EXPECT_EQ(g_Self->name(), name);  // and the answer brings it back
}

TEST_F(NetEndToEndTest, ARefusalFromTheServerShowsItsText) {
    // The step must be scripted before the request goes out. The icon asserted below stays 1001
    // although 1002 was asked for, because a refused change must not reach the local data.
    server->script(kqserver::Step::error(MSG_ID::PlayerHeadIconChange_Req, 1011));
    kqNetMsgPlayer::PlayerHeadIconChange_Req(1002);
    ASSERT_TRUE(stepUntil(h, [&] { return idle(); }));
    EXPECT_EQ(lastBubble(), "Quân lệnh không đủ, hãy mua thêm..[1011]");
    EXPECT_EQ((*g_GameData)["BaseInfo"]["HeadIconId"], 1001);
}

TEST_F(NetEndToEndTest, ShortKeysAndHeaderNoticesFromTheServerAreUnderstood) {
    server->script(kqserver::Step::answer(MSG_ID::GetNotice_Req, nettest::retMsg(0))
                       .withNotices({ENoticeEvent::MailNew, ENoticeEvent::ArenaFight})
                       .inShortKeys());
    kqNetMsgPlayer::GetNotice_Req();
    ASSERT_TRUE(stepUntil(h, [&] { return idle(); }));
    EXPECT_TRUE(flag(ENoticeEvent::MailNew));
    EXPECT_TRUE(flag(ENoticeEvent::ArenaFight));
    // The log can name the message only if its number was found behind the short keys.
    EXPECT_TRUE(h.logged("GetNotice_Ack"));
}

TEST_F(NetEndToEndTest, NoLogLineShowsTheTicketOfTheEnterGameAnswer) {
    engine::setLogDebug(true);  // the lines that show whole bodies
    // The server admits only the ticket of an account's latest login.
    const Json guest = server->quickPlayAccount();
    Json enter = Json::object();
    enter["ServerId"] = 1;
    for (const char* key : {"AccountId", "Account", "Ticket"}) enter[key] = guest[key];
    net().PackMsg(enter, MSG_ID::Enter_Game_Req);
    // The count shows that the request arrived, the hidden spinner that its answer was handled.
    // Searching the log before both hold could miss the lines in question.
    ASSERT_TRUE(stepUntil(h, [&] { return server->requestCount() == entered + 1 && idle(); }));
    const std::string ticket = server->player()["EnterGame"]["Ticket"];
    // An empty ticket would be found in every line, since find("") returns 0.
    ASSERT_FALSE(ticket.empty());
    // Shows that the answer did reach the log, so a missing ticket means it was left out and not
    // that nothing was written.
    EXPECT_TRUE(h.logged("recv msg: "));
    for (const auto& line : h.logs()) EXPECT_EQ(line.find(ticket), std::string::npos) << line;
}

TEST_F(NetEndToEndTest, AResultTheServerNeverAnswersGoesOutThreeTimesThenTheWindowOpens) {
    server->script(kqserver::Step::drop(MSG_ID::LevelBattleResultSyn_Req).always());
    nettest::SendingResult* result = startPendingResult();
    ASSERT_TRUE(stepUntil(h, [&] { return windows().responseFailedWnd() && windows().responseFailedWnd()->isShow(); },
                          10000ms));
    // Sends at 0, 15 and 30 s each wait 15 s, which puts the window at 45 s on the director's
    // clock.
    EXPECT_NEAR(director()->getTotalTime(), 45.0, 0.5);
    // Waits for the third send to arrive; the exact count after it then rules out a fourth.
    EXPECT_TRUE(server->waitForRequests(entered + 3));
    EXPECT_EQ(server->requestCount(), entered + 3);
    EXPECT_TRUE(result->breqCombatResult);
}

TEST_F(NetEndToEndTest, TwoChannelSendsWhileClosedGoOutOldestFirstAfterTheChannelLogin) {
    Json first = Json::object(), second = Json::object();
    first["Content"] = "first";
    second["Content"] = "second";
    net().wsPackMsg(first, MSG_ID::WS_Chat_Req);
    net().wsPackMsg(second, MSG_ID::WS_Chat_Req);
    // Waiting for at least three and then asserting exactly three also catches a message sent
    // twice.
    ASSERT_TRUE(stepUntil(h, [&] { return server->wsFrames().size() >= 3; }));
    auto frames = server->wsFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(Json::parse(frames[0])["Header"]["MsgID"], MSG_ID::WS_LoginIn_Req);
    EXPECT_EQ(Json::parse(frames[1])["Msg"]["Content"], "first");
    EXPECT_EQ(Json::parse(frames[2])["Msg"]["Content"], "second");
    EXPECT_TRUE(net().wsIsLogin());
}

TEST_F(NetEndToEndTest, TheChannelRefusesAWrongTicketAndTheQueueWaits) {
    (*g_GameData)["Ticket"] = "forged";
    Json msg = Json::object();
    msg["Content"] = "hello";
    net().wsPackMsg(msg, MSG_ID::WS_Chat_Req);
    ASSERT_TRUE(stepUntil(h, [&] { return h.logged(std::to_string(EErrorCode_NoLogin)) || h.logged("Người chơi"); }));
    // Ten more frames give a wrongly released queue the chance to go out. The one frame the server
    // holds is the login attempt, and the chat message is still queued.
    for (int i = 0; i < 10; ++i) h.stepFrames(1);
    EXPECT_FALSE(net().wsIsLogin());
    EXPECT_EQ(net().wsQueue().size(), 1u);
    EXPECT_EQ(server->wsFrames().size(), 1u);
}

}  // namespace
