// Login family: the logout, and the channel login with its answers.
#include <nlohmann/json.hpp>

#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/net/kqMsgTemplates.hpp"
#include "game/gamelogic/net/kqNetMsgHandler.hpp"
#include "game/gamemain/GlobalVars.hpp"
#include "native/kqGlobalUtil.hpp"

using Json = nlohmann::ordered_json;

namespace {
constexpr int kStrChannelError = 400218;  // prefix of the channel's error texts
}

void kqNetMsgHandler::Logout_Req() {
    // The body of the logout is the empty text.
    const Json body = "";
    PackMsg(body, MSG_ID::Login_Out_Req);
    echoInfo("Logout_Req");
    // The player leaves at once, without waiting for the answer: nothing of this account may
    // go out with the next one's requests.
    resetAccountState();
}

void kqNetMsgHandler::Logout_Ack(const Json&) {
    echoInfo("Logout_Ack");
    if (g_Login) g_Login->isLogined = false;
    wsClose();
    kqGlobalUtil::Instance().setGameState(0);
}

void kqNetMsgHandler::WS_LoginIn_Req() {
    Json& body = msgTemplate("WS_LoginInReq");
    if (g_GameData && g_GameData->is_object()) {
        const Json& data = *g_GameData;
        if (data.contains("BaseInfo") && data["BaseInfo"].is_object() && data["BaseInfo"].contains("PlayerId"))
            body["PlayerId"] = data["BaseInfo"]["PlayerId"];
        if (data.contains("Ticket")) body["Ticket"] = data["Ticket"];
    }
    wsPackMsg(body, MSG_ID::WS_LoginIn_Req);
}

void kqNetMsgHandler::WS_LoginIn_Ack(const Json&) {
    echo("Login websocket succeed!");
    m_wsIsLogin = true;
}

void kqNetMsgHandler::WS_LoginOut_Ack(const Json&) { m_wsIsLogin = false; }

void kqNetMsgHandler::WS_ErrorCode_Ack(const Json& msg) {
    int code = 0;
    if (msg.is_object() && msg.contains("RetCode") && msg["RetCode"].is_number()) code = msg["RetCode"].get<int>();
    echo(getStringTable(kStrChannelError) + getErrorCodeText(code));
}
