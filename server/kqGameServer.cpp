#include "server/kqGameServer.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "protocol/MsgIds.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerAnswers.hpp"

namespace kqserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

std::string defaultFixturePath() {
    std::string here = __FILE__;
    size_t slash = here.find_last_of('/');
    return (slash == std::string::npos ? std::string(".") : here.substr(0, slash)) + "/fixtures/player.json";
}

namespace {

// Something that holds a connection, so that stop can close it.
struct Session {
    virtual ~Session() = default;
    virtual void closeNow() = 0;
};

// What a request gets, decided under the server's lock.
struct Reply {
    Step::Action action = Step::Action::Answer;
    std::string body;
    std::chrono::milliseconds delay{0};
    bool badRequest = false;
};

}  // namespace

struct WsSession;

struct GameServer::Impl {
    Options options;
    asio::io_context io;
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> lifetime;
    std::thread thread;
    std::atomic<bool> running{false};
    uint16_t port = 0;

    mutable std::mutex mu;
    mutable std::condition_variable cv;
    std::unique_ptr<PlayerState> state;
    std::unique_ptr<LoginService> logins;
    std::deque<Step> steps;
    std::vector<int> queuedNotices;
    std::vector<ReceivedRequest> received;
    std::vector<std::string> frames;
    size_t wsAccepted = 0;
    size_t wsOpen = 0;
    bool wsAnswersLogin = true;

    // io thread only
    std::vector<std::weak_ptr<Session>> sessions;
    std::vector<std::shared_ptr<Session>> held;  // dropped requests keep their connection
    std::vector<std::weak_ptr<WsSession>> channels;

    void track(const std::shared_ptr<Session>& s) {
        std::erase_if(sessions, [](const std::weak_ptr<Session>& w) { return w.expired(); });
        sessions.push_back(s);
    }

    // The player's state from the fixture (and the accounts from their file): at every start,
    // and before the first request handed in without one.
    void loadState();
    Reply decide(const std::string& target);
    // A channel frame's answer, recorded as it arrived; nothing when it gets none.
    std::optional<std::string> answerFrame(const std::string& text);
    // The server's own answer, under the lock: the login and area servers' requests, the
    // admission of an enter-game request, then the player's state. `notices` null: the
    // queued ones.
    Json ownAnswer(int msgId, const Json& msg, const std::vector<int>* notices = nullptr);
    void accept();
    void closeEverything();
};

namespace {

struct HttpSession : Session, std::enable_shared_from_this<HttpSession> {
    GameServer::Impl& server;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
    asio::steady_timer timer;

    HttpSession(GameServer::Impl& s, tcp::socket socket)
        : server(s), stream(std::move(socket)), timer(stream.get_executor()) {}

    void closeNow() override {
        beast::error_code ec;
        timer.cancel();
        stream.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream.socket().close(ec);
    }

    void read() {
        request = {};
        http::async_read(stream, buffer, request,
                         [self = shared_from_this()](beast::error_code ec, size_t) { self->onRead(ec); });
    }

    void onRead(beast::error_code ec);

    void answer(unsigned version, bool keepAlive, Reply reply) {
        response = {};
        response.version(version);
        response.keep_alive(keepAlive);
        response.set(http::field::server, "kq-stand-in");
        if (reply.badRequest) {
            response.result(http::status::bad_request);
            response.set(http::field::content_type, "text/plain");
            response.body() = "bad request";
        } else {
            response.result(http::status::ok);
            response.set(http::field::content_type, "application/json; charset=utf-8");
            response.body() = std::move(reply.body);
        }
        response.prepare_payload();
        auto write = [self = shared_from_this()] {
            http::async_write(self->stream, self->response, [self](beast::error_code ec, size_t) {
                if (ec) return self->closeNow();
                if (self->response.keep_alive()) self->read();
                else self->closeNow();
            });
        };
        if (reply.delay.count() > 0) {
            timer.expires_after(reply.delay);
            timer.async_wait([write](beast::error_code ec) {
                if (!ec) write();
            });
        } else {
            write();
        }
    }
};

}  // namespace

struct WsSession : Session, std::enable_shared_from_this<WsSession> {
    GameServer::Impl& server;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::string> outbox;
    bool writing = false;
    bool open = false;

    WsSession(GameServer::Impl& s, beast::tcp_stream stream) : server(s), ws(std::move(stream)) {}

    void closeNow() override {
        beast::error_code ec;
        beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws).socket().close(ec);
        markClosed();
    }

    void markClosed() {
        if (!open) return;
        open = false;
        std::lock_guard lock(server.mu);
        --server.wsOpen;
        server.cv.notify_all();
    }

    void run(http::request<http::string_body> req) {
        beast::get_lowest_layer(ws).expires_never();
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.async_accept(req, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return;
            self->open = true;
            {
                std::lock_guard lock(self->server.mu);
                ++self->server.wsAccepted;
                ++self->server.wsOpen;
                self->server.cv.notify_all();
            }
            std::erase_if(self->server.channels, [](const std::weak_ptr<WsSession>& w) { return w.expired(); });
            self->server.channels.push_back(self);
            self->read();
        });
    }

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
        if (std::optional<std::string> reply = server.answerFrame(text)) send(std::move(*reply));
    }

    void send(std::string text) {
        if (!open) return;
        outbox.push_back(std::move(text));
        if (!writing) write();
    }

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

    void closeGracefully() {
        if (!open) return;
        ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
            self->markClosed();
        });
    }
};

namespace {

void HttpSession::onRead(beast::error_code ec) {
    if (ec) return closeNow();
    if (websocket::is_upgrade(request)) {
        auto ws = std::make_shared<WsSession>(server, std::move(stream));
        server.track(ws);
        ws->run(std::move(request));
        return;
    }
    Reply reply = server.decide(std::string(request.target()));
    switch (reply.action) {
        case Step::Action::Drop:
            server.held.push_back(shared_from_this());
            return;
        case Step::Action::Close:
            return closeNow();
        default:
            answer(request.version(), request.keep_alive(), std::move(reply));
    }
}

}  // namespace

Reply GameServer::Impl::decide(const std::string& target) {
    Reply reply;
    std::optional<std::string> data = queryParameter(target, "data");
    Json envelope = data ? Json::parse(*data, nullptr, false) : Json(nullptr);
    if (!envelope.is_object() || !envelope.contains("Header") || !envelope["Header"].is_object() ||
        !envelope["Header"].contains("MsgID") || !envelope["Header"]["MsgID"].is_number_integer()) {
        std::lock_guard lock(mu);
        ReceivedRequest r;
        r.target = target;
        r.data = data.value_or("");
        received.push_back(std::move(r));
        cv.notify_all();
        reply.badRequest = true;
        return reply;
    }
    const int msgId = envelope["Header"]["MsgID"].get<int>();
    const Json msg = envelope.contains("Msg") ? envelope["Msg"] : Json();

    std::lock_guard lock(mu);
    ReceivedRequest r;
    // What is kept of a request holds no password.
    r.envelope = redactCredentials(envelope);
    const bool redacted = r.envelope != envelope;
    r.target = redacted ? std::string(targetPath(target)) + "?data=<redacted>" : target;
    r.data = redacted ? r.envelope.dump() : *data;
    r.msgId = msgId;
    received.push_back(std::move(r));
    cv.notify_all();

    std::optional<Step> step;
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        if (it->requestId != 0 && it->requestId != msgId) continue;
        step = *it;
        if (it->times == 1) steps.erase(it);
        else if (it->times > 1) --it->times;
        break;
    }
    if (!step) {
        reply.body = ownAnswer(msgId, msg).dump();
        return reply;
    }
    reply.action = step->action;
    reply.delay = step->delay;
    Json answer;
    switch (step->action) {
        case Step::Action::Drop:
        case Step::Action::Close:
            return reply;
        case Step::Action::Raw:
            reply.body = step->raw;
            return reply;
        case Step::Action::Error:
            answer = makeErrorAnswer(step->retCode, step->notices);
            break;
        case Step::Action::Answer:
            if (step->msg.is_null()) {
                answer = ownAnswer(msgId, msg, &step->notices);
            } else {
                answer = makeAnswer(step->answerId ? step->answerId : answerIdFor(msgId), step->msg, step->notices);
            }
            break;
    }
    reply.body = (step->shortKeys ? toShortKeys(answer) : answer).dump();
    return reply;
}

std::optional<std::string> GameServer::Impl::answerFrame(const std::string& text) {
    Json reply;
    {
        std::lock_guard lock(mu);
        frames.push_back(text);
        cv.notify_all();
        Json envelope = Json::parse(text, nullptr, false);
        if (envelope.is_object() && envelope.contains("Header") && envelope["Header"].is_object()) {
            int id = envelope["Header"].value("MsgID", 0);
            if (id != MSG_ID::WS_LoginIn_Req || wsAnswersLogin)
                reply = state->answerWebSocket(id, envelope.value("Msg", Json()));
        }
    }
    if (reply.is_null()) return std::nullopt;
    return reply.dump();
}

void GameServer::Impl::loadState() {
    Json fixture = loadFixture(options.fixturePath);
    if (!options.accountsPath.empty()) logins->useStore(options.accountsPath);
    if (options.newRole) fixture["EnterGame"]["BaseInfo"]["RoleName"] = "";
    state = std::make_unique<PlayerState>(std::move(fixture));
}

Json GameServer::Impl::ownAnswer(int msgId, const Json& msg, const std::vector<int>* notices) {
    if (LoginService::handles(msgId)) return logins->answer(msgId, msg, port);
    std::vector<int> queued;
    if (!notices) {
        queued = std::move(queuedNotices);
        queuedNotices.clear();
        notices = &queued;
    }
    if (msgId == MSG_ID::Enter_Game_Req) {
        if (int refused = logins->admit(msg)) return makeErrorAnswer(refused, *notices);
    }
    return state->answerHttp(msgId, msg, *notices);
}

void GameServer::Impl::accept() {
    acceptor->async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        auto s = std::make_shared<HttpSession>(*this, std::move(socket));
        track(s);
        s->read();
        accept();
    });
}

void GameServer::Impl::closeEverything() {
    beast::error_code ec;
    if (acceptor) acceptor->close(ec);
    if (lifetime) lifetime->cancel();
    for (auto& w : sessions)
        if (auto s = w.lock()) s->closeNow();
    held.clear();
    running = false;
    io.stop();
}

GameServer::GameServer() : GameServer(Options{}) {}

GameServer::GameServer(Options options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
    if (m_impl->options.fixturePath.empty()) m_impl->options.fixturePath = defaultFixturePath();
    m_impl->logins = std::make_unique<LoginService>();
}

GameServer::~GameServer() { stop(); }

void GameServer::start() {
    Impl& s = *m_impl;
    if (s.running) return;
    s.loadState();
    beast::error_code ec;
    s.acceptor.emplace(s.io);
    tcp::endpoint where(asio::ip::make_address("127.0.0.1"), s.options.port);
    s.acceptor->open(where.protocol(), ec);
    if (!ec) s.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) s.acceptor->bind(where, ec);
    if (!ec) s.acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        s.acceptor.reset();
        throw std::runtime_error("stand-in server: cannot listen on 127.0.0.1:" + std::to_string(s.options.port) +
                                 ": " + ec.message());
    }
    s.port = s.acceptor->local_endpoint().port();
    s.accept();
    if (s.options.lifetime.count() > 0) {
        s.lifetime.emplace(s.io);
        s.lifetime->expires_after(s.options.lifetime);
        s.lifetime->async_wait([&s](beast::error_code e) {
            if (!e) s.closeEverything();
        });
    }
    s.running = true;
    s.thread = std::thread([&s] { s.io.run(); });
}

void GameServer::stop() {
    Impl& s = *m_impl;
    if (s.thread.joinable()) {
        asio::post(s.io, [&s] { s.closeEverything(); });
        s.thread.join();
    }
    s.running = false;
}

bool GameServer::isRunning() const { return m_impl->running; }
uint16_t GameServer::port() const { return m_impl->port; }

std::string GameServer::httpUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + "/index.php?data=";
}

std::string GameServer::wsUrl() const { return "ws://127.0.0.1:" + std::to_string(m_impl->port); }

Json GameServer::player() const {
    std::lock_guard lock(m_impl->mu);
    return m_impl->state ? m_impl->state->fixture() : Json();
}

Json GameServer::quickPlayAccount() {
    std::lock_guard lock(m_impl->mu);
    return m_impl->logins->answer(MSG_ID::LS_FastGameUser_Req, Json::object(), m_impl->port)["Msg"];
}

void GameServer::script(Step step) {
    std::lock_guard lock(m_impl->mu);
    m_impl->steps.push_back(std::move(step));
}

void GameServer::clearScript() {
    std::lock_guard lock(m_impl->mu);
    m_impl->steps.clear();
}

void GameServer::queueNotices(std::vector<int> ids) {
    std::lock_guard lock(m_impl->mu);
    m_impl->queuedNotices.insert(m_impl->queuedNotices.end(), ids.begin(), ids.end());
}

std::vector<ReceivedRequest> GameServer::requests() const {
    std::lock_guard lock(m_impl->mu);
    return m_impl->received;
}

size_t GameServer::requestCount() const {
    std::lock_guard lock(m_impl->mu);
    return m_impl->received.size();
}

bool GameServer::waitForRequests(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_impl->mu);
    return m_impl->cv.wait_for(lock, limit, [&] { return m_impl->received.size() >= n; });
}

std::vector<std::string> GameServer::wsFrames() const {
    std::lock_guard lock(m_impl->mu);
    return m_impl->frames;
}

bool GameServer::waitForWsFrames(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_impl->mu);
    return m_impl->cv.wait_for(lock, limit, [&] { return m_impl->frames.size() >= n; });
}

size_t GameServer::wsConnectionCount() const {
    std::lock_guard lock(m_impl->mu);
    return m_impl->wsOpen;
}

size_t GameServer::wsConnectionsAccepted() const {
    std::lock_guard lock(m_impl->mu);
    return m_impl->wsAccepted;
}

bool GameServer::waitForWsConnections(size_t accepted, std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_impl->mu);
    return m_impl->cv.wait_for(lock, limit, [&] { return m_impl->wsAccepted >= accepted; });
}

void GameServer::wsPush(const std::string& text) {
    if (!m_impl->running) return;
    asio::post(m_impl->io, [impl = m_impl.get(), text] {
        for (auto& w : impl->channels)
            if (auto c = w.lock()) c->send(text);
    });
}

void GameServer::wsCloseAll() {
    if (!m_impl->running) return;
    asio::post(m_impl->io, [impl = m_impl.get()] {
        for (auto& w : impl->channels)
            if (auto c = w.lock()) c->closeGracefully();
    });
}

void GameServer::setWsAnswersLogin(bool on) {
    std::lock_guard lock(m_impl->mu);
    m_impl->wsAnswersLogin = on;
}

GameServer::HttpReply GameServer::answerRequest(const std::string& target) {
    if (!m_impl->state) m_impl->loadState();
    Reply reply = m_impl->decide(target);
    return HttpReply{reply.badRequest, std::move(reply.body)};
}

std::optional<std::string> GameServer::answerFrame(const std::string& text) {
    if (!m_impl->state) m_impl->loadState();
    return m_impl->answerFrame(text);
}

}  // namespace kqserver
