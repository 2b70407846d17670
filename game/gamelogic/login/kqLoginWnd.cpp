/*
 * Drives the login window from its first showing to the request that enters the game. init wires
 * the layout's buttons, the show callback and two server-list events; showing the window then runs
 * doShow, which resets the channel and starts the account step of the platform. After that the
 * scene's per-frame update watches for an SDK user, and the arrival of the area list picks the
 * server to show. The shared login object holds the account and the selected server, so the enter
 * button acts on what the earlier steps left there.
 */
#include "game/gamelogic/login/kqLoginWnd.hpp"

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"

using Json = nlohmann::ordered_json;
using kqLoginWndKit::child;
using kqLoginWndKit::intField;
using kqLoginWndKit::onClick;

namespace {
constexpr int kStrServerClosed = 500000;  // the server is closed for maintenance
constexpr int kStrVersion = 400584;
constexpr const char* kIosChannel = "Other300001";
constexpr const char* kDefaultChannel = "Android100322";

// The iOS build of the channel "Other300001", whose SDK login the channel glue runs.
bool onIosChannel() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    return util.getTargetPlatform() == TARGET_PLATFORM_IOS && util.getChannelType() == kIosChannel;
}

// Android builds log in through their channel: the official channel's plain account window,
// the publisher's account windows or the channel's SDK.
void startAndroidLogin() {
    const std::string channel = kqGlobalUtil::Instance().getChannelType();
    kqChannelUtil::onSetChannelTypeByChanelType(channel);
    kqChannelUtil::onLoginAreaShowSdkReq();
}

// Changes the channel token only; the platform is passed back as it stands.
void takeIosChannel(kqLogin& login) { login.useChannel(login.platform(), ETokenType::Other300001); }
}  // namespace

engine::RefPtr<kqLoginWnd> kqLoginWnd::create() {
    auto wnd = engine::make<kqLoginWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqLoginWnd::init() {
    // When the layout does not load, the node pointers stay null, which is why later code tests
    // them before use. The callback and the events below are set up all the same.
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (layout) {
        addChild(layout.root.get());
        engine::Node* root = layout.root.get();
        m_lbVersion = child<engine::Label>(root, kTagVersion);
        m_btnLogin = child<engine::ControlButton>(root, kTagEnter);
        m_serverRoot = root->getChildByTag(kTagServerRoot);
        m_lbServerNum = child<engine::Label>(m_serverRoot, kTagServerNum);
        m_lbServerName = child<engine::Label>(m_serverRoot, kTagServerName);
        m_btnServer = child<engine::ControlButton>(m_serverRoot, kTagServerButton);
        m_btnNotice = child<engine::ControlButton>(root, kTagNotice);
        m_btnSwitchAccount = child<engine::ControlButton>(root, kTagSwitchAccount);
        if (m_btnLogin) {
            m_btnLogin->setSoundTag(SOUNDTAG_ENTERGAME);
            kqUtil::setHighlightSprite(m_btnLogin, kEnterPressedImage);
        }
        onClick(m_btnLogin, [this] { onLogin(); });
        onClick(m_btnServer, [this] { onServerListReq(); });
        onClick(m_btnSwitchAccount, [this] { onSwitchAccount(); });
        onClick(m_btnNotice, [] {
            if (g_LoginScene) g_LoginScene->showServerNotice();
        });
    }
    setShowCallback([this] { doShow(); });
    if (!g_GameEventMgr) return;
    // Both handlers keep a bare pointer to this window, so each registration made here needs its
    // counterpart in doDestroy; one left behind would be called on a destroyed window.
    g_GameEventMgr->registerEvent(this, [this] { onRefreshServerList(); }, kqGameEvent::Event_Refresh_ServerList);
    g_GameEventMgr->registerEvent(this, [this] { onSelectServer(); }, kqGameEvent::Event_Select_Server);
}

void kqLoginWnd::doDestroy() {
    if (!g_GameEventMgr) return;
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Refresh_ServerList);
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Select_Server);
}

void kqLoginWnd::doShow() {
    // The version the native layer was built with; an unreadable one counts as none.
    std::string version = kqGameCore::Instance().getConfigValue(kVersionKey).value_or("");
    // A version of 49 bytes is kept, one of 50 is replaced. The replacement happens before the
    // next two lines, so the login object and the label get the same version.
    if (version.empty() || version.size() >= kMaxVersionBytes) version = "1.1";
    if (g_Login) g_Login->useResVersion(version);
    if (m_lbVersion) m_lbVersion->setString(getStringTable(kStrVersion) + version);
    // The server box shows the server to enter.
    m_serverNumText.clear();
    // The colour and the greyed flag keep their last values; with both texts empty they have
    // nothing to draw.
    m_serverNameText.clear();
    showServerBox();
    if (!g_Login) return;
    // The in-house platform and channel until a channel login says otherwise.
    g_Login->useChannel(EPlatformType::EPlatformType_Official, ETokenType::Android100322);
    // Must follow the reset to the default channel: on the iOS channel this step sets its own
    // token, which the reset would otherwise overwrite.
    showAccountStep();
}

void kqLoginWnd::showAccountStep() {
    if (!g_Login) return;
    // The phone channels' SDK logins belong to the channel glue; the desktop opens the
    // in-house account window.
    if (onIosChannel()) {
        takeIosChannel(*g_Login);
        kqChannelUtil::onLoginAreaShowSdkReq();
        return;
    }
    if (kqGlobalUtil::Instance().getTargetPlatform() == TARGET_PLATFORM_ANDROID) {
        startAndroidLogin();
        return;
    }
    // Also reached by an iOS build of another channel, since the first test wants both the
    // platform and the channel to match.
    if (g_LoginScene) g_LoginScene->showAccount();
}

void kqLoginWnd::onSwitchAccount() {
    // Keeps the window alive to the end of the call, should one of the steps below make the scene
    // give up its reference.
    engine::RefPtr<kqLoginWnd> hold(this);
    // The account logged in no longer holds, nor does anything still asked for under it.
    if (g_Login) g_Login->logout();
    if (g_NetMsgHandler) g_NetMsgHandler->abandonRequests();
    // Lets onFrameUpdate start a channel login again; with the flag still true, the next user of
    // the iOS channel would not be taken to the login server.
    m_bSendLoginServer = false;
    showAccountStep();
}

void kqLoginWnd::onFrameUpdate() {
    if (!g_Login) return;
    const bool sdkUser = kqGlobalUtil::Instance().getLoginState();
    // Stands before the guard below, so it runs in each frame without an SDK user, even when an
    // account is logged in or a login has been started.
    if (!sdkUser) g_Login->sdkUserLeft();
    if (m_bSendLoginServer || g_Login->isLogined() || g_Login->havelogin()) return;
    if (sdkUser && onIosChannel()) {
        // Once per window: the channel's user is taken to the login server.
        m_bSendLoginServer = true;
        takeIosChannel(*g_Login);
        kqChannelUtil::onLoginReqByChanelType(kIosChannel);
    }
}

// The order of the tests matters. Android channels other than the default and the publisher's go
// to their SDK first, logged in or not. The rest enter the game when logged in, and otherwise go
// back to the login of their platform.
void kqLoginWnd::onLogin() {
    if (!g_Login) return;
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    const std::string platform = util.getTargetPlatform();
    const std::string channelId = util.getChannelType();
    if (platform == TARGET_PLATFORM_ANDROID && channelId != kDefaultChannel && channelId != kqLogin::kPublisherChannel) {
        m_bSendLoginServer = true;
        kqChannelUtil::onLoginGameSdkReq();
        return;
    }
    if (g_Login->isLogined()) {
        const Json* server = g_Login->getCurServer();
        // Only 0 refuses entry. An entry without OnlineStatus counts as 1 and passes, and so does
        // -1, although that one is drawn greyed.
        if (server && intField(*server, "OnlineStatus", 1) == 0) {
            if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrServerClosed));
            return;
        }
        kqNetMsgLogin::EnterGame_Req();
        return;
    }
    if (onIosChannel()) {
        takeIosChannel(*g_Login);
        kqChannelUtil::onLoginAreaShowSdkReq();
        return;
    }
    if (platform == TARGET_PLATFORM_ANDROID) {
        kqChannelUtil::onLoginAreaShowSdkReq();
        return;
    }
    if (g_LoginScene) g_LoginScene->showAccount();
}

void kqLoginWnd::onServerListReq() {
    if (g_LoginScene) g_LoginScene->showServerList();
}

// The choice comes first, so the server box is filled in whether or not the notice opens after it.
void kqLoginWnd::onRefreshServerList() {
    onSelectServer();
    if (!g_LoginScene) return;
    if (g_LoginScene->wndServerList() && g_LoginScene->wndServerList()->isShow()) return;
    g_LoginScene->showServerNotice();
}

// Each fallback runs only while no server has been found, and its find is written back with
// selectServer, so that onLogin later reads the same server through getCurServer.
void kqLoginWnd::onSelectServer() {
    if (!g_Login) return;
    kqLogin& login = *g_Login;
    const Json* server = login.getCurServer();
    if (!server) {
        server = login.getServerById(login.lastServerId());
        if (server) login.selectServer(login.lastServerId());
    }
    const Json* area = login.areaInfo();
    if (!server && area && area->is_object()) {
        const int def = intField(*area, "DefaultServerID", -1);
        server = login.getServerById(def);
        if (server) login.selectServer(def);
    }
    // A last server id above 0 that the list no longer holds does not fall back to the first
    // entry. With an id of 0, no usable default and a first entry whose ServerID is 7, 7 becomes
    // the last server and is selected if the lookup finds it.
    if (!server && login.lastServerId() <= 0 && area && area->is_object()) {
        auto list = area->find("ServerList");
        // The emptiness test has to come before the index, because reading element 0 of an empty
        // constant array is undefined.
        if (list != area->end() && list->is_array() && !list->empty() && (*list)[0].is_object()) {
            // Never entered one: the first listed server stands for the last one.
            login.takeAsLastServer(intField((*list)[0], "ServerID", login.lastServerId()));
            server = login.getServerById(login.lastServerId());
            if (server) login.selectServer(login.lastServerId());
        }
    }
    // With nothing found the box keeps what it showed before.
    if (!server) return;
    m_serverNumText = kqLoginWndKit::serverNumber(*server);
    m_serverNameText = kqLoginWndKit::textField(*server, "ServerName");
    m_serverColor = kqLoginWndKit::serverColor(*server);
    m_serverGreyed = kqLoginWndKit::isGreyed(*server);
    showServerBox();
}

void kqLoginWnd::showServerBox() {
    // The stored colour stays ungreyed and is mixed at drawing time, so drawing the box twice does
    // not grey it twice.
    const engine::Color3B drawn = kqLoginWndKit::drawnColor(m_serverColor, m_serverGreyed);
    if (m_lbServerNum) {
        m_lbServerNum->setString(m_serverNumText);
        m_lbServerNum->setColor(drawn);
    }
    if (m_lbServerName) {
        m_lbServerName->setString(m_serverNameText);
        m_lbServerName->setColor(drawn);
    }
}
