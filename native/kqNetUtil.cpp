#include "native/kqNetUtil.hpp"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Director.hpp"
#include "engine/Log.hpp"

namespace {

// An answer larger than this is no answer of our servers; it fails rather than fill memory.
constexpr size_t kMaxBodyBytes = 32u << 20;

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// "scheme://host:port" of a URL, for log lines: the path and query may hold tickets and
// passwords, so they never reach the log.
std::string originOf(const std::string& url) {
    std::string origin = "(not an http or https address)";
    CURLU* u = curl_url();
    if (!u) return origin;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
        if (scheme && host) origin = std::string(scheme) + "://" + host + (port ? std::string(":") + port : "");
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return origin;
}

}  // namespace

// --- the worker thread -------------------------------------------------------------------

struct kqNetUtil::Worker {
    struct Request {
        bool post = false;       // a SendPost: its answer goes to the post handler
        bool postMethod = false; // a POST with `body`, else a GET
        RequestId id = 0;
        std::string url;
        std::string body;
        long timeoutMs = 0;
        uint64_t epoch = 0;
    };
    struct Transfer {
        Request request;
        std::string answer;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};
    };

    std::mutex mutex;
    std::deque<Request> incoming;
    uint64_t epoch = 0;  // raised by Init: what started before it is given up
    bool stop = false;
    CURLM* multi = nullptr;
    // The cookies the servers set (the game server's session), shared by every transfer and
    // kept for the run in memory alone: no file is read or written.
    CURLSH* cookies = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    std::thread thread;

    Worker() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        cookies = curl_share_init();
        if (cookies) curl_share_setopt(cookies, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [easy, t] : active) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(multi);
        if (cookies) curl_share_cleanup(cookies);
    }

    void add(Request r) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            r.epoch = epoch;
            incoming.push_back(std::move(r));
        }
        curl_multi_wakeup(multi);
    }

    void restart() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++epoch;
        }
        curl_multi_wakeup(multi);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->answer.size() + n > kMaxBodyBytes) {
            t->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        t->answer.append(data, n);
        return n;
    }

    static void post(const Request& r, std::string text, std::string failure) {
        engine::Director::postToGameThread(
            [isPost = r.post, id = r.id, text = std::move(text), failure = std::move(failure)] {
                kqNetUtil::Instance().deliver(isPost, id, text, failure);
            });
    }

    void start(Request r) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(r);
        CURL* easy = curl_easy_init();
        if (!easy) {
            post(t->request, kFailureText, "the transfer could not be set up");
            return;
        }
        const Request& q = t->request;
        curl_easy_setopt(easy, CURLOPT_URL, q.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, q.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, q.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
        // Only the worker thread runs transfers, so the share needs no lock of its own. An
        // empty cookie file turns the cookie engine on without reading any.
        if (cookies) {
            curl_easy_setopt(easy, CURLOPT_SHARE, cookies);
            curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
        }
        if (q.postMethod) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(q.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, q.body.data());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            post(q, kFailureText, "the transfer could not be started");
            return;
        }
        active.emplace(easy, std::move(t));
    }

    void finish(CURL* easy, CURLcode code) {
        auto it = active.find(easy);
        if (it == active.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);

        const std::string origin = originOf(t->request.url);
        if (code == CURLE_OK && status >= 200 && status < 300) {
            post(t->request, std::move(t->answer), std::string());
            return;
        }
        std::string why;
        if (t->tooLarge)
            why = "the answer is larger than " + std::to_string(kMaxBodyBytes >> 20) + " MiB";
        else if (code != CURLE_OK)
            why = t->error[0] ? std::string(t->error) : std::string(curl_easy_strerror(code));
        else
            why = "status " + std::to_string(status);
        post(t->request, kFailureText, "request to " + origin + " failed: " + why);
    }

    void giveUp(uint64_t before) {
        for (auto it = active.begin(); it != active.end();) {
            if (it->second->request.epoch >= before) {
                ++it;
                continue;
            }
            CURL* easy = it->first;
            const Request request = it->second->request;
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            it = active.erase(it);
            post(request, kFailureText, "request to " + originOf(request.url) + " given up: the client was started afresh");
        }
    }

    void run() {
        for (;;) {
            std::deque<Request> fresh;
            uint64_t current = 0;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stop) return;
                fresh.swap(incoming);
                current = epoch;
            }
            giveUp(current);
            for (auto& r : fresh) {
                if (r.epoch < current)
                    post(r, kFailureText, "request to " + originOf(r.url) + " given up: the client was started afresh");
                else
                    start(std::move(r));
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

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
        if (query != std::string_view::npos) at = url.find("&data=", query);
    }
    return at;
}

void appendPercentEncoded(std::string& out, std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    out.reserve(out.size() + value.size() * 3);
    for (const char ch : value) {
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

std::string kqNetUtil::encodeDataParameter(std::string_view url) {
    const size_t at = dataParameterAt(url);
    if (at == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, at + kDataPrefix));
    appendPercentEncoded(out, url.substr(at + kDataPrefix));
    return out;
}

kqNetUtil::FormRequest kqNetUtil::dataParameterAsForm(std::string_view url) {
    const size_t at = dataParameterAt(url);
    if (at == std::string_view::npos) return {std::string(url), std::string()};
    FormRequest form{std::string(url.substr(0, at)), "data="};
    appendPercentEncoded(form.body, url.substr(at + kDataPrefix));
    return form;
}

kqNetUtil::RequestId kqNetUtil::enqueue(bool post, bool postMethod, std::string url, std::string body) {
    if (!m_worker) m_worker = std::make_unique<Worker>();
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
    if (answer) m_ownAnswers[id] = std::move(answer);
    return id;
}

void kqNetUtil::Init() {
    if (m_worker) m_worker->restart();
}

void kqNetUtil::deliver(bool post, RequestId request, const std::string& text, const std::string& failure) {
    if (!failure.empty()) engine::logLine("kqNetUtil: " + failure);
    if (auto own = m_ownAnswers.find(request); own != m_ownAnswers.end()) {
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
