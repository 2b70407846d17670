// The message core's registries: an answer, a channel message or a notice reaches a handler
// only because a feature registered one for its id, and the core does without what no layer
// lent it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/city/kqNetMsgOnlineAward.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::answerText;
using nettest::Json;
using nettest::retMsg;

// A network object as createNetMsgHandler leaves it: nothing registered, nothing lent.
class NetMsgRegistryTest : public gametest::GameTest {
protected:
    // The scene and the empty game data are in place before the handler is created, and the
    // transport and address are then set on it. No feature registers here, so a test that wants an
    // answer handled must register for it first.
    NetMsgRegistryTest() {
        director()->runWithScene(engine::Scene::create().get());
        g_GameData = std::make_shared<Json>(Json::object());
        g_NetMsgHandler = createNetMsgHandler();
        transport = std::make_shared<nettest::RecordingTransport>();
        net().setTransport(transport);
        net().setGameServerUrl("http://game.test/index.php?data=");
    }
    // Reads the global on each call, so it follows whichever handler g_NetMsgHandler points to.
    kqNetMsgHandler& net() { return *g_NetMsgHandler; }

    // Shared with the handler, so a test can read what was sent.
    std::shared_ptr<nettest::RecordingTransport> transport;
    std::vector<std::string> journal;
};

TEST_F(NetMsgRegistryTest, AnAnswerReachesOnlyTheHandlerRegisteredForItsId) {
    // The journal keeps the dumped argument, which shows that a handler is given the inner message
    // with Ret and RetData, not the whole answer text.
    net().registerAck(MSG_ID::GetNotice_Ack, [this](const Json& msg) { journal.push_back("notice " + msg.dump()); });
    net().registerAck(MSG_ID::DailyRefresh_Ack, [this](const Json&) { journal.push_back("daily"); });
    net().registerWsAck(MSG_ID::WS_Chat_Ntf, [this](const Json& msg) { journal.push_back("chat " + msg.dump()); });
    struct Case {
        const char* name;
        // True delivers the text through wsOnMessage, false through HandlerMsg.
        bool channel;
        int msgId;
        std::vector<std::string> journal;
    };
    // HTTP and channel ids are looked up separately: WS_Chat_Ntf does nothing over HTTP, and
    // GetNotice_Ack does nothing on the channel, though both ids are registered on the other side.
    const Case cases[] = {
        {"registered", false, MSG_ID::GetNotice_Ack, {"notice {\"Ret\":0,\"RetData\":{}}"}},
        {"registered for the channel only", false, MSG_ID::WS_Chat_Ntf, {}},
        {"in the catalogue, registered by nobody", false, MSG_ID::WorldBOSSInfo_Ack, {}},
        {"no message of the protocol", false, 424242, {}},
        {"on the channel", true, MSG_ID::WS_Chat_Ntf, {"chat {\"Ret\":0,\"RetData\":{}}"}},
        {"registered for HTTP only, on the channel", true, MSG_ID::GetNotice_Ack, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        const std::string text = answerText(c.msgId, retMsg(0));
        if (c.channel) net().wsOnMessage(text);
        else net().HandlerMsg(text);
        EXPECT_EQ(journal, c.journal);
    }
}

TEST_F(NetMsgRegistryTest, AFeaturesAnswerIsDroppedUntilTheFeatureRegisters) {
    (*g_GameData)["OnlineAwardInfo"] = Json{{"LeftTm", 0}};
    // The same text is delivered twice, so the registration in between is the only thing that can
    // turn LeftTm from 0 into 300.
    const std::string answer =
        answerText(MSG_ID::OnlineAward_Ack, retMsg(0, Json{{"OnlineAwardInfo", Json{{"LeftTm", 300}}}}));
    net().HandlerMsg(answer);
    EXPECT_EQ((*g_GameData)["OnlineAwardInfo"]["LeftTm"], 0);
    kqNetMsgOnlineAward::registerHandlers(net());
    net().HandlerMsg(answer);
    EXPECT_EQ((*g_GameData)["OnlineAwardInfo"]["LeftTm"], 300);
}

TEST_F(NetMsgRegistryTest, EachListedNoticeRunsItsOwnHandlerAndTheFlagsSeeTheWholeListOnSuccess) {
    net().registerNotice(7, [this] { journal.push_back("mail"); });
    net().registerNotice(14, [this] { journal.push_back("arena"); });
    std::vector<std::vector<int>> flagged;
    net().setNoticeFlags([&](const std::vector<int>& ids) { flagged.push_back(ids); });
    // Handlers run in the order of the list, not of registration: 14 gives "arena" first, then 7
    // gives "mail". 99 has no handler and is skipped, yet the flags callback still gets it. No
    // handler is registered for GetNotice_Ack itself, so notices do not depend on one.
    net().HandlerMsg(answerText(MSG_ID::GetNotice_Ack, retMsg(0), {14, 99, 7}));
    EXPECT_EQ(journal, (std::vector<std::string>{"arena", "mail"}));
    EXPECT_EQ(flagged, (std::vector<std::vector<int>>{{14, 99, 7}}));
    // A failed answer still runs the handlers, and leaves the flags alone.
    net().HandlerMsg(answerText(MSG_ID::GetNotice_Ack, retMsg(1003), {7}));
    EXPECT_EQ(journal.back(), "mail");
    // Still the single entry from the successful answer.
    EXPECT_EQ(flagged.size(), 1u);
}

TEST_F(NetMsgRegistryTest, ASecondRegistrationOfAnIdIsRefusedAndTheFirstStays) {
    net().registerAck(MSG_ID::GetNotice_Ack, [this](const Json&) { journal.push_back("first"); });
    // The same id may be registered once for HTTP and once for the channel without a clash.
    net().registerWsAck(MSG_ID::GetNotice_Ack, [this](const Json&) { journal.push_back("channel"); });
    net().registerNotice(7, [this] { journal.push_back("notice"); });
    // A duplicate throws and leaves the existing handler in place, in each of the three
    // registries.
    EXPECT_THROW(net().registerAck(MSG_ID::GetNotice_Ack, [this](const Json&) { journal.push_back("second"); }),
                 std::logic_error);
    EXPECT_THROW(net().registerWsAck(MSG_ID::GetNotice_Ack, [](const Json&) {}), std::logic_error);
    EXPECT_THROW(net().registerNotice(7, [] {}), std::logic_error);
    // An empty handler is refused with a different exception, even though this id is still free.
    EXPECT_THROW(net().registerAck(MSG_ID::DailyRefresh_Ack, nullptr), std::invalid_argument);
    // One answer shows what survived: "first" and not "second", no "channel" because it came over
    // HTTP, and the answer's handler ahead of its notices.
    net().HandlerMsg(answerText(MSG_ID::GetNotice_Ack, retMsg(0), {7}));
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "notice"}));
}

TEST_F(NetMsgRegistryTest, WithNothingLentTheCoreStillSendsReceivesAndTimesOut) {
    // No layer has lent the core a screen, a window or a channel login, so each step below passes
    // if it gets by without them.
    net().PackMsg(nullptr, MSG_ID::GetNotice_Req);
    net().HandlerMsg("response failed");        // no screen for the failure bubble
    net().HandlerMsg(R"({"zz":{"A0":1}})");     // nor for the unreadable one
    net().PackMsg(nullptr, MSG_ID::GetNotice_Req);
    h.stepSeconds(16);
    net().update();                             // the time-out: no pending result, no window
    EXPECT_FALSE(net().connectTitle()->isShow());
    net().wsOnOpen();                           // no channel login to send
    // One send for each PackMsg, so neither the failed answer nor the time-out sent anything
    // further.
    EXPECT_EQ(transport->sent.size(), 2u);
    EXPECT_TRUE(transport->wsSent.empty());
    // The channel counts as connected once it opens, even with no login sent.
    EXPECT_TRUE(net().wsIsConnect());
}

}  // namespace
