// The network library's WebSocket transport: Boost.Beast over Asio (and OpenSSL for wss) on a
// worker thread of its own.
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>

#include <optional>
#include <thread>

#include "native/kqWebSocketSession.hpp"

namespace asio = boost::asio;
using kqws::Session;
using kqws::WsUrl;

namespace {

// "ws://host[:port][/path][?query]" or "wss://..."; nothing else.
std::optional<WsUrl> parseUrl(const std::string& url) {
    WsUrl u;
    std::string rest;
    if (url.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else if (url.rfind("wss://", 0) == 0) {
        u.secure = true;
        rest = url.substr(6);
    } else {
        return std::nullopt;
    }
    const size_t end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    u.target = end == std::string::npos ? "/" : rest.substr(end);
    if (const size_t hash = u.target.find('#'); hash != std::string::npos) u.target.erase(hash);
    if (u.target.empty() || u.target[0] != '/') u.target.insert(0, "/");
    if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
    // A bracketed IPv6 host: the resolver needs it bare, and wsHandshake puts the brackets back
    // for the Host header.
    if (authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        u.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            u.port = authority.substr(close + 2);
        }
    } else {
        const size_t colon = authority.rfind(':');
        u.host = authority.substr(0, colon);
        if (colon != std::string::npos) u.port = authority.substr(colon + 1);
    }
    if (u.host.empty()) return std::nullopt;
    if (u.port.empty()) u.port = u.secure ? "443" : "80";
    // Digits and length are checked first, so std::stoi gets one to five digits and cannot throw;
    // "70000" is refused by the range, "0" by the last test.
    if (u.port.find_first_not_of("0123456789") != std::string::npos || u.port.size() > 5 || std::stoi(u.port) > 65535 ||
        std::stoi(u.port) == 0)
        return std::nullopt;
    return u;
}

// The three calls queue their work on ioc, which runs it in order on the worker thread, so session
// needs no lock. A bad URL is the exception: connect reports it at once from the calling thread.
class BeastEngine : public kqWebSocketUtil::Engine {
public:
    asio::ssl::context tls{asio::ssl::context::tls_client};
    asio::io_context ioc;
    // Keeps run() from returning while no connection has work pending.
    asio::executor_work_guard<asio::io_context::executor_type> guard{ioc.get_executor()};
    std::shared_ptr<Session> session;  // touched on the worker thread only
    std::thread thread;

    BeastEngine() {
        tls.set_default_verify_paths();
        tls.set_verify_mode(asio::ssl::verify_peer);
        thread = std::thread([this] { ioc.run(); });
    }
    ~BeastEngine() override {
        guard.reset();
        // Ends run() without waiting for open connections; the join must come before the reset, so
        // that no handler still uses the session.
        ioc.stop();
        thread.join();
        session.reset();
    }

    void connect(uint64_t number, const std::string& url) override {
        auto parsed = parseUrl(url);
        if (!parsed) {
            kqws::post(number, kqWebSocketUtil::Event::Error, "not a ws:// or wss:// address: \"" + url + "\"");
            kqws::post(number, kqWebSocketUtil::Event::Close);
            return;
        }
        asio::post(ioc, [this, number, u = std::move(*parsed)]() mutable {
            // A dropped session lives on through its own handlers until its closing is done, so
            // replacing the pointer is enough.
            if (session) session->drop();
            if (u.secure)
                session = kqws::makeTlsSession(number, std::move(u), ioc, tls);
            else
                session = kqws::makePlainSession(number, std::move(u), ioc);
            session->start();
        });
    }

    void close(uint64_t number) override {
        asio::post(ioc, [this, number] {
            // A request for a number already replaced must not touch the newer session.
            if (session && session->number == number) {
                session->drop();
                session.reset();
            }
        });
    }

    void send(uint64_t number, std::string text) override {
        asio::post(ioc, [this, number, text = std::move(text)]() mutable {
            // A session that failed stays here and ignores the text, as its m_ended is set.
            if (session && session->number == number) session->send(std::move(text));
        });
    }
};

}  // namespace

std::unique_ptr<kqWebSocketUtil::Engine> kqWebSocketUtil::Engine::start() { return std::make_unique<BeastEngine>(); }
