// Login family: the login road (login server, area server, admission to the game server),
// the logout, and the channel login with its answers.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/gamebase/kqChannelPostUtil.hpp"
#include "game/gamebase/kqChannelUtil.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "native/kqGameCore.hpp"
#include "game/gamelogic/net/kqMsgTemplates.hpp"
#include "game/gamelogic/net/kqNetMsgHandler.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGlobalUtil.hpp"

using Json = nlohmann::ordered_json;

namespace {
constexpr int kStrChannelError = 400218;  // prefix of the channel's error texts
// The one-time flag of the enter-game report.
constexpr const char* kEnterGamePostKey = "entergame_post";
}

// Only the sending side is finished here: the login flag, the channel and the game state stay as
// they are until Logout_Ack. PackMsg comes before the reset, so the templates are put back and the
// WebSocket queue emptied after the logout has been packed.
void kqNetMsgHandler::Logout_Req() {
    // The body of the logout is the empty text.
    const Json body = "";
    PackMsg(body, MSG_ID::Login_Out_Req);
    echoInfo("Logout_Req");
    // The player leaves at once, without waiting for the answer: nothing of this account may
    // go out with the next one's requests.
    resetAccountState();
}

// Works from the arrival of the answer alone and ignores its content. The login flag falls and the
// channel is closed before the game state changes to 0, so code run by that change already finds
// the account logged out.
void kqNetMsgHandler::Logout_Ack(const Json&) {
    echoInfo("Logout_Ack");
    if (g_Login) g_Login->isLogined = false;
    wsClose();
    kqGlobalUtil::Instance().setGameState(0);
}

// Fills the shared template in place through a reference, so a value set by an earlier call stays
// in it when g_GameData lacks the field; resetAccountState at logout puts the template back.
void kqNetMsgHandler::WS_LoginIn_Req() {
    Json& body = msgTemplate("WS_LoginInReq");
    if (g_GameData && g_GameData->is_object()) {
        const Json& data = *g_GameData;
        // Reading a missing key through a const Json is undefined behaviour, so each level is
        // tested with contains before it is read.
        if (data.contains("BaseInfo") && data["BaseInfo"].is_object() && data["BaseInfo"].contains("PlayerId"))
            body["PlayerId"] = data["BaseInfo"]["PlayerId"];
        if (data.contains("Ticket")) body["Ticket"] = data["Ticket"];
    }
    wsPackMsg(body, MSG_ID::WS_LoginIn_Req);
}

// Raising m_wsIsLogin is what lets update() send the queued texts; an open connection alone is not
// enough.
void kqNetMsgHandler::WS_LoginIn_Ack(const Json&) {
    echo("Login websocket succeed!");
    m_wsIsLogin = true;
}

// Lowers the login flag only; m_wsIsConnect keeps its value, so the channel still counts as
// connected.
void kqNetMsgHandler::WS_LoginOut_Ack(const Json&) { m_wsIsLogin = false; }

void kqNetMsgHandler::WS_ErrorCode_Ack(const Json& msg) {
    int code = 0;
    // A missing or non-numeric RetCode leaves the code at 0, and the text for 0 is then looked up
    // like any other.
    if (msg.is_object() && msg.contains("RetCode") && msg["RetCode"].is_number()) code = msg["RetCode"].get<int>();
    echo(getStringTable(kStrChannelError) + getErrorCodeText(code));
}

// ---- the login road -------------------------------------------------------------------------

namespace {

constexpr int kStrRegistered = 400214;  // the account was registered

// Accepts null, so callers can pass the pointer of a window that was never made.
void hideIfShown(kqBaseWnd* wnd) {
    if (wnd && wnd->isShow()) wnd->hide();
}

// The account and registration windows give way once an account is logged in.
void hideAccountWindows() {
    if (!g_LoginScene) return;
    hideIfShown(g_LoginScene->wndAccount.get());
    hideIfShown(g_LoginScene->wndRegister.get());
}

// Reads a field as text whichever type the server chose: "42" and 42 both give "42". A missing
// key, null, a boolean, an object or an array gives the empty string.
std::string textOf(const Json& msg, const char* key) {
    if (!msg.is_object() || !msg.contains(key)) return "";
    const Json& v = msg[key];
    if (v.is_string()) return v.get<std::string>();
    // Integers are taken before the general number test, which would match them too, so a large id
    // is not rounded by a trip through double.
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return kqGameCore::formatNumber(v.get<double>());
    return "";
}

// The server id with four digits and leading zeros.
std::string fourDigits(int serverId) {
    char text[24];
    // Four is a minimum width: 7 becomes "0007", while 12345 stays "12345". The buffer has room
    // for any int.
    std::snprintf(text, sizeof text, "%04d", serverId);
    return text;
}

}  // namespace

// The flag falls before sending and rises again only in an answer handler, so a refused login
// leaves the player logged out. Without g_Login the address is empty and PackMsg falls back to
// m_strUrl.
void kqNetMsgHandler::LS_LoginReq(int tokenType, const std::string& token) {
    if (g_Login) g_Login->isLogined = false;
    Json body = Json::object();
    body["TokenType"] = tokenType;
    body["Token"] = token;
    PackMsg(body, MSG_ID::LS_Login_Req, g_Login ? std::string_view(g_Login->loginServerUrl) : std::string_view());
}

void kqNetMsgHandler::LS_LoginAck(const Json& msg) {
    echoInfo("LS_LoginAck");
    if (!g_Login) return;
    kqLogin& login = *g_Login;
    // The id is kept as Json, not as text, so that EnterGame_Req sends it back with the type the
    // server used.
    login.accountId = std::make_shared<Json>(msg.is_object() && msg.contains("AccountId") ? msg["AccountId"] : Json(""));
    login.account = textOf(msg, "Account");
    login.ticket = textOf(msg, "Ticket");
    login.isLogined = true;
    // The password saved is the one already held in the login object; this handler takes none from
    // the answer.
    login.saveLastLogin(login.account, login.pwd, login.selectServerId);
    hideAccountWindows();
    kqChannelUtil::initSdkLoginState();
    login.reqAreaList();
    login.havelogin = true;
}

void kqNetMsgHandler::LS_FastGameUserReq(const std::string& imei) {
    Json body = Json::object();
    body["IMEI"] = imei;
    PackMsg(body, MSG_ID::LS_FastGameUser_Req, g_Login ? std::string_view(g_Login->loginServerUrl) : std::string_view());
}

// Unlike LS_LoginAck, takes the password from the answer as well, because the request carried only
// the IMEI. It has to be stored before saveLastLogin, which receives it.
void kqNetMsgHandler::LS_FastGameUserAck(const Json& msg) {
    echoInfo("LS_FastGameUserAck");
    if (!g_Login) return;
    kqLogin& login = *g_Login;
    login.accountId = std::make_shared<Json>(msg.is_object() && msg.contains("AccountId") ? msg["AccountId"] : Json(""));
    login.account = textOf(msg, "Account");
    login.pwd = textOf(msg, "Pass");
    login.ticket = textOf(msg, "Ticket");
    login.isLogined = true;
    login.saveLastLogin(login.account, login.pwd, login.selectServerId);
    hideAccountWindows();
    login.reqAreaList();
    // The quick-play pair for the next quick play; the password key is sealed by the store.
    kqGameCore& store = kqGameCore::Instance();
    store.setConfigValue(CONFIG_KEY_FASTACCOUNT, textOf(msg, "Account"));
    store.setConfigValue(CONFIG_KEY_FIRST_FASTGAME, "true");
    store.setConfigValue(CONFIG_KEY_FASTPWD, textOf(msg, "Pass"));
    store.saveConfig();
}

void kqNetMsgHandler::LS_FastRegUserReq(const std::string& userName, const std::string& pass,
                                        const std::string& rePass) {
    if (g_Login) {
        // The pair is kept for LS_FastRegUserAck, which reads nothing from its answer and fills
        // the account window from these copies.
        g_Login->register_Account = std::make_shared<std::string>(userName);
        g_Login->register_Pwd = std::make_shared<std::string>(pass);
    }
    Json body = Json::object();
    body["UserName"] = userName;
    body["Pass"] = pass;
    body["RePass"] = rePass;
    PackMsg(body, MSG_ID::LS_FastRegUser_Req, g_Login ? std::string_view(g_Login->loginServerUrl) : std::string_view());
}

// Registering does not log the player in: the handler swaps the registration window for the
// account window with the new pair filled in. The bubble appears even when there is no
// registration window to swap.
void kqNetMsgHandler::LS_FastRegUserAck(const Json&) {
    echoInfo("LS_FastRegUserAck");
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrRegistered));
    if (!g_LoginScene || !g_LoginScene->wndRegister) return;
    g_LoginScene->hideRegisteWnd();
    g_LoginScene->showAccount();
    if (g_LoginScene->wndAccount && g_Login) {
        g_LoginScene->wndAccount->setAccountAndPwd(g_Login->register_Account ? *g_Login->register_Account : "",
                                                   g_Login->register_Pwd ? *g_Login->register_Pwd : "");
    }
}

void kqNetMsgHandler::AS_AreaList_Req(const Json& msg, const std::string& url) {
    PackMsg(msg, MSG_ID::AS_AreaList_Req, url);
}

void kqNetMsgHandler::AS_AreaList_Ack(const Json& msg) {
    echoInfo("AS_AreaList_Ack");
    // Stored before the event is sent, so a listener that reads areaInfo finds the new list. The
    // pointer is set even when Msg is null, so it tells only that an answer came.
    if (g_Login) g_Login->areaInfo = std::make_shared<Json>(msg);
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Refresh_ServerList);
}

void kqNetMsgHandler::AS_RoleInfoReq(const Json& msg, const std::string& url) {
    PackMsg(msg, MSG_ID::AS_RoleInfo_Req, url);
}

void kqNetMsgHandler::AS_RoleInfoAck(const Json& msg) {
    echoInfo("AS_RoleInfoAck");
    // As with the area list, the data is in place before the event goes out.
    if (g_Login) g_Login->areaRoleInfo = std::make_shared<Json>(msg);
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_Server_Role);
}

// The address has to change before PackMsg, which is given none here and uses m_strUrl, so this
// request is already the first to reach the chosen server.
void kqNetMsgHandler::EnterGame_Req() {
    if (!g_Login) return;
    const kqLogin& login = *g_Login;
    // From here on every game request goes to the chosen server.
    m_strUrl = login.getGameServerUrl();
    Json body = Json::object();
    body["AreaId"] = login.areaId();
    // An empty IMEI goes out as the number 0, not as an empty text.
    body["IMEI"] = login.iMEI.empty() ? Json(0) : Json(login.iMEI);
    body["ServerId"] = login.selectServerId;
    body["TokenType"] = login.tokenType;
    body["AccountId"] = login.accountId ? *login.accountId : Json("");
    body["Account"] = login.account;
    body["Version"] = login.resVersion;
    body["Platform"] = login.platform;
    body["Ticket"] = login.ticket;
    PackMsg(body, MSG_ID::Enter_Game_Req);
}

void kqNetMsgHandler::EnterGame_Ack(const Json& msg) {
    echoInfo("EnterGame_Ack");
    if (!g_Login) return;
    kqLogin& login = *g_Login;
    // 1. The entered server becomes the last one.
    login.saveLastLogin(login.account, login.pwd, login.selectServerId);
    // 2. The player state.
    const Json retData = msg.is_object() && msg.contains("RetData") ? msg["RetData"] : Json::object();
    // The previous player state is replaced in any case; without RetData it becomes an empty
    // object. This must precede the change of state below, which runs at once.
    g_GameData = std::make_shared<Json>(retData);
    // 3. The channel SDK learns the area and server entered.
    const std::string number = fourDigits(login.selectServerId);
    // Area 3 and server 12 give "30012"; before any area list has arrived the key is "0".
    const std::string key = login.areaInfo ? std::to_string(login.areaId()) + number : "0";
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    const std::string platform = util.getTargetPlatform();
    if (platform == TARGET_PLATFORM_ANDROID) {
        kqChannelUtil::initSdkLoginState();
        // The server goes as "0012" with an area list and as plain "12" without one.
        util.loginUserData(key, login.areaInfo ? number : std::to_string(login.selectServerId));
    } else if (platform == TARGET_PLATFORM_IOS && util.getChannelType() == "Other300001") {
        util.loginUserData(key, "");
    }
    // 4. The enter-game report, once per installation; the flag goes first so that a failed
    //    post is not sent again.
    kqGameCore& store = kqGameCore::Instance();
    // An unset flag comes back as an empty optional, so its presence is tested before the value is
    // read.
    const std::optional<std::string> posted = store.getConfigValue(kEnterGamePostKey);
    // A stored 1 reads back as "1".
    if (!posted || *posted != "1") {
        store.setConfigValue(kEnterGamePostKey, "1");
        store.saveConfig();
        // Without an area list the report still names the server, "0012" for server 12, where the
        // key above would be "0".
        kqChannelPostUtil::IOS_PostData("3", login.areaInfo ? std::to_string(login.areaId()) + number : number);
    }
    // 5. Into the city, inside this handler.
    if (g_GameStateMachine) g_GameStateMachine->setStateImmediate(GameState_Scene);
    // 6.
    util.setGameState(1);
}
