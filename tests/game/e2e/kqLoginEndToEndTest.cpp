// The login road of the whole client against the stand-in login, area and game server on
// loopback, through the real native HTTP and WebSocket clients: an account (quick play or a
// registered one), the area list, the roles, entering a server, the city, and the logout.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/gamelogic/battle/kqCombatEnergyBall.hpp"
#include "game/gamelogic/battle/kqCombatHeroUI.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "engine/ControlButton.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Scene.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqRoleWnd.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/bag/kqGodEquipNewWnd.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/widgets/story/kqSubtitleWnd.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/login/kqAccountWnd.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWnd.hpp"
#include "game/gamelogic/login/kqRoleCreateWnd.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/login/kqServerNoticeWnd.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "game/gamelogic/net/kqErrorCodeText.hpp"
#include "game/gamelogic/net/kqNetWindows.hpp"
#include "game/gamelogic/net/kqTipNetResponseFailedWnd.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "native/kqNetUtil.hpp"
#include "native/kqWebSocketUtil.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqLoginService.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

class kqLoginEndToEndTest : public e2etest::ClientServerTest {
protected:
    kqLogin& L() const { return *g_Login; }
    kqNetMsgHandler& net() const { return *g_NetMsgHandler; }
    int state() const { return g_GameStateMachine->getCurrStateId(); }
    // The first listed server that is open, and the one closed for maintenance.
    int listedServer(bool open) const {
        for (const Json& e : (*L().areaInfo())["ServerList"])
            if ((e["OnlineStatus"] != 0) == open) return e["ServerID"].get<int>();
        return -1;
    }
    // As the server list does when the player picks a server.
    void pick(int serverId) { L().selectServer(serverId); }
    bool enterAndReachTheCity() {
        const size_t before = requestsOf(MSG_ID::Enter_Game_Req);
        kqNetMsgLogin::EnterGame_Req();
        return pumpUntil([&] { return state() == GameState_Scene; }) && requestsOf(MSG_ID::Enter_Game_Req) == before + 1;
    }
    bool loggedInWithAreaList() {
        return pumpUntil([&] { return L().isLogined() && L().areaInfo() != nullptr; });
    }
    // As the role window's logout: the login state at once, then the logout's answer; the
    // account window takes touches once the login scene has faded in.
    bool logOutToTheAccountWindow() {
        kqNetMsgLogin::Logout_Req();
        g_GameStateMachine->setStateImmediate(GameState_Login);
        return pumpUntil([&] {
            return !L().isLogined() && g_LoginScene && g_LoginScene->wndAccount() && !director()->isInTransition();
        });
    }
    bool roleListArrived() {
        L().reqAreaRoleInfo();
        return pumpUntil([&] { return L().areaRoleInfo() != nullptr; });
    }

    // The stand-in server again, with its role as a new player's (no name), and the login
    // state pointed at it as the --server option of the client does.
    void restartServerWithANewRole() {
        server->stop();
        kqserver::GameServer::Options options;
        options.lifetime = 60s;
        options.newRole = true;
        server = std::make_unique<kqserver::GameServer>(options);
        server->start();
        const std::string address = "http://127.0.0.1:" + std::to_string(server->port());
        L().useServers(address, address);
    }
};

TEST_F(kqLoginEndToEndTest, QuickPlayPicksAServerEntersTheCityAndLogsOutToTheLoginState) {
    ASSERT_TRUE(pumpUntil([&] { return state() == GameState_Login; }));
    // The stand-in's levy counter grows with its clock from here, so what the client receives
    // and counts on from is at least this.
    const Json goldGatheredAtStart = server->player()["EnterGame"]["BaseInfo"]["Wealth"]["GoldTm"];
    // The account window's quick play on a device that never played quickly, with its own id.
    kqNetMsgLogin::LS_FastGameUserReq(kqLogin::quickPlayDeviceId());
    ASSERT_TRUE(loggedInWithAreaList()) << lastBubble();
    EXPECT_EQ(L().account().rfind("guest", 0), 0u);
    EXPECT_EQ(kqGameCore::Instance().getConfigValue(L().quickPlayKey(CONFIG_KEY_FIRST_FASTGAME)), "true");
    EXPECT_EQ(kqGameCore::Instance().getConfigValue(L().quickPlayKey(CONFIG_KEY_FASTACCOUNT)), L().account());
    EXPECT_FALSE(L().ticket().empty());

    ASSERT_TRUE(roleListArrived());
    EXPECT_TRUE((*L().areaRoleInfo())["RoleList"].empty());

    const int serverId = listedServer(true);
    pick(serverId);
    ASSERT_TRUE(enterAndReachTheCity()) << lastBubble();
    const std::string port = std::to_string(server->port());
    EXPECT_EQ(net().gameServerUrl(), "127.0.0.1:" + port + "/index.php?data=");
    EXPECT_EQ(L().getWSGameServerUrl(), "ws://127.0.0.1:" + port);
    ASSERT_TRUE(g_GameData);
    // The levy counters are the client's own to count on, once a second, from what came.
    auto withoutLevy = [](Json base) {
        base["Wealth"].erase("GoldTm");
        base["Wealth"].erase("FoodTm");
        return base;
    };
    EXPECT_EQ(withoutLevy((*g_GameData)["BaseInfo"]), withoutLevy(server->player()["EnterGame"]["BaseInfo"]));
    EXPECT_GE((*g_GameData)["BaseInfo"]["Wealth"]["GoldTm"], goldGatheredAtStart);
    EXPECT_EQ(L().lastServerId(), serverId);
    EXPECT_EQ(kqGameCore::Instance().getConfigValue(CONFIG_KEY_LAST_SERVERID), std::to_string(serverId));
    // The city stands: a few frames of it run without an error.
    for (int i = 0; i < 10; ++i) h.stepFrames(1);
    EXPECT_EQ(state(), GameState_Scene);
    EXPECT_FALSE(h.logged("Script error"));

    // The account has a role there now.
    ASSERT_TRUE(roleListArrived());
    ASSERT_EQ((*L().areaRoleInfo())["RoleList"].size(), 1u);
    EXPECT_EQ((*L().areaRoleInfo())["RoleList"][0]["ServerID"], serverId);

    // Logout: the role window sends it and switches to the login state at once; the answer
    // then ends the login.
    kqNetMsgLogin::Logout_Req();
    g_GameStateMachine->setStateImmediate(GameState_Login);
    ASSERT_TRUE(pumpUntil([&] { return !L().isLogined(); }));
    EXPECT_EQ(state(), GameState_Login);
    EXPECT_EQ(requestsOf(MSG_ID::Login_Out_Req), 1u);

    // The next quick play logs in with the stored pair, to the same account.
    const std::string guest = L().account();
    kqNetMsgLogin::LS_LoginReq(ETokenType::Android100322, *kqGameCore::Instance().getConfigValue(L().quickPlayKey(CONFIG_KEY_FASTACCOUNT)) + ";" +
                                                     *kqGameCore::Instance().getConfigValue(L().quickPlayKey(CONFIG_KEY_FASTPWD)));
    ASSERT_TRUE(loggedInWithAreaList()) << lastBubble();
    EXPECT_EQ(L().account(), guest);
    EXPECT_EQ(requestsOf(MSG_ID::LS_FastGameUser_Req), 1u);
}

// The store's key file is lost: the quick-play password sealed under it cannot be read back.
// The old guest can never log in again, so one press of quick play forgets it, with one line,
// and plays on a new guest account into the city.
TEST_F(kqLoginEndToEndTest, AQuickPlayAccountWhosePasswordCannotBeReadIsForgottenAndANewOneEntersTheCity) {
    ASSERT_TRUE(pumpUntil([&] { return state() == GameState_Login && g_LoginScene && g_LoginScene->wndAccount(); }));
    // One press of quick play, the notice closed, the login button: the city.
    auto quickPlayIntoTheCity = [&] {
        return tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); }) &&
               tapWhenShown([]() -> engine::Node* {
                   return g_LoginScene->wndServerNotice() ? g_LoginScene->wndServerNotice()->btnOk() : nullptr;
               }) &&
               tapWhenShown([] { return g_LoginScene->wndLogin()->btnLogin(); }) &&
               pumpUntil([&] { return state() == GameState_Scene; });
    };
    ASSERT_TRUE(quickPlayIntoTheCity()) << lastBubble();
    const std::string lost = L().account();
    ASSERT_TRUE(logOutToTheAccountWindow());

    kqGameCore& store = kqGameCore::Instance();
    store.saveConfig();
    ASSERT_TRUE(std::filesystem::remove(store.keyFilePath()));
    store.loadConfig();
    ASSERT_EQ(store.getConfigValue(L().quickPlayKey(CONFIG_KEY_FIRST_FASTGAME)), "true");
    ASSERT_TRUE(quickPlayIntoTheCity()) << lastBubble();
    EXPECT_NE(L().account(), lost);
    EXPECT_EQ(requestsOf(MSG_ID::LS_FastGameUser_Req), 2u);
    EXPECT_EQ(countLogs("quick-play account's password cannot be read"), 1);
    EXPECT_EQ(store.getConfigValue(L().quickPlayKey(CONFIG_KEY_FASTACCOUNT)), L().account());
    EXPECT_EQ(store.getConfigValue(L().quickPlayKey(CONFIG_KEY_FASTPWD)), L().pwd());
}

// Another stand-in on the same host (as --server gives one), which never made the kept
// quick-play account: quick play sends it once, the refusal forgets it and says so, and the
// next quick play makes a new account there and enters the city.
TEST_F(kqLoginEndToEndTest, AQuickPlayAccountAServerRefusesIsForgottenWithAMessageAndTheNextQuickPlayMakesANewOne) {
    ASSERT_TRUE(pumpUntil([&] { return state() == GameState_Login && g_LoginScene && g_LoginScene->wndAccount(); }));
    ASSERT_TRUE(tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); }));
    ASSERT_TRUE(loggedInWithAreaList()) << lastBubble();
    const std::string first = L().account();
    pick(listedServer(true));
    ASSERT_TRUE(enterAndReachTheCity()) << lastBubble();
    ASSERT_TRUE(logOutToTheAccountWindow());

    server->stop();
    server = std::make_unique<kqserver::GameServer>(defaultOptions());
    server->start();
    const std::string address = "http://127.0.0.1:" + std::to_string(server->port());
    L().useServers(address, address);
    kqGameCore& store = kqGameCore::Instance();
    ASSERT_EQ(store.getConfigValue(L().quickPlayKey(CONFIG_KEY_FASTACCOUNT)), first) << "one host, one kept account";

    ASSERT_TRUE(tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); }));
    ASSERT_TRUE(pumpUntil([&] { return lastBubble() == getStringTable(400920); })) << lastBubble();
    EXPECT_FALSE(L().isLogined());
    EXPECT_EQ(requestsOf(MSG_ID::LS_Login_Req), 1u);
    EXPECT_EQ(store.getConfigValue(L().quickPlayKey(CONFIG_KEY_FIRST_FASTGAME)), "false");
    EXPECT_EQ(store.getConfigValue(L().quickPlayKey(CONFIG_KEY_FASTACCOUNT)), "");

    ASSERT_TRUE(tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); }));
    ASSERT_TRUE(loggedInWithAreaList()) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::LS_FastGameUser_Req), 1u);
    EXPECT_EQ(store.getConfigValue(L().quickPlayKey(CONFIG_KEY_FASTACCOUNT)), L().account());
    pick(listedServer(true));
    ASSERT_TRUE(enterAndReachTheCity()) << lastBubble();
}

TEST_F(kqLoginEndToEndTest, ARegisteredAccountNeedsItsPasswordAndAnOpenServer) {
    ASSERT_TRUE(pumpUntil([&] { return state() == GameState_Login; }));
    kqNetMsgLogin::LS_FastRegUserReq("zhaoyun", "Thuong Son;1", "Thuong Son;1");
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::LS_FastRegUser_Req) == 1 && !lastBubble().empty(); }));
    EXPECT_EQ(lastBubble(), getStringTable(400214));

    // A wrong password: the login server's refusal, and no login.
    L().useAccount("zhaoyun", "wrong");
    kqNetMsgLogin::LS_LoginReq(ETokenType::Android100322, "zhaoyun;wrong");
    ASSERT_TRUE(pumpUntil([&] { return lastBubble() != getStringTable(400214); }));
    // The player reads what was wrong, not the code's number.
    EXPECT_EQ(lastBubble(), getErrorCodeText(EErrorCode_LS_WrongAccount));
    EXPECT_EQ(lastBubble().find_first_of("0123456789"), std::string::npos) << lastBubble();
    EXPECT_FALSE(L().isLogined());

    L().useAccount("zhaoyun", "Thuong Son;1");
    kqNetMsgLogin::LS_LoginReq(ETokenType::Android100322, "zhaoyun;Thuong Son;1");
    ASSERT_TRUE(loggedInWithAreaList()) << lastBubble();
    EXPECT_EQ(L().account(), "zhaoyun");

    // The server closed for maintenance refuses entry; the player stays at the login screen.
    pick(listedServer(false));
    kqNetMsgLogin::EnterGame_Req();
    // The game server's refusal: its text, then the number in brackets.
    ASSERT_TRUE(pumpUntil([&] { return lastBubble().rfind(getErrorCodeText(EErrorCode_AS_ServerClosed), 0) == 0; }))
        << lastBubble();
    EXPECT_EQ(state(), GameState_Login);

    // A ticket from before the latest login no longer admits the account.
    const std::string stale = L().ticket();
    kqNetMsgLogin::LS_LoginReq(ETokenType::Android100322, "zhaoyun;Thuong Son;1");
    ASSERT_TRUE(pumpUntil([&] { return L().isLogined() && L().areaInfo() != nullptr && L().ticket() != stale; }));
    const std::string fresh = L().ticket();
    L().markLoggedIn(L().accountId(), L().account(), stale);
    pick(listedServer(true));
    kqNetMsgLogin::EnterGame_Req();
    ASSERT_TRUE(pumpUntil([&] { return lastBubble().find(std::to_string(EErrorCode_WrongTicket)) != std::string::npos; }))
        << lastBubble();
    EXPECT_EQ(state(), GameState_Login);

    L().markLoggedIn(L().accountId(), L().account(), fresh);
    ASSERT_TRUE(enterAndReachTheCity()) << lastBubble();
    EXPECT_EQ((*g_GameData)["BaseInfo"]["PlayerId"], server->player()["EnterGame"]["BaseInfo"]["PlayerId"]);
    // The password went out only in the login requests and is kept nowhere in the clear.
    for (const auto& r : server->requests()) EXPECT_EQ(r.data.find("Thuong"), std::string::npos) << r.data;
    EXPECT_FALSE(h.logged("Thuong Son"));
}

TEST_F(kqLoginEndToEndTest, ARoleWithoutANameGoesThroughTheStoryToRoleCreationThenTheCity) {
    restartServerWithANewRole();
    ASSERT_TRUE(pumpUntil([&] { return state() == GameState_Login && g_LoginScene && g_LoginScene->wndAccount(); }));
    // Quick play in the account window, OK in the server notice, enter in the login window.
    ASSERT_TRUE(tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); }));
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        return g_LoginScene->wndServerNotice() ? g_LoginScene->wndServerNotice()->btnOk() : nullptr;
    })) << lastBubble();
    ASSERT_TRUE(tapWhenShown([] { return g_LoginScene->wndLogin()->btnLogin(); }));
    ASSERT_TRUE(pumpUntil([&] { return state() == GameState_Scene; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::Enter_Game_Req), 1u);

    ASSERT_TRUE(g_Self && g_MainScene);
    EXPECT_EQ(g_Self->name(), "");
    EXPECT_TRUE(g_Guide && g_Guide->isPowerOn()) << "the tutorial is on for a new role";
    kqBaseWnd* story = g_MainScene->getWnd(kqWnd::Subtitle);
    ASSERT_TRUE(story) << "the opening story plays";
    EXPECT_TRUE(story->isShow());
    EXPECT_FALSE(g_MainScene->getWnd(kqWnd::RoleCreate));
    // The tutorial's narration comes first, in the same window.
    ASSERT_TRUE(pumpUntil([] { return g_Guide->curGuideId() == GUIDE_STEP_001_1_INITCARTOON; }));
    EXPECT_EQ(dynamic_cast<kqSubtitleWnd*>(story)->storyId(), 1);

    // Tapping through the story and the prologue's talks opens role creation; the city and its
    // channel wait for it. The prologue holds its battle for the player's taps on the battle
    // screen: the energy ball it points at, then the treasure button, and Zhaoyun's portrait at
    // his full MP.
    const engine::Vec2 middle{568, 320};
    bool fought = false;
    for (int i = 0; i < 400 && !g_MainScene->getWnd(kqWnd::RoleCreate); ++i) {
        fought = fought || g_Guide->curGuideId() == GUIDE_STEP_001_1_FIRSTCOMBAT;
        auto* talk = g_MainScene->getWnd(kqWnd::CombatTalk);
        auto* screen = g_MainScene->getWnd<kqCombatWnd>(kqWnd::Combat);
        if (screen && screen->isShow() && g_CombatSystem && g_CombatSystem->isPaused() && !(talk && talk->isShow())) {
            const engine::Node* target = nullptr;
            for (const auto& ball : screen->energyBalls())
                if (!ball->state().isGathering()) target = ball->btnBall();
            if (!target && screen->legendIsCanTouch()) target = screen->btnLegend();
            for (kqCombatHeroUI* portrait : screen->heroUIs())
                if (!target && portrait->fingerShown()) target = portrait->btnHead();
            if (target) {
                h.tapNode(target);
                h.stepFrames(1);
                continue;
            }
        }
        h.tap(middle);
        // Real time for the server too: a request the city sends meanwhile (the daily refresh)
        // must be answered before the game's clock runs out its time-out.
        for (int frame = 0; frame < 10; ++frame) {
            h.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    EXPECT_TRUE(fought) << "the prologue battle comes between the story and role creation";
    kqBaseWnd* create = g_MainScene->getWnd(kqWnd::RoleCreate);
    ASSERT_TRUE(create);
    EXPECT_TRUE(create->isShow());
    EXPECT_FALSE(g_MainScene->mainWnd() && g_MainScene->mainWnd()->isShow());
    EXPECT_EQ(server->wsConnectionsAccepted(), 0u);

    // After the opening: the second figure, a name of the player's, yes. The role enters the
    // city with that name, and the channel opens.
    auto* roleCreate = dynamic_cast<kqRoleCreateWnd*>(create);
    ASSERT_TRUE(roleCreate);
    ASSERT_TRUE(tapWhenShown([&] { return roleCreate->avatarBtn(2); }));
    roleCreate->inputName()->setText("Triệu Vân");
    ASSERT_TRUE(tapWhenShown([&] { return roleCreate->btnCreate(); }));
    ASSERT_TRUE(tapWhenShown([&]() -> engine::Node* {
        return g_MessageBox->m_yesnoMsgBox ? g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._frame->getChildByTag(2) : nullptr;
    }));
    // Story 1 (its lines tapped on, its subtitle passed, its gift's card confirmed), then the
    // world intro, which ends in the city.
    auto introShown = [] { return g_MainScene->getWnd(kqWnd::GuideWorld) && g_MainScene->getWnd(kqWnd::GuideWorld)->isShow(); };
    for (int i = 0; i < 200 && !introShown(); ++i) {
        auto* card = g_MainScene->getWnd<kqGodEquipNewWnd>(kqWnd::GodEquipNewGet);
        if (card && card->isShow()) {
            h.tapNode(card->btnConfirm());
        } else {
            h.tap(middle);
        }
        for (int frame = 0; frame < 15; ++frame) {
            h.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ASSERT_TRUE(introShown());
    EXPECT_FALSE(g_MainScene->mainWnd() && g_MainScene->mainWnd()->isShow());
    ASSERT_TRUE(pumpUntil([&] { return g_MainScene && g_MainScene->mainWnd() && g_MainScene->mainWnd()->isShow(); }))
        << lastBubble();
    EXPECT_EQ(g_Self->name(), "Triệu Vân");
    EXPECT_EQ(requestsOf(MSG_ID::FirstRoleInfoSet_Req), 1u);
    EXPECT_EQ(server->player()["EnterGame"]["BaseInfo"]["RoleName"], "Triệu Vân");
    EXPECT_EQ(server->player()["EnterGame"]["BaseInfo"]["HeadIconId"], 112211);
    EXPECT_EQ(g_MainScene->getWnd(kqWnd::RoleCreate), nullptr);
    // The channel opens with the city (the minute's reconnect check may open it once more while
    // the first is still on its way).
    EXPECT_TRUE(pumpUntil([&] { return server->wsConnectionsAccepted() >= 1u; }));
    EXPECT_FALSE(h.logged("Script error"));
}

TEST_F(kqLoginEndToEndTest, TheRoleWindowShowsTheRoleAndItsLogoutLeavesForTheLoginSceneAtOnce) {
    ASSERT_TRUE(pumpUntil([&] { return state() == GameState_Login; }));
    kqNetMsgLogin::LS_FastGameUserReq(kqLogin::quickPlayDeviceId());
    ASSERT_TRUE(loggedInWithAreaList()) << lastBubble();
    pick(listedServer(true));
    ASSERT_TRUE(enterAndReachTheCity()) << lastBubble();
    ASSERT_TRUE(pumpUntil([&] { return !director()->isInTransition(); }));

    kqWnd::showRoleDetail(*g_MainScene);
    auto* role = g_MainScene->getWnd<kqRoleWnd>(kqWnd::RoleDetail);
    ASSERT_TRUE(role && role->isShow());
    const Json base = server->player()["EnterGame"]["BaseInfo"];
    EXPECT_EQ(role->lbName()->getString(), base["RoleName"].get<std::string>());
    EXPECT_EQ(role->lbServer()->getString(), (*L().getCurServer())["ServerName"].get<std::string>());
    EXPECT_EQ(role->lbAccount()->getString(), L().account());

    // Logout, yes: the login scene comes at once; the answer ends the login after it.
    ASSERT_TRUE(tapWhenShown([&] { return role->btnLogout(); }));
    ASSERT_TRUE(tapWhenShown([&]() -> engine::Node* {
        return g_MessageBox->m_yesnoMsgBox ? g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._frame->getChildByTag(2) : nullptr;
    }));
    EXPECT_EQ(state(), GameState_Login);
    EXPECT_EQ(g_MainScene, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::Login_Out_Req) == 1u && !L().isLogined(); }));
    ASSERT_TRUE(pumpUntil([&] { return g_LoginScene && g_LoginScene->wndAccount() && !director()->isInTransition(); }));
    EXPECT_FALSE(h.logged("Script error"));
}

TEST_F(kqLoginEndToEndTest, NoUrlTheClientSendsHoldsAPasswordATokenOrATicket) {
    ASSERT_TRUE(pumpUntil([&] { return state() == GameState_Login && g_LoginScene && g_LoginScene->wndAccount(); }));
    const std::string password = "Thuong Son;1";
    kqNetMsgLogin::LS_FastRegUserReq("zhaoyun", password, password);
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::LS_FastRegUser_Req) == 1 && !lastBubble().empty(); }));
    ASSERT_EQ(lastBubble(), getStringTable(400214));

    // A typed login, and entering a server with its ticket.
    kqAccountWnd& account = *g_LoginScene->wndAccount();
    account.setAccountAndPwd("zhaoyun", password);
    ASSERT_TRUE(tapWhenShown([&] { return account.btnLogin(); }));
    ASSERT_TRUE(loggedInWithAreaList()) << lastBubble();
    std::vector<std::string> secrets = {password, "Thuong", L().ticket(), kqLogin::quickPlayDeviceId()};
    pick(listedServer(true));
    ASSERT_TRUE(enterAndReachTheCity()) << lastBubble();

    // Quick play on this device, twice: a new account, then the stored pair.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(logOutToTheAccountWindow());
        ASSERT_TRUE(tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); }));
        ASSERT_TRUE(loggedInWithAreaList()) << lastBubble();
        secrets.push_back(L().ticket());
        secrets.push_back(*kqGameCore::Instance().getConfigValue(L().quickPlayKey(CONFIG_KEY_FASTPWD)));
        pick(listedServer(true));
        ASSERT_TRUE(enterAndReachTheCity()) << lastBubble();
    }
    EXPECT_EQ(requestsOf(MSG_ID::LS_FastGameUser_Req), 1u);
    EXPECT_EQ(requestsOf(MSG_ID::LS_Login_Req), 2u);
    EXPECT_EQ(requestsOf(MSG_ID::Enter_Game_Req), 3u);

    const std::set<int> inBody = {MSG_ID::LS_FastRegUser_Req, MSG_ID::LS_Login_Req, MSG_ID::LS_FastGameUser_Req,
                                  MSG_ID::Enter_Game_Req};
    for (const auto& r : server->requests()) {
        if (inBody.count(r.msgId)) {
            EXPECT_EQ(r.requestLine, "POST /index.php HTTP/1.1") << messageName(r.msgId);
        }
        // A credential the server found in a URL would be kept blanked.
        EXPECT_EQ(r.requestLine.find("redacted"), std::string::npos) << r.requestLine;
        for (const auto& secret : secrets) {
            ASSERT_FALSE(secret.empty());
            EXPECT_EQ(r.requestLine.find(secret), std::string::npos) << r.requestLine;
            EXPECT_EQ(r.requestLine.find(kqNetUtil::encodeDataParameter("?data=" + secret).substr(6)), std::string::npos)
                << r.requestLine;
        }
    }
}

TEST_F(kqLoginEndToEndTest, AQuickPlayAnsweredAfterItsTimeOutChangesNothingWhenItComes) {
    ASSERT_TRUE(pumpUntil([&] { return state() == GameState_Login && g_LoginScene && g_LoginScene->wndAccount(); }));
    // The first quick play is answered only after the client has timed it out and the
    // player has played again; the login server made its account all the same.
    server->script(kqserver::Step::answer(MSG_ID::LS_FastGameUser_Req, Json()).after(4s));
    ASSERT_TRUE(tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); }));
    ASSERT_TRUE(server->waitForRequests(1));
    h.stepSeconds(kqNetMsgHandler::kMaxTimeOut + 0.5);
    auto& windows = dynamic_cast<kqNetWindows&>(*net().screen());
    ASSERT_TRUE(windows.responseFailedWnd() && windows.responseFailedWnd()->isShow());
    ASSERT_FALSE(L().isLogined()) << "the first answer came before its time-out";

    ASSERT_TRUE(tapWhenShown([&] { return windows.responseFailedWnd()->closeButton(); }));
    ASSERT_TRUE(tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); }));
    ASSERT_TRUE(loggedInWithAreaList()) << lastBubble();
    pick(listedServer(true));
    ASSERT_TRUE(enterAndReachTheCity()) << lastBubble();
    std::string entered;
    for (const auto& r : server->requests())
        if (r.msgId == MSG_ID::Enter_Game_Req) entered = r.envelope["Msg"]["Account"];
    ASSERT_FALSE(entered.empty());

    // The late answer arrives in the city, at most its 4 s after the request reached the
    // stand-in: frames at the game's own rate for as long as the game awaits an answer.
    ASSERT_TRUE(pumpAtGameRateUntil([&] { return h.logged("no longer awaited"); }, kqNetMsgHandler::kMaxTimeOut));
    EXPECT_EQ(requestsOf(MSG_ID::LS_FastGameUser_Req), 2u);
    EXPECT_EQ(state(), GameState_Scene);
    EXPECT_EQ(L().account(), entered);
    kqGameCore& store = kqGameCore::Instance();
    EXPECT_EQ(store.getConfigValue(CONFIG_KEY_ACCOUNT), entered);
    EXPECT_EQ(store.getConfigValue(L().quickPlayKey(CONFIG_KEY_FASTACCOUNT)), entered);
    EXPECT_EQ(store.getConfigValue(L().quickPlayKey(CONFIG_KEY_FASTPWD)), L().pwd());

    // The stored pair is the entered account's: the next quick play logs in to it.
    ASSERT_TRUE(logOutToTheAccountWindow());
    ASSERT_TRUE(tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); }));
    ASSERT_TRUE(loggedInWithAreaList()) << lastBubble();
    EXPECT_EQ(L().account(), entered);
}

}  // namespace
