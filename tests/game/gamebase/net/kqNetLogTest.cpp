#include <gtest/gtest.h>

#include "protocol/TypeNameMap.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "game/gamebase/net/kqNetLog.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

TEST(NetLogTest, CredentialMembersAreLeftOutAtAnyDepth) {
    Json in = Json::parse(R"({"Pass":"p1","Ticket":"t1","Token":"k1","token":"k2","Sign":"s1",
        "Msg":{"pwd":"p2","NewPwd":"p3","OldPassword":"p4","list":[{"userToken":"k3","ExtraStr":"receipt"}],
               "PlayerId":7,"RoleName":"Lưu Bị","Signature":"kept"}})");
    const std::string out = logSafeJson(in);
    for (const char* secret : {"p1", "t1", "k1", "k2", "s1", "p2", "p3", "p4", "k3", "receipt"})
        EXPECT_EQ(out.find(std::string("\"") + secret + "\""), std::string::npos) << secret << " in " << out;
    for (const char* kept : {"\"PlayerId\":7", "Lưu Bị", "\"Signature\":\"kept\""})
        EXPECT_NE(out.find(kept), std::string::npos) << kept;
}

TEST(NetLogTest, ReceivedTextIsShownSafely) {
    EXPECT_EQ(logSafeText("response failed"), "response failed");
    EXPECT_EQ(logSafeText("password=hunter2"), "(16 bytes that are not a JSON message)");
    // A short-key answer is checked by its expanded names.
    Json shortForm = Json::object();
    shortForm[std::string(findShortKey("Msg"))][std::string(findShortKey("Ticket"))] = "secret-ticket";
    EXPECT_EQ(logSafeText(shortForm.dump()).find("secret-ticket"), std::string::npos);
}

TEST(NetLogTest, TheCredentialCopyStopsAtTheNestingLimit) {
    Json deepest = Json::object();
    deepest["Ticket"] = "t1";
    deepest["List"] = nettest::nestedValue(kJsonMaxDepth - 1);
    EXPECT_EQ(logSafeJson(deepest).find("t1"), std::string::npos);
    EXPECT_EQ(withoutCredentials(deepest)["List"], deepest["List"]);
    for (size_t depth : {size_t(kJsonMaxDepth + 1), size_t(400000)}) {
        EXPECT_TRUE(withoutCredentials(nettest::nestedValue(depth)).is_discarded()) << depth;
        EXPECT_EQ(logSafeJson(nettest::nestedValue(depth)), "(a message nested deeper than the limit)") << depth;
    }
}

class NetLogLinesTest : public nettest::NetTest {};

TEST_F(NetLogLinesTest, NoLogLineShowsTheTicketOfAnAnswerOrAChannelMessage) {
    const std::string ticket = "TICKET-3f9a";
    Json data = Json::object();
    data["Ticket"] = ticket;
    data["BaseInfo"]["PlayerId"] = 1;
    (*g_GameData)["Ticket"] = ticket;
    net().HandlerMsg(nettest::answerText(MSG_ID::Enter_Game_Ack, nettest::retMsg(0, data)));
    net().wsOnOpen();  // sends the channel login with the ticket
    net().wsOnMessage(nettest::answerText(MSG_ID::WS_LoginIn_Ack, nettest::retMsg(0, data)));
    ASSERT_FALSE(transport->wsSent.empty());
    ASSERT_NE(transport->wsSent[0].find(ticket), std::string::npos);  // it does go out
    for (const auto& line : h.logs()) EXPECT_EQ(line.find(ticket), std::string::npos) << line;
    EXPECT_TRUE(h.logged("Websocket SendMsg:"));
}

}  // namespace
