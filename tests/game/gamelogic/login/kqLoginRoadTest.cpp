// The login road against scripted answers: login, quick play, registration, the area list,
// entering a server, and the once-only enter-game report.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "native/kqPlatformBridge.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/net/kqTipNetResponseFailedWnd.hpp"

namespace {

using nettest::answerText;
using nettest::Json;
using nettest::retMsg;

// A state that only counts its entries.
using gametest::CountingState;

// The tests drive the login through a scripted transport and count entries into the two states.
// Answers are fed in by answer() where their timing does not matter, and by onAnswer with a
// request id where it does.
class kqLoginRoadTest : public nettest::NetTest {
protected:
    kqLoginRoadTest() {
        platform = std::make_shared<kqStandInPlatform>();
        platform->deviceInfo = std::nullopt;
        platform->imei = "dev-imei-1";
        kqGlobalUtil::Instance().setPlatformBridge(platform);
        delete g_Login;
        // The base fixture's pointer is cleared along with the deletion of g_Login. From here the
        // tests reach the new login through L().
        login = nullptr;
        g_Login = createLogin();
        g_GameStateMachine = new kqGameStateMachine();
        g_GameStateMachine->RegisterState(GameState_Login, std::make_unique<CountingState>(&loginEntries));
        g_GameStateMachine->RegisterState(GameState_Scene, std::make_unique<CountingState>(&sceneEntries));
        g_GameStateMachine->setStateImmediate(GameState_Login);
        kqChannelPostUtil::setStatisticsEndpoint("http://127.0.0.1:9");
        // Reports are collected in a vector instead of being sent, so a test can count them and
        // look into their forms.
        kqChannelPostUtil::setReportSender([this](const std::string&, const std::string& form) { reports.push_back(form); });
    }
    ~kqLoginRoadTest() override { kqGlobalUtil::Instance().setPlatformBridge(nullptr); }

    kqLogin& L() { return *g_Login; }
    // The answer goes straight to the message handler without a request id, so it is handled even
    // when no such request was sent.
    void answer(int msgId, const Json& msg) { net().HandlerMsg(answerText(msgId, msg)); }
    static std::optional<std::string> stored(const std::string& key) { return kqGameCore::Instance().getConfigValue(key); }
    bool logsContain(const std::string& part) const {
        for (const auto& line : h.logs())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // The list holds one server, number 5, with separate ports for IP (7005) and WSIP (7105). The
    // area id is set by the caller; area 12 with server 5 gives the combined id 120005.
    static Json areaList(int areaId) {
        Json a = Json::parse(R"({"AreaNotice": "", "DefaultServerID": 5, "ServerList": [
            {"ServerID": 5, "SortID": 5, "ServerName": "Five", "ServerStatus": 2, "OnlineStatus": 1,
             "IP": "127.0.0.1", "Port": 7005, "WSIP": "127.0.0.1", "WSPort": 7105}]})");
        a["AreaID"] = areaId;
        return a;
    }

    std::shared_ptr<kqStandInPlatform> platform;
    std::vector<std::string> reports;
    int loginEntries = 0;
    int sceneEntries = 0;
};

TEST_F(kqLoginRoadTest, LoginAnswerKeepsTheServersAccountStoresItAndAsksForTheAreaList) {
    // The test starts out logged in, so the check after the request shows that asking for a login
    // already ends the earlier one, before any answer has come.
    L().markLoggedIn(1, "liubei", "tk-0");
    L().useAccount("liubei", "typed-pw");
    L().selectServer(3);
    kqNetMsgLogin::LS_LoginReq(ETokenType::Android100322, "liubei;typed-pw");
    EXPECT_FALSE(L().isLogined());
    ASSERT_EQ(transport->sent.size(), 1u);
    // rfind with position 0 returns 0 only when the address starts with the login server's URL, so
    // this is a prefix test.
    EXPECT_EQ(transport->sent[0].url.rfind(L().loginServerUrl(), 0), 0u);
    EXPECT_EQ(transport->envelope(0)["Msg"], Json::parse(R"({"TokenType":100322,"Token":"liubei;typed-pw"})"));

    answer(MSG_ID::LS_Login_Ack, Json::parse(R"({"AccountId": 4242, "Account": "LiuBei", "Ticket": "tk-1"})"));
    EXPECT_TRUE(L().isLogined());
    EXPECT_TRUE(L().havelogin());
    // The spelling in the server's answer replaces the typed "liubei" and is also what is stored
    // and sent with the area list request.
    EXPECT_EQ(L().account(), "LiuBei");
    EXPECT_EQ(L().ticket(), "tk-1");
    EXPECT_EQ(L().accountId(), Json(4242));
    EXPECT_EQ(stored(CONFIG_KEY_ACCOUNT), "LiuBei");
    // The answer carries no password, so the one stored is the one given to useAccount before the
    // request.
    EXPECT_EQ(stored(CONFIG_KEY_PWD), "typed-pw");
    EXPECT_EQ(stored(CONFIG_KEY_LAST_SERVERID), "3");
    // The test sends nothing more itself; handling the login answer asks for the area list. The
    // list stays empty until that request is answered.
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->msgIdOf(1), MSG_ID::AS_AreaList_Req);
    EXPECT_EQ(transport->sent[1].url.rfind(L().AreaReqUrl(), 0), 0u);
    EXPECT_EQ(transport->envelope(1)["Msg"]["Account"], "LiuBei");
    EXPECT_FALSE(L().areaInfo());
    // Neither the typed password nor the ticket reaches a log line.
    EXPECT_FALSE(logsContain("typed-pw"));
    EXPECT_FALSE(logsContain("tk-1"));
}

TEST_F(kqLoginRoadTest, TheQuickPlayAccountIsKeptForEachLoginServerHost) {
    struct Case {
        const char* server;
        const char* key;
    };
    // The key is made from the host only. The port is dropped, so 8001 and 40321 share one pair,
    // and the address in brackets keeps its brackets, so its inner colons are not taken for a
    // port.
    const Case cases[] = {
        {"http://127.0.0.1:8001", "fastaccount@127.0.0.1"},
        {"http://127.0.0.1:40321", "fastaccount@127.0.0.1"},
        {"https://login.example.vn", "fastaccount@login.example.vn"},
        {"http://[::1]:8001", "fastaccount@[::1]"},
    };
    for (const Case& c : cases) {
        L().useServers(c.server, c.server);
        EXPECT_EQ(L().quickPlayKey(CONFIG_KEY_FASTACCOUNT), c.key) << c.server;
    }

    // A pair kept for one host is not offered to another; a pair kept before the hosts (under
    // the bare keys) becomes the first asking host's.
    kqGameCore& store = kqGameCore::Instance();
    // These bare keys stand for a pair stored before pairs were kept by host.
    store.setConfigValue(CONFIG_KEY_FIRST_FASTGAME, "true");
    store.setConfigValue(CONFIG_KEY_FASTACCOUNT, "guest-old");
    store.setConfigValue(CONFIG_KEY_FASTPWD, "pw-old");
    L().useServers("http://127.0.0.1:8001", "http://127.0.0.1:8002");
    ASSERT_TRUE(L().quickPlayAccount());
    EXPECT_EQ(L().quickPlayAccount()->account, "guest-old");
    // The old pair has been moved and not copied: the bare key is empty now, so the next host to
    // ask cannot pick up the same guest account.
    EXPECT_EQ(stored(CONFIG_KEY_FASTACCOUNT), "");
    // Another host has no pair of its own and gets none, and what it then keeps goes under its own
    // key.
    L().useServers("http://10.1.2.3:8001", "http://10.1.2.3:8002");
    EXPECT_FALSE(L().quickPlayAccount());
    L().keepQuickPlayAccount("guest-b", "pw-b");
    EXPECT_EQ(L().quickPlayAccount()->account, "guest-b");
    // Back on the first host, with other ports, the moved pair is found again and guest-b has not
    // overwritten it.
    L().useServers("http://127.0.0.1:9001", "http://127.0.0.1:9002");
    EXPECT_EQ(L().quickPlayAccount()->pwd, "pw-old");
}

TEST_F(kqLoginRoadTest, QuickPlayStoresItsPairForTheNextQuickPlay) {
    kqNetMsgLogin::LS_FastGameUserReq("412");
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].url.rfind(L().loginServerUrl(), 0), 0u);
    // The text passed in is sent as IMEI unchanged; the platform's own "dev-imei-1" is not used
    // for this request.
    EXPECT_EQ(transport->envelope(0)["Msg"], Json::parse(R"({"IMEI":"412"})"));

    answer(MSG_ID::LS_FastGameUser_Ack,
           Json::parse(R"({"AccountId": 77, "Account": "guest77", "Pass": "gp-9x", "Ticket": "tk-2"})"));
    EXPECT_TRUE(L().isLogined());
    EXPECT_FALSE(L().havelogin());  // only the login answer sets it
    EXPECT_EQ(L().account(), "guest77");
    // The player typed nothing, so both the account name and the password come from the answer.
    EXPECT_EQ(L().pwd(), "gp-9x");
    EXPECT_EQ(stored(L().quickPlayKey(CONFIG_KEY_FASTACCOUNT)), "guest77");
    EXPECT_EQ(stored(L().quickPlayKey(CONFIG_KEY_FASTPWD)), "gp-9x");
    EXPECT_EQ(stored(L().quickPlayKey(CONFIG_KEY_FIRST_FASTGAME)), "true");
    // The password is stored twice, under the host's quick-play key for the next quick play and
    // under the ordinary key that a typed login uses.
    EXPECT_EQ(stored(CONFIG_KEY_PWD), "gp-9x");
    EXPECT_EQ(transport->msgIdOf(1), MSG_ID::AS_AreaList_Req);
    EXPECT_FALSE(logsContain("gp-9x"));
}

TEST_F(kqLoginRoadTest, RegistrationKeepsItsPairAndTheAnswerSaysSo) {
    kqNetMsgLogin::LS_FastRegUserReq("zhangfei", "rp-1", "rp-1");
    // The pair is kept when the request is sent and not when it is answered. This matters because
    // the answer below is an empty object and could not supply it.
    EXPECT_EQ(L().register_Account(), "zhangfei");
    EXPECT_EQ(L().register_Pwd(), "rp-1");
    EXPECT_EQ(transport->envelope(0)["Msg"], Json::parse(R"({"UserName":"zhangfei","Pass":"rp-1","RePass":"rp-1"})"));
    answer(MSG_ID::LS_FastRegUser_Ack, Json::object());
    EXPECT_EQ(lastBubble(), getStringTable(400214));
    // Registering does not log in. It only shows its text, and a login has to be asked for
    // separately.
    EXPECT_FALSE(L().isLogined());
}

TEST_F(kqLoginRoadTest, AreaAndRoleAnswersAreKeptWholeAndAnnounced) {
    int refreshes = 0, roles = 0;
    // The callbacks refer to counters on this test's stack, so they are unregistered below before
    // the test ends.
    g_GameEventMgr->registerEvent(this, [&] { ++refreshes; }, kqGameEvent::Event_Refresh_ServerList);
    g_GameEventMgr->registerEvent(this, [&] { ++roles; }, kqGameEvent::Event_Server_Role);
    answer(MSG_ID::AS_AreaList_Ack, areaList(12));
    ASSERT_TRUE(L().areaInfo());
    EXPECT_EQ((*L().areaInfo())["AreaID"], 12);
    EXPECT_EQ(refreshes, 1);
    answer(MSG_ID::AS_RoleInfo_Ack, Json::parse(R"({"RoleList": [{"ServerID": 5}]})"));
    ASSERT_TRUE(L().areaRoleInfo());
    EXPECT_EQ((*L().areaRoleInfo())["RoleList"][0]["ServerID"], 5);
    EXPECT_EQ(roles, 1);
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Refresh_ServerList);
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Server_Role);
}

TEST_F(kqLoginRoadTest, EnteringServerFiveOfAreaTwelveGoesToItAndIntoTheCity) {
    // The channel SDK is told of the entry on a phone only, so the platform has to be set for
    // loginUserData to be called.
    kqGlobalUtil::Instance().setTargetPlatform("android");
    answer(MSG_ID::AS_AreaList_Ack, areaList(12));
    L().selectServer(5);
    L().markLoggedIn(4242, "LiuBei", "tk-1");
    kqNetMsgLogin::EnterGame_Req();
    // The address is built from the server's IP and Port, 7005, and not from WSIP and WSPort,
    // which are in the same entry.
    EXPECT_EQ(net().gameServerUrl(), "127.0.0.1:7005/index.php?data=");
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].url.rfind("127.0.0.1:7005/index.php?data=", 0), 0u);
    // The request joins values from several places: the area from the list, the server from the
    // choice, the account and ticket from the login and the IMEI from the platform.
    EXPECT_EQ(transport->envelope(0)["Msg"], Json::parse(R"({"AreaId":12,"IMEI":"dev-imei-1","ServerId":5,
        "TokenType":100322,"AccountId":4242,"Account":"LiuBei","Version":"1.1","Platform":1,"Ticket":"tk-1"})"));

    Json retData = Json::parse(R"({"Ticket": "ws-tk", "BaseInfo": {"PlayerId": 9, "RoleName": "", "AvatarId": 36}})");
    answer(MSG_ID::Enter_Game_Ack, retMsg(0, retData));
    // The last server is stored on the answer to the entry, both in the saved settings and in the
    // login itself.
    EXPECT_EQ(stored(CONFIG_KEY_LAST_SERVERID), "5");
    EXPECT_EQ(L().lastServerId(), 5);
    ASSERT_TRUE(g_GameData);
    // The game data is the whole RetData of the answer, including fields that this test does not
    // otherwise look at.
    EXPECT_EQ(*g_GameData, retData);
    EXPECT_EQ(sceneEntries, 1);
    EXPECT_EQ(g_GameStateMachine->getCurrStateId(), GameState_Scene);
    EXPECT_EQ(kqGlobalUtil::Instance().getGameState(), 1);
    // The SDK receives the combined id first and then the server alone, both using the four-digit
    // form 0005.
    const std::vector<kqStandInPlatform::Call> expected = {{"loginUserData", {"120005", "0005"}}};
    EXPECT_EQ(platform->calls, expected);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("area=120005&"), std::string::npos);
    EXPECT_NE(reports[0].find("dtype=3&"), std::string::npos);
    // This stored mark is what holds back the report on later entries. It is kept with the
    // settings and not in the login object.
    EXPECT_EQ(stored("entergame_post"), "1");

    // A second entry in the same installation posts no second report.
    g_GameStateMachine->setStateImmediate(GameState_Login);
    answer(MSG_ID::Enter_Game_Ack, retMsg(0, retData));
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(sceneEntries, 2);
}

TEST_F(kqLoginRoadTest, WithoutAnAreaListTheChannelGetsThePlainServerId) {
    kqGlobalUtil::Instance().setTargetPlatform("android");
    // The mark is stored as the number 1 here, while the client itself writes it as the text "1".
    // Setting it beforehand also keeps the report out of this test.
    kqGameCore::Instance().setConfigValue("entergame_post", 1);
    L().selectServer(7);
    kqNetMsgLogin::EnterGame_Req();
    // No server is listed: the request carries no base address of its own.
    EXPECT_EQ(net().gameServerUrl(), "");
    ASSERT_EQ(transport->sent.size(), 1u);
    // With an empty base address the recorded url is the message alone, so it can be parsed as
    // JSON from its first character. The area id falls back to 0.
    EXPECT_EQ(Json::parse(transport->sent[0].url)["Msg"]["AreaId"], 0);
    answer(MSG_ID::Enter_Game_Ack, retMsg(0));
    // Without an area the two values are the bare "0" and "7", with no padding, unlike "120005"
    // and "0005" above.
    const std::vector<kqStandInPlatform::Call> expected = {{"loginUserData", {"0", "7"}}};
    EXPECT_EQ(platform->calls, expected);
    EXPECT_TRUE(reports.empty());  // a stored number 1 counts as sent
}

// Neither the fixture nor this test sets a phone as target platform. The scene is still entered,
// so only the call to the SDK depends on the platform.
TEST_F(kqLoginRoadTest, OnTheDesktopTheChannelIsNotTold) {
    answer(MSG_ID::AS_AreaList_Ack, areaList(3));
    L().selectServer(5);
    answer(MSG_ID::Enter_Game_Ack, retMsg(0));
    EXPECT_TRUE(platform->calls.empty());
    EXPECT_EQ(sceneEntries, 1);
}

TEST_F(kqLoginRoadTest, ARefusedLoginLeavesTheAccountLoggedOut) {
    kqNetMsgLogin::LS_LoginReq(ETokenType::Android100322, "liubei;bad");
    answer(MSG_ID::LS_ErrorCode_Ack, Json::parse(R"({"RetCode": 1})"));
    EXPECT_FALSE(L().isLogined());
    // Only the start of the bubble is compared, so text after the general message does not matter.
    EXPECT_EQ(lastBubble().rfind(getStringTable(400219), 0), 0u);
    // Still one message: a refused login does not go on to ask for the area list as an accepted
    // one does.
    EXPECT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(sceneEntries, 0);
}

TEST_F(kqLoginRoadTest, LogoutAnswerClearsTheLoginButKeepsTheAccount) {
    answer(MSG_ID::LS_Login_Ack, Json::parse(R"({"AccountId": 1, "Account": "LiuBei", "Ticket": "t"})"));
    answer(MSG_ID::AS_AreaList_Ack, areaList(12));
    // The game state is set to 1, as an entry into the city leaves it, so that its return to 0 can
    // be seen.
    kqGlobalUtil::Instance().setGameState(1);
    kqNetMsgLogin::Logout_Req();
    answer(MSG_ID::Login_Out_Ack, Json());
    EXPECT_FALSE(L().isLogined());
    EXPECT_EQ(kqGlobalUtil::Instance().getGameState(), 0);
    // The account name and the area list outlive the logout, so code that asks whether someone is
    // logged in must use isLogined and not look for an account.
    EXPECT_EQ(L().account(), "LiuBei");
    EXPECT_TRUE(L().areaInfo());
}

// --- credentials out of URLs, and answers that come too late ------------------------------

TEST_F(kqLoginRoadTest, WhatCarriesACredentialGoesInABodyAndTheRestInTheUrl) {
    // The list, the chosen server and the login are set up first so that the entry request below
    // has an address and a ticket.
    answer(MSG_ID::AS_AreaList_Ack, areaList(12));
    L().selectServer(5);
    L().markLoggedIn(4242, "LiuBei", "tk-1");
    struct Case {
        const char* what;
        std::function<void()> send;
        kqNetUtil::Carry carry;
    };
    // The first four requests carry a password, a device id or a ticket and must travel in the
    // body. The last three are expected in the query even though the player is logged in.
    const Case cases[] = {
        {"typed login", [] { kqNetMsgLogin::LS_LoginReq(ETokenType::Android100322, "liubei;pw"); }, kqNetUtil::Carry::InBody},
        {"quick play", [] { kqNetMsgLogin::LS_FastGameUserReq("412"); }, kqNetUtil::Carry::InBody},
        {"registration", [] { kqNetMsgLogin::LS_FastRegUserReq("zhangfei", "rp", "rp"); }, kqNetUtil::Carry::InBody},
        {"enter game", [] { kqNetMsgLogin::EnterGame_Req(); }, kqNetUtil::Carry::InBody},
        {"area list", [this] { L().reqAreaList(); }, kqNetUtil::Carry::InQuery},
        {"roles", [this] { L().reqAreaRoleInfo(); }, kqNetUtil::Carry::InQuery},
        {"logout", [] { kqNetMsgLogin::Logout_Req(); }, kqNetUtil::Carry::InQuery},
    };
    for (const auto& c : cases) {
        const size_t before = transport->sent.size();
        c.send();
        // Exactly one new message for each call makes sure that the last one sent belongs to this
        // case and not to a follow-up request.
        ASSERT_EQ(transport->sent.size(), before + 1) << c.what;
        EXPECT_EQ(transport->sent.back().carry, c.carry) << c.what;
    }
}

TEST_F(kqLoginRoadTest, AQuickPlayAnsweredAfterItsTimeOutLeavesTheRetrysAccountStored) {
    kqNetMsgLogin::LS_FastGameUserReq("412");
    // Request ids run from 1 in sending order, so the number of sent messages right after a
    // request is that request's id. The later tests get their ids in the same way, and nothing may
    // be sent in between.
    const kqNetUtil::RequestId first = transport->sent.size();
    // A little over fifteen seconds passes the time limit of the first request, and the failure
    // window shows that it was given up.
    h.stepSeconds(15.2);
    ASSERT_TRUE(windows().responseFailedWnd() && windows().responseFailedWnd()->isShow());

    kqNetMsgLogin::LS_FastGameUserReq("412");
    const kqNetUtil::RequestId retry = transport->sent.size();
    net().onAnswer(retry, answerText(MSG_ID::LS_FastGameUser_Ack,
                                     Json::parse(R"({"AccountId": 78, "Account": "guest78", "Pass": "gp-78", "Ticket": "tk-78"})")));
    ASSERT_EQ(L().account(), "guest78");
    // Counted after the retry's answer, so the area list request that it caused is already
    // included.
    const size_t sent = transport->sent.size();

    // The late answer is complete and valid, with another guest account. Its request has been
    // given up, so it must be dropped whole, or the stored pair and the account in use would come
    // from different answers.
    net().onAnswer(first, answerText(MSG_ID::LS_FastGameUser_Ack,
                                     Json::parse(R"({"AccountId": 77, "Account": "guest77", "Pass": "gp-77", "Ticket": "tk-77"})")));
    EXPECT_EQ(L().account(), "guest78");
    EXPECT_EQ(L().pwd(), "gp-78");
    EXPECT_EQ(L().ticket(), "tk-78");
    EXPECT_EQ(L().accountId(), Json(78));
    EXPECT_EQ(stored(CONFIG_KEY_ACCOUNT), "guest78");
    EXPECT_EQ(stored(L().quickPlayKey(CONFIG_KEY_FASTACCOUNT)), "guest78");
    EXPECT_EQ(stored(L().quickPlayKey(CONFIG_KEY_FASTPWD)), "gp-78");
    EXPECT_EQ(transport->sent.size(), sent) << "the late answer asks for no second area list";
}

TEST_F(kqLoginRoadTest, WhatTheLoginScreenHadInFlightChangesNothingOnceInTheCity) {
    answer(MSG_ID::AS_AreaList_Ack, areaList(12));
    L().selectServer(5);
    L().markLoggedIn(4242, "LiuBei", "tk-1");
    L().reqAreaRoleInfo();
    // The roles request is left unanswered on purpose before the entry, so that its answer can
    // arrive after the change of state.
    const kqNetUtil::RequestId roles = transport->sent.size();
    kqNetMsgLogin::EnterGame_Req();
    const kqNetUtil::RequestId enter = transport->sent.size();
    net().onAnswer(enter, answerText(MSG_ID::Enter_Game_Ack, retMsg(0)));
    ASSERT_EQ(g_GameStateMachine->getCurrStateId(), GameState_Scene);

    // This answer comes in time as far as the clock goes; it is the move into the scene that has
    // made its request void.
    net().onAnswer(roles, answerText(MSG_ID::AS_RoleInfo_Ack, Json::parse(R"({"RoleList": [{"ServerID": 5}]})")));
    EXPECT_FALSE(L().areaRoleInfo());
}

TEST_F(kqLoginRoadTest, ALogoutIsAwaitedUntilTheNextLoginIsAskedFor) {
    answer(MSG_ID::LS_Login_Ack, Json::parse(R"({"AccountId": 1, "Account": "LiuBei", "Ticket": "t"})"));
    // This request belongs to the account that is about to log out and is sent before the logout,
    // so the two can be answered separately.
    kqNetMsgPlayer::PlayerNameChange_Req("X");
    const kqNetUtil::RequestId before = transport->sent.size();
    kqNetMsgLogin::Logout_Req();
    const kqNetUtil::RequestId logout = transport->sent.size();
    g_GameStateMachine->setStateImmediate(GameState_Login);
    // What the account had in flight is left behind with it.
    net().onAnswer(before, answerText(MSG_ID::PlayerNameChange_Ack, retMsg(0, Json::parse(R"({"PlayerName": "X"})"))));
    EXPECT_NE(g_Self->name(), "X");
    // After the name change has been left behind, the logout is what is still awaited. Entering
    // the login state does not give it up as it does the other request.
    EXPECT_TRUE(net().awaitsAnswers());

    // The next login asked for before the logout's answer came: that answer comes too late.
    kqNetMsgLogin::LS_LoginReq(ETokenType::Android100322, "liubei;pw");
    const kqNetUtil::RequestId relogin = transport->sent.size();
    net().onAnswer(relogin, answerText(MSG_ID::LS_Login_Ack, Json::parse(R"({"AccountId": 1, "Account": "LiuBei", "Ticket": "t2"})")));
    ASSERT_TRUE(L().isLogined());
    // If this answer were still handled it would end the login that has just succeeded, since a
    // logout answer clears the login state.
    net().onAnswer(logout, answerText(MSG_ID::Login_Out_Ack, Json()));
    EXPECT_TRUE(L().isLogined());
    EXPECT_EQ(L().ticket(), "t2");
}

// The counterpart of the test above: with no new login asked for in between, the logout answer
// arriving in the login state still does its work.
TEST_F(kqLoginRoadTest, ALogoutsAnswerInTheLoginStateEndsTheLogin) {
    answer(MSG_ID::LS_Login_Ack, Json::parse(R"({"AccountId": 1, "Account": "LiuBei", "Ticket": "t"})"));
    kqNetMsgLogin::Logout_Req();
    const kqNetUtil::RequestId logout = transport->sent.size();
    g_GameStateMachine->setStateImmediate(GameState_Login);
    net().onAnswer(logout, answerText(MSG_ID::Login_Out_Ack, Json()));
    EXPECT_FALSE(L().isLogined());
}

TEST_F(kqLoginRoadTest, AnErrorThatSendsThePlayerBackToTheLoginGivesUpWhatWasInFlight) {
    g_GameStateMachine->setStateImmediate(GameState_Scene);
    // Sent from the scene and left open; a second request is then refused, so the two ids tell
    // apart the one that fails and the one given up with it.
    kqNetMsgPlayer::PlayerNameChange_Req("X");
    const kqNetUtil::RequestId inFlight = transport->sent.size();
    kqNetMsgPlayer::GetNotice_Req();
    const kqNetUtil::RequestId refused = transport->sent.size();
    // The error code 1031 moves the player to the login state, as the next line confirms. That
    // change gives up the open request too, so its successful answer no longer renames the player.
    net().onAnswer(refused, answerText(MSG_ID::ErrorCode_Ack, Json::parse(R"({"Ret": 1031, "RetCode": 1031})")));
    ASSERT_EQ(g_GameStateMachine->getCurrStateId(), GameState_Login);
    net().onAnswer(inFlight, answerText(MSG_ID::PlayerNameChange_Ack, retMsg(0, Json::parse(R"({"PlayerName": "X"})"))));
    EXPECT_NE(g_Self->name(), "X");
}

}  // namespace
