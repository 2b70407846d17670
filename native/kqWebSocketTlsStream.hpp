#pragma once
// Inside kqWebSocketUtil: the stream of a "wss://" connection, for its two units
// (kqWebSocketTls.cpp sets the connection up, kqWebSocketTlsIo.cpp reads and writes frames).
#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "native/kqWebSocketSessionOf.hpp"

namespace kqws {

using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

}  // namespace kqws
