#pragma once
// Inside the stand-in server: what its message handling (kqGameServer.cpp) shares with its
// transport, the HTTP connections (kqServerHttp.cpp) and the channel (kqServerChannel.cpp).
// Only Asio is named here; each Beast protocol is instantiated in its own unit.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/kqGameServer.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerRoleStore.hpp"

namespace kqserver {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// After an accept error (no descriptor left, a connection reset before it was taken) nothing
// changes at once, so accepting pauses this long rather than spin.
constexpr std::chrono::milliseconds kAcceptRetry{50};
// Enough for a frame nested far past the limit in any spelling, so that it is read and refused
// with an answer; far above anything the client sends; and a bound on what the record of
// frames can hold.
constexpr size_t kMaxFrameBytes = 4 * 1024 * 1024;
// Password digests take tens of milliseconds each: a few of them at once.
constexpr size_t kHashWorkers = 4;
// A battle check runs the battle program for up to seconds: two at once, the others queued.
constexpr size_t kBattleCheckers = 2;

// Something that holds a connection, so that stop can close it.
struct Session {
    virtual ~Session() = default;
    virtual void closeNow() = 0;
};

// The cookie a client's session travels in: set by the answer of an admitted enter-game
// request, sent back with every later request. Random, unguessable, kept by the server in
// memory only; an account has one session at a time, its latest entry's.
inline constexpr const char* kSessionCookie = "KQSESSION";
constexpr size_t kSessionBytes = 32;
// The channel ticket an entry hands out (the enter-game answer's Ticket), random as well.
constexpr size_t kChannelTicketBytes = 16;

// A client that entered: the account whose role its requests play, and what its channel login
// must name (the role's PlayerId and the entry's channel ticket).
struct EnteredSession {
    std::string account;
    Json playerId;
    std::string channelTicket;
};

// A channel connection, which the server pushes to and closes politely.
struct Channel : Session {
    virtual void send(std::string text) = 0;
    virtual void closeGracefully() = 0;
    // The player whose login the channel admitted (PlayerState::channelPlayer), null before:
    // its chat lines go out under this player, whatever they say of their sender. io thread only.
    Json player;
    // The session its login named; its frames count only while that session lasts.
    std::string session;
};

// What a channel frame brings about: the frames back to its channel, the player it logged in
// (and under which session), and a chat push for other channels.
struct ChannelAnswer {
    std::vector<Json> toSender;
    std::optional<Json> loggedIn;
    std::optional<std::string> session;
    enum class To { Nobody, OtherChannels, LegionMembers } pushTo = To::Nobody;
    Json push;
    long long legionId = 0;
};

// A login- or area-server request, answered on a hashing worker.
struct LoginRequest {
    int msgId = 0;
    Json msg;
    bool shortKeys = false;
};

// A battle result the server can answer only once the battle program has run its battle:
// what to run, and the request to answer then, on the role of the account that asked.
struct BattleCheck {
    Json input;
    BattleRunner runner;
    std::string account;
    const PlayerState* role = nullptr;
    int msgId = 0;
    Json msg;
    std::vector<int> notices;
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
    // The body is still to be made once this battle is checked (off the io thread and the
    // lock, then GameServer::Impl::settle on the io thread).
    std::optional<BattleCheck> check;
    // The session an admitted entry opened, for the answer's Set-Cookie; empty: none.
    std::string openedSession;
};

// A request as it came off the wire: its line, and the envelope's text with where it stood.
struct Incoming {
    std::string method;
    std::string target;
    std::string version;              // "HTTP/1.1"
    std::optional<std::string> data;  // the data field of a POST's form body, else of the query
    bool dataInTarget = false;
    std::string session;              // the session cookie's value; empty without one

    // The request line, with the target as it is kept.
    std::string line(const std::string& keptTarget) const { return method + " " + keptTarget + " " + version; }
};

// What a post to the publisher's payment service brings about: its answer, and for an order
// it paid, the account and the sessions open for it, whose channels are told.
struct PaymentAnswer {
    std::string body;
    std::string account;
    std::vector<std::string> sessions;
};

// The channel's answer to a frame it cannot read or handle.
Json channelRefusal();

struct GameServer::Impl {
    Options options;
    asio::io_context io;
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> lifetime;
    std::optional<asio::steady_timer> acceptRetry;
    // Declared after the io context, so that work it still holds goes before the context.
    std::optional<asio::thread_pool> hashers;
    std::optional<asio::thread_pool> checkers;
    std::thread thread;
    std::atomic<bool> running{false};
    uint16_t port = 0;

    mutable std::mutex mu;
    mutable std::condition_variable cv;
    // Each account's role, made at its first entry of the run (from what it left in `roles`,
    // else from the stage) and kept in `roles` after every answer.
    std::map<std::string, std::unique_ptr<PlayerState>> played;
    // The open sessions by id: every game request plays the role of its session's account.
    std::map<std::string, EnteredSession> entered;
    std::string lastEntered;  // the account that entered last (GameServer::player)
    bool loaded = false;
    // What GameServer::markRoles marked.
    std::map<std::string, PlayerState::Mark> marked;
    std::map<std::string, EnteredSession> markedSessions;
    std::string markedLast;
    std::deque<ReceivedRequest> markedReceived;
    std::deque<std::string> markedFrames;
    std::set<std::string> reachedSinceMark;  // the accounts whose roles were reached since
    Json stageFixture;
    std::unique_ptr<RoleStore> roles;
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
    std::vector<std::weak_ptr<Channel>> channels;

    void track(const std::shared_ptr<Session>& s) {
        std::erase_if(sessions, [](const std::weak_ptr<Session>& w) { return w.expired(); });
        sessions.push_back(s);
    }

    void record(ReceivedRequest r);

    // The player's state from the fixture (and the accounts from their file): at every start,
    // and before the first request handed in without one.
    void loadState();
    std::unique_ptr<PlayerState> makeState(Json fixture) const;
    // The account's role, made at its first entry with its own PlayerId.
    PlayerState& roleOf(const std::string& account);
    // An admitted enter-game request of the account: a new session (its id), which ends the
    // account's earlier one, with a new channel ticket given to the role.
    std::string openSession(const std::string& account);
    // Keeps the role as the account left it, without what only this run's sessions hold;
    // false when the file could not take it.
    bool keepRole(const std::string& account, const PlayerState& role);
    // The account's role back to what its file keeps (the stage's, when none), after a change
    // the file could not take; its open session's channel ticket stays.
    void forgetUnkept(const std::string& account);
    Reply decide(const Incoming& in);
    // The server's own answer, under the lock: the admission of an enter-game request (which
    // opens a session: `reply.openedSession`), else the state of the role of the request's
    // `session`; a request without an open session is refused as not logged in. `notices`
    // null: the queued ones. A battle result still to be checked gets no answer yet:
    // `reply.check` holds what to run, and the answer is null.
    Json ownAnswer(int msgId, const Json& msg, const std::vector<int>* notices, const std::string& session,
                   Reply& reply);
    // A checked battle's answer, made under the lock from the program's run; `reply` is the
    // request's, whose body it fills. The role having moved on to another battle meanwhile,
    // the reply holds the next check instead.
    Reply settle(Reply reply, const BattleRun& run);
    // Runs the checks a reply waits for where it is, for a caller that has no io thread.
    Reply settleHere(Reply reply);
    // The answer to a post of the publisher's payment service, under the lock: a form whose
    // signature holds pays the waiting order of its account's role (payPublisherOrder).
    PaymentAnswer answerPublisherPayment(const std::string& body);
    // On the io thread: the payment notice goes to the channels of the paid account's open
    // sessions, or, with none open, waits for its role's next answer.
    void notifyPayment(const PaymentAnswer& paid);
    // The body of a login- or area-server answer; on a hashing worker, without the lock.
    std::string loginAnswer(const LoginRequest& request);
    // The answer to a channel frame of the channel whose login named `session` (empty: none
    // yet).
    ChannelAnswer answerFrame(const std::string& text, const std::string& session);
    void accept();
    void closeEverything();
};

}  // namespace kqserver
