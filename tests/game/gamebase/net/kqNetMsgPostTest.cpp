// The answers of the publisher's account service: each read by the type of its own post, what
// a success of each type does, and the answers that are dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;
using nettest::RecordingTransport;

// Feeds answer texts straight into the net handler and checks the four things an answer can
// change: the bubble, the game events, the stored token and the stored account. A test gets a
// number from post() and hands it back to onPostAnswer with a text, since the number is what ties
// an answer to the type it was sent with. The fixture listens to the events in kEvents for its
// whole life and appends their names to events in the order they fire, so an empty list also
// proves that none of those was sent.
class kqNetMsgPostTest : public nettest::NetTest {
protected:
    // The expected bubbles are looked up with getStringTable, so the table is loaded first. Each
    // callback copies e, so it records the name it was registered for.
    kqNetMsgPostTest() {
        loadStringTable();
        for (const char* e : kEvents)
            g_GameEventMgr->registerEvent(&owner, [this, e] { events.push_back(e); }, e);
    }
    // The callbacks capture this, so they are taken off the bus, under the same owner key, before
    // events is destroyed.
    ~kqNetMsgPostTest() override {
        for (const char* e : kEvents) g_GameEventMgr->unregisterEvent(&owner, e);
    }
    // Posts with that type; gives the post's number.
    kqNetUtil::RequestId post(int type) {
        // The number is worked out from the recorded posts: after the first send posts.size() is
        // 1, which gives kFirstPost, and the second gives kFirstPost + 1.
        net().SendPostMsg("http://127.0.0.1:9/OAuth1/User/X", "fun=X", type);
        return RecordingTransport::kFirstPost - 1 + transport->posts.size();
    }
    // Carries both a token and a passport, so a case can show that a type stores only the one it
    // reads.
    static std::string success() {
        return R"({"state":0,"data":{"token":"tok-moi","passport":"khach000001"}})";
    }

    static constexpr const char* kEvents[] = {
        kqGameEvent::Event_OvantaGame_RegistOk,     kqGameEvent::Event_OvantaGame_LoginOk,
        kqGameEvent::Event_OvantaGame_ToristRegist, kqGameEvent::Event_OvantaGame_ToristUserOk,
        kqGameEvent::Event_OvantaGame_GetInfo,      kqGameEvent::Event_OvantaGame_GetInfoTourist,
        kqGameEvent::Event_OvantaGame_NewPwdOk,
    };
    // Only its address matters, as the key for registering and unregistering.
    int owner = 0;
    std::vector<std::string> events;
};

TEST_F(kqNetMsgPostTest, ASuccessDoesWhatItsPostTypeSays) {
    struct Case {
        int type;
        int bubble;          // 0: none
        const char* event;   // nullptr: none
        // Whether the answer's token, or its passport, must end up in g_Login.
        bool token, passport;
    };
    // The last row is a type whose success must leave no trace, although the answer holds a token
    // and a passport. An ordinary login and a tourist login announce themselves with the same
    // event.
    const Case cases[] = {
        {E_OVANTAGAME_MSG_REGIST, 400214, kqGameEvent::Event_OvantaGame_RegistOk, false, false},
        {E_OVANTAGAME_MSG_LOGIN, 0, kqGameEvent::Event_OvantaGame_LoginOk, true, false},
        {E_OVANTAGAME_MSG_MOBILECODE, 400215, nullptr, false, false},
        {E_OVANTAGAME_MSG_MAILCODE, 400216, nullptr, false, false},
        {E_OVANTAGAME_MSG_TOURISTREGIST, 0, kqGameEvent::Event_OvantaGame_ToristRegist, true, false},
        {E_OVANTAGAME_MSG_TOURISTTOUSER, 0, kqGameEvent::Event_OvantaGame_ToristUserOk, true, false},
        {E_OVANTAGAME_MSG_GETINFO, 0, kqGameEvent::Event_OvantaGame_GetInfo, false, false},
        {E_OVANTAGAME_MSG_GETINFOTOURIST, 0, kqGameEvent::Event_OvantaGame_GetInfoTourist, false, true},
        {E_OVANTAGAME_MSG_TOURISTLOGIN, 0, kqGameEvent::Event_OvantaGame_LoginOk, true, false},
        {E_OVANTAGAME_MSG_GETNEWPWD, 400217, kqGameEvent::Event_OvantaGame_NewPwdOk, true, false},
        {11, 0, nullptr, false, false},
    };
    for (const Case& c : cases) {
        // All four observed values are reset for each case, or a token stored by the login row
        // would still be there when the next row expects none.
        g_Login->setTokenOvanta("");
        g_Login->setOvantaAccount("");
        g_Bubble->clearLastBubbleText();
        events.clear();
        net().onPostAnswer(post(c.type), success());
        EXPECT_EQ(lastBubble(), c.bubble ? getStringTable(c.bubble) : "") << c.type;
        EXPECT_EQ(events, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{}) << c.type;
        EXPECT_EQ(g_Login->tokenOvanta(), c.token ? "tok-moi" : "") << c.type;
        EXPECT_EQ(g_Login->ovantaAccount(), c.passport ? "khach000001" : "") << c.type;
    }
}

TEST_F(kqNetMsgPostTest, ASuccessWithoutTheTokenItsTypeReadsChangesNothing) {
    // A value is stored beforehand, so overwriting it with an empty token would show.
    g_Login->setTokenOvanta("alt");
    for (int type : {E_OVANTAGAME_MSG_LOGIN, E_OVANTAGAME_MSG_GETNEWPWD, E_OVANTAGAME_MSG_GETINFOTOURIST}) {
        g_Bubble->clearLastBubbleText();
        // Two shapes of a missing token: present but empty, and no data object at all. Each needs
        // a post of its own, because an answered number is no longer awaited.
        net().onPostAnswer(post(type), R"({"state":0,"data":{"token":""}})");
        net().onPostAnswer(post(type), R"({"state":0})");
        EXPECT_EQ(lastBubble(), "") << type;
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(g_Login->tokenOvanta(), "alt");
}

TEST_F(kqNetMsgPostTest, ARefusalShowsTheServicesMessageOnlyAndNothingWithoutOne) {
    // The refusal carries a token as well, which must not be stored: a state other than 0
    // outweighs the data.
    net().onPostAnswer(post(E_OVANTAGAME_MSG_LOGIN), R"({"state":3,"message":"Sai mật khẩu","data":{"token":"t"}})");
    EXPECT_EQ(lastBubble(), "Sai mật khẩu");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(g_Login->tokenOvanta(), "");
    g_Bubble->clearLastBubbleText();
    net().onPostAnswer(post(E_OVANTAGAME_MSG_LOGIN), R"({"state":3})");
    EXPECT_EQ(lastBubble(), "");
}

TEST_F(kqNetMsgPostTest, AnAnswerToAPostALaterOneOvertookIsDroppedAndTheLaterOnesStillCounts) {
    // The second post takes over as the awaited one, so the first number is already stale when its
    // answer comes.
    const auto first = post(E_OVANTAGAME_MSG_TOURISTREGIST);
    const auto second = post(E_OVANTAGAME_MSG_MOBILECODE);
    // Read by the later type, the guest's token would have been taken for a sent code.
    net().onPostAnswer(first, success());
    EXPECT_EQ(lastBubble(), "");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(h.logged("kqNetMsgHandler: dropped a post answer that is no longer awaited (" + std::to_string(first) + ")"));
    // Dropping the stale answer must not end the wait for the later post.
    EXPECT_TRUE(net().awaitsPostAnswer());
    net().onPostAnswer(second, R"({"state":0})");
    EXPECT_EQ(lastBubble(), getStringTable(400215));
    EXPECT_FALSE(net().awaitsPostAnswer());
    // Its answer came: the same number again is dropped too.
    g_Bubble->clearLastBubbleText();
    net().onPostAnswer(second, R"({"state":0})");
    EXPECT_EQ(lastBubble(), "");
}

TEST_F(kqNetMsgPostTest, AnAnswerAfterThePostTimedOutIsDropped) {
    const auto id = post(E_OVANTAGAME_MSG_LOGIN);
    // Sixteen seconds are enough for the wait to end, so even a successful login answer with the
    // right number changes nothing.
    h.stepSeconds(16);
    EXPECT_FALSE(net().awaitsPostAnswer());
    net().onPostAnswer(id, success());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(g_Login->tokenOvanta(), "");
}

TEST_F(kqNetMsgPostTest, AStatisticsReportsAnswerIsIgnored) {
    // With type 0 neither branch acts: the refusal's message is not shown, and the success below
    // sends no watched event.
    net().onPostAnswer(post(0), R"({"state":3,"message":"x"})");
    EXPECT_EQ(lastBubble(), "");
    net().onPostAnswer(post(0), success());
    EXPECT_TRUE(events.empty());
}

}  // namespace
