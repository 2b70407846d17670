/*
 * Checks that log lines keep credentials out while still telling which message passed. The first
 * tests call the log helpers directly with long-key, short-key, malformed and overly nested input.
 * The last two drive the network object through HandlerMsg and the channel callbacks and read the
 * lines it wrote. The debug level matters there, because whole bodies are logged only when it is
 * on, and that is where a ticket could slip through.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/TypeNameMap.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "game/gamebase/net/kqNetLog.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

TEST(NetLogTest, CredentialMembersAreLeftOutAtAnyDepth) {
    // The names vary in case, prefix and depth, so an exact match on a few top-level keys would
    // not do. Signature must survive although it begins with Sign.
    Json in = Json::parse(R"({"Pass":"p1","Ticket":"t1","Token":"k1","token":"k2","Sign":"s1",
        "Msg":{"pwd":"p2","NewPwd":"p3","OldPassword":"p4","list":[{"userToken":"k3","ExtraStr":"receipt"}],
               "PlayerId":7,"RoleName":"Lưu Bị","Signature":"kept"}})");
    const std::string out = logSafeJson(in);
    // The added quotes make the search match a whole JSON string value, so a short secret such as
    // p1 is not found by chance inside other text.
    for (const char* secret : {"p1", "t1", "k1", "k2", "s1", "p2", "p3", "p4", "k3", "receipt"})
        EXPECT_EQ(out.find(std::string("\"") + secret + "\""), std::string::npos) << secret << " in " << out;
    for (const char* kept : {"\"PlayerId\":7", "Lưu Bị", "\"Signature\":\"kept\""})
        EXPECT_NE(out.find(kept), std::string::npos) << kept;
}

TEST(NetLogTest, ReceivedTextIsShownSafely) {
    EXPECT_EQ(logSafeText("response failed"), "response failed");
    // Text that is not JSON cannot be filtered by member name, so only its length is shown: 8 + 1
    // + 7 = 16 bytes.
    EXPECT_EQ(logSafeText("password=hunter2"), "(16 bytes that are not a JSON message)");
    // A short-key answer is checked by its expanded names.
    Json shortForm = Json::object();
    shortForm[std::string(findShortKey("Msg"))][std::string(findShortKey("Ticket"))] = "secret-ticket";
    EXPECT_EQ(logSafeText(shortForm.dump()).find("secret-ticket"), std::string::npos);
}

TEST(NetLogTest, TheCredentialCopyStopsAtTheNestingLimit) {
    Json deepest = Json::object();
    deepest["Ticket"] = "t1";
    // The enclosing object is one level itself, so this value brings the whole to exactly
    // kJsonMaxDepth, the deepest that is still copied.
    deepest["List"] = nettest::nestedValue(kJsonMaxDepth - 1);
    EXPECT_EQ(logSafeJson(deepest).find("t1"), std::string::npos);
    EXPECT_EQ(withoutCredentials(deepest)["List"], deepest["List"]);
    // One level over the limit tests the boundary; 400000 levels test that the depth is cut off
    // early and not followed to the end. The result is a discarded value, not a shortened copy.
    for (size_t depth : {size_t(kJsonMaxDepth + 1), size_t(400000)}) {
        EXPECT_TRUE(withoutCredentials(nettest::nestedValue(depth)).is_discarded()) << depth;
        EXPECT_EQ(logSafeJson(nettest::nestedValue(depth)), "(a message nested deeper than the limit)") << depth;
    }
}

TEST(NetLogTest, AMessageIsSummedUpByItsNameNumberAndSize) {
    Json shortForm = Json::object();
    shortForm[std::string(findShortKey("Header"))][std::string(findShortKey("MsgID"))] = MSG_ID::LS_Login_Ack;
    struct Case {
        std::string text;
        std::string summary;
    } cases[] = {
        {nettest::answerText(MSG_ID::Enter_Game_Ack, nettest::retMsg(0)), "Enter_Game_Ack (" + std::to_string(MSG_ID::Enter_Game_Ack) + "), "},
        {shortForm.dump(), "LS_Login_Ack (" + std::to_string(MSG_ID::LS_Login_Ack) + "), "},
        {R"({"Header": {"MsgID": 999999}})", "unknown message (999999), "},
        {R"({"Msg": {}})", "(a message without its number), "},
        {"password=hunter2", "(16 bytes that are not a JSON message)"},
        {"response failed", "response failed"},
    };
    // For text that starts with a brace the byte count follows the listed prefix: {"Msg": {}}
    // gives "(a message without its number), 11 bytes". For the other texts the entry is already
    // the full summary.
    for (const Case& c : cases) {
        const std::string got = messageSummary(c.text);
        EXPECT_EQ(got.rfind(c.summary, 0), 0u) << got;
        if (c.text.front() == '{') {
            EXPECT_EQ(got, c.summary + std::to_string(c.text.size()) + " bytes");
        }
    }
}

// The network's lines at either log level (the harness puts the level back to the default).
class NetLogLinesTest : public nettest::NetTest {};

TEST_F(NetLogLinesTest, AnAnswerIsOneLineWithoutItsBodyUnlessTheDebugLevelIsOn) {
    Json data = Json::object();
    data["BaseInfo"]["RoleName"] = "Quan Vũ";
    const std::string text = nettest::answerText(MSG_ID::Enter_Game_Ack, nettest::retMsg(0, data));
    for (bool debug : {false, true}) {
        engine::setLogDebug(debug);
        // The log keeps growing over both rounds, so only lines added after this point are
        // counted.
        const size_t before = h.logs().size();
        net().HandlerMsg(text);
        std::vector<std::string> lines(h.logs().begin() + static_cast<long>(before), h.logs().end());
        const size_t bodies = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Quan Vũ") != std::string::npos;
        }));
        EXPECT_EQ(bodies, debug ? 2u : 0u) << "strMsg and nodeMsg show the body at the debug level only";
    }
}

TEST_F(NetLogLinesTest, NoLogLineShowsTheTicketOfAnAnswerOrAChannelMessage) {
    engine::setLogDebug(true);  // the lines that show whole bodies
    const std::string ticket = "TICKET-3f9a";
    Json data = Json::object();
    data["Ticket"] = ticket;
    data["BaseInfo"]["PlayerId"] = 1;
    (*g_GameData)["Ticket"] = ticket;
    net().HandlerMsg(nettest::answerText(MSG_ID::Enter_Game_Ack, nettest::retMsg(0, data)));
    net().wsOnOpen();  // sends the channel login with the ticket
    net().wsOnMessage(nettest::answerText(MSG_ID::WS_LoginIn_Ack, nettest::retMsg(0, data)));
    ASSERT_FALSE(transport->wsSent.empty());
    // The ticket has to be in the frame that was sent; without this the search of the log would
    // also pass if the login had carried none.
    ASSERT_NE(transport->wsSent[0].find(ticket), std::string::npos);  // it does go out
    for (const auto& line : h.logs()) EXPECT_EQ(line.find(ticket), std::string::npos) << line;
    EXPECT_TRUE(h.logged("Websocket SendMsg:"));
}

}  // namespace
