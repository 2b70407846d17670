#include "game/gamelogic/login/kqNetMsgLogin.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/login/kqChannelPostUtil.hpp"
#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/login/kqAccountWnd.hpp"
#include "game/gamelogic/login/kqRegisterWnd.hpp"
#include "game/gamelogic/net/kqErrorCodeText.hpp"
#include "game/gamelogic/net/kqNetMsgError.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"
#include "protocol/EErrorCode.hpp"

using Json = nlohmann::ordered_json;

namespace kqNetMsgLogin {

namespace {

constexpr int kStrChannelError = 400218;      // prefix of the channel's error texts
constexpr int kStrLoginServerError = 400219;  // prefix of login- and area-server errors
constexpr int kStrRegistered = 400214;        // the account was registered
constexpr int kStrQuickPlayForgotten = 400920; // the server refused the kept quick-play account
// The one-time flag of the enter-game report.
constexpr const char* kEnterGamePostKey = "entergame_post";

std::string_view loginServerUrl() { return g_Login ? std::string_view(g_Login->loginServerUrl()) : std::string_view(); }

void hideIfShown(kqBaseWnd* wnd) {
    if (wnd && wnd->isShow()) wnd->hide();
}

// The account and registration windows give way once an account is logged in.
void hideAccountWindows() {
    if (!g_LoginScene) return;
    hideIfShown(g_LoginScene->wndAccount().get());
    hideIfShown(g_LoginScene->wndRegister().get());
}

std::string textOf(const Json& msg, const char* key) {
    if (!msg.is_object() || !msg.contains(key)) return "";
    const Json& v = msg[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return kqGameCore::formatNumber(v.get<double>());
    return "";
}

// The account id as a login answer gives it, a number or a text; the empty text without one.
Json accountIdOf(const Json& msg) {
    return msg.is_object() && msg.contains("AccountId") ? msg["AccountId"] : Json("");
}

// The server id with four digits and leading zeros.
std::string fourDigits(int serverId) {
    char text[24];
    std::snprintf(text, sizeof text, "%04d", serverId);
    return text;
}

// ---- the logout and the channel login ------------------------------------------------------

void Logout_Ack(kqNetMsgHandler& net, const Json&) {
    echoInfo("Logout_Ack");
    if (g_Login) g_Login->logout();
    net.wsClose();
    kqGlobalUtil::Instance().setGameState(0);
}

void WS_ErrorCode_Ack(const Json& msg) {
    echo(getStringTable(kStrChannelError) + getErrorCodeText(kqNetMsgError::retCodeOf(msg)));
}

// The channel login, as soon as the connection is open.
void WS_LoginIn_Req(kqNetMsgHandler& net) {
    Json& body = msgTemplate("WS_LoginInReq");
    if (g_GameData && g_GameData->is_object()) {
        const Json& data = *g_GameData;
        if (data.contains("BaseInfo") && data["BaseInfo"].is_object() && data["BaseInfo"].contains("PlayerId"))
            body["PlayerId"] = data["BaseInfo"]["PlayerId"];
        if (data.contains("Ticket")) body["Ticket"] = data["Ticket"];
    }
    net.wsPackMsg(body, MSG_ID::WS_LoginIn_Req);
}

// ---- the login and area servers' errors ----------------------------------------------------

// A refusal leaves the account or registration window open over the login window; the login
// window's enter button and server box, which the login shows again, stay covered under it.
void keepLoginEntryCovered() {
    if (!g_LoginScene) return;
    const bool covered = (g_LoginScene->wndAccount() && g_LoginScene->wndAccount()->isShow()) ||
                         (g_LoginScene->wndRegister() && g_LoginScene->wndRegister()->isShow());
    if (covered) kqLoginWndKit::showLoginEntry(false);
}

void LS_ErrorCode_Ack(kqNetMsgHandler& net, const Json& msg) {
    const int code = kqNetMsgError::retCodeOf(msg);
    std::string text = getStringTable(kStrLoginServerError) + getErrorCodeText(code);
    // This server does not know the quick-play account kept for it (its accounts were lost, or
    // it is another server on the same host): the account is forgotten, so that the next
    // quick play makes a new one, and the player is told so.
    const bool quickPlayRefused = g_Login && g_Login->quickPlayLoginSent() && code == EErrorCode_LS_WrongAccount;
    if (g_Login) g_Login->markQuickPlayLoginSent(false);
    if (quickPlayRefused) {
        g_Login->forgetQuickPlayAccount();
        text = getStringTable(kStrQuickPlayForgotten);
    }
    showToast(text);
    keepLoginEntryCovered();
    if (code == EErrorCode_LS_TokenError) kqChannelUtil::onLoginTokenValidByChanelType();
    kqNetMsgError::checkErrorCode(net, code);
    echoInfo(text);
}

void AS_ErrorCode_Ack(kqNetMsgHandler& net, const Json& msg) {
    const int code = kqNetMsgError::retCodeOf(msg);
    const std::string text = getStringTable(kStrLoginServerError) + getErrorCodeText(code);
    showToast(text);
    kqNetMsgError::checkErrorCode(net, code);
    echoInfo(text);
}

// ---- the login road -------------------------------------------------------------------------

void LS_LoginAck(const Json& msg) {
    echoInfo("LS_LoginAck");
    if (!g_Login) return;
    kqLogin& login = *g_Login;
    login.markQuickPlayLoginSent(false);
    login.markLoggedIn(accountIdOf(msg), textOf(msg, "Account"), textOf(msg, "Ticket"));
    login.saveLastLogin();
    hideAccountWindows();
    kqChannelUtil::initSdkLoginState();
    login.reqAreaList();
    login.markLoginAnswered();
}

void LS_FastGameUserAck(const Json& msg) {
    echoInfo("LS_FastGameUserAck");
    if (!g_Login) return;
    kqLogin& login = *g_Login;
    // The server made the account and its password: both are the player's from now on.
    login.useAccount(textOf(msg, "Account"), textOf(msg, "Pass"));
    login.markLoggedIn(accountIdOf(msg), textOf(msg, "Account"), textOf(msg, "Ticket"));
    login.saveLastLogin();
    hideAccountWindows();
    login.reqAreaList();
    // The quick-play pair of this server for the next quick play; the password is sealed by
    // the store.
    login.keepQuickPlayAccount(textOf(msg, "Account"), textOf(msg, "Pass"));
}

void LS_FastRegUserAck(const Json&) {
    echoInfo("LS_FastRegUserAck");
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrRegistered));
    if (!g_LoginScene || !g_LoginScene->wndRegister()) return;
    g_LoginScene->hideRegisteWnd();
    g_LoginScene->showAccount();
    if (g_LoginScene->wndAccount() && g_Login) {
        g_LoginScene->wndAccount()->setAccountAndPwd(g_Login->register_Account().value_or(""),
                                                   g_Login->register_Pwd().value_or(""));
    }
}

void AS_AreaList_Ack(const Json& msg) {
    echoInfo("AS_AreaList_Ack");
    if (g_Login) g_Login->setAreaInfo(msg);
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Refresh_ServerList);
}

void AS_RoleInfoAck(const Json& msg) {
    echoInfo("AS_RoleInfoAck");
    if (g_Login) g_Login->setAreaRoleInfo(msg);
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Server_Role);
}

void EnterGame_Ack(kqNetMsgHandler& net, const Json& msg) {
    echoInfo("EnterGame_Ack");
    if (!g_Login) return;
    kqLogin& login = *g_Login;
    // The entered server becomes the last one.
    login.saveLastLogin();
    // The player state; one that is no record reads as none, as a missing one does.
    const Json& retData = kqRecord::at(msg, "RetData");
    g_GameData = std::make_shared<Json>(retData.is_object() ? retData : Json::object());
    // The channel SDK learns the area and server entered.
    const std::string number = fourDigits(login.selectServerId());
    const std::string key = kqChannelUtil::combinedAreaServerId();
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    const std::string platform = util.getTargetPlatform();
    if (platform == TARGET_PLATFORM_ANDROID) {
        kqChannelUtil::initSdkLoginState();
        util.loginUserData(key, login.areaInfo() ? number : std::to_string(login.selectServerId()));
    } else if (platform == TARGET_PLATFORM_IOS && util.getChannelType() == "Other300001") {
        util.loginUserData(key, "");
    }
    // The enter-game report, once per installation; the flag goes first so that a failed
    // post is not sent again.
    kqGameCore& store = kqGameCore::Instance();
    const std::optional<std::string> posted = store.getConfigValue(kEnterGamePostKey);
    // A stored 1 reads back as "1".
    if (!posted || *posted != "1") {
        store.setConfigValue(kEnterGamePostKey, "1");
        store.saveConfig();
        kqChannelPostUtil::IOS_PostData("3", login.areaInfo() ? std::to_string(login.areaId()) + number : number);
    }
    // Into the city, inside this handler. What the login screen still has in flight (the
    // area list, the roles) belongs to a screen that is gone.
    net.abandonRequests();
    if (g_GameStateMachine) g_GameStateMachine->setStateImmediate(GameState_Scene);
    // The native layer learns that the player is in the game.
    util.setGameState(1);
}

// The role is made: the answer's data change is applied, and only an accepted answer (Ret 0)
// tells role creation so; a refusal in this answer's own form leaves the role unnamed.
void FirstRoleInfoSet_Ack(const Json& msg) {
    echoInfo("FirstRoleInfoSet_Ack");
    const Json* retData = msg.is_object() && msg.contains("RetData") ? &msg["RetData"] : nullptr;
    if (retData && retData->is_object() && retData->contains("DataChange") && g_Self)
        g_Self->updateBagAndHeroData((*retData)["DataChange"]);
    const bool accepted = msg.is_object() && msg.contains("Ret") && msg["Ret"].is_number_integer() && msg["Ret"] == 0;
    if (!accepted) {
        echoInfo("FirstRoleInfoSet_Ack: the role was not made");
        return;
    }
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_FirstRoleInfoSet_Ack);
}

}  // namespace

// ---- requests ------------------------------------------------------------------------------

void Logout_Req() {
    if (!g_NetMsgHandler) return;
    // What the account still has in flight is left behind with it; the logout itself is
    // awaited, as its answer ends the login.
    g_NetMsgHandler->abandonRequests();
    // The body of the logout is the empty text.
    const Json body = "";
    g_NetMsgHandler->PackMsg(body, MSG_ID::Login_Out_Req);
    echoInfo("Logout_Req");
    // The player leaves at once, without waiting for the answer: nothing of this account may
    // go out with the next one's requests.
    g_NetMsgHandler->resetAccountState();
}

void LS_LoginReq(int tokenType, const std::string& token) {
    if (!g_NetMsgHandler) return;
    // The previous login no longer holds once another is asked for, nor does anything asked
    // for before it: an answer of the previous account may not land in this one.
    if (g_Login) {
        g_Login->logout();
        g_Login->markQuickPlayLoginSent(false);  // quick play marks its own after this
    }
    g_NetMsgHandler->abandonRequests();
    Json body = Json::object();
    body["TokenType"] = tokenType;
    body["Token"] = token;
    g_NetMsgHandler->PackMsg(body, MSG_ID::LS_Login_Req, loginServerUrl(), kqNetMsgHandler::Carry::InBody);
}

void LS_FastGameUserReq(const std::string& imei) {
    if (!g_NetMsgHandler) return;
    // A new account is asked for: nothing asked for before may answer into it.
    g_NetMsgHandler->abandonRequests();
    // The device id names the device's quick-play account to the login server.
    Json body = Json::object();
    body["IMEI"] = imei;
    g_NetMsgHandler->PackMsg(body, MSG_ID::LS_FastGameUser_Req, loginServerUrl(), kqNetMsgHandler::Carry::InBody);
}

void LS_FastRegUserReq(const std::string& userName, const std::string& pass, const std::string& rePass) {
    if (!g_NetMsgHandler) return;
    if (g_Login) g_Login->rememberRegistration(userName, pass);
    Json body = Json::object();
    body["UserName"] = userName;
    body["Pass"] = pass;
    body["RePass"] = rePass;
    g_NetMsgHandler->PackMsg(body, MSG_ID::LS_FastRegUser_Req, loginServerUrl(), kqNetMsgHandler::Carry::InBody);
}

void AS_AreaList_Req(const Json& msg, const std::string& url) {
    if (g_NetMsgHandler) g_NetMsgHandler->PackMsg(msg, MSG_ID::AS_AreaList_Req, url);
}

void AS_RoleInfoReq(const Json& msg, const std::string& url) {
    if (g_NetMsgHandler) g_NetMsgHandler->PackMsg(msg, MSG_ID::AS_RoleInfo_Req, url);
}

void EnterGame_Req() {
    if (!g_Login || !g_NetMsgHandler) return;
    const kqLogin& login = *g_Login;
    // From here on every game request goes to the chosen server.
    g_NetMsgHandler->setGameServerUrl(login.getGameServerUrl());
    Json body = Json::object();
    body["AreaId"] = login.areaId();
    body["IMEI"] = login.iMEI().empty() ? Json(0) : Json(login.iMEI());
    body["ServerId"] = login.selectServerId();
    body["TokenType"] = login.tokenType();
    body["AccountId"] = login.accountId();
    body["Account"] = login.account();
    body["Version"] = login.resVersion();
    body["Platform"] = login.platform();
    body["Ticket"] = login.ticket();
    g_NetMsgHandler->PackMsg(body, MSG_ID::Enter_Game_Req, {}, kqNetMsgHandler::Carry::InBody);
}

void FirstRoleInfoSet_Req(const std::string& name, int avatarId, int headIconId) {
    if (!g_NetMsgHandler) return;
    Json body = msgTemplate("FirstRoleInfoSetReq");
    body["NewPlayerName"] = name;
    body["AvatarId"] = avatarId;
    body["HeadIconId"] = headIconId;
    g_NetMsgHandler->PackMsg(body, MSG_ID::FirstRoleInfoSet_Req);
    echoInfo("FirstRoleInfoSet_Req");
}

// ---- registration ---------------------------------------------------------------------------

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::LS_ErrorCode_Ack, [&net](const Json& msg) { LS_ErrorCode_Ack(net, msg); });
    net.registerAck(MSG_ID::AS_ErrorCode_Ack, [&net](const Json& msg) { AS_ErrorCode_Ack(net, msg); });
    net.registerAck(MSG_ID::Login_Out_Ack, [&net](const Json& msg) { Logout_Ack(net, msg); });
    net.registerAck(MSG_ID::LS_Login_Ack, LS_LoginAck);
    net.registerAck(MSG_ID::LS_FastGameUser_Ack, LS_FastGameUserAck);
    net.registerAck(MSG_ID::LS_FastRegUser_Ack, LS_FastRegUserAck);
    net.registerAck(MSG_ID::AS_AreaList_Ack, AS_AreaList_Ack);
    net.registerAck(MSG_ID::AS_RoleInfo_Ack, AS_RoleInfoAck);
    net.registerAck(MSG_ID::Enter_Game_Ack, [&net](const Json& msg) { EnterGame_Ack(net, msg); });
    net.registerAck(MSG_ID::FirstRoleInfoSet_Ack, FirstRoleInfoSet_Ack);

    net.registerWsAck(MSG_ID::WS_LoginIn_Ack, [&net](const Json&) { net.wsOnLogin(); });
    net.registerWsAck(MSG_ID::WS_LoginOut_Ack, [&net](const Json&) { net.wsOnLogout(); });
    net.registerWsAck(MSG_ID::WS_ErrorCode_Ack, WS_ErrorCode_Ack);

    kqNetMsgHandler::ChannelHooks channel;
    channel.url = [] { return g_Login ? g_Login->getWSGameServerUrl() : std::string(); };
    channel.opened = [&net] { WS_LoginIn_Req(net); };
    // A player in the game with a role keeps the channel open.
    channel.wanted = [] { return g_Self && !g_Self->name().empty(); };
    net.setChannelHooks(std::move(channel));
}

}  // namespace kqNetMsgLogin
