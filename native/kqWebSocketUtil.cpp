#include "native/kqWebSocketUtil.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>

#include <optional>
#include <thread>

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "native/kqWebSocketSession.hpp"

namespace asio = boost::asio;
using kqws::Session;
using kqws::WsUrl;

namespace kqws {

void post(uint64_t connection, kqWebSocketUtil::Event event, std::string text) {
    engine::Director::postToGameThread([connection, event, text = std::move(text)] {
        kqWebSocketUtil::Instance().deliver(connection, event, text);
    });
}

}  // namespace kqws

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
    if (u.port.find_first_not_of("0123456789") != std::string::npos || u.port.size() > 5 || std::stoi(u.port) > 65535 ||
        std::stoi(u.port) == 0)
        return std::nullopt;
    return u;
}


}  // namespace

// --- the worker --------------------------------------------------------------------------

struct kqWebSocketUtil::Engine {
    asio::ssl::context tls{asio::ssl::context::tls_client};
    asio::io_context ioc;
    asio::executor_work_guard<asio::io_context::executor_type> guard{ioc.get_executor()};
    std::shared_ptr<Session> session;  // touched on the worker thread only
    std::thread thread;

    Engine() {
        tls.set_default_verify_paths();
        tls.set_verify_mode(asio::ssl::verify_peer);
        thread = std::thread([this] { ioc.run(); });
    }
    ~Engine() {
        guard.reset();
        ioc.stop();
        thread.join();
        session.reset();
    }

    void connect(uint64_t number, const std::string& url) {
        auto parsed = parseUrl(url);
        if (!parsed) {
            kqws::post(number, Event::Error, "not a ws:// or wss:// address: \"" + url + "\"");
            kqws::post(number, Event::Close);
            return;
        }
        asio::post(ioc, [this, number, u = std::move(*parsed)]() mutable {
            if (session) session->drop();
            if (u.secure)
                session = kqws::makeTlsSession(number, std::move(u), ioc, tls);
            else
                session = kqws::makePlainSession(number, std::move(u), ioc);
            session->start();
        });
    }

    void close(uint64_t number) {
        asio::post(ioc, [this, number] {
            if (session && session->number == number) {
                session->drop();
                session.reset();
            }
        });
    }

    void send(uint64_t number, std::string text) {
        asio::post(ioc, [this, number, text = std::move(text)]() mutable {
            if (session && session->number == number) session->send(std::move(text));
        });
    }
};

// --- the object --------------------------------------------------------------------------

kqWebSocketUtil& kqWebSocketUtil::Instance() {
    static kqWebSocketUtil instance;
    return instance;
}

kqWebSocketUtil::kqWebSocketUtil() = default;
kqWebSocketUtil::~kqWebSocketUtil() = default;

kqWebSocketUtil::Engine& kqWebSocketUtil::engine() {
    if (!m_engine) m_engine = std::make_unique<Engine>();
    return *m_engine;
}

void kqWebSocketUtil::Free() {
    if (m_connection == 0) return;
    const uint64_t dropped = m_connection;
    engine().close(dropped);
    m_connection = 0;
    if (m_openDelivered) {
        m_openDelivered = false;
        // The game saw it open, so it hears it close, ahead of anything of a later connection.
        engine::Director::postToGameThread([] {
            auto cb = kqWebSocketUtil::Instance().m_onClose;
            if (cb) cb();
        });
    }
}

void kqWebSocketUtil::Init() { Free(); }

void kqWebSocketUtil::Connect(const std::string& url) {
    Free();
    m_connection = ++m_lastNumber;
    m_openDelivered = false;
    engine().connect(m_connection, url);
}

void kqWebSocketUtil::Send(const std::string& text) {
    if (m_connection == 0) {
        engine::Director::postToGameThread([] {
            auto cb = kqWebSocketUtil::Instance().m_onError;
            if (cb) cb("send without a connection: the frame is dropped");
        });
        return;
    }
    engine().send(m_connection, text);
}

void kqWebSocketUtil::deliver(uint64_t connection, Event event, const std::string& text) {
    // Events of a connection that was dropped or replaced reach nobody.
    if (connection == 0 || connection != m_connection) return;
    switch (event) {
        case Event::Open: {
            m_openDelivered = true;
            if (auto cb = m_onOpen) cb();
            break;
        }
        case Event::Message: {
            if (auto cb = m_onMessage) cb(text);
            break;
        }
        case Event::Error: {
            if (auto cb = m_onError) cb(text);
            break;
        }
        case Event::Close: {
            m_connection = 0;
            m_openDelivered = false;
            if (auto cb = m_onClose) cb();
            break;
        }
    }
}
