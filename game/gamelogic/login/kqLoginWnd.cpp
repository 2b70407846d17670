#include "game/gamelogic/login/kqLoginWnd.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamemain/GlobalVars.hpp"
#include "native/kqGlobalUtil.hpp"

using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrServerClosed = 500000;  // the server is closed for maintenance

int intOf(const Json& entry, const char* key, int fallback) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_number() ? it->get<int>() : fallback;
}

// The colour of a server state: new and normal green, full red.
engine::Color3B stateColor(int status) {
    return status == 3 ? engine::Color3B{255, 0, 0} : engine::Color3B{0, 255, 0};
}

}  // namespace

engine::RefPtr<kqLoginWnd> kqLoginWnd::create() {
    auto wnd = engine::make<kqLoginWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqLoginWnd::init() {
    if (!g_GameEventMgr) return;
    g_GameEventMgr->registerEvent(this, [this] { onRefreshServerList(); }, kqGameEvent::Event_Refresh_ServerList);
    g_GameEventMgr->registerEvent(this, [this] { onSelectServer(); }, kqGameEvent::Event_Select_Server);
}

void kqLoginWnd::doDestroy() {
    if (!g_GameEventMgr) return;
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Refresh_ServerList);
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Select_Server);
}

void kqLoginWnd::onFrameUpdate() {
    if (g_Login && !kqGlobalUtil::Instance().getLoginState()) g_Login->havelogin = false;
}

void kqLoginWnd::onLogin() {
    if (!g_Login) return;
    if (g_Login->isLogined) {
        const Json* server = g_Login->getServerById(g_Login->selectServerId);
        if (server && intOf(*server, "OnlineStatus", 1) == 0) {
            if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrServerClosed));
            return;
        }
        if (g_NetMsgHandler) g_NetMsgHandler->EnterGame_Req();
        return;
    }
    if (g_LoginScene) g_LoginScene->showAccount();
}

void kqLoginWnd::onRefreshServerList() {
    onSelectServer();
    if (!g_LoginScene) return;
    if (g_LoginScene->wndServerList && g_LoginScene->wndServerList->isShow) return;
    g_LoginScene->showServerNotice();
}

void kqLoginWnd::onSelectServer() {
    if (!g_Login) return;
    kqLogin& login = *g_Login;
    const Json* server = login.getServerById(login.selectServerId);
    if (!server) {
        server = login.getServerById(login.lastServerId);
        if (server) login.selectServerId = login.lastServerId;
    }
    if (!server && login.areaInfo && login.areaInfo->is_object()) {
        const int def = intOf(*login.areaInfo, "DefaultServerID", -1);
        server = login.getServerById(def);
        if (server) login.selectServerId = def;
    }
    if (!server && login.lastServerId <= 0 && login.areaInfo && login.areaInfo->is_object()) {
        auto list = login.areaInfo->find("ServerList");
        if (list != login.areaInfo->end() && list->is_array() && !list->empty() && (*list)[0].is_object()) {
            login.lastServerId = intOf((*list)[0], "ServerID", login.lastServerId);
            server = login.getServerById(login.lastServerId);
            if (server) login.selectServerId = login.lastServerId;
        }
    }
    if (!server) return;
    serverNumText = "S" + std::to_string(intOf(*server, "SortID", 0));
    auto name = server->find("ServerName");
    serverNameText = name != server->end() && name->is_string() ? name->get<std::string>() : "";
    serverColor = stateColor(intOf(*server, "ServerStatus", 2));
    const int online = intOf(*server, "OnlineStatus", 1);
    serverGreyed = online == 0 || online == -1;
}
