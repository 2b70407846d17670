// Form posts to the publisher's account service and the statistics reports. Posts share the
// spinner and the time-out of game-server requests; their answers are read by the type of the
// latest post (0, a statistics report, is ignored).
#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqNetLog.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/net/kqNetScreen.hpp"
#include "game/gamebase/net/kqNetTitle.hpp"

using Json = nlohmann::ordered_json;

void kqNetMsgHandler::SendPostMsg(const std::string& url, const std::string& form, int type) {
    m_state.lastPostMsgType = type;
    m_state.awaitedPost = transport().sendPost(url, form);
    if (m_state.connectTitle) m_state.connectTitle->show();
    m_state.sendMsgTime = os_timenow();
}

void kqNetMsgHandler::onPostAnswer(RequestId request, const std::string& text) {
    if (m_state.awaitedPost != request) {
        echo("kqNetMsgHandler: dropped a post answer that is no longer awaited (" + std::to_string(request) + ")");
        return;
    }
    m_state.awaitedPost.reset();
    HandlerPostMsg(text);
}

void kqNetMsgHandler::HandlerPostMsg(const std::string& text) {
    if (m_state.connectTitle) m_state.connectTitle->hide();
    if (m_state.lastPostMsgType == 0) return;
    if (text == "login failed! 1") {
        echo(text);
        return;
    }
    echoMessageBody("strMsg: ", text);
    std::optional<Json> decoded = decodeMessage(text, "form-post answer");
    if (!decoded) {
        if (m_state.screen) m_state.screen->answerUnreadable();
        return;
    }
    Json& value = *decoded;
    if (!value.is_object() || !value.contains("state")) return;
    const Json& state = value["state"];
    if (state.is_number() && state.get<double>() == 0) {
        echo("post answer state 0, type " + std::to_string(m_state.lastPostMsgType));
        // What each kind of post does with its success belongs to the account windows' flow.
        if (m_state.postAnswers) m_state.postAnswers(m_state.lastPostMsgType, value);
        return;
    }
    if (value.contains("message") && value["message"].is_string() && m_state.screen)
        m_state.screen->postRefused(value["message"].get<std::string>());
    if (m_state.postRefusals) m_state.postRefusals(m_state.lastPostMsgType, value);
}
