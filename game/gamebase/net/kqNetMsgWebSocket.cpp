// The WebSocket channel of the network object: chat, online states, pushed broadcasts and
// notices. States: Closed (neither flag), Open (connected, the channel login sent), Logged in
// (both flags). Sends while Closed wait in the queue (wsQueue) and restart the connection; the
// queue goes out, oldest first, once the channel is logged in. The login feature lends the
// channel's URL and its login (setChannelHooks) and reports the server's answers to it.
#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMissingMembers.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetLog.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/net/kqNetScreen.hpp"

using Json = nlohmann::ordered_json;

void kqNetMsgHandler::wsConnect() {
    m_state.wsStrUrl = m_state.channel.url ? m_state.channel.url() : std::string();
    Transport& t = transport();
    t.wsFree();
    t.wsInit();
    t.wsConnect(m_state.wsStrUrl);
    echo("call webSocketUtil connect wsConnect:" + m_state.wsStrUrl);
}

void kqNetMsgHandler::wsClose() { transport().wsFree(); }

void kqNetMsgHandler::wsPackMsg(const Json* msg, int msgId) {
    std::string text = encodeRequest(msg, msgId);
    if (!m_state.wsIsConnect) {
        wsConnect();
        m_state.connectBuffMsg.push_back(std::move(text));
        return;
    }
    wsSendMsg(text);
}

void kqNetMsgHandler::wsPackMsg(const Json& msg, int msgId) { wsPackMsg(&msg, msgId); }

void kqNetMsgHandler::wsSendMsg(const std::string& text) {
    echoMessage("Websocket SendMsg:", text);
    transport().wsSend(text);
}

void kqNetMsgHandler::wsProcessMsg(int msgId, const Json& msg) {
    auto it = m_state.wsHandlerMap.find(msgId);
    if (it == m_state.wsHandlerMap.end()) {
        echo("Unregister msg:" + std::to_string(msgId) + " msg:" + logSafeJson(msg));
        return;
    }
    const kqMissingMembers::Handling handling(msgId, msg);
    runHandler("the channel message", msgId, it->second, msg);
}

void kqNetMsgHandler::wsOnOpen() {
    echo("websocket：" + m_state.wsStrUrl + " is Open");
    m_state.wsIsConnect = true;
    if (m_state.channel.opened) m_state.channel.opened();
}

void kqNetMsgHandler::wsOnClose() {
    echo("websocket：" + m_state.wsStrUrl + " is close");
    m_state.wsIsConnect = false;
    m_state.wsIsLogin = false;
}

void kqNetMsgHandler::wsOnError(const std::string& error) { echo("websocket error:" + error); }

void kqNetMsgHandler::wsOnLogin() {
    echo("Login websocket succeed!");
    m_state.wsIsLogin = true;
}

void kqNetMsgHandler::wsOnLogout() { m_state.wsIsLogin = false; }

void kqNetMsgHandler::wsOnMessage(const std::string& text) {
    echoMessage("Websocket Msg: ", text);
    std::optional<Json> decoded = decodeMessage(text, "channel message");
    if (!decoded) {
        if (m_state.screen) m_state.screen->answerUnreadable();
        return;
    }
    Json& value = *decoded;
    // The channel never uses the short-key form.
    if (!value.is_object() || !value.contains("Header") || !value["Header"].is_object()) return;
    const Json& header = value["Header"];
    const Json msg = value.contains("Msg") ? value["Msg"] : Json();
    const Json& id = header.contains("MsgID") ? header["MsgID"] : Json();
    if (id.is_number_integer()) wsProcessMsg(id.get<int>(), msg);
    runNotices(header, msg);
}
