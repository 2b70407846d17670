/*
 * Carries requests to the servers and hands each answer to the method registered for its message
 * id. PackMsg encodes and SendMsg sends; the native client calls back into HandlerMsg, which
 * parses the text, expands short keys, then runs ProcessMsg and the notices of the header. update,
 * meant to be called regularly, drives the time-out, the reconnect and the queue of waiting texts.
 * A battle result still awaiting its answer changes what a failure or a time-out does. init must
 * come before use, and free before the object goes away, because the native singletons hold
 * callbacks into it.
 */
#include "game/gamelogic/net/kqNetMsgHandler.hpp"

#include <chrono>
#include <cstdio>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqCombatResult.hpp"
#include "game/gamelogic/battle/kqCombatSystem.hpp"
#include "protocol/TypeNameMap.hpp"
#include "game/gamelogic/net/kqMsgTemplates.hpp"
#include "game/gamelogic/net/kqNetLog.hpp"
#include "game/gamelogic/net/kqNetTitle.hpp"
#include "game/gamelogic/net/kqTipNetResponseFailedWnd.hpp"
#include "game/gamelogic/net/kqWaitMomentWnd.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqNetUtil.hpp"
#include "native/kqWebSocketUtil.hpp"

kqNetMsgHandler* g_NetMsgHandler = nullptr;

using Json = nlohmann::ordered_json;

namespace {

// Strings of the string table the transport shows.
constexpr int kStrRequestFailed = 500014;   // the native client could not reach the server
constexpr int kStrAnswerUnreadable = 500015; // an answer without a header

void bubble(int stringId) {
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(stringId));
}

// A setting that is not there reads as an empty text.
std::string settingOr(const char* key) {
    std::optional<std::string> v = kqGameCore::Instance().getConfigValue(key);
    return v.value_or("");
}

}  // namespace

// ---- the native clients ---------------------------------------------------------------------

void kqNetMsgHandler::Transport::send(const std::string& url) { kqNetUtil::Instance().Send(url); }
void kqNetMsgHandler::Transport::sendPost(const std::string& url, const std::string& form) {
    kqNetUtil::Instance().SendPost(url, form);
}
void kqNetMsgHandler::Transport::wsFree() { kqWebSocketUtil::Instance().Free(); }
void kqNetMsgHandler::Transport::wsInit() { kqWebSocketUtil::Instance().Init(); }
void kqNetMsgHandler::Transport::wsConnect(const std::string& url) { kqWebSocketUtil::Instance().Connect(url); }
void kqNetMsgHandler::Transport::wsSend(const std::string& text) { kqWebSocketUtil::Instance().Send(text); }

// The real transport is made at first use, so one given to setTransport earlier takes its place
// from the first request on.
kqNetMsgHandler::Transport& kqNetMsgHandler::transport() {
    if (!m_transport) m_transport = std::make_shared<Transport>();
    return *m_transport;
}

// Passing null makes the next use build the default transport again.
void kqNetMsgHandler::setTransport(std::shared_ptr<Transport> transport) { m_transport = std::move(transport); }

// ---- lifecycle ------------------------------------------------------------------------------

kqNetMsgHandler::kqNetMsgHandler() {
    m_sendMsgTime = os_timenow();
    // Starting from now delays the first reconnect check by a full kWsCheckInterval.
    m_lastWsCheckTime = os_timenow();
    buildMaps();
}

kqNetMsgHandler::~kqNetMsgHandler() {
    // A modal window and its modal layer hold each other; freeing breaks the tie.
    kqUtil::freeWnd(wndTipNetResponseFailed);
    kqUtil::freeWnd(wndTipNetResponseWait);
}

// Reads the two addresses and hooks the callbacks. Each lambda captures this, so free has to
// unhook them before the object is deleted.
void kqNetMsgHandler::init() {
    m_strUrl = settingOr(kGameServerUrlKey);
    m_wsStrUrl = settingOr(kWsServerUrlKey);

    kqNetUtil::Instance().SetHandler([this](const std::string& text) {
        echoMessage("recv msg: ", text);
        HandlerMsg(text);
    });
    kqNetUtil::Instance().SetHandlerPost([this](const std::string& text) {
        echoMessage("post recv msg: ", text);
        HandlerPostMsg(text);
    });
    m_connectTitle.reset(createNetTitle());
    // The number of times a battle result may be resent after time-outs before the failure window
    // opens.
    leftCombatReqTimes = 2;

    kqWebSocketUtil& ws = kqWebSocketUtil::Instance();
    ws.RegisterOpenCallback([this] { wsOnOpen(); });
    ws.RegisterCloseCallback([this] { wsOnClose(); });
    ws.RegisterMessageCallback([this](const std::string& text) { wsOnMessage(text); });
    ws.RegisterErrorCallback([this](const std::string& error) { wsOnError(error); });
    m_wsIsConnect = false;
    m_wsIsLogin = false;
}

// Undoes init: closes the windows and the channel, then replaces every callback with null.
void kqNetMsgHandler::free() {
    if (m_connectTitle) m_connectTitle->free();
    kqUtil::freeWnd(wndTipNetResponseFailed);
    kqUtil::freeWnd(wndTipNetResponseWait);
    transport().wsFree();
    // The native objects outlive this one: nothing of theirs may call back into it.
    kqNetUtil::Instance().SetHandler(nullptr);
    kqNetUtil::Instance().SetHandlerPost(nullptr);
    kqWebSocketUtil& ws = kqWebSocketUtil::Instance();
    ws.RegisterOpenCallback(nullptr);
    ws.RegisterCloseCallback(nullptr);
    ws.RegisterMessageCallback(nullptr);
    ws.RegisterErrorCallback(nullptr);
}

void kqNetMsgHandler::reset() { kqNetUtil::Instance().Init(); }

// Texts queued for the channel belong to the account that queued them; left in place, they would
// go out under the next login.
void kqNetMsgHandler::resetAccountState() {
    resetMsgTemplates();
    m_connectBuffMsg.clear();
}

void kqNetMsgHandler::update() {
    const double now = os_timenow();
    // 1. The request time-out, only while the spinner shows.
    if (m_connectTitle && m_connectTitle->isShow() && now - m_sendMsgTime > m_maxTimeOut) onTimeOut();
    // 2. The reconnect check: a player in the game with a role keeps the channel open.
    if (now - m_lastWsCheckTime > kWsCheckInterval) {
        // Stamped whether or not a connection is tried, so attempts come at most once per
        // interval.
        m_lastWsCheckTime = now;
        // An empty Name means no role has been loaded yet, and then no channel is opened.
        if (!m_wsIsConnect && g_Self && !g_Self->Name.empty()) wsConnect();
    }
    // 3. Texts that waited for the channel go out once it is logged in, oldest first.
    if (m_wsIsConnect && m_wsIsLogin && !m_connectBuffMsg.empty()) {
        std::vector<std::string> queued;
        // The member is emptied before sending, so a text put back in the queue during the loop
        // lands in the member and not in the vector being walked; it waits for the next update.
        queued.swap(m_connectBuffMsg);
        for (const auto& text : queued) wsSendMsg(text);
    }
    // 4. The wait window follows the store's payment state.
    if (kqGlobalUtil::Instance().getTargetPlatform() == TARGET_PLATFORM_IOS) {
        // Runs on every update, which is why both window calls do nothing when the window is
        // already in the wanted state.
        if (kqGlobalUtil::Instance().getPayOrderState() == kqGlobalUtil::kPayOrderPending) popupNetResponseWait();
        else popupNetResponseWaitHide();
    }
}

// ---- sending --------------------------------------------------------------------------------

void kqNetMsgHandler::PackMsg(const Json* msg, int msgId, std::string_view baseUrl) {
    // An empty baseUrl means the game server's address. The encoded request is appended directly,
    // so the base must already end in whatever should precede it.
    std::string url(baseUrl.empty() ? std::string_view(m_strUrl) : baseUrl);
    url += encodeRequest(msg, msgId);
    SendMsg(url, msgId);
}

void kqNetMsgHandler::PackMsg(const Json& msg, int msgId, std::string_view baseUrl) { PackMsg(&msg, msgId, baseUrl); }

void kqNetMsgHandler::SendMsg(const std::string& url, int msgId) {
    echo("SendMsg: " + std::string(messageName(msgId)));
    transport().send(url);
    if (m_connectTitle) m_connectTitle->show();
    // update measures the time-out from this moment, so each further request starts the wait
    // afresh.
    m_sendMsgTime = os_timenow();
}

// ---- receiving ------------------------------------------------------------------------------

void kqNetMsgHandler::HandlerMsg(const std::string& text) {
    // Hidden for whatever text arrives, failures included; this also stops the time-out, which
    // counts only while the spinner shows.
    if (m_connectTitle) m_connectTitle->hide();
    if (text == "login failed! 1") {
        echo(text);
        return;
    }
    if (text == kqNetUtil::kFailureText) {
        // The bubble is for ordinary requests; when a battle result was pending, onFailReq has
        // sent it again and the player sees nothing.
        if (!onFailReq()) bubble(kStrRequestFailed);
        return;
    }
    echoMessage("strMsg: ", text);
    // With exceptions turned off, a broken text yields a discarded value instead of throwing. A
    // bare number or string parses but is refused by the next test as well.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded() || !(value.is_object() || value.is_array())) {
        echo("faild return value");
        return;
    }
    // An answer with short keys shows no Header until its keys are expanded, so the real header
    // check comes after this.
    if (!value.is_object() || !value.contains("Header")) value = mapMsg(value);
    echoMessage("nodeMsg:", value);
    if (!value.is_object() || !value.contains("Header") || !value["Header"].is_object()) {
        bubble(kStrAnswerUnreadable);
        return;
    }
    const Json& header = value["Header"];
    const Json msg = value.contains("Msg") ? value["Msg"] : Json();
    const Json& id = header.contains("MsgID") ? header["MsgID"] : Json();
    // The answer is handled before its notices, so notice handlers see the state it has already
    // changed. Without a whole-number MsgID the notices still run.
    if (id.is_number_integer()) ProcessMsg(id.get<int>(), msg);
    runNotices(header, msg);
}

// Runs the method registered for each id in the header's list, then hands the list to the notify
// handler. The first part does not depend on Ret; the second needs Ret to be 0.
void kqNetMsgHandler::runNotices(const Json& header, const Json& msg) {
    auto found = header.find("NoticeEventList");
    if (found == header.end() || !(found->is_array() || found->is_object())) return;
    // An empty list travels as an empty object; either form holds the ids as its values.
    std::vector<int> ids;
    for (const auto& v : *found)
        if (v.is_number_integer()) ids.push_back(v.get<int>());
    // An id without a method is skipped here but stays in the list for handlerServerMsg.
    for (int id : ids) {
        auto it = m_serveNoticeEventMap.find(id);
        if (it != m_serveNoticeEventMap.end()) (this->*(it->second))();
    }
    // A missing or non-numeric Ret counts as failure. Reading it as a double lets 0 and 0.0 both
    // pass.
    const bool succeeded = msg.is_object() && msg.contains("Ret") && msg["Ret"].is_number() && msg["Ret"].get<double>() == 0;
    if (succeeded && g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->handlerServerMsg(ids);
}

// Tests each pointer before following it, so callers may use combatResult without further checks
// once this is true.
bool kqNetMsgHandler::hasPendingBattleResult() const {
    return g_CombatSystem && g_CombatSystem->combatResult && g_CombatSystem->combatResult->breqCombatResult;
}

void kqNetMsgHandler::ProcessMsg(int msgId, const Json& msg) {
    auto it = m_handlerMap.find(msgId);
    // An id without a handler ends here and leaves a pending battle result pending.
    if (it == m_handlerMap.end()) return;
    // Any answer the server gives shows that it took the pending result.
    if (hasPendingBattleResult()) {
        // Cleared before the handler runs, so a flag the handler itself sets is not wiped
        // afterwards.
        g_CombatSystem->combatResult->breqCombatResult = false;
        leftCombatReqTimes = 2;
    }
    // The game's clock stands still within a frame, so the slow-handler measure is the
    // only place that reads the wall clock; it only writes a log line.
    const auto start = std::chrono::steady_clock::now();
    (this->*(it->second))(msg);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The log drops the fraction: a handler that took 1.8 seconds is written as time=1.
    if (took > 1.0) {
        char line[96];
        std::snprintf(line, sizeof line, "kqNetMsgHandler:ProcessMsg msgId=%d, time=%d", msgId, static_cast<int>(took));
        echo(line);
    }
}

// Sends a pending battle result once more and reports whether there was one.
bool kqNetMsgHandler::onFailReq() {
    if (!hasPendingBattleResult()) return false;
    kqCombatResult* result = g_CombatSystem->combatResult.get();
    result->sendServerResult();
    // Cleared after the send, so it ends false whatever the send does to it. A second failure then
    // finds nothing pending and shows the bubble instead of resending without end.
    result->breqCombatResult = false;
    return true;
}

// Unlike onFailReq, this keeps the result pending and counts. If no answer comes, the first two
// time-outs resend and take the count from 2 to 1 to 0; the third refills it and opens the failure
// window.
void kqNetMsgHandler::onTimeOut() {
    // Hidden first, otherwise update would report the same time-out again on its next call.
    if (m_connectTitle) m_connectTitle->hide();
    if (hasPendingBattleResult() && leftCombatReqTimes > 0) {
        --leftCombatReqTimes;
        g_CombatSystem->combatResult->sendServerResult();
        return;
    }
    leftCombatReqTimes = 2;
    popupNetResponseFailed();
}

// ---- the failure and wait windows -----------------------------------------------------------

void kqNetMsgHandler::popupNetResponseFailed() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Made once and kept; later failures show the same window again on the scene that is running
    // then.
    if (!wndTipNetResponseFailed) wndTipNetResponseFailed = kqTipNetResponseFailedWnd::create();
    wndTipNetResponseFailed->setModel(true);
    wndTipNetResponseFailed->show(scene);
}

void kqNetMsgHandler::popupNetResponseWait() {
    if (!wndTipNetResponseWait) wndTipNetResponseWait = kqWaitMomentWnd::create();
    // update calls this repeatedly while a payment is pending; without this return the window
    // would be shown anew each time.
    if (wndTipNetResponseWait->isShow()) return;
    wndTipNetResponseWait->setModel(true);
    wndTipNetResponseWait->show(engine::Director::getInstance()->getRunningScene());
}

void kqNetMsgHandler::popupNetResponseWaitHide() {
    if (wndTipNetResponseWait && wndTipNetResponseWait->isShow()) wndTipNetResponseWait->hide();
}

// ---- short keys -----------------------------------------------------------------------------

namespace {

// Built once by the lambda. The map holds views, not copies, so it relies on the texts of
// TypeNameMap staying in place, and a code listed twice keeps its first name.
const std::unordered_map<std::string_view, std::string_view>& typeNames() {
    static const std::unordered_map<std::string_view, std::string_view> names = [] {
        std::unordered_map<std::string_view, std::string_view> m;
        for (const auto& k : TypeNameMap) m.emplace(k.code, k.name);
        return m;
    }();
    return names;
}

// Rebuilds the value with long key names at every depth and leaves the values alone. If x has no
// entry and y stands for Name, {"x":[{"y":1}]} becomes {"x":[{"Name":1}]}. The members keep their
// order.
Json expandKeys(const Json& value) {
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            auto name = typeNames().find(it.key());
            // If two keys of one object end up with the same name, the later one overwrites the
            // earlier.
            out[name == typeNames().end() ? it.key() : std::string(name->second)] = expandKeys(it.value());
        }
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& v : value) out.push_back(expandKeys(v));
        return out;
    }
    return value;
}

}  // namespace

// A value that already has a Header is taken to be in long form and returned unchanged, so mapping
// a message twice does no harm.
Json mapMsg(const Json& value) {
    if (value.is_object() && value.contains("Header")) return value;
    return expandKeys(value);
}

// ---- creation -------------------------------------------------------------------------------

kqNetMsgHandler* createNetMsgHandler() {
    // The caller owns the object and calls free before deleting it. init is separate from the
    // constructor, so an object made with new alone has no callbacks hooked.
    auto* handler = new kqNetMsgHandler();
    handler->init();
    return handler;
}
