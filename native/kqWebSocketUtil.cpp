#include "native/kqWebSocketUtil.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <optional>
#include <thread>

#include "engine/Director.hpp"
#include "engine/Log.hpp"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// The connection with the TLS handshake may take this long, and the WebSocket handshake as long again.
constexpr std::chrono::seconds kConnectTimeout{10};

struct WsUrl {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
};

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

void post(uint64_t connection, kqWebSocketUtil::Event event, std::string text = {}) {
    engine::Director::postToScriptThread([connection, event, text = std::move(text)] {
        kqWebSocketUtil::Instance().deliver(connection, event, text);
    });
}

// One connection, driven on the worker thread only.
class Session {
public:
    virtual ~Session() = default;
    virtual void start() = 0;
    virtual void send(std::string text) = 0;
    // Ends the connection without reporting anything more.
    virtual void drop() = 0;
    uint64_t number = 0;
};

template <class Stream>
class SessionOf : public Session, public std::enable_shared_from_this<SessionOf<Stream>> {
public:
    template <class... Args>
    SessionOf(uint64_t n, WsUrl url, asio::io_context& ioc, Args&&... args)
        : m_url(std::move(url)), m_resolver(ioc), m_ws(std::forward<Args>(args)...) {
        number = n;
    }

    void start() override {
        auto self = this->shared_from_this();
        beast::get_lowest_layer(m_ws).expires_after(kConnectTimeout);
        m_resolver.async_resolve(m_url.host, m_url.port, [self](beast::error_code ec, tcp::resolver::results_type r) {
            if (ec) return self->fail("name look-up", ec);
            beast::get_lowest_layer(self->m_ws).async_connect(
                r, [self](beast::error_code ec, const tcp::endpoint&) {
                    if (ec) return self->fail("connect", ec);
                    self->secureHandshake();
                });
        });
    }

    void send(std::string text) override {
        if (m_ended) return;
        m_outbox.push_back(std::move(text));
        if (m_open) writeNext();
    }

    void drop() override {
        if (m_ended) return;
        m_ended = true;
        m_resolver.cancel();
        if (m_open) {
            // A polite close; its outcome no longer matters to anyone.
            m_ws.async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code) {});
        } else {
            beast::get_lowest_layer(m_ws).close();
        }
    }

private:
    void secureHandshake() {
        if constexpr (std::is_same_v<Stream, websocket::stream<beast::ssl_stream<beast::tcp_stream>>>) {
            auto& tls = m_ws.next_layer();
            if (!SSL_set_tlsext_host_name(tls.native_handle(), m_url.host.c_str())) {
                return fail("TLS set-up", beast::error_code(static_cast<int>(::ERR_get_error()),
                                                            asio::error::get_ssl_category()));
            }
            tls.set_verify_callback(asio::ssl::host_name_verification(m_url.host));
            tls.async_handshake(asio::ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code ec) {
                if (ec) return self->fail("TLS handshake", ec);
                self->wsHandshake();
            });
        } else {
            wsHandshake();
        }
    }

    void wsHandshake() {
        if (m_ended) return;
        // From here the WebSocket's own timer rules; the two must not both run.
        beast::get_lowest_layer(m_ws).expires_never();
        auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
        timeouts.handshake_timeout = kConnectTimeout;
        m_ws.set_option(timeouts);
        const bool defaultPort = m_url.port == (m_url.secure ? "443" : "80");
        std::string host = m_url.host.find(':') != std::string::npos ? "[" + m_url.host + "]" : m_url.host;
        if (!defaultPort) host += ":" + m_url.port;
        m_ws.async_handshake(host, m_url.target, [self = this->shared_from_this()](beast::error_code ec) {
            if (ec) return self->fail("WebSocket handshake", ec);
            if (self->m_ended) return;
            self->m_open = true;
            self->m_ws.text(true);
            post(self->number, kqWebSocketUtil::Event::Open);
            self->readNext();
            if (!self->m_outbox.empty()) self->writeNext();
        });
    }

    void readNext() {
        m_ws.async_read(m_in, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec == websocket::error::closed) {
                if (self->m_ended) return;
                self->m_ended = true;
                post(self->number, kqWebSocketUtil::Event::Close);
                return;
            }
            if (ec) return self->fail("read", ec);
            if (!self->m_ended) post(self->number, kqWebSocketUtil::Event::Message, beast::buffers_to_string(self->m_in.data()));
            self->m_in.consume(self->m_in.size());
            self->readNext();
        });
    }

    void writeNext() {
        if (m_writing || m_outbox.empty() || m_ended) return;
        m_writing = true;
        m_ws.async_write(asio::buffer(m_outbox.front()), [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            self->m_writing = false;
            if (ec) return self->fail("write", ec);
            self->m_outbox.pop_front();
            self->writeNext();
        });
    }

    void fail(const char* step, beast::error_code ec) {
        if (m_ended) return;
        m_ended = true;
        post(number, kqWebSocketUtil::Event::Error, std::string(step) + ": " + ec.message());
        post(number, kqWebSocketUtil::Event::Close);
        beast::error_code ignored;
        beast::get_lowest_layer(m_ws).socket().close(ignored);
    }

    WsUrl m_url;
    tcp::resolver m_resolver;
    Stream m_ws;
    beast::flat_buffer m_in;
    std::deque<std::string> m_outbox;
    bool m_open = false;
    bool m_writing = false;
    bool m_ended = false;
};

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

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
            post(number, Event::Error, "not a ws:// or wss:// address: \"" + url + "\"");
            post(number, Event::Close);
            return;
        }
        asio::post(ioc, [this, number, u = std::move(*parsed)]() mutable {
            if (session) session->drop();
            if (u.secure)
                session = std::make_shared<SessionOf<TlsStream>>(number, std::move(u), ioc, ioc, tls);
            else
                session = std::make_shared<SessionOf<PlainStream>>(number, std::move(u), ioc, ioc);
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
        engine::Director::postToScriptThread([] {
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
        engine::Director::postToScriptThread([] {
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
