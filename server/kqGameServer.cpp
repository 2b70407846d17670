#include "server/kqGameServer.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <boost/asio.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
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

// After an accept error (no descriptor left, a connection reset before it was taken) nothing
// changes at once, so accepting pauses this long rather than spin.
constexpr std::chrono::milliseconds kAcceptRetry{50};
// Enough for a frame nested far past the limit in any spelling, so that it is read and refused
// with an answer; far above anything the client sends; and a bound on what the record of
// frames can hold.
constexpr size_t kMaxFrameBytes = 4 * 1024 * 1024;
// Password digests take tens of milliseconds each: a few of them at once.
constexpr size_t kHashWorkers = 4;

// Something that holds a connection, so that stop can close it.
struct Session {
    virtual ~Session() = default;
    virtual void closeNow() = 0;
};

// A login- or area-server request, answered on a hashing worker.
struct LoginRequest {
    int msgId = 0;
    Json msg;
    bool shortKeys = false;
};

// What a request gets, decided under the server's lock.
struct Reply {
    Step::Action action = Step::Action::Answer;
    std::string body;
    std::chrono::milliseconds delay{0};
    bool badRequest = false;
    std::optional<LoginRequest> login;  // the body is still to be made by the login server
    // A post to the publisher's services: path and form body, answered like the login's.
    std::optional<std::pair<std::string, std::string>> publisherPost;
};

// A request as it came off the wire: its line, and the envelope's text with where it stood.
struct Incoming {
    std::string method;
    std::string target;
    std::string version;              // "HTTP/1.1"
    std::optional<std::string> data;  // the data field of a POST's form body, else of the query
    bool dataInTarget = false;

    // The request line, with the target as it is kept.
    std::string line(const std::string& keptTarget) const { return method + " " + keptTarget + " " + version; }
};

// The client sends a request's envelope in its URL (GET ...?data=) or, for a request that
// carries a credential, as the field data of a form body (POST).
Incoming readIncoming(const http::request<http::string_body>& request) {
    Incoming in;
    in.method = std::string(request.method_string());
    in.target = std::string(request.target());
    in.version = "HTTP/" + std::to_string(request.version() / 10) + "." + std::to_string(request.version() % 10);
    if (request.method() == http::verb::post) {
        const beast::string_view type = request[http::field::content_type];
        if (beast::iequals(type.substr(0, type.find(';')), "application/x-www-form-urlencoded"))
            in.data = formField(request.body(), "data");
    } else {
        in.data = queryParameter(in.target, "data");
        in.dataInTarget = true;
    }
    return in;
}

// The channel's answer to a frame it cannot read or handle.
Json channelRefusal() { return makeRefusal(MSG_ID::WS_ErrorCode_Ack, EErrorCode_InvalidRequest); }

// Keeps the latest GameServer::kRecordLimit entries of a record.
template <class T>
void keep(std::deque<T>& record, T entry) {
    record.push_back(std::move(entry));
    while (record.size() > GameServer::kRecordLimit) record.pop_front();
}

}  // namespace

struct WsSession;

struct GameServer::Impl {
    Options options;
    asio::io_context io;
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> lifetime;
    std::optional<asio::steady_timer> acceptRetry;
    // Declared after the io context, so that work it still holds goes before the context.
    std::optional<asio::thread_pool> hashers;
    std::thread thread;
    std::atomic<bool> running{false};
    uint16_t port = 0;

    mutable std::mutex mu;
    mutable std::condition_variable cv;
    std::unique_ptr<PlayerState> state;
    std::unique_ptr<LoginService> logins;
    std::unique_ptr<AccountService> publisher;
    std::deque<Step> steps;
    std::vector<int> queuedNotices;
    std::deque<ReceivedRequest> received;
    size_t requestsSeen = 0;
    std::deque<std::string> frames;
    size_t framesSeen = 0;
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

    void record(ReceivedRequest r) {
        keep(received, std::move(r));
        ++requestsSeen;
        cv.notify_all();
    }

    // The player's state from the fixture (and the accounts from their file): at every start,
    // and before the first request handed in without one.
    void loadState();
    Reply decide(const Incoming& in);
    // The server's own answer, under the lock: the admission of an enter-game request, then
    // the player's state. `notices` null: the queued ones.
    Json ownAnswer(int msgId, const Json& msg, const std::vector<int>* notices = nullptr);
    // The body of a login- or area-server answer; on a hashing worker, without the lock.
    std::string loginAnswer(const LoginRequest& request);
    // The answer to a channel frame, or null when it gets none.
    Json answerFrame(const std::string& text);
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
        stream.expires_after(server.options.idleTimeout);
        http::async_read(stream, buffer, request,
                         [self = shared_from_this()](beast::error_code ec, size_t) { self->onRead(ec); });
    }

    void onRead(beast::error_code ec);
    // The login server's answer, made on a hashing worker and sent from the io thread.
    void answerFromLogins(Reply reply);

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
            // A peer that does not take its answer does not hold the connection either.
            self->stream.expires_after(self->server.options.idleTimeout);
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
        Json reply;
        try {
            reply = server.answerFrame(text);
        } catch (const std::exception&) {
            reply = channelRefusal();
        }
        if (!reply.is_null()) send(reply.dump());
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
    if (ec) {
        // A request the parser refused (too long, malformed) is told so; a peer that closed
        // or stayed silent is not.
        const bool parserRefused = ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
                                   ec != http::error::end_of_stream && ec != http::error::partial_message;
        if (parserRefused) {
            Reply refused;
            refused.badRequest = true;
            return answer(11, false, std::move(refused));
        }
        return closeNow();
    }
    if (websocket::is_upgrade(request)) {
        auto ws = std::make_shared<WsSession>(server, std::move(stream));
        server.track(ws);
        ws->run(std::move(request));
        return;
    }
    Reply reply;
    const std::string path(targetPath(std::string(request.target())));
    if (AccountService::handles(std::string(request.method_string()), path, request.body())) {
        // Its passwords are hashed as the login server's are: off the io thread.
        reply.publisherPost.emplace(path, request.body());
        return answerFromLogins(std::move(reply));
    }
    try {
        reply = server.decide(readIncoming(request));
    } catch (const std::exception&) {
        reply = Reply();
        reply.body = makeErrorAnswer(EErrorCode_InvalidRequest).dump();
    }
    if (reply.login) return answerFromLogins(std::move(reply));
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

void HttpSession::answerFromLogins(Reply reply) {
    const unsigned version = request.version();
    const bool keepAlive = request.keep_alive();
    asio::post(*server.hashers, [self = shared_from_this(), version, keepAlive, reply = std::move(reply)]() mutable {
        if (reply.login) {
            reply.body = self->server.loginAnswer(*reply.login);
        } else {
            try {
                reply.body = self->server.publisher->answer(reply.publisherPost->first, reply.publisherPost->second);
            } catch (const std::exception&) {
                reply.body = accountAnswer(AccountService::kBadRequest, "Yêu cầu không hợp lệ");
            }
        }
        reply.login.reset();
        reply.publisherPost.reset();
        asio::post(self->stream.get_executor(), [self, version, keepAlive, reply = std::move(reply)]() mutable {
            self->answer(version, keepAlive, std::move(reply));
        });
    });
}

}  // namespace

Reply GameServer::Impl::decide(const Incoming& in) {
    Reply reply;
    const std::optional<std::string>& data = in.data;
    // Parsed under the nesting limit, so that every walk below (the redacted copy, the
    // comparison, the answers) is as shallow.
    const std::optional<Json> parsed = data ? kqParseJson(*data) : std::nullopt;
    const std::optional<int> id = parsed ? envelopeMsgId(*parsed) : std::nullopt;
    if (!id) {
        std::lock_guard lock(mu);
        ReceivedRequest r;
        r.target = in.target;
        r.requestLine = in.line(in.target);
        r.data = data.value_or("");
        record(std::move(r));
        reply.badRequest = true;
        return reply;
    }
    const Json& envelope = *parsed;
    const int msgId = *id;
    const Json msg = envelope.contains("Msg") ? envelope["Msg"] : Json();

    std::lock_guard lock(mu);
    ReceivedRequest r;
    // What is kept of a request holds no password.
    r.envelope = redactCredentials(envelope);
    const bool redacted = r.envelope != envelope;
    r.target = redacted && in.dataInTarget ? std::string(targetPath(in.target)) + "?data=<redacted>" : in.target;
    r.requestLine = in.line(r.target);
    r.data = redacted ? r.envelope.dump() : *data;
    r.msgId = msgId;
    record(std::move(r));

    // The login server hashes passwords: its answers are made off the io thread.
    auto byLogins = [&](bool shortKeys) {
        reply.login = LoginRequest{msgId, msg, shortKeys};
        return reply;
    };

    std::optional<Step> step;
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        if (it->requestId != 0 && it->requestId != msgId) continue;
        step = *it;
        if (it->times == 1) steps.erase(it);
        else if (it->times > 1) --it->times;
        break;
    }
    if (!step) {
        if (LoginService::handles(msgId)) return byLogins(false);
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
                if (LoginService::handles(msgId)) return byLogins(step->shortKeys);
                answer = ownAnswer(msgId, msg, &step->notices);
            } else {
                answer = makeAnswer(step->answerId ? step->answerId : answerIdFor(msgId), step->msg, step->notices);
            }
            break;
    }
    reply.body = (step->shortKeys ? toShortKeys(answer) : answer).dump();
    return reply;
}

void GameServer::Impl::loadState() {
    Json fixture = loadFixture(options.fixturePath);
    if (!options.accountsPath.empty()) logins->useStore(options.accountsPath);
    if (options.newRole) fixture["EnterGame"]["BaseInfo"]["RoleName"] = "";
    state = std::make_unique<PlayerState>(std::move(fixture));
}

Json GameServer::Impl::ownAnswer(int msgId, const Json& msg, const std::vector<int>* notices) {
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

std::string GameServer::Impl::loginAnswer(const LoginRequest& request) {
    try {
        const Json answer = logins->answer(request.msgId, request.msg, port);
        return (request.shortKeys ? toShortKeys(answer) : answer).dump();
    } catch (const std::exception&) {
        return LoginService::refusal(request.msgId, EErrorCode_InvalidRequest).dump();
    }
}

Json GameServer::Impl::answerFrame(const std::string& text) {
    std::lock_guard lock(mu);
    keep(frames, text);
    ++framesSeen;
    cv.notify_all();
    const std::optional<Json> envelope = kqParseJson(text);
    const std::optional<int> id = envelope ? envelopeMsgId(*envelope) : std::nullopt;
    if (!id) return channelRefusal();
    if (*id == MSG_ID::WS_LoginIn_Req && !wsAnswersLogin) return nullptr;
    return state->answerWebSocket(*id, envelope->value("Msg", Json()));
}

void GameServer::Impl::accept() {
    acceptor->async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
        if (ec) {
            acceptRetry->expires_after(kAcceptRetry);
            acceptRetry->async_wait([this](beast::error_code e) {
                if (!e && acceptor->is_open()) accept();
            });
            return;
        }
        auto s = std::make_shared<HttpSession>(*this, std::move(socket));
        track(s);
        s->read();
        accept();
    });
}

void GameServer::Impl::closeEverything() {
    beast::error_code ec;
    if (acceptor) acceptor->close(ec);
    if (acceptRetry) acceptRetry->cancel();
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
    m_impl->publisher = std::make_unique<AccountService>(m_impl->options.publisherSecret, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    AccountService* publisher = m_impl->publisher.get();
    m_impl->logins->usePublisherTokens([publisher](const std::string& device, const std::string& token) {
        return publisher->tokenOwner(device, token);
    });
}

AccountService& GameServer::accountService() { return *m_impl->publisher; }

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
    s.acceptRetry.emplace(s.io);
    s.hashers.emplace(kHashWorkers);
    s.accept();
    if (s.options.lifetime.count() > 0) {
        s.lifetime.emplace(s.io);
        s.lifetime->expires_after(s.options.lifetime);
        s.lifetime->async_wait([&s](beast::error_code e) {
            if (!e) s.closeEverything();
        });
    }
    s.running = true;
    s.thread = std::thread([&s] {
        // A handler that throws all the same ends neither the thread nor the server.
        for (;;) {
            try {
                s.io.run();
                return;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "stand-in server: %s\n", e.what());
            }
        }
    });
}

void GameServer::stop() {
    Impl& s = *m_impl;
    if (s.thread.joinable()) {
        asio::post(s.io, [&s] { s.closeEverything(); });
        s.thread.join();
    }
    // Digests under way are finished, queued ones dropped, before anything they use goes.
    if (s.hashers) {
        s.hashers->stop();
        s.hashers->join();
        s.hashers.reset();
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
    return {m_impl->received.begin(), m_impl->received.end()};
}

size_t GameServer::requestCount() const {
    std::lock_guard lock(m_impl->mu);
    return m_impl->requestsSeen;
}

bool GameServer::waitForRequests(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_impl->mu);
    return m_impl->cv.wait_for(lock, limit, [&] { return m_impl->requestsSeen >= n; });
}

std::vector<std::string> GameServer::wsFrames() const {
    std::lock_guard lock(m_impl->mu);
    return {m_impl->frames.begin(), m_impl->frames.end()};
}

bool GameServer::waitForWsFrames(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_impl->mu);
    return m_impl->cv.wait_for(lock, limit, [&] { return m_impl->framesSeen >= n; });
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
    Incoming in;
    in.method = "GET";
    in.target = target;
    in.version = "HTTP/1.1";
    in.data = queryParameter(target, "data");
    in.dataInTarget = true;
    Reply reply;
    try {
        reply = m_impl->decide(in);
        if (reply.login) reply.body = m_impl->loginAnswer(*reply.login);
    } catch (const std::exception&) {
        reply = Reply();
        reply.body = makeErrorAnswer(EErrorCode_InvalidRequest).dump();
    }
    return HttpReply{reply.badRequest, std::move(reply.body)};
}

std::optional<std::string> GameServer::answerFrame(const std::string& text) {
    if (!m_impl->state) m_impl->loadState();
    Json reply;
    try {
        reply = m_impl->answerFrame(text);
    } catch (const std::exception&) {
        reply = channelRefusal();
    }
    if (reply.is_null()) return std::nullopt;
    return reply.dump();
}

}  // namespace kqserver
