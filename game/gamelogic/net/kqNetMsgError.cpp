/*
 * Answers the game server's error message: it shows the text, logs it and, for two codes, returns
 * the player to the login. registerHandlers ties the answer to the handler object, and
 * checkErrorCode is open to other features so that they share the same return. The session state
 * lives in the handler object passed in; nothing is kept here.
 */
#include "game/gamelogic/net/kqNetMsgError.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/net/kqErrorCodeText.hpp"
#include "game/gamelogic/state/kqGameState.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "protocol/EErrorCode.hpp"

using Json = nlohmann::ordered_json;

namespace kqNetMsgError {

int retCodeOf(const Json& msg) {
    if (msg.is_object() && msg.contains("RetCode") && msg["RetCode"].is_number()) return kqRecord::whole(msg["RetCode"]);
    return 0;
}

namespace {

void backToLogin(kqNetMsgHandler& net) {
    if (!g_GameStateMachine || g_GameStateMachine->getCurrStateId() == GameState_Login) return;
    // Whoever logs in next may be another account, and nothing the last one still has in
    // flight may answer into the login screen.
    net.abandonRequests();
    net.resetAccountState();
    g_GameStateMachine->setStateImmediate(GameState_Login);
}

void ErrorCode_Ack(kqNetMsgHandler& net, const Json& msg) {
    const int code = retCodeOf(msg);
    const std::string text = getErrorCodeText(code) + ".[" + std::to_string(code) + "]";
    if (g_Bubble) g_Bubble->bubbleInfo(text);
    // This covers the code for not being logged in; the wrong ticket is checked separately below,
    // so callers of checkErrorCode alone do not react to it.
    checkErrorCode(net, code);
    echoInfo(text);
    if (code == EErrorCode_WrongTicket) backToLogin(net);
}

}  // namespace

void checkErrorCode(kqNetMsgHandler& net, int code) {
    if (code == EErrorCode_NoLogin) backToLogin(net);
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::ErrorCode_Ack, [&net](const Json& msg) { ErrorCode_Ack(net, msg); });
}

}  // namespace kqNetMsgError
