// The network library's HTTP transport: libcurl's multi interface on a worker thread of its own.
#include <curl/curl.h>

#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "native/kqNetWorker.hpp"

namespace {

// An answer larger than this is no answer of our servers; it fails rather than fill memory.
constexpr size_t kMaxBodyBytes = 32u << 20;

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

// Other threads call add and restart, which change only what the mutex guards and wake the worker;
// run does the curl work on its own thread. A request goes from incoming through begin into
// active, and finish or giveUp posts its result.
class CurlWorker : public kqNetUtil::Worker {
public:
    // curl keeps raw pointers to this object, its error buffer and the request body, so it must
    // stay in place until its easy handle is cleaned up; hence the unique_ptr in active.
    struct Transfer {
        Request request;
        std::string answer;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};
    };

    // Guards incoming, epoch and stop; multi and active belong to the worker thread until it is
    // joined.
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

    CurlWorker() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        cookies = curl_share_init();
        if (cookies) curl_share_setopt(cookies, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        thread = std::thread([this] { run(); });
    }
    ~CurlWorker() override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        // Ends a poll in progress, which could otherwise hold up the join for as long as a second.
        curl_multi_wakeup(multi);
        thread.join();
        // Transfers still active end here without a post. Their easy handles go before the multi
        // handle and the cookie share they use.
        for (auto& [easy, t] : active) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(multi);
        if (cookies) curl_share_cleanup(cookies);
    }

    void add(Request r) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Stamped under the same lock as restart's increment, so a request belongs clearly to
            // one side of it.
            r.epoch = epoch;
            incoming.push_back(std::move(r));
        }
        curl_multi_wakeup(multi);
    }

    void restart() override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++epoch;
        }
        curl_multi_wakeup(multi);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Checked before the bytes are added, so the answer never passes the limit; one of exactly
        // 33554432 bytes is still accepted.
        if (t->answer.size() + n > kMaxBodyBytes) {
            t->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        t->answer.append(data, n);
        return n;
    }

    void begin(Request r) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(r);
        CURL* easy = curl_easy_init();
        if (!easy) {
            post(t->request, kqNetUtil::kFailureText, "the transfer could not be set up");
            return;
        }
        // Refers into the Transfer, which stays where it is when the unique_ptr moves into active.
        const Request& q = t->request;
        curl_easy_setopt(easy, CURLOPT_URL, q.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for its timeouts, which does not suit a process with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, q.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, q.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlWorker::onBody);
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
            // The explicit size lets the body hold zero bytes; CURLOPT_POSTFIELDS does not copy,
            // so the body lives in the Transfer.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(q.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, q.body.data());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            post(q, kqNetUtil::kFailureText, "the transfer could not be started");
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
        // Read before the cleanup below, which destroys the handle it comes from.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);

        const std::string origin = originOf(t->request.url);
        // Redirects are not followed, so a 302 fails with "status 302", as a 404 does with its own
        // number.
        if (code == CURLE_OK && status >= 200 && status < 300) {
            post(t->request, std::move(t->answer), std::string());
            return;
        }
        std::string why;
        // Tested first, because curl itself reports this case only as a write error.
        if (t->tooLarge)
            why = "the answer is larger than " + std::to_string(kMaxBodyBytes >> 20) + " MiB";
        else if (code != CURLE_OK)
            why = t->error[0] ? std::string(t->error) : std::string(curl_easy_strerror(code));
        else
            why = "status " + std::to_string(status);
        post(t->request, kqNetUtil::kFailureText, "request to " + origin + " failed: " + why);
    }

    void giveUp(uint64_t before) {
        for (auto it = active.begin(); it != active.end();) {
            // After a restart raises the epoch from 0 to 1, transfers stamped 0 are ended and
            // those stamped 1 go on.
            if (it->second->request.epoch >= before) {
                ++it;
                continue;
            }
            CURL* easy = it->first;
            // A copy, since the erase below destroys the Transfer that owns the request.
            const Request request = it->second->request;
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            it = active.erase(it);
            post(request, kqNetUtil::kFailureText, "request to " + originOf(request.url) + " given up: the client was started afresh");
        }
    }

    void run() {
        for (;;) {
            std::deque<Request> fresh;
            uint64_t current = 0;
            {
                // Queue and epoch are taken together, and the lock is released before any curl
                // work, so add and restart do not wait for the network.
                std::lock_guard<std::mutex> lock(mutex);
                if (stop) return;
                fresh.swap(incoming);
                current = epoch;
            }
            giveUp(current);
            for (auto& r : fresh) {
                // Queued before a restart the worker had not yet seen; such a request is never
                // begun.
                if (r.epoch < current)
                    post(r, kqNetUtil::kFailureText, "request to " + originOf(r.url) + " given up: the client was started afresh");
                else
                    begin(std::move(r));
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
            // Waits up to a second for socket activity; a wakeup sent before the poll begins is
            // kept and ends it at once.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

}  // namespace

std::unique_ptr<kqNetUtil::Worker> kqNetUtil::Worker::start() { return std::make_unique<CurlWorker>(); }
