/*
 * Sends the game's HTTP requests under numbers, matches each answer to its number and routes it to
 * a registered handler. A request goes from PackMsg through SendMsg to the transport; its answer
 * enters by the callbacks set in init and runs through onAnswer, HandlerMsg, ProcessMsg and
 * runNotices. The sets awaited and resultRequests decide whether an answer is read at all, and
 * lastRead with lastHandledId carry the verdict of HandlerMsg back to onAnswer, which may send a
 * battle result again. Time-outs and the channel's queue advance only when update runs. Call init
 * before the native callbacks are needed, and free before the object is destroyed, since those
 * callbacks hold its address.
 */
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/net/kqMissingMembers.hpp"

#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/ErrorHook.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgCopy.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetLog.hpp"
#include "game/gamebase/net/kqNetScreen.hpp"
#include "game/gamebase/net/kqNetTitle.hpp"
#include "game/gamebase/net/kqRequestMemo.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqNetUtil.hpp"
#include "native/kqWebSocketUtil.hpp"
#include "protocol/TypeNameMap.hpp"
#include "protocol/kqJsonLimit.hpp"

kqNetMsgHandler* g_NetMsgHandler = nullptr;

using Json = nlohmann::ordered_json;

namespace {

// An unset key becomes an empty text, so init needs no development address to be configured.
std::string settingOr(const char* key) {
    std::optional<std::string> v = kqGameCore::Instance().getConfigValue(key);
    return v.value_or("");
}

}  // namespace

// ---- the native clients ---------------------------------------------------------------------

kqNetMsgHandler::RequestId kqNetMsgHandler::Transport::send(const std::string& url, Carry carry) {
    return kqNetUtil::Instance().Send(url, carry);
}
kqNetMsgHandler::RequestId kqNetMsgHandler::Transport::sendPost(const std::string& url, const std::string& form) {
    return kqNetUtil::Instance().SendPost(url, form);
}
void kqNetMsgHandler::Transport::wsFree() { kqWebSocketUtil::Instance().Free(); }
void kqNetMsgHandler::Transport::wsInit() { kqWebSocketUtil::Instance().Init(); }
void kqNetMsgHandler::Transport::wsConnect(const std::string& url) { kqWebSocketUtil::Instance().Connect(url); }
void kqNetMsgHandler::Transport::wsSend(const std::string& text) { kqWebSocketUtil::Instance().Send(text); }

// The native transport is made on first use, so one lent by setTransport beforehand is used from
// the start. Setting a null transport brings the native one back at the next call.
kqNetMsgHandler::Transport& kqNetMsgHandler::transport() {
    if (!m_state.transport) m_state.transport = std::make_shared<Transport>();
    return *m_state.transport;
}

void kqNetMsgHandler::setTransport(std::shared_ptr<Transport> transport) { m_state.transport = std::move(transport); }

// ---- the values kept for requests in flight --------------------------------------------------

namespace {
// A function-local static is built on the first call, so a memo that is itself a static object in
// another source file can register during start-up, whatever the initialisation order. The set is
// complete before that memo is, so it is also destroyed after it.
std::set<kqRequestMemoBase*>& requestMemos() {
    static std::set<kqRequestMemoBase*> memos;
    return memos;
}
}  // namespace

kqRequestMemoBase::kqRequestMemoBase() { requestMemos().insert(this); }
kqRequestMemoBase::~kqRequestMemoBase() { requestMemos().erase(this); }

// Walks the live set, so no clear() may create or destroy a memo: that would change the set under
// the loop.
void kqRequestMemoBase::clearAll() {
    for (kqRequestMemoBase* memo : requestMemos()) memo->clear();
}

// ---- lifecycle ------------------------------------------------------------------------------

kqNetMsgHandler::kqNetMsgHandler() {
    // No request of an earlier handler will be answered to this one.
    kqRequestMemoBase::clearAll();
    // Both stamps start at the present time. With zero in lastWsCheckTime, the first update could
    // run a reconnect check at once; as it is, the first one comes more than 60 s after
    // construction.
    m_state.sendMsgTime = os_timenow();
    m_state.lastWsCheckTime = os_timenow();
}

kqNetMsgHandler::~kqNetMsgHandler() = default;

void kqNetMsgHandler::init() {
    m_state.strUrl = settingOr(kGameServerUrlKey);
    m_state.wsStrUrl = settingOr(kWsServerUrlKey);

    // The callback captures the bare this pointer, so the object must stay at its address until
    // free takes the callback away.
    kqNetUtil::Instance().SetHandler([this](const std::string& text, RequestId request) {
        echoMessage("recv msg: ", text);
        onAnswer(request, text);
    });
    kqNetUtil::Instance().SetHandlerPost([this](const std::string& text, RequestId request) {
        echoMessage("post recv msg: ", text);
        onPostAnswer(request, text);
    });
    // The unique_ptr takes ownership of the spinner. Before this line it is null, which is why its
    // users test it first.
    m_state.connectTitle.reset(createNetTitle());
    m_state.leftCombatReqTimes = 2;

    kqWebSocketUtil& ws = kqWebSocketUtil::Instance();
    ws.RegisterOpenCallback([this] { wsOnOpen(); });
    ws.RegisterCloseCallback([this] { wsOnClose(); });
    ws.RegisterMessageCallback([this](const std::string& text) { wsOnMessage(text); });
    ws.RegisterErrorCallback([this](const std::string& error) { wsOnError(error); });
    m_state.wsIsConnect = false;
    m_state.wsIsLogin = false;
}

// The spinner and the screen are told to free what they hold, but the objects themselves live on
// until the destructor or a replacement.
void kqNetMsgHandler::free() {
    if (m_state.connectTitle) m_state.connectTitle->free();
    if (m_state.screen) m_state.screen->free();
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

void kqNetMsgHandler::resetAccountState() {
    resetMsgTemplates();
    m_state.connectBuffMsg.clear();
}

void kqNetMsgHandler::update() {
    // One clock reading serves both checks of the frame.
    const double now = os_timenow();
    // The request time-out, only while the spinner shows.
    if (m_state.connectTitle && m_state.connectTitle->isShow() && now - m_state.sendMsgTime > kMaxTimeOut) onTimeOut();
    // The reconnect check: the channel opens again while the login feature wants it open
    // (a player in the game with a role).
    if (now - m_state.lastWsCheckTime > kWsCheckInterval) {
        // The stamp moves even when no connection is needed or the attempt fails, so attempts made
        // here stay more than 60 s apart instead of repeating every frame.
        m_state.lastWsCheckTime = now;
        if (!m_state.wsIsConnect && m_state.channel.wanted && m_state.channel.wanted()) wsConnect();
    }
    // Texts that waited for the channel go out once it is logged in, oldest first.
    if (m_state.wsIsConnect && m_state.wsIsLogin && !m_state.connectBuffMsg.empty()) {
        // The queue is swapped out before the loop: a text queued again while sending lands in the
        // emptied member, not in the vector being walked, and waits for a later update.
        std::vector<std::string> queued;
        queued.swap(m_state.connectBuffMsg);
        for (const auto& text : queued) wsSendMsg(text);
    }
    // The wait window follows the store's payment state.
    if (m_state.screen && kqGlobalUtil::Instance().getTargetPlatform() == TARGET_PLATFORM_IOS)
        m_state.screen->purchasePending(kqGlobalUtil::Instance().getPayOrderState() == kqGlobalUtil::kPayOrderPending);
}

// ---- sending --------------------------------------------------------------------------------

void kqNetMsgHandler::PackMsg(const Json* msg, int msgId, std::string_view baseUrl, Carry carry) {
    // The base is copied into a new string, so appending the encoded request leaves the stored
    // server URL unchanged for the next one.
    std::string url(baseUrl.empty() ? std::string_view(m_state.strUrl) : baseUrl);
    url += encodeRequest(msg, msgId);
    if (msg) echoMessageBody("sendMsg: ", *msg);
    SendMsg(url, msgId, carry);
}

void kqNetMsgHandler::PackMsg(const Json& msg, int msgId, std::string_view baseUrl, Carry carry) {
    PackMsg(&msg, msgId, baseUrl, carry);
}

void kqNetMsgHandler::SendMsg(const std::string& url, int msgId, Carry carry) {
    echo("SendMsg: " + std::string(messageName(msgId)) + " (" + std::to_string(msgId) + "), " + std::to_string(url.size()) +
         " bytes");
    // The number is known only once send returns, so the answer must not be delivered from inside
    // send: onAnswer would not find it among the awaited ones and would drop it.
    m_state.lastSent = transport().send(url, carry);
    m_state.awaited.insert(m_state.lastSent);
    // The test asks whether a result is pending at this moment, so the battle must mark its result
    // pending before it sends it; otherwise the send is tracked as an ordinary request.
    if (isResultRequest(msgId)) m_state.resultRequests.insert(m_state.lastSent);
    if (m_state.connectTitle) m_state.connectTitle->show();
    // A new send also extends the wait of older ones. With one request sent at 0 s and another at
    // 10 s, neither times out until after 25 s.
    m_state.sendMsgTime = os_timenow();
}

// This also forgets the battle result's sends and the awaited post. A caller that still wants late
// result answers must save resultRequests first, as onTimeOut does.
void kqNetMsgHandler::abandonRequests() {
    m_state.awaited.clear();
    m_state.resultRequests.clear();
    m_state.awaitedPost.reset();
    if (m_state.connectTitle) m_state.connectTitle->hide();
}

// ---- receiving ------------------------------------------------------------------------------

void kqNetMsgHandler::onAnswer(RequestId request, const std::string& text) {
    // The erase stands first in the condition so that the number leaves the set even when no
    // result is pending any more.
    const bool forResult = m_state.resultRequests.erase(request) > 0 && hasPendingBattleResult();
    if (m_state.awaited.erase(request) == 0) {
        // An earlier send of the pending result, timed out and sent again since, is still read
        // when its answer is the result's own: it may be the only one the server gives. Else
        // it is dropped: the later send speaks for the result now.
        if (!forResult || !isResultsOwnAnswer(text)) {
            echo("kqNetMsgHandler: dropped an answer to a request no longer awaited (" + std::to_string(request) + ")");
            return;
        }
    }
    // Put back even when a handler throws: the next answer is another request's.
    struct Answering {
        RequestId& slot;
        // The former value is kept, rather than 0, so that an answer handled inside another one
        // gives the outer request its number back.
        RequestId before;
        ~Answering() { slot = before; }
    } answering{m_state.answering, m_state.answering};
    m_state.answering = request;
    // Saved because ProcessMsg puts the count back to 2 for an answer that has a handler, even one
    // that is not the result's own. Without restoring it below, a server that keeps answering with
    // another message would cause resends without end.
    const int leftBefore = m_state.leftCombatReqTimes;
    HandlerMsg(text);
    // A failed send: onFailReq has sent the result again (and awaits that send's answer).
    if (!forResult || m_state.lastRead == AnswerRead::Failure) return;
    // The result's own answer settled it inside ProcessMsg, so the other sends have nothing left
    // to tell.
    if (!hasPendingBattleResult()) {
        forgetResultRequests();
        return;
    }
    // The result's send was answered, but not by the result's own answer.
    if (m_state.lastRead == AnswerRead::Handled && m_state.lastHandledId == MSG_ID::ErrorCode_Ack) {
        echo("kqNetMsgHandler: the battle result was refused; it is not sent again");
        // The settle hook stands in when no refused hook was lent, so that the result still stops
        // being pending.
        if (m_state.pendingResult.refused) m_state.pendingResult.refused();
        else if (m_state.pendingResult.settle) m_state.pendingResult.settle();
        forgetResultRequests();
        return;
    }
    echo("kqNetMsgHandler: the battle result's answer could not be read as its own; it is sent again");
    m_state.leftCombatReqTimes = leftBefore;
    resendResultOrFail();
}

// Only looks at the text: no handler runs and no state changes, so onAnswer can ask this before it
// decides to read or drop a late answer.
bool kqNetMsgHandler::isResultsOwnAnswer(const std::string& text) const {
    const std::optional<Json> value = kqParseJson(text);
    if (!value || !value->is_object()) return false;
    // The parsed value is const, and operator[] on a const object has no defined result for a
    // missing key, so contains must come first. The chosen value is a copy, kept alive by the
    // reference.
    const Json& header = value->contains("Header") ? (*value)["Header"] : Json();
    const Json& id = header.is_object() && header.contains("MsgID") ? header["MsgID"] : Json();
    return id.is_number_integer() && id.get<long long>() > 0 && id.get<long long>() <= std::numeric_limits<int>::max() &&
           m_state.pendingResult.answers && m_state.pendingResult.answers(id.get<int>());
}

// From a count of 2, the first two calls send again (2 to 1, then 1 to 0); the third opens the
// window and restores 2. The result is not settled here.
void kqNetMsgHandler::resendResultOrFail() {
    if (m_state.leftCombatReqTimes > 0) {
        --m_state.leftCombatReqTimes;
        if (m_state.pendingResult.resend) m_state.pendingResult.resend();
        return;
    }
    m_state.leftCombatReqTimes = 2;
    m_state.resultRequests.clear();
    if (m_state.screen) m_state.screen->responseFailed();
}

void kqNetMsgHandler::forgetResultRequests() {
    // The numbers must leave awaited before the set that lists them is cleared. From then on
    // onAnswer drops their answers.
    for (RequestId request : m_state.resultRequests) m_state.awaited.erase(request);
    m_state.resultRequests.clear();
    // The spinner stays up while an unrelated request is still awaited.
    if (m_state.awaited.empty() && m_state.connectTitle) m_state.connectTitle->hide();
}

void kqNetMsgHandler::HandlerMsg(const std::string& text) {
    if (m_state.connectTitle) m_state.connectTitle->hide();
    // Starts as the pessimistic verdict, so every early return below leaves it right for onAnswer
    // without setting it again.
    m_state.lastRead = AnswerRead::Unreadable;
    m_state.lastHandledId = 0;
    // This plain text is logged without a bubble. The verdict stays Unreadable, so a battle result
    // answered this way is sent again.
    if (text == "login failed! 1") {
        echo(text);
        return;
    }
    if (text == kqNetUtil::kFailureText) {
        m_state.lastRead = AnswerRead::Failure;
        // The failure bubble shows only when no battle result was pending; otherwise the resend
        // takes its place.
        if (!onFailReq() && m_state.screen) m_state.screen->requestFailed();
        return;
    }
    echoMessageBody("strMsg: ", text);
    std::optional<Json> decoded = decodeMessage(text, "answer");
    if (!decoded) {
        if (m_state.screen) m_state.screen->answerUnreadable();
        return;
    }
    Json value = std::move(*decoded);
    // A list is passed to mapMsg too. If what comes back is no object with a Header, the next
    // check refuses it.
    if (!value.is_object() || !value.contains("Header")) value = mapMsg(value);
    echoMessageBody("nodeMsg:", value);
    if (!value.is_object() || !value.contains("Header") || !value["Header"].is_object()) {
        if (m_state.screen) m_state.screen->answerUnreadable();
        return;
    }
    const Json& header = value["Header"];
    const Json msg = value.contains("Msg") ? value["Msg"] : Json();
    // A missing id becomes null and fails the integer test: no answer handler runs, but the
    // notices in the header still do.
    const Json& id = header.contains("MsgID") ? header["MsgID"] : Json();
    // The range is checked in the wider type before narrowing. An id of 4294967298 cut to 32 bits
    // would become 2 and reach another message's handler.
    if (id.is_number_integer() && id.get<long long>() >= 0 && id.get<long long>() <= std::numeric_limits<int>::max()) {
        // Handled means that the id was valid, not that a handler exists: ProcessMsg returns
        // silently for an id nobody registered.
        m_state.lastRead = AnswerRead::Handled;
        m_state.lastHandledId = id.get<int>();
        ProcessMsg(m_state.lastHandledId, msg);
    }
    runNotices(header, msg);
}

std::optional<Json> decodeMessage(const std::string& text, std::string_view what) {
    kqJsonError error = kqJsonError::None;
    std::optional<Json> value = kqParseJson(text, &error);
    if (value && (value->is_object() || value->is_array())) return value;
    // A bare value such as 5 parses without an error, so the parser has no reason to report and
    // the text is given here.
    const char* why = value ? "not an object or a list" : kqJsonErrorText(error);
    echo("faild return value: " + std::string(what) + " of " + std::to_string(text.size()) + " bytes refused, " + why);
    return std::nullopt;
}

void kqNetMsgHandler::runNotices(const Json& header, const Json& msg) {
    auto found = header.find("NoticeEventList");
    if (found == header.end() || !(found->is_array() || found->is_object())) return;
    // An empty list travels as an empty object; either form holds the ids as its values.
    std::vector<int> ids;
    // Walking a JSON object this way yields its values, so both forms share one loop. Values that
    // are not integers are skipped; an id listed twice runs its handler twice.
    for (const auto& v : *found)
        if (v.is_number_integer()) ids.push_back(v.get<int>());
    for (int id : ids) {
        auto it = m_state.serveNoticeEventMap.find(id);
        if (it != m_state.serveNoticeEventMap.end()) it->second();
    }
    // Ret is compared as a double, so 0 and 0.0 both count as success. A missing Ret, or a Msg
    // that is no object, does not.
    const bool succeeded = msg.is_object() && msg.contains("Ret") && msg["Ret"].is_number() && msg["Ret"].get<double>() == 0;
    if (succeeded && m_state.noticeFlags) m_state.noticeFlags(ids);
}

bool kqNetMsgHandler::hasPendingBattleResult() const {
    return m_state.pendingResult.pending && m_state.pendingResult.pending();
}

bool kqNetMsgHandler::isResultRequest(int msgId) const {
    // Works on the id of the expected answer, not of the request; 0 means that the request has no
    // known answer and cannot be the result's.
    const int answerId = answerIdOf(msgId);
    return answerId != 0 && hasPendingBattleResult() && m_state.pendingResult.answers &&
           m_state.pendingResult.answers(answerId);
}

void kqNetMsgHandler::ProcessMsg(int msgId, const Json& msg) {
    // An id without a handler returns before the settling step, so the result's own answer must be
    // registered or it never settles the result.
    auto it = m_state.handlerMap.find(msgId);
    if (it == m_state.handlerMap.end()) return;
    // Only the result's own answer shows that the server took it: an answer to another
    // request that was in flight says nothing about the result. Any handled answer gives the
    // time-out its two resends back.
    if (hasPendingBattleResult() && m_state.pendingResult.answers && m_state.pendingResult.answers(msgId)) {
        // Settled before the handler runs, so the handler no longer finds the result pending, and
        // a throw inside it cannot leave it so.
        if (m_state.pendingResult.settle) m_state.pendingResult.settle();
    }
    m_state.leftCombatReqTimes = 2;
    // The game's clock stands still within a frame, so the slow-handler measure is the
    // only place that reads the wall clock; it only writes a log line.
    const auto start = std::chrono::steady_clock::now();
    {
        // The inner block ends this object's life as soon as the handler returns, before the
        // elapsed time is taken.
        const kqMissingMembers::Handling handling(msgId, msg);
        runHandler("the answer", msgId, it->second, msg);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (took > 1.0) {
        char line[96];
        // Whole seconds are logged, cut and not rounded: 2.9 s shows as 2. The longest line has 62
        // characters, so the buffer holds it.
        std::snprintf(line, sizeof line, "kqNetMsgHandler:ProcessMsg msgId=%d, time=%d", msgId, static_cast<int>(took));
        echo(line);
    }
}

void kqNetMsgHandler::runHandler(const char* kind, int msgId, const AckHandler& handler, const Json& msg) {
    try {
        handler(msg);
    } catch (...) {
        const std::string_view name = messageName(msgId);
        engine::reportError(std::string(kind) + " " + (name.empty() ? std::string("of an unknown kind") : std::string(name)) +
                                " (" + std::to_string(msgId) + ")",
                            std::current_exception());
    }
}

bool kqNetMsgHandler::onFailReq() {
    if (!hasPendingBattleResult()) return false;
    // Sent before it is settled, because SendMsg records a send as the result's only while the
    // result is pending. This runs on the failure text of any request, not just the result's own.
    if (m_state.pendingResult.resend) m_state.pendingResult.resend();
    if (m_state.pendingResult.settle) m_state.pendingResult.settle();
    return true;
}

void kqNetMsgHandler::onTimeOut() {
    // The result's earlier sends stay readable: a late answer to one of them still settles it.
    std::set<RequestId> resultRequests = m_state.resultRequests;
    // Empties resultRequests as well, so the copy above must be taken before this call.
    abandonRequests();
    if (hasPendingBattleResult() && m_state.leftCombatReqTimes > 0) {
        // Put back before the resend, which adds its own number to the set; assigning afterwards
        // would overwrite that number.
        m_state.resultRequests = std::move(resultRequests);
        // With a result first sent at 0 s and no answers, it goes again after about 15 s and 30 s,
        // and the window opens after about 45 s.
        --m_state.leftCombatReqTimes;
        if (m_state.pendingResult.resend) m_state.pendingResult.resend();
        return;
    }
    m_state.leftCombatReqTimes = 2;
    if (m_state.screen) m_state.screen->responseFailed();
}

// ---- registries and hooks -------------------------------------------------------------------

namespace {

template <class Handler>
void addUnique(std::map<int, Handler>& registry, int id, Handler handler, const char* kind) {
    // Checked at registration because an empty std::function throws only when called, which would
    // be when the message arrives.
    if (!handler) throw std::invalid_argument(std::string("an empty ") + kind + " handler for " + std::to_string(id));
    // emplace does not overwrite, so the first handler stays registered when a second one is
    // refused.
    if (!registry.emplace(id, std::move(handler)).second)
        throw std::logic_error(std::string("a second ") + kind + " handler for " + std::to_string(id));
}

}  // namespace

void kqNetMsgHandler::registerAck(int msgId, AckHandler handler) {
    addUnique(m_state.handlerMap, msgId, std::move(handler), "answer");
}

void kqNetMsgHandler::registerWsAck(int msgId, AckHandler handler) {
    // Channel messages have their own map, so an id may be registered both here and with
    // registerAck.
    addUnique(m_state.wsHandlerMap, msgId, std::move(handler), "channel message");
}

void kqNetMsgHandler::registerNotice(int noticeId, NoticeHandler handler) {
    addUnique(m_state.serveNoticeEventMap, noticeId, std::move(handler), "notice");
}

// A former screen is destroyed by the assignment, without a call to its free().
void kqNetMsgHandler::setScreen(std::unique_ptr<kqNetScreen> screen) { m_state.screen = std::move(screen); }

void kqNetMsgHandler::setPendingResult(PendingResult result) { m_state.pendingResult = std::move(result); }

void kqNetMsgHandler::setChannelHooks(ChannelHooks hooks) { m_state.channel = std::move(hooks); }

void kqNetMsgHandler::setNoticeFlags(std::function<void(const std::vector<int>&)> flags) {
    m_state.noticeFlags = std::move(flags);
}

// ---- short keys -----------------------------------------------------------------------------

namespace {

const std::unordered_map<std::string_view, std::string_view>& typeNames() {
    static const std::unordered_map<std::string_view, std::string_view> names = [] {
        std::unordered_map<std::string_view, std::string_view> m;
        // The map holds views into the text of TypeNameMap, not copies, so that table must outlive
        // it. If a code occurs twice, the first entry wins.
        for (const auto& k : TypeNameMap) m.emplace(k.code, k.name);
        return m;
    }();
    return names;
}

}  // namespace

Json mapMsg(const Json& value) {
    if (value.is_object() && value.contains("Header")) return value;
    return kqCopyMembers(value, [](const std::string& name) {
        // A name missing from the table is kept as it is, so unknown members survive the
        // expansion.
        auto full = typeNames().find(name);
        return kqMemberCopy{full == typeNames().end() ? name : std::string(full->second), std::nullopt};
    });
}

// ---- creation -------------------------------------------------------------------------------

kqNetMsgHandler* createNetMsgHandler() {
    // The caller receives an owning raw pointer and must call free() before deleting it.
    auto* handler = new kqNetMsgHandler();
    handler->init();
    return handler;
}
