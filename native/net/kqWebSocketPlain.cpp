// The channel's connection over plain TCP ("ws://").
#include "native/kqWebSocketSessionIo.hpp"

namespace kqws {

std::shared_ptr<Session> makePlainSession(uint64_t number, WsUrl url, boost::asio::io_context& ioc) {
    return std::make_shared<SessionOf<websocket::stream<beast::tcp_stream>>>(number, std::move(url), ioc, ioc);
}

}  // namespace kqws
