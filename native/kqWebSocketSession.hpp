#pragma once
// Inside kqWebSocketUtil: one connection of the channel, driven on the worker thread only.
// Each kind of stream is built in a unit of its own (net/kqWebSocketPlain.cpp, net/kqWebSocketTls.cpp),
// so no unit instantiates Beast for a stream it does not use and the two compile side by side.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "native/kqWebSocketEngine.hpp"

namespace kqws {

// The connection with the TLS handshake may take this long, and the WebSocket handshake as long again.
constexpr std::chrono::seconds kConnectTimeout{10};

struct WsUrl {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
};

class Session {
public:
    virtual ~Session() = default;
    virtual void start() = 0;
    virtual void send(std::string text) = 0;
    // Ends the connection without reporting anything more.
    virtual void drop() = 0;
    uint64_t number = 0;
};

std::shared_ptr<Session> makePlainSession(uint64_t number, WsUrl url, boost::asio::io_context& ioc);
std::shared_ptr<Session> makeTlsSession(uint64_t number, WsUrl url, boost::asio::io_context& ioc,
                                        boost::asio::ssl::context& tls);

}  // namespace kqws
