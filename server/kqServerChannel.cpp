// The stand-in server's channel: one WebSocket connection, its frames answered in order.
#include "server/kqServerChannel.hpp"

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace kqserver {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

namespace {

// Runs one WebSocket connection on the server's side, from the upgrade to the close. run accepts
// the upgrade, then read and onFrame alternate: the next frame is read only after the last one was
// handled, which keeps answers in order. Answers and pushes to other channels go through send into
// each channel's outbox, which write drains one message at a time. Every pending handler holds a
// shared_ptr to the session, so it outlives its own callbacks. The open flag guards the server's
// count of open channels, and markClosed is the one place that lowers it.
struct WsSession : Channel, std::enable_shared_from_this<WsSession> {
    GameServer::Impl& server;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::string> outbox;
    bool writing = false;
    bool open = false;

    WsSession(GameServer::Impl& s, beast::tcp_stream stream) : server(s), ws(std::move(stream)) {}

    // Uses the error_code overloads, so a socket that is already shut or closed does not throw. A
    // pending read then fails and calls markClosed again, which does nothing the second time.
    void closeNow() override {
        beast::error_code ec;
        beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws).socket().close(ec);
        markClosed();
    }

    // Lowers wsOpen once per accepted channel, whichever of the read, write or close paths notices
    // the end first. The notify wakes threads that wait on the server's counters.
    void markClosed() {
        if (!open) return;
        open = false;
        std::lock_guard lock(server.mu);
        --server.wsOpen;
        server.cv.notify_all();
    }

    void run(http::request<http::string_body> req) {
        // The WebSocket stream runs its own timers, set below; a deadline left on the TCP stream
        // would interfere with them.
        beast::get_lowest_layer(ws).expires_never();
        // With keep-alive pings on, a live client that only listens stays: its pongs count.
        auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
        timeouts.handshake_timeout = server.options.idleTimeout;
        timeouts.idle_timeout = server.options.idleTimeout;
        timeouts.keep_alive_pings = true;
        ws.set_option(timeouts);
        ws.read_message_max(kMaxFrameBytes);
        ws.async_accept(req, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return;
            self->open = true;
            {
                std::lock_guard lock(self->server.mu);
                ++self->server.wsAccepted;
                ++self->server.wsOpen;
                self->server.cv.notify_all();
            }
            std::erase_if(self->server.channels, [](const std::weak_ptr<Channel>& w) { return w.expired(); });
            self->server.channels.push_back(self);
            self->read();
        });
    }

    // The text is copied out before the buffer is consumed, since consuming gives up the bytes;
    // without it the next frame would be appended to this one.
    void read() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->markClosed();
            std::string text = beast::buffers_to_string(self->buffer.data());
            self->buffer.consume(self->buffer.size());
            self->onFrame(text);
            self->read();
        });
    }

    void onFrame(const std::string& text) {
        ChannelAnswer answer;
        try {
            answer = server.answerFrame(text, session);
        } catch (const std::exception&) {
            answer = ChannelAnswer();
            answer.toSender.push_back(channelRefusal());
        }
        if (answer.loggedIn) player = *answer.loggedIn;
        // Kept for the next frame: answerFrame is given the session that earlier answers set.
        if (answer.session) session = *answer.session;
        for (const Json& frame : answer.toSender) send(frame.dump());
        if (answer.pushTo == ChannelAnswer::To::Nobody) return;
        const std::string pushed = answer.push.dump();
        for (auto& w : server.channels) {
            std::shared_ptr<Channel> c = w.lock();
            // Channels that are gone, or on which no player has logged in, get no pushes.
            if (!c || !c->player.is_object()) continue;
            if (answer.pushTo == ChannelAnswer::To::OtherChannels && c.get() == this) continue;
            // A legion push also reaches the sender when its own LegionId matches; only
            // OtherChannels leaves it out.
            if (answer.pushTo == ChannelAnswer::To::LegionMembers &&
                c->player.value("LegionId", 0LL) != answer.legionId)
                continue;
            c->send(pushed);
        }
    }

    void send(std::string text) override {
        if (!open) return;
        outbox.push_back(std::move(text));
        if (!writing) write();
    }

    // The stream allows one async_write at a time, so the writing flag stays set until the outbox
    // is empty. The front string must stay in place until its write completes, as the buffer only
    // points at it; push_back on a deque does not move it.
    void write() {
        if (outbox.empty() || !open) {
            writing = false;
            return;
        }
        writing = true;
        ws.text(true);
        ws.async_write(asio::buffer(outbox.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
            self->outbox.pop_front();
            if (ec) {
                self->writing = false;
                return self->markClosed();
            }
            self->write();
        });
    }

    void closeGracefully() override {
        if (!open) return;
        ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
            self->markClosed();
        });
    }
};

}  // namespace

void openChannel(GameServer::Impl& server, beast::tcp_stream stream, http::request<http::string_body> request) {
    // The shared_ptr must exist before run, which calls shared_from_this.
    auto ws = std::make_shared<WsSession>(server, std::move(stream));
    server.track(ws);
    ws->run(std::move(request));
}

}  // namespace kqserver
