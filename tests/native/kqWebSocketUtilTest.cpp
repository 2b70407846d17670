/*
 * Runs the shared kqWebSocketUtil against small servers inside the test process and compares the
 * whole sequence of events it reports. The echo server works on a thread of its own, while the
 * callbacks are expected on the thread that runs the test, which has to pump for them to arrive.
 * Each callback appends a word to one list; a test waits for a word, then compares the full list,
 * so that an extra or misplaced event fails too. Since the utility is one instance for the whole
 * process, the fixture frees the connection and takes its callbacks back at the end.
 */
#include "native/kqWebSocketUtil.hpp"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/testing/Harness.hpp"
#include "tests/native/NativeTestSupport.hpp"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace nativetest;
using namespace std::chrono_literals;

namespace {

// A WebSocket echo server on 127.0.0.1: every text frame comes back as it was, except "bye",
// on which the server closes the connection. It stops when destroyed, or after five seconds.
class EchoServer {
public:
    // Port 0 lets the system pick a free port, which url() then reads back. The accept is queued
    // before the thread starts, so run() has work from its first moment, and the deadline ends the
    // loop even if a client never finishes.
    EchoServer() : m_acceptor(m_ioc, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), m_deadline(m_ioc) {
        m_deadline.expires_after(5s);
        m_deadline.async_wait([this](beast::error_code) { m_ioc.stop(); });
        accept();
        m_thread = std::thread([this] { m_ioc.run(); });
    }
    // The loop must be stopped before the join, which would otherwise wait for the deadline;
    // destroying a thread that is still joinable would end the process.
    ~EchoServer() {
        m_ioc.stop();
        m_thread.join();
    }
    std::string url() const { return "ws://127.0.0.1:" + std::to_string(m_acceptor.local_endpoint().port()) + "/chat"; }
    int accepted() const { return m_accepted.load(); }

private:
    // A peer has no owner but its pending handlers: each captures `self`, and the peer goes when
    // the last of them is done. That is why it has to be made with make_shared before start() is
    // called.
    struct Peer : std::enable_shared_from_this<Peer> {
        explicit Peer(tcp::socket s) : ws(std::move(s)) {}
        websocket::stream<beast::tcp_stream> ws;
        beast::flat_buffer buf;
        std::string out;
        void start() {
            ws.async_accept([self = shared_from_this()](beast::error_code ec) {
                if (!ec) self->read();
            });
        }
        void read() {
            ws.async_read(buf, [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec) return;
                // The text is copied into a member because async_write only refers to the bytes,
                // which must stay in place until it completes. The buffer is emptied so that the
                // next message does not land behind this one, and the next read starts only after
                // the write, so `out` is never replaced while in use.
                self->out = beast::buffers_to_string(self->buf.data());
                self->buf.consume(self->buf.size());
                if (self->out == "bye") {
                    self->ws.async_close(websocket::close_code::normal, [self](beast::error_code) {});
                    return;
                }
                self->ws.text(true);
                self->ws.async_write(asio::buffer(self->out), [self](beast::error_code ec, std::size_t) {
                    if (!ec) self->read();
                });
            });
        }
    };

    void accept() {
        m_acceptor.async_accept([this](beast::error_code ec, tcp::socket s) {
            if (ec) return;
            // Counts TCP connections, before any WebSocket handshake, on the server's thread; the
            // counter is atomic because the test reads it from another.
            ++m_accepted;
            std::make_shared<Peer>(std::move(s))->start();
            accept();
        });
    }

    // The acceptor and the timer are built on the io_context, so it is declared before them and
    // destroyed after them.
    asio::io_context m_ioc;
    tcp::acceptor m_acceptor;
    asio::steady_timer m_deadline;
    std::atomic<int> m_accepted{0};
    std::thread m_thread;
};

// Records what the four callbacks report, with the thread each ran on.
class WebSocketUtilTest : public ::testing::Test {
protected:
    WebSocketUtilTest() {
        ws.RegisterOpenCallback([this] { record("open"); });
        ws.RegisterCloseCallback([this] { record("close"); });
        ws.RegisterMessageCallback([this](const std::string& t) { record("message:" + t); });
        // The error's text is dropped, so the tests depend on the fact of an error and not on its
        // wording.
        ws.RegisterErrorCallback([this](const std::string&) { record("error"); });
    }
    // The callbacks capture this fixture, and the utility outlives it, so they are cleared before
    // the fixture goes. An event that Free has left to be delivered later then finds no callback
    // into a destroyed object.
    ~WebSocketUtilTest() override {
        ws.Free();
        ws.RegisterOpenCallback(nullptr);
        ws.RegisterCloseCallback(nullptr);
        ws.RegisterMessageCallback(nullptr);
        ws.RegisterErrorCallback(nullptr);
    }
    void record(const std::string& e) {
        events.push_back(e);
        // Once false it stays false, so a single callback on another thread shows up in a check at
        // the end.
        onGameThread = onGameThread && std::this_thread::get_id() == gameThread;
    }
    // Looks through all events so far, so it succeeds at once when an earlier one has the same
    // name.
    bool waitFor(const std::string& e) {
        return pumpUntil([&] { return std::find(events.begin(), events.end(), e) != events.end(); });
    }
    // As the game connects: Free, Init, Connect.
    void connect(const std::string& url) {
        ws.Free();
        ws.Init();
        ws.Connect(url);
    }

    engine::testing::Harness h;
    kqWebSocketUtil& ws = kqWebSocketUtil::Instance();
    std::vector<std::string> events;
    std::thread::id gameThread = std::this_thread::get_id();
    bool onGameThread = true;
};

TEST_F(WebSocketUtilTest, OpenMessageAndCloseComeInOrderOnTheGameThread) {
    EchoServer server;
    connect(server.url());
    ASSERT_TRUE(waitFor("open"));
    ws.Send("x");
    ASSERT_TRUE(waitFor("message:x"));
    ws.Send("bye");
    ASSERT_TRUE(waitFor("close"));

    EXPECT_EQ(events, (std::vector<std::string>{"open", "message:x", "close"}));
    EXPECT_TRUE(onGameThread);
}

TEST_F(WebSocketUtilTest, ConnectDoesNotWaitForTheServer) {
    // A listener that takes the connection but never answers the handshake.
    LoopbackHttpServer silent([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply{200, "", 0, true}; });
    const auto t0 = Clock::now();
    connect("ws://127.0.0.1:" + std::to_string(silent.port()) + "/");
    // A blocking connect would wait for a handshake that never comes; a second is far above
    // the cost of starting the attempt even on a loaded machine.
    EXPECT_LT(msSince(t0), 1000);
    pumpFor(100ms);
    EXPECT_TRUE(events.empty());

    // Dropping a connection that never opened reports nothing.
    ws.Free();
    pumpFor(50ms);
    EXPECT_TRUE(events.empty());
}

TEST_F(WebSocketUtilTest, FreeOfAnOpenConnectionReportsCloseOnceAndNothingAfter) {
    EchoServer server;
    connect(server.url());
    ASSERT_TRUE(waitFor("open"));
    ws.Send("late");  // its echo may come back after the drop; nobody hears it
    ws.Free();
    ASSERT_TRUE(waitFor("close"));
    pumpFor(100ms);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close"}));
}

TEST_F(WebSocketUtilTest, CallbacksStayInForceAcrossReconnects) {
    EchoServer server;
    connect(server.url());
    ASSERT_TRUE(waitFor("open"));
    connect(server.url());  // the game restarts the connection while it is open
    // Waits for a count, because "open" is already in the list from the first connection. The
    // three are open, the close of the dropped connection, and the second open.
    ASSERT_TRUE(pumpUntil([&] { return events.size() >= 3; }));
    ws.Send("y");
    ASSERT_TRUE(waitFor("message:y"));

    EXPECT_EQ(events, (std::vector<std::string>{"open", "close", "open", "message:y"}));
    EXPECT_EQ(server.accepted(), 2);
}

TEST_F(WebSocketUtilTest, FramesSentBeforeTheOpenGoOutOnceOpen) {
    EchoServer server;
    connect(server.url());
    // Nothing has been pumped since Connect, so the open has not been reported yet. The frame is
    // held back and not refused, unlike a Send with no connection begun, which gives an error.
    ws.Send("early");
    ASSERT_TRUE(waitFor("message:early"));
    EXPECT_EQ(events, (std::vector<std::string>{"open", "message:early"}));
}

TEST_F(WebSocketUtilTest, ConnectionsThatCannotBeMadeReportErrorThenClose) {
    SelfSignedTls tls;
    LoopbackHttpServer tlsServer([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply{}; },
                                 tls.context());
    const std::string cases[] = {
        "ws://127.0.0.1:" + std::to_string(closedPort()) + "/",   // refused
        "wss://127.0.0.1:" + std::to_string(tlsServer.port()) + "/",  // a certificate nobody trusts
        "http://127.0.0.1/",                                      // not a WebSocket address
        "ws://",
        "ws://127.0.0.1:99999/",
    };
    for (const auto& url : cases) {
        // Without this the "close" of the case before would satisfy waitFor immediately. The Free
        // inside connect() also runs after the clearing, so it must add no event for a connection
        // that had failed.
        events.clear();
        connect(url);
        ASSERT_TRUE(waitFor("close")) << url;
        // Leaves time for a second error or close to turn up before the list is compared.
        pumpFor(20ms);
        EXPECT_EQ(events, (std::vector<std::string>{"error", "close"})) << url;
    }
    // The client gave up during the TLS handshake, so no request ever reached the server behind
    // it.
    EXPECT_EQ(tlsServer.requests().size(), 0u);
}

TEST_F(WebSocketUtilTest, ASendWithoutAConnectionIsReportedAsAnError) {
    ws.Send("lost");
    ASSERT_TRUE(waitFor("error"));
    EXPECT_EQ(events, (std::vector<std::string>{"error"}));
}

}  // namespace
