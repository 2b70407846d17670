#pragma once
// Inside kqWebSocketUtil: the connection over one kind of stream, included only by the units
// that build that kind (see kqWebSocketSession.hpp).
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>

#include "native/kqWebSocketSession.hpp"

namespace kqws {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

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

protected:
    // Between the TCP connection and the WebSocket handshake: nothing on a plain stream.
    virtual void secureHandshake() { wsHandshake(); }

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

private:
    // Reading and writing frames, defined in kqWebSocketSessionIo.hpp: the heaviest part of
    // Beast, compiled apart from the connection's set-up (see kqWebSocketTlsIo.cpp).
    void readNext();
    void writeNext();

    beast::flat_buffer m_in;
    std::deque<std::string> m_outbox;
    bool m_open = false;
    bool m_writing = false;
    bool m_ended = false;
};

}  // namespace kqws
