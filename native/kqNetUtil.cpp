/*
 * Queues web requests on a worker and brings their answers back to the game thread. Send and
 * SendPost go through enqueue, which numbers the request and hands it over; Worker::post then
 * schedules deliver, which looks for a handler by request id first and by kind second. Handlers
 * and the id counter are used without a lock, so they belong to the game thread. Store purchase
 * reports are posted there too, to their own callbacks.
 */
#include "native/kqNetUtil.hpp"

#include <atomic>

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "native/kqNetWorker.hpp"

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

void kqNetUtil::Worker::post(const Request& r, std::string text, std::string failure) {
    engine::Director::postToGameThread([isPost = r.post, id = r.id, text = std::move(text), failure = std::move(failure)] {
        kqNetUtil::Instance().deliver(isPost, id, text, failure);
    });
}

// --- the object --------------------------------------------------------------------------

namespace {
std::atomic<long> g_timeoutMs{kqNetUtil::kDefaultTimeout.count()};
}

kqNetUtil& kqNetUtil::Instance() {
    static kqNetUtil instance;
    return instance;
}

kqNetUtil::kqNetUtil() = default;
kqNetUtil::~kqNetUtil() = default;

void kqNetUtil::setTimeout(std::chrono::milliseconds timeout) {
    // Zero or a negative value becomes 1 ms. enqueue copies the timeout into each request, so a
    // change affects later requests only.
    g_timeoutMs.store(std::max<long>(1, static_cast<long>(timeout.count())));
}
std::chrono::milliseconds kqNetUtil::getTimeout() const { return std::chrono::milliseconds(g_timeoutMs.load()); }

namespace {

// Where the data parameter of a URL starts ("?data=" or "&data=" within its query), or npos.
// Everything after it is the value: raw JSON may hold any character.
size_t dataParameterAt(std::string_view url) {
    size_t at = url.find("?data=");
    if (at == std::string_view::npos) {
        const size_t query = url.find('?');
        // Searching from the '?' keeps a "&data=" in the path from matching. For "p?a=1&data={1}"
        // the result is 5, the position of the '&'.
        if (query != std::string_view::npos) at = url.find("&data=", query);
    }
    return at;
}

void appendPercentEncoded(std::string& out, std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    out.reserve(out.size() + value.size() * 3);
    for (const char ch : value) {
        // char may be signed: without the cast, byte 0xC3 would turn negative and index before the
        // hex table; with it the output is "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0f];
        }
    }
}

constexpr size_t kDataPrefix = 6;  // "?data=" or "&data="

}  // namespace

// "p?a=1&data={1}" becomes "p?a=1&data=%7B1%7D". The value must arrive raw and last: an existing
// "%7B" turns into "%257B", and a following "&b=2" is encoded as part of the value.
std::string kqNetUtil::encodeDataParameter(std::string_view url) {
    const size_t at = dataParameterAt(url);
    if (at == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, at + kDataPrefix));
    appendPercentEncoded(out, url.substr(at + kDataPrefix));
    return out;
}

// Splits the same example into the URL "p?a=1" and the body "data=%7B1%7D"; with no data parameter
// the URL stays whole and the body is empty.
kqNetUtil::FormRequest kqNetUtil::dataParameterAsForm(std::string_view url) {
    const size_t at = dataParameterAt(url);
    if (at == std::string_view::npos) return {std::string(url), std::string()};
    FormRequest form{std::string(url.substr(0, at)), "data="};
    appendPercentEncoded(form.body, url.substr(at + kDataPrefix));
    return form;
}

// post selects the shared handler for the answer, independently of postMethod: a Send carried as a
// form sets postMethod yet still answers to m_handler.
kqNetUtil::RequestId kqNetUtil::enqueue(bool post, bool postMethod, std::string url, std::string body) {
    if (!m_worker) m_worker = Worker::start();
    Worker::Request r;
    r.post = post;
    r.postMethod = postMethod;
    r.id = ++m_lastRequest;
    r.url = std::move(url);
    r.body = std::move(body);
    r.timeoutMs = g_timeoutMs.load();
    m_worker->add(std::move(r));
    return m_lastRequest;
}

kqNetUtil::RequestId kqNetUtil::Send(const std::string& url, Carry carry) {
    if (carry == Carry::InQuery) return enqueue(false, false, encodeDataParameter(url), std::string());
    FormRequest form = dataParameterAsForm(url);
    return enqueue(false, true, std::move(form.url), std::move(form.body));
}

kqNetUtil::RequestId kqNetUtil::SendPost(const std::string& url, const std::string& form) {
    return enqueue(true, true, url, form);
}

kqNetUtil::RequestId kqNetUtil::SendPost(const std::string& url, const std::string& form, Handler answer) {
    const RequestId id = enqueue(true, true, url, form);
    // Registering after enqueue is in time on the game thread, because deliver runs there as a
    // later task. An empty handler leaves the answer to the shared post handler.
    if (answer) m_ownAnswers[id] = std::move(answer);
    return id;
}

void kqNetUtil::Init() {
    if (m_worker) m_worker->restart();
}

void kqNetUtil::deliver(bool post, RequestId request, const std::string& text, const std::string& failure) {
    if (!failure.empty()) engine::logLine("kqNetUtil: " + failure);
    if (auto own = m_ownAnswers.find(request); own != m_ownAnswers.end()) {
        // Moved out and erased before the call: it answers once, and may itself send a request
        // that changes the map.
        Handler answer = std::move(own->second);
        m_ownAnswers.erase(own);
        answer(text, request);
        return;
    }
    Handler handler = post ? m_handlerPost : m_handler;
    if (!handler) {
        engine::logLine(post ? "kqNetUtil: a post answer arrived with no post handler set"
                             : "kqNetUtil: an answer arrived with no handler set");
        return;
    }
    handler(text, request);
}

void kqNetUtil::reportIapCreateOrder(std::string productId, std::string receipt) {
    engine::Director::postToGameThread([productId = std::move(productId), receipt = std::move(receipt)] {
        // Looked up when the task runs, so a callback registered between the report and that
        // moment still gets the purchase.
        auto cb = kqNetUtil::Instance().m_iapCreateOrder;
        if (!cb) {
            engine::logLine("kqNetUtil: a store purchase finished with no create-order callback registered");
            return;
        }
        cb(productId, receipt);
    });
}

void kqNetUtil::reportIapState(int state, std::string detail) {
    engine::Director::postToGameThread([state, detail = std::move(detail)] {
        auto cb = kqNetUtil::Instance().m_iapState;
        if (cb) cb(state, detail);
    });
}
