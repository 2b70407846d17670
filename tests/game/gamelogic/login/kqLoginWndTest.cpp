// The login window on the Login state of a started client: which server it shows when the
// area list arrives, the server notice that follows, and the enter button.
#include "game/gamelogic/login/kqLoginWnd.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "tests/game/GameTestSupport.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

// Runs the whole client for each test: it starts through game::entry(), then sends through a
// recording transport. A test plays the server by giving answers to the message handler and the
// player by calling the window, then reads the window, g_Login and transport->sent. The
// expectations stand right after HandlerMsg(), so an answer must take effect before that call
// returns.
class kqLoginWndTest : public gametest::GameTest {
protected:
    kqLoginWndTest() {
        kqGameCore::Instance().setAutopatchEnabled(true);
        game::entry();
        transport = std::make_shared<nettest::RecordingTransport>();
        // Set after game::entry(), so transport->sent holds nothing the start itself sent.
        g_NetMsgHandler->setTransport(transport);
    }
    kqLoginWnd& wnd() { return *g_LoginScene->wndLogin(); }
    kqLogin& L() { return *g_Login; }
    // Answers with three servers, 5, 7 and 8, in that order. Each SortID is the server's id plus
    // 10, so a box showing "S17" for server 7 proves the number comes from SortID and not from the
    // id. The default id need not be in the list: tests pass 99 to rule the default out.
    void answerAreaList(int defaultId = 7) {
        Json a = Json::parse(R"({"AreaID": 2, "AreaNotice": "", "ServerList": [
            {"ServerID": 5, "SortID": 15, "ServerName": "Five", "ServerStatus": 3, "OnlineStatus": -1,
             "IP": "127.0.0.1", "Port": 7005, "WSIP": "127.0.0.1", "WSPort": 7105},
            {"ServerID": 7, "SortID": 17, "ServerName": "Seven", "ServerStatus": 1, "OnlineStatus": 1,
             "IP": "127.0.0.1", "Port": 7007, "WSIP": "127.0.0.1", "WSPort": 7107},
            {"ServerID": 8, "SortID": 18, "ServerName": "Eight", "ServerStatus": 2, "OnlineStatus": 0,
             "IP": "127.0.0.1", "Port": 7008, "WSIP": "127.0.0.1", "WSPort": 7108}]})");
        a["DefaultServerID"] = defaultId;
        g_NetMsgHandler->HandlerMsg(nettest::answerText(MSG_ID::AS_AreaList_Ack, a));
    }
    std::shared_ptr<nettest::RecordingTransport> transport;
};

TEST_F(kqLoginWndTest, TheAreaListChoosesSelectedThenLastThenDefaultThenFirst) {
    // One row gives the ids known before the answer and the area's default, then the ids and the
    // box number expected after it.
    struct Case {
        int select, last, def;
        int expectSelect, expectLast;
        const char* num;
    };
    // The rows run in one client, so their order matters: the last one expects "S15" only because
    // the row before it left server 5 in the box. -1 stands for no server and 99 for one that is
    // not listed. With -1 as last id the first server also becomes the last one, while a last id
    // of 99 stays 99 even when the default 7 is chosen.
    const Case cases[] = {
        {7, 5, 8, 7, 5, "S17"},     // the selected server stays
        {99, 5, 7, 5, 5, "S15"},    // else the last one entered
        {99, 99, 7, 7, 99, "S17"},  // else the area's default
        {-1, -1, 99, 5, 5, "S15"},  // never entered: the first of the list
        {99, 99, 98, 99, 99, "S15"},  // nothing found: the box keeps what it showed
    };
    for (const Case& c : cases) {
        // Both ids are set before the answer, because the choice is made while it is handled. In
        // the second row 99 is not listed but the last id 5 is, so 5 becomes the selected server
        // and its SortID 15 shows as "S15".
        L().selectServer(c.select);
        L().takeAsLastServer(c.last);
        answerAreaList(c.def);
        EXPECT_EQ(L().selectServerId(), c.expectSelect) << c.select << "/" << c.last;
        EXPECT_EQ(L().lastServerId(), c.expectLast) << c.select << "/" << c.last;
        EXPECT_EQ(wnd().serverNumText(), c.num) << c.select << "/" << c.last;
    }
}

TEST_F(kqLoginWndTest, AFreshInstallTakesTheFirstListedServerAsLastInMemoryOnly) {
    L().selectServer(-1);
    L().takeAsLastServer(-1);
    // With both ids at -1 and a default that is not listed, only the first server, 5, is left to
    // take.
    answerAreaList(99);
    EXPECT_EQ(L().lastServerId(), 5);
    EXPECT_EQ(L().selectServerId(), 5);
    // The store learns it from the next login or enter-game answer, not from the choice.
    EXPECT_FALSE(kqGameCore::Instance().getConfigValue(CONFIG_KEY_LAST_SERVERID));
}

TEST_F(kqLoginWndTest, TheServerBoxShowsNameStateColourAndGrey) {
    // Server 5 has ServerStatus 3 and OnlineStatus -1 and shows red and greyed. Server 7 has 1 and
    // 1 and shows green and not greyed, so the second half also proves that the grey is taken off
    // again.
    L().selectServer(5);
    answerAreaList();
    EXPECT_EQ(wnd().serverNameText(), "Five");
    EXPECT_EQ(wnd().serverColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_TRUE(wnd().serverGreyed());
    L().selectServer(7);
    answerAreaList();
    EXPECT_EQ(wnd().serverColor(), (engine::Color3B{0, 255, 0}));
    EXPECT_FALSE(wnd().serverGreyed());
}

TEST_F(kqLoginWndTest, TheAreaListOpensTheNoticeUnlessTheServerListShows) {
    answerAreaList();
    ASSERT_TRUE(g_LoginScene->wndServerNotice());
    EXPECT_TRUE(g_LoginScene->wndServerNotice()->isShow());
    // Hidden by hand, so that a notice seen at the end could only have been opened by the second
    // answer.
    g_LoginScene->wndServerNotice()->hide();
    g_LoginScene->showServerList();
    answerAreaList();
    EXPECT_FALSE(g_LoginScene->wndServerNotice()->isShow());
}

TEST_F(kqLoginWndTest, TheEnterButtonRefusesAClosedServerAndEntersAnOpenOne) {
    answerAreaList();
    // Dropped so that the counts below cover the button alone.
    transport->sent.clear();
    // The button needs a login first: without one it opens the account window, as the next test
    // shows.
    L().markLoggedIn(1, "liubei", "tk");
    // Server 8 is listed with ServerStatus 2 and OnlineStatus 0. The button answers with the
    // bubble of string 500000 and sends no request.
    L().selectServer(8);
    wnd().onLogin();
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500000));

    L().selectServer(7);
    wnd().onLogin();
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->msgIdOf(0), MSG_ID::Enter_Game_Req);
    // rfind with position 0 matches at the start only, so this is a prefix check: the request goes
    // to the IP and Port listed for server 7, not to its WSPort 7107.
    EXPECT_EQ(transport->sent[0].url.rfind("127.0.0.1:7007/index.php?data=", 0), 0u);
}

TEST_F(kqLoginWndTest, TheEnterButtonBeforeALoginOpensTheAccountWindow) {
    L().logout();
    wnd().onLogin();
    ASSERT_TRUE(g_LoginScene->wndAccount());
    EXPECT_TRUE(g_LoginScene->wndAccount()->isShow());
}

TEST_F(kqLoginWndTest, ALoginAnswerPutsTheAccountWindowAway) {
    g_LoginScene->showAccount();
    ASSERT_TRUE(g_LoginScene->wndAccount()->isShow());
    g_NetMsgHandler->HandlerMsg(nettest::answerText(
        MSG_ID::LS_Login_Ack, Json::parse(R"({"AccountId": 1, "Account": "LiuBei", "Ticket": "t"})")));
    EXPECT_FALSE(g_LoginScene->wndAccount()->isShow());
    // The login answer asks for the area list by itself, with no further touch from the player.
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->msgIdOf(0), MSG_ID::AS_AreaList_Req);
}

TEST_F(kqLoginWndTest, TheSwitchAccountButtonBesideTheServerBoxLeadsBackToTheAccountWindow) {
    g_LoginScene->showAccount();
    g_NetMsgHandler->HandlerMsg(nettest::answerText(
        MSG_ID::LS_Login_Ack, Json::parse(R"({"AccountId": 1, "Account": "LiuBei", "Ticket": "t"})")));
    answerAreaList();
    h.stepFrames(30);
    ASSERT_TRUE(g_LoginScene->wndServerNotice() && g_LoginScene->wndServerNotice()->isShow());
    // The area list has opened the notice, so it is closed to leave the login window alone before
    // the button is tried.
    g_LoginScene->wndServerNotice()->onClose();
    ASSERT_TRUE(L().isLogined());
    ASSERT_FALSE(g_LoginScene->wndAccount()->isShow());
    ASSERT_TRUE(wnd().btnSwitchAccount());
    ASSERT_TRUE(wnd().btnSwitchAccount()->isVisible());
    EXPECT_EQ(wnd().btnSwitchAccount()->getTitleForState(engine::ControlState::Normal), "Đổi tài khoản");

    h.tapNode(wnd().btnSwitchAccount());
    h.stepFrames(1);
    EXPECT_TRUE(g_LoginScene->wndAccount()->isShow());
    // The switch logs the account out at once, before another one is typed. Going back therefore
    // takes a new login.
    EXPECT_FALSE(L().isLogined()) << "the account logged in no longer holds";
    EXPECT_FALSE(wnd().btnSwitchAccount()->isVisible()) << "the account window covers the login entry";
    EXPECT_FALSE(wnd().btnLogin()->isVisible());
}

TEST_F(kqLoginWndTest, ARegistrationAnswerLeadsBackToTheAccountWindowFilledIn) {
    g_LoginScene->showRegister();
    // The request keeps the name and password on the client. The answer below is an empty object,
    // so the texts found in the account window can only come from here.
    kqNetMsgLogin::LS_FastRegUserReq("zhangfei", "rp-1", "rp-1");
    g_NetMsgHandler->HandlerMsg(nettest::answerText(MSG_ID::LS_FastRegUser_Ack, Json::object()));
    EXPECT_FALSE(g_LoginScene->wndRegister()->isShow());
    ASSERT_TRUE(g_LoginScene->wndAccount());
    EXPECT_TRUE(g_LoginScene->wndAccount()->isShow());
    EXPECT_EQ(g_LoginScene->wndAccount()->editAccount()->getText(), "zhangfei");
    EXPECT_EQ(g_LoginScene->wndAccount()->editPwd()->getText(), "rp-1");
}

TEST_F(kqLoginWndTest, TheEnterGameAnswerSwitchesToTheCity) {
    // The list comes first, since it brings the address of server 7 that the enter request goes
    // to.
    answerAreaList();
    L().markLoggedIn(1, "liubei", "tk");
    L().selectServer(7);
    wnd().onLogin();
    Json retData = Json::parse(R"({"Ticket": "ws-tk", "BaseInfo": {"PlayerId": 9, "RoleName": "Lưu Bị", "AvatarId": 36,
                                   "Level": 3}})");
    g_NetMsgHandler->HandlerMsg(nettest::answerText(MSG_ID::Enter_Game_Ack, nettest::retMsg(0, retData)));
    EXPECT_EQ(g_GameStateMachine->getCurrStateId(), GameState_Scene);
    // The enter-game answer writes the server into the store, as text. Taking a server from the
    // area list alone does not, as the fresh install test checks.
    EXPECT_EQ(kqGameCore::Instance().getConfigValue(CONFIG_KEY_LAST_SERVERID), "7");
    ASSERT_TRUE(g_GameData);
    EXPECT_EQ((*g_GameData)["BaseInfo"]["PlayerId"], 9);
}

}  // namespace
