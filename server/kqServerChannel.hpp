#pragma once
// Inside the stand-in server: the channel, opened by an HTTP connection that asks to upgrade.
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "server/kqServerTransport.hpp"

namespace kqserver {

// Takes over the connection, answers the upgrade and serves the channel on it.
void openChannel(GameServer::Impl& server, boost::beast::tcp_stream stream,
                 boost::beast::http::request<boost::beast::http::string_body> request);

}  // namespace kqserver
