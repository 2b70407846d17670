// The stand-in server's HTTP connections: requests read, answered by the server, written back;
// an upgrade hands the connection to the channel.
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "protocol/EErrorCode.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerChannel.hpp"
#include "server/kqServerFormat.hpp"

namespace kqserver {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

namespace {

// The value of the session cookie among a Cookie header's "name=value" pairs; empty when none.
std::string sessionCookie(beast::string_view header) {
    // The equals sign belongs to the compared text, so a cookie whose name merely starts with the
    // session cookie's name does not match. Were the name "s", "s=abc" would give "abc", while
    // "sx=abc" would be passed over.
    const std::string name = std::string(kSessionCookie) + "=";
    while (!header.empty()) {
        const size_t end = header.find(';');
        // For the last pair `end` is npos, and substr then takes all that is left.
        beast::string_view pair = header.substr(0, end);
        while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
        if (pair.substr(0, name.size()) == name) return std::string(pair.substr(name.size()));
        // This break is what ends the loop on the last pair: npos + 1 wraps to 0, so remove_prefix
        // would take nothing away and the loop would never finish.
        if (end == beast::string_view::npos) break;
        header.remove_prefix(end + 1);
    }
    return "";
}

// The client sends a request's envelope in its URL (GET ...?data=) or, for a request that
// carries a credential, as the field data of a form body (POST).
Incoming readIncoming(const http::request<http::string_body>& request) {
    Incoming in;
    in.method = std::string(request.method_string());
    in.target = std::string(request.target());
    // Beast holds the version as major times ten plus minor, so 11 becomes "HTTP/1.1".
    in.version = "HTTP/" + std::to_string(request.version() / 10) + "." + std::to_string(request.version() % 10);
    in.session = sessionCookie(request[http::field::cookie]);
    if (request.method() == http::verb::post) {
        const beast::string_view type = request[http::field::content_type];
        // Parameters after a semicolon, such as a charset, are cut off before the comparison,
        // which ignores case. A POST of another content type leaves `data` as Incoming starts it.
        if (beast::iequals(type.substr(0, type.find(';')), "application/x-www-form-urlencoded"))
            in.data = formField(request.body(), "data");
    } else {
        in.data = queryParameter(in.target, "data");
        in.dataInTarget = true;
    }
    return in;
}

// One client connection, working in a cycle: read, onRead, answer, and read again once the answer
// is written, so one request at a time is in hand. Each pending operation captures a shared_ptr to
// the session, which keeps the buffers it works on alive. Slow work goes to a pool and comes back
// to the stream's executor before the stream, timer or response is touched.
struct HttpSession : Session, std::enable_shared_from_this<HttpSession> {
    GameServer::Impl& server;
    beast::tcp_stream stream;
    // Kept across requests, because a read may take in bytes of the next request, and those must
    // be there when the next read starts.
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    // A member and not a local of answer, since async_write uses it until its handler runs.
    http::response<http::string_body> response;
    asio::steady_timer timer;

    HttpSession(GameServer::Impl& s, tcp::socket socket)
        : server(s), stream(std::move(socket)), timer(stream.get_executor()) {}

    // Errors go into `ec` and are ignored, so closing a connection the peer has already left, or
    // closing twice, does not throw. Cancelling the timer stops a delayed answer that is still
    // waiting.
    void closeNow() override {
        beast::error_code ec;
        timer.cancel();
        stream.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream.socket().close(ec);
    }

    void read() {
        // A fresh message for each read, so no header or body of the previous request carries
        // over.
        request = {};
        stream.expires_after(server.options.idleTimeout);
        http::async_read(stream, buffer, request,
                         [self = shared_from_this()](beast::error_code ec, size_t) { self->onRead(ec); });
    }

    void onRead(beast::error_code ec);
    // The login server's answer, made on a hashing worker and sent from the io thread.
    void answerFromLogins(Reply reply);
    // A battle result's answer: its battle checked on a checker, then settled and sent from
    // the io thread.
    void answerAfterCheck(Reply reply);

    // Version and keep-alive are passed in rather than read from the request, because a request
    // the parser refused has no dependable values for them.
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
            // Out of every script's reach: nothing but the session's id, for this server alone.
            if (!reply.openedSession.empty())
                response.set(http::field::set_cookie, std::string(kSessionCookie) + "=" + reply.openedSession +
                                                          "; Path=/; HttpOnly; SameSite=Strict");
            response.body() = std::move(reply.body);
        }
        // Sets the length header from the body, so it has to come after the body is filled in.
        response.prepare_payload();
        auto write = [self = shared_from_this()] {
            // A peer that does not take its answer does not hold the connection either.
            self->stream.expires_after(self->server.options.idleTimeout);
            http::async_write(self->stream, self->response, [self](beast::error_code ec, size_t) {
                if (ec) return self->closeNow();
                // The next read starts only here, after the write is done, so the response is not
                // overwritten while it is being sent.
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

void HttpSession::onRead(beast::error_code ec) {
    if (ec) {
        // A request the parser refused (too long, malformed) is told so; a peer that closed
        // or stayed silent is not.
        const bool parserRefused = ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
                                   ec != http::error::end_of_stream && ec != http::error::partial_message;
        // The category test picks out HTTP parsing errors; a reset socket or an expired timeout
        // belongs to another category and closes without an answer.
        if (parserRefused) {
            Reply refused;
            refused.badRequest = true;
            // Answered as HTTP/1.1 and then closed: after a parsing error the start of a next
            // request in the buffer cannot be told.
            return answer(11, false, std::move(refused));
        }
        return closeNow();
    }
    if (websocket::is_upgrade(request)) {
        // The stream is moved out here, so this session must not use it again.
        return openChannel(server, std::move(stream), std::move(request));
    }
    Reply reply;
    const std::string path(targetPath(std::string(request.target())));
    // Tested before AccountService::handles, so a POST to this path is dealt with here, on the io
    // thread.
    if (request.method() == http::verb::post && path == AccountService::kPayOrderPath) {
        PaymentAnswer paid;
        try {
            paid = server.answerPublisherPayment(request.body());
        } catch (const std::exception&) {
            paid = PaymentAnswer{accountAnswer(AccountService::kBadRequest, "Yêu cầu không hợp lệ"), "", {}};
        }
        // Must precede the next line, which moves the body out of `paid`.
        server.notifyPayment(paid);
        reply.body = std::move(paid.body);
        return answer(request.version(), request.keep_alive(), std::move(reply));
    }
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
    // A reply with a login or a check leaves here, before its action is looked at.
    if (reply.login) return answerFromLogins(std::move(reply));
    if (reply.check) return answerAfterCheck(std::move(reply));
    switch (reply.action) {
        case Step::Action::Drop:
            // No answer is sent and no operation is pending, so no handler holds the session any
            // more; this reference keeps the connection open.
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
    // The worker touches the reply and the server's services only. The request stays unchanged
    // meanwhile, as no read starts before the answer is written.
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

void HttpSession::answerAfterCheck(Reply reply) {
    const unsigned version = request.version();
    const bool keepAlive = request.keep_alive();
    // A runner that throws still reaches settle, with the failure's text in `run.error`.
    asio::post(*server.checkers, [self = shared_from_this(), version, keepAlive, reply = std::move(reply)]() mutable {
        BattleRun run;
        try {
            run = reply.check->runner(reply.check->input);
        } catch (const std::exception& e) {
            run.error = e.what();
        }
        asio::post(self->stream.get_executor(),
                   [self, version, keepAlive, reply = std::move(reply), run = std::move(run)]() mutable {
                       try {
                           reply = self->server.settle(std::move(reply), run);
                       } catch (const std::exception&) {
                           // The reply was already moved into settle when it threw, so a new one
                           // takes its place.
                           reply = Reply();
                           reply.body = makeErrorAnswer(EErrorCode_InvalidRequest).dump();
                       }
                       // Settling may ask for a further check; the reply then goes round again,
                       // and is sent once none is left.
                       if (reply.check) return self->answerAfterCheck(std::move(reply));
                       self->answer(version, keepAlive, std::move(reply));
                   });
    });
}

}  // namespace

// Takes one connection at a time and calls itself again after each. The handlers hold a plain
// `this`, so the server must outlive them.
void GameServer::Impl::accept() {
    acceptor->async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
        if (ec) {
            // Waits before trying again, since a lasting failure, such as no free descriptors,
            // would otherwise make the loop spin.
            acceptRetry->expires_after(kAcceptRetry);
            acceptRetry->async_wait([this](beast::error_code e) {
                // The acceptor may have been closed during the wait, so it is looked at again.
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

}  // namespace kqserver
