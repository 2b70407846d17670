#pragma once
// The stand-in game server: what the client's game server, login server and area server
// speak, on loopback only, all on one port (the message id tells them apart, whatever the
// path: the login server's "/index.php?data=", the area server's "/?data=").
//
// - Login and area server: accounts, tickets, the area's server list and each account's
//   roles (kqLoginService.hpp). An enter-game request is admitted only with the ticket of
//   the account's latest login, to a listed server that is open; otherwise it is refused
//   (EErrorCode_WrongTicket, or the server's state).
// - Sessions: the answer of an admitted enter-game request sets the session cookie (KQSESSION,
//   HttpOnly, made of 32 random bytes), which the client sends back with every later request;
//   each game request plays the role of its session's account, and one without an open
//   session is refused as EErrorCode_NoLogin (the login and area servers' requests and the
//   enter-game request itself need none). An account has one session, its latest entry's; a
//   logout ends it. Each account's role is a player of its own (its own PlayerId), and each
//   entry gives it a new random channel ticket (the answer's Ticket).
// - HTTP: GET <path>?data=<percent-encoded JSON envelope>, or POST <path> with the form body
//   data=<percent-encoded JSON envelope> (application/x-www-form-urlencoded), which the client
//   uses for what carries a credential. The envelope is {Header: {MsgID}, Msg}; the answer is
//   the JSON envelope {Header: {MsgID, ProtoVersion, NoticeEventList}, Msg}. A request the
//   server cannot answer, or whose handling fails, is refused as ErrorCode_Ack (the login and
//   area servers' as theirs); a request without a readable envelope (not JSON, nested deeper
//   than kJsonMaxDepth, no integer MsgID) or one the HTTP parser refuses gets HTTP 400, which
//   the client sees as a failed request.
// - The publisher's account service ("/OAuth1/User/...") and statistics endpoint (report
//   forms posted to "/index.php"), on the same port: signed form posts (kqAccountService.hpp),
//   answered off the io thread as the login server's are. The login server takes the
//   publisher channel's token only when this service issued it.
// - The publisher's payment service ("/sdk/pay/order.aspx"), on the same port: a signed order
//   form pays, once, the order its account's role made on the publisher's channel; the
//   payment notice then goes over the account's open channel (a WS_DataNotice_Ack), or with
//   its role's next answer when none is open.
// - WebSocket, on the same port: text frames carrying the same envelope. The channel login
//   (WS_LoginIn_Req with the PlayerId and Ticket of an open session) is answered with
//   WS_LoginIn_Ack, anything else with EErrorCode_NoLogin; a chat line counts while the
//   session its channel logged in with lasts;
//   a frame without a readable envelope, or whose handling fails, with WS_ErrorCode_Ack
//   (EErrorCode_InvalidRequest), and the connection goes on.
//
// Nothing a peer sends ends it. Every JSON text from outside, the fixture and the account file
// included, is parsed under the shared nesting limit, so every later walk over it is as
// shallow; every request and frame is answered under a catch; accepting goes on after an
// accept error (out of descriptors, say) once a short pause has passed; a request must arrive
// within the idle time-out, and a channel that answers neither frames nor pings for as long is
// closed; the records of what arrived keep the last kRecordLimit of each. The login server's
// answers (slow password digests) are made on a small pool of workers and sent from the io
// thread, which meanwhile goes on serving everything else.
//
// It answers from a JSON fixture of one player's state (server/fixtures/player.json) at a stage
// of the game laid over it (kqServerStage.hpp), one role per account that enters (kept beside
// the accounts when they are kept in a file, kqServerRoleStore.hpp), on the stand-in's one
// clock (kqServerClock.hpp), and implements no game rules beyond what the tests and the demo
// need. A test scripts answers
// (delays, drops, closed connections, short keys, error codes, notices, raw text) and reads
// back every request and frame it received.
//
// The server binds 127.0.0.1 only, runs on a thread of its own and stops by itself when its
// lifetime is over (and at the latest when destroyed).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/kqAccountService.hpp"
#include "server/kqServerFormat.hpp"

namespace kqserver {

// One scripted answer: taken by the first request it matches, in the order scripted.
struct Step {
    enum class Action {
        Answer,  // the answer below, or the server's own answer when `msg` is null
        Error,   // ErrorCode_Ack with `retCode`
        Raw,     // `raw` as the body, as it is
        Drop,    // never answer; the connection stays open until the server stops
        Close,   // close the connection without an answer
    };
    int requestId = 0;  // the request it answers; 0 for any
    Action action = Action::Answer;
    Json msg;           // Answer: the answer's Msg
    int answerId = 0;   // Answer: the header's MsgID; 0 for the request's own answer
    int retCode = 0;    // Error
    std::string raw;    // Raw
    std::vector<int> notices;         // the header's NoticeEventList
    bool shortKeys = false;           // send the answer in the short-key form
    std::chrono::milliseconds delay{0};
    int times = 1;      // how many requests it answers; 0 for every one
    // Answer with a null msg: the request's Msg as the server reads it before its own answer
    // (a client's request as a forger would send it).
    std::function<void(Json& msg)> alter;

    static Step answer(int requestId, Json msg) {
        Step s;
        s.requestId = requestId;
        s.msg = std::move(msg);
        return s;
    }
    static Step error(int requestId, int retCode) {
        Step s;
        s.requestId = requestId;
        s.action = Action::Error;
        s.retCode = retCode;
        return s;
    }
    static Step rawText(int requestId, std::string text) {
        Step s;
        s.requestId = requestId;
        s.action = Action::Raw;
        s.raw = std::move(text);
        return s;
    }
    static Step drop(int requestId) {
        Step s;
        s.requestId = requestId;
        s.action = Action::Drop;
        return s;
    }
    static Step altered(int requestId, std::function<void(Json& msg)> alter) {
        Step s;
        s.requestId = requestId;
        s.alter = std::move(alter);
        return s;
    }
    static Step close(int requestId) {
        Step s;
        s.requestId = requestId;
        s.action = Action::Close;
        return s;
    }
    Step&& withNotices(std::vector<int> ids) && {
        notices = std::move(ids);
        return std::move(*this);
    }
    Step&& inShortKeys() && {
        shortKeys = true;
        return std::move(*this);
    }
    Step&& after(std::chrono::milliseconds d) && {
        delay = d;
        return std::move(*this);
    }
    Step&& always() && {
        times = 0;
        return std::move(*this);
    }
};

// A request as the server read it. Passwords are blanked (redactCredentials): a request
// that held one keeps the redacted envelope as its data and, when its URL carried it,
// "<path>?data=<redacted>" as its target.
struct ReceivedRequest {
    std::string target;       // path and query as sent
    std::string requestLine;  // "<method> <target> HTTP/1.1", with the target as kept
    std::string data;         // the decoded data parameter or form field
    Json envelope;       // the envelope read from it
    int msgId = 0;
};

class GameServer {
public:
    struct Options {
        std::string fixturePath;   // empty: server/fixtures/player.json of the source tree
        uint16_t port = 0;         // 0: any free port
        std::chrono::seconds lifetime{120};  // stops by itself after this; 0: never
        // The stage of the role (kqServerStage.hpp): "new", "early" (the fixture as it is),
        // "mid", "late".
        std::string stage = "early";
        // The stage's role at this level (its heroes at most at it); nothing: the stage's.
        std::optional<int> roleLevel;
        // The role of the stage "new", as a new player's is: level 1 and no name yet, so that
        // entering leads to the opening and role creation, whose request names it.
        bool newRole = false;
        // The stage's role under this name (a new player who has made the role already, who
        // enters the city); nothing: the stage's own name.
        std::optional<std::string> roleName;
        // The game's clock at the start, as a ServerClock::gameNow() value (ServerClock::
        // parseGameTime reads "YYYY-MM-DD HH:MM:SS"); nothing: as it runs (the machine's,
        // unless a test moved it).
        std::optional<long long> clockAt;
        // The day of the new server at the start (1: it opened today); nothing: kDefaultOpenDay.
        std::optional<int> openDay;
        // The roles the accounts left in this stage are forgotten: each starts from the stage.
        bool fresh = false;
        // Where the login server keeps its accounts across runs; empty: in memory only. The
        // roles each account plays are kept beside it (kqServerRoleStore.hpp), and so are the
        // publisher's account service's accounts (publisherAccountsPathFor).
        std::string accountsPath;
        // The secret the publisher's account service and statistics endpoint check every
        // signature with (kqAccountService.hpp); empty: every post is refused.
        std::string publisherSecret;
        // How long a connection may wait for the rest of a request or for its next one, and
        // how long a channel may stay silent (its peer not even answering pings).
        std::chrono::milliseconds idleTimeout{std::chrono::seconds(30)};
        // The headless battle program that checks battle results; empty: kq-battle next to
        // the running program.
        std::string battleProgram;
        // Every battle's seed; nothing: a fresh one each battle. A client run that taps through a
        // battle's talks needs the same fight, and so the same rounds, at every run.
        std::optional<long long> battleSeed;
    };
    // How many requests and how many frames the records keep: the latest ones.
    static constexpr size_t kRecordLimit = 1000;

    explicit GameServer(Options options);
    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds 127.0.0.1 and starts serving. Throws std::runtime_error when the fixture or the
    // account file cannot be read or the port cannot be bound, and StageRefusal
    // (kqServerStage.hpp) when the stage cannot be served.
    void start();
    void stop();
    bool isRunning() const;
    uint16_t port() const;
    // "http://127.0.0.1:<port>/index.php?data=", the form of a game-server URL.
    std::string httpUrl() const;
    // "ws://127.0.0.1:<port>".
    std::string wsUrl() const;

    // --- the player's state ------------------------------------------------------------
    // The role of the account that entered last, as the server's own answers changed it;
    // before any entry, the stage's fixture.
    Json player() const;
    // A new quick-play account as the login server answers it (AccountId, Account, Pass,
    // Ticket), for a test that enters a server without going through the login road.
    Json quickPlayAccount();

    // The publisher's account service and statistics endpoint on the same port.
    AccountService& accountService();

    // --- scripting -----------------------------------------------------------------------
    void script(Step step);
    void clearScript();
    // Notices to put into the header of the next answer of the server's own (once).
    void queueNotices(std::vector<int> ids);

    // --- what arrived ----------------------------------------------------------------
    // The latest kRecordLimit requests, in order.
    std::vector<ReceivedRequest> requests() const;
    // How many requests have arrived since the start, also those the record no longer keeps.
    size_t requestCount() const;
    // Waits (in real time) until at least `n` requests have arrived; false when time ran out.
    bool waitForRequests(size_t n, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) const;

    // --- the WebSocket channel -----------------------------------------------------------
    // The latest kRecordLimit text frames received, in order, over all connections.
    std::vector<std::string> wsFrames() const;
    // Waits until at least `n` frames have arrived since the start.
    bool waitForWsFrames(size_t n, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) const;
    size_t wsConnectionCount() const;
    size_t wsConnectionsAccepted() const;
    bool waitForWsConnections(size_t accepted, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) const;
    // Sends a text frame to every open connection.
    void wsPush(const std::string& text);
    // Closes every open connection.
    void wsCloseAll();
    // Whether the channel answers its login (true at start); a test of the time between
    // open and login turns it off.
    void setWsAnswersLogin(bool on);

    // --- many requests from one start --------------------------------------------------------
    // For a caller that plays request after request against one server, each from the same
    // start (the request fuzz target): markRoles() marks every role played, every open session
    // and the records of what arrived as they stand, backToMark() brings them back (a role
    // first played since is forgotten), rewriting only what changed.
    void markRoles();
    void backToMark();

    // --- one request's text, without a socket ----------------------------------------------
    // What the server makes of a request's target ("<path>?data=<envelope>") and of a channel
    // frame's text: the connections hand theirs to the same code. For callers that hold the
    // text itself (the fuzz targets); nothing is sent anywhere, and a server that was not
    // started reads its fixture first. Both are recorded as what arrived.
    struct HttpReply {
        bool badRequest = false;  // no readable envelope: the connection answers HTTP 400
        std::string body;         // the answer otherwise (empty for a dropped or closed one)
        std::string session;      // the session an admitted enter-game request opened
    };
    // `session`: the session the request comes in, as its cookie would carry it.
    HttpReply answerRequest(const std::string& target, const std::string& session = "");
    // The frame's answer, or nothing when it gets none.
    std::optional<std::string> answerFrame(const std::string& text);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// The source tree's fixture of a player's state.
std::string defaultFixturePath();

// Where the publisher's account service keeps its accounts when the login server keeps its
// own in `accountsPath`: publisher-accounts.json in the same folder.
std::string publisherAccountsPathFor(const std::string& accountsPath);

}  // namespace kqserver
