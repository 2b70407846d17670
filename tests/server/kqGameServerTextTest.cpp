// The stand-in server's answers to a request's text handed in without a socket: the same
// decisions its connections make, on a server that was never started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "tests/server/ServerTestSupport.hpp"

namespace {

using kqserver::Json;

using kqserver::test::envelopeOf;
using kqserver::test::TextClient;

// Hands request targets and channel frames as text to a GameServer whose start is not called, and
// checks the answers. TextClient enters as a guest first and keeps the session that later requests
// carry. The player id and ticket from that entry are then what a channel login must present. The
// server also counts what it was handed, refused input included, and the tests read those records
// back.
TEST(GameServerText, AnswersARequestTargetInItsSessionFromTheFixtureWithoutStarting) {
    kqserver::GameServer server;
    TextClient client{server};
    ASSERT_EQ(client.enterAsGuest()["Ret"], 0);
    EXPECT_FALSE(client.session.empty());
    const auto reply = server.answerRequest("/index.php?data=" + envelopeOf(MSG_ID::GetNotice_Req), client.session);
    EXPECT_FALSE(server.isRunning());
    ASSERT_FALSE(reply.badRequest);
    EXPECT_EQ(Json::parse(reply.body)["Header"]["MsgID"], MSG_ID::GetNotice_Ack);
    EXPECT_EQ(reply.session, "") << "only an entry opens a session";
    // Entering as a guest took the first two requests, so the notice request is the third and sits
    // at index 2.
    ASSERT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(server.requests()[2].msgId, MSG_ID::GetNotice_Req);
}

TEST(GameServerText, ATargetWithoutAReadableEnvelopeIsABadRequest) {
    kqserver::GameServer server;
    // The targets fail at different depths: no query, an empty value, text that is not JSON, an
    // array instead of an object, and a MsgID given as text.
    const std::vector<std::string> targets = {"/index.php", "/index.php?data=", "/index.php?data=nope", "/?data=[1]",
                                              "/?data={\"Header\":{\"MsgID\":\"1\"}}"};
    for (const std::string& target : targets) {
        const auto reply = server.answerRequest(target);
        EXPECT_TRUE(reply.badRequest) << target;
        EXPECT_EQ(reply.body, "") << target;
    }
    // A refused target is still recorded, so five targets leave five requests.
    EXPECT_EQ(server.requestCount(), 5u);
}

TEST(GameServerText, AnswersTheChannelLoginOfTheEnteredPlayerAndRecordsEveryFrame) {
    kqserver::GameServer server;
    // A frame the server cannot read is refused, as on a connection.
    const std::optional<std::string> unreadable = server.answerFrame("not a frame");
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_EQ(Json::parse(*unreadable)["Header"]["MsgID"], MSG_ID::WS_ErrorCode_Ack);

    // An empty login body names no player and no ticket, so it gets the error message rather than
    // a login answer.
    const std::optional<std::string> refused = server.answerFrame(envelopeOf(MSG_ID::WS_LoginIn_Req, Json::object()));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(Json::parse(*refused)["Header"]["MsgID"], MSG_ID::WS_ErrorCode_Ack);

    const Json entered = TextClient{server}.enterAsGuest()["RetData"];
    Json login = Json::object();
    login["PlayerId"] = entered["BaseInfo"]["PlayerId"];
    login["Ticket"] = entered["Ticket"];
    const std::optional<std::string> reply = server.answerFrame(envelopeOf(MSG_ID::WS_LoginIn_Req, login));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(Json::parse(*reply)["Header"]["MsgID"], MSG_ID::WS_LoginIn_Ack);
    // Counts the unreadable frame, the refused login and the accepted one. The guest entry travels
    // as requests and adds no frame.
    EXPECT_EQ(server.wsFrames().size(), 3u);
}

}  // namespace
