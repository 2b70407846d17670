#pragma once
// The message core of the game (g_NetMsgHandler): every request of the game leaves through
// it and every answer comes back through it. It knows the envelope and the channels, not
// what any message means: the features register their answer and notice handlers with it.
//
// - Requests: a feature's builder (named after its request, ending in _Req) fills a body and
//   calls PackMsg, which wraps it in the envelope {Header: {MsgID}, Msg}, appends the JSON to
//   the game server's URL (ending in "?data=") and hands it to the native HTTP client, which
//   sends it in the URL or, for a request that carries a credential, in a POST body. The
//   request spinner shows and blocks touches; one send stamp serves all requests in flight.
// - Awaited requests: each send is numbered by the native client, which hands the number back
//   with the answer. A request is awaited until its answer comes, it times out, or the login
//   road gives it up (abandonRequests); an answer to a request no longer awaited is dropped
//   before it is read, so that a late answer changes no setting and no state.
// - Answers: HandlerMsg decodes the text, expands the server's short keys when the answer
//   uses them (mapMsg), dispatches it by Header.MsgID to the handler registered for it
//   (registerAck; the handlers are named after their answers, ending in _Ack), then runs the
//   notice handlers of Header.NoticeEventList (registerNotice) and, when Msg.Ret is 0, hands
//   the list to the model's red-dot flags. An answer that is no message (not JSON, nested
//   deeper than the limit, no Header) shows the player the unreadable-answer bubble.
// - Time-out: 15 s after the latest send, with the spinner still up, a pending battle result
//   is sent again (twice at most), else the response-failed window opens.
// - A battle result is never lost to its answer: every send of the pending result is kept
//   until the result settles, and the first of their answers that is the result's own
//   settles it, even one that comes after its request timed out; the others are dropped
//   then. An answer to the latest of those sends that cannot be read, or that is another
//   message, counts as a time-out: the result goes again (twice at most), else the
//   response-failed window opens. The server's refusal (an error answer) settles it: a resend would be
//   refused alike. The server answers a repeated result with its first answer, so nothing
//   is paid twice.
// - The WebSocket channel: connect, queue while closed, flush once logged in, a reconnect
//   check every 60 s, and dispatch of its messages (registerWsAck).
//
// What the network needs from the layers above it, they lend it at start-up; it includes
// nothing of theirs. game::registerNetMessages (game/gamemain/kqGame.cpp) has them register,
// in this order:
//   game/gamelogic/net     kqNetWindows, the screen (setScreen): the failure bubbles, the
//                          response-failed window, the wait window; kqNetMsgError: the game
//                          server's error answer and the way back to the login
//   game/gamelogic/battle  kqNetMsgBattle: the battle result the server has yet to take
//                          (setPendingResult)
//   game/gamelogic/login   kqNetMsgLogin: the login road, the login and area servers'
//                          errors, and the channel: its URL, its login, and whether it should
//                          be open (setChannelHooks)
//                          kqNetMsgOvanta: what a success of the publisher's account
//                          service does, by the type of its post (setPostAnswers)
//   game/gamecore          kqNetMsgPlayer: the profile, the notice poll, the daily refresh,
//                          the level-gated notices and the red-dot flags (setNoticeFlags);
//                          then the model's families: heroes, buildings, science, equipment,
//                          gems, god equipment, bag, shops (kqNetMsgHero ... kqNetMsgShop)
//   game/gamelogic/city    kqNetMsgOnlineAward: the online award
//   game/gamelogic/chat    kqNetMsgChat: chat, pushed notices, friends' online states
// The request builders are the features' own (kqNetMsgLogin::EnterGame_Req, ...); they send
// through g_NetMsgHandler. A hook left unset is done without (a bare network object, as some
// tests make).
//
// Everything runs on the game thread: the native layer calls back between frames.
//
// Lifecycle: createNetMsgHandler() (init) at start-up, before the data configuration, the
// login object and the player object exist, then the registrations; update() every frame
// from the state machine, in every state; free() at exit.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "native/kqNetUtil.hpp"
#include "protocol/MsgIds.hpp"

class kqNetScreen;
class kqNetTitle;

class kqNetMsgHandler {
public:
    using Json = nlohmann::ordered_json;
    // An answer handler gets the answer's Msg (null when the answer has none).
    using AckHandler = std::function<void(const Json& msg)>;
    using NoticeHandler = std::function<void()>;
    using RequestId = kqNetUtil::RequestId;
    using Carry = kqNetUtil::Carry;

    // The way out to the native clients; a test may put its own in place.
    class Transport {
    public:
        virtual ~Transport() = default;
        // Returns the number the request's answer comes back with (onAnswer).
        virtual RequestId send(const std::string& url, Carry carry);
        // A form post; its answer comes back with the number returned (onPostAnswer).
        virtual RequestId sendPost(const std::string& url, const std::string& form);
        virtual void wsFree();
        virtual void wsInit();
        virtual void wsConnect(const std::string& url);
        virtual void wsSend(const std::string& text);
    };

    // The battle result that waits for the server's answer (lent by the battle).
    struct PendingResult {
        std::function<bool()> pending;  // whether a result waits for its answer
        std::function<bool(int msgId)> answers;  // whether an answer of that id is the result's own
        std::function<void()> settle;   // it waits no longer: answered, or given up
        std::function<void()> resend;   // sends it again, still pending
        std::function<void()> refused;  // the server refused it: settled, never sent again
    };

    // The channel's peers (lent by the login feature).
    struct ChannelHooks {
        std::function<std::string()> url;  // the selected server's channel, read at each connect
        std::function<void()> opened;      // sends the channel login once the connection is open
        std::function<bool()> wanted;      // whether the reconnect check opens it again
    };

    kqNetMsgHandler();
    virtual ~kqNetMsgHandler();
    kqNetMsgHandler(const kqNetMsgHandler&) = delete;
    kqNetMsgHandler& operator=(const kqNetMsgHandler&) = delete;

    // --- lifecycle ---------------------------------------------------------------------
    // Registers the native callbacks and makes the spinner.
    void init();
    // Per frame, in every state, in this order: the request time-out, the WebSocket reconnect
    // check every 60 s, the queued WebSocket texts once the channel is logged in, and on iOS
    // the wait window while a store purchase is pending. Running it twice in a frame
    // changes nothing.
    virtual void update();
    // Frees the spinner, the screen's windows and the native WebSocket connection; at exit.
    virtual void free();
    // Re-initialises the native HTTP client. Nothing of the game calls it.
    void reset();
    // What one account leaves behind in the network object goes at logout: the shared
    // message templates are put back to their first state and the WebSocket queue is
    // emptied, so nothing of one account goes out in the next account's requests.
    void resetAccountState();
    void setTransport(std::shared_ptr<Transport> transport);

    // --- registries: each feature registers its own at start-up ----------------------------
    // One handler per id: a second registration of an id throws std::logic_error, as two
    // features would each take the answer for theirs.
    void registerAck(int msgId, AckHandler handler);
    void registerWsAck(int msgId, AckHandler handler);
    void registerNotice(int noticeId, NoticeHandler handler);

    // --- hooks: what the layers above lend the network ----------------------------------
    void setScreen(std::unique_ptr<kqNetScreen> screen);
    kqNetScreen* screen() const { return m_state.screen.get(); }
    void setPendingResult(PendingResult result);
    void setChannelHooks(ChannelHooks hooks);
    // The notice ids of an answer that succeeded (Msg.Ret 0), after their own handlers.
    void setNoticeFlags(std::function<void(const std::vector<int>& noticeIds)> flags);

    // --- requests and answers ----------------------------------------------------------
    // The base URL of game-server requests: the setting kGameServerUrlKey of the
    // configuration store ("" when unset) until the enter-game request sets the selected
    // server's.
    void setGameServerUrl(std::string url) { m_state.strUrl = std::move(url); }
    const std::string& gameServerUrl() const { return m_state.strUrl; }
    // Wraps the body (a record, a text, or nothing for nullptr) in the envelope and sends it
    // to `baseUrl`, or to the game server's URL when none is given. A request whose body
    // holds a credential (a password, a token, a ticket, the device id of a quick-play
    // account) goes with Carry::InBody: no URL the client sends holds one.
    void PackMsg(const Json* msg, int msgId, std::string_view baseUrl = {}, Carry carry = Carry::InQuery);
    void PackMsg(const Json& msg, int msgId, std::string_view baseUrl = {}, Carry carry = Carry::InQuery);
    // Hands the URL to the native client, awaits its answer, shows the spinner and stamps the
    // send time.
    void SendMsg(const std::string& url, int msgId, Carry carry = Carry::InQuery);
    // An answer from the native client to the request it numbered: read (HandlerMsg) while
    // the request is awaited, else dropped with a log line and nothing else, the spinner
    // included, since it may show for a request that is still awaited.
    void onAnswer(RequestId request, const std::string& text);
    // Gives up every request in flight: their answers, whenever they come, are dropped. The
    // spinner hides, as nothing is awaited any more. The login road calls it where a state
    // change leaves what is in flight behind: a new login, entering the game, the way back
    // to the login.
    void abandonRequests();
    // The number of the latest request sent (0 before the first), the request whose answer
    // is being handled now (0 outside onAnswer, as for an answer handed to HandlerMsg alone),
    // and whether a request's answer is still awaited. Builders that keep a value for their
    // answer key it by request with these, so two requests in flight each get their own.
    RequestId lastSentRequest() const { return m_state.lastSent; }
    RequestId answeringRequest() const { return m_state.answering; }
    bool isAwaited(RequestId request) const { return m_state.awaited.count(request) > 0; }
    // Whether some request still awaits its answer.
    bool awaitsAnswers() const { return !m_state.awaited.empty(); }
    // The whole receiving path of an HTTP answer.
    void HandlerMsg(const std::string& text);
    // Calls the answer handler registered for the id; an id without one is dropped. A fault
    // the handler did not foresee goes to the error trap, named by the message, and the
    // answer's other steps go on: no answer ends the client.
    void ProcessMsg(int msgId, const Json& msg);
    // The native client's failure text: true when a pending battle result was sent again.
    bool onFailReq();
    // The time-out step. Every request in flight is at least 15 s old then (the one stamp is
    // the latest send's), so all of them have timed out: none is awaited any more.
    void onTimeOut();
    // The request spinner, made by init.
    kqNetTitle* connectTitle() const { return m_state.connectTitle.get(); }
    // How many more times a timed-out battle result is sent again before the response-failed
    // window opens; back at 2 once the server answers or the window opens.
    int leftCombatReqTimes() const { return m_state.leftCombatReqTimes; }

    // Form posts to the publisher's services. Only the latest post is awaited, and its answer
    // is read by that post's own type: an answer to an earlier post (one that a later post
    // overtook) or one that comes after the post timed out is logged and dropped, so that it
    // cannot be taken for the answer of a different operation.
    void SendPostMsg(const std::string& url, const std::string& form, int type);
    // An answer from the native client to the post it numbered: read (HandlerPostMsg) while
    // that post is the awaited one, else dropped with a log line.
    void onPostAnswer(RequestId request, const std::string& text);
    // Reads an answer by the latest post's type: the spinner hides; type 0 (a statistics
    // report) ends there; a refusal (state not 0) shows the service's message, when it has
    // one; a success goes to the post-answer handler the login feature lends
    // (setPostAnswers), which knows what each type does.
    void HandlerPostMsg(const std::string& text);
    // The success of a post of that type, with the whole answer object.
    using PostAnswers = std::function<void(int type, const Json& answer)>;
    void setPostAnswers(PostAnswers answers) { m_state.postAnswers = std::move(answers); }
    // A refusal of a post of that type, after its message showed: the login feature offers
    // the way on from there.
    void setPostRefusals(PostAnswers refusals) { m_state.postRefusals = std::move(refusals); }
    // The type of the latest post (0 before any).
    int lastPostMsgType() const { return m_state.lastPostMsgType; }
    // Whether a post still awaits its answer.
    bool awaitsPostAnswer() const { return m_state.awaitedPost.has_value(); }

    // --- the WebSocket channel ---------------------------------------------------------
    void wsConnect();
    void wsClose();
    // Sends the envelope at once while connected (logged in or not); while closed queues it
    // and restarts the connection.
    void wsPackMsg(const Json* msg, int msgId);
    void wsPackMsg(const Json& msg, int msgId);
    void wsSendMsg(const std::string& text);
    void wsProcessMsg(int msgId, const Json& msg);
    void wsOnOpen();
    void wsOnClose();
    void wsOnMessage(const std::string& text);
    void wsOnError(const std::string& error);
    // The server's answers to the channel login and logout.
    void wsOnLogin();
    void wsOnLogout();
    // Connected, and logged in on the channel.
    bool wsIsConnect() const { return m_state.wsIsConnect; }
    bool wsIsLogin() const { return m_state.wsIsLogin; }
    // The texts waiting for the channel, oldest first.
    const std::vector<std::string>& wsQueue() const { return m_state.connectBuffMsg; }

    // Seconds after the latest send, with the spinner still up, at which a request times out.
    static constexpr double kMaxTimeOut = 15;
    static constexpr double kWsCheckInterval = 60;
    // Configuration keys of the development servers' addresses; no address is built in.
    static constexpr const char* kGameServerUrlKey = "dev_game_server_url";
    static constexpr const char* kWsServerUrlKey = "dev_ws_server_url";

private:
    // What reading the latest answer came to.
    enum class AnswerRead { Failure, Unreadable, Handled };

    void runNotices(const Json& header, const Json& msg);
    // Runs a message's handler under the error trap, which names the message ("the answer
    // Enter_Game_Ack (1102)") when the handler throws.
    static void runHandler(const char* kind, int msgId, const AckHandler& handler, const Json& msg);
    bool hasPendingBattleResult() const;
    // Whether a request of that id is the pending result's (its answer would settle it).
    bool isResultRequest(int msgId) const;
    // Whether an answer's text is a message whose id settles the pending result.
    bool isResultsOwnAnswer(const std::string& text) const;
    // The pending result's sends are answered otherwise than by its own answer: sent again
    // while resends are left, else given up with the response-failed window.
    void resendResultOrFail();
    // The result settled: the answers of its other sends are dropped.
    void forgetResultRequests();
    Transport& transport();

    struct State {
        // Base URL of game-server requests (setGameServerUrl).
        std::string strUrl;
        // URL of the WebSocket channel: the setting kWsServerUrlKey until the first connect,
        // which takes the selected server's.
        std::string wsStrUrl;
        std::unique_ptr<kqNetTitle> connectTitle;
        // Time of the latest send, from which the time-out counts.
        double sendMsgTime = 0;
        // The requests whose answers are still awaited, by their numbers.
        std::set<RequestId> awaited;
        RequestId lastSent = 0;
        RequestId answering = 0;
        int lastPostMsgType = 0;
        // The number of the post whose answer is awaited, until it comes or times out.
        std::optional<RequestId> awaitedPost;
        PostAnswers postAnswers;
        PostAnswers postRefusals;
        std::vector<std::string> connectBuffMsg;
        int leftCombatReqTimes = 2;
        // The sends of the pending battle result, until it settles.
        std::set<RequestId> resultRequests;
        // What reading the latest answer came to, and the id it was handled under.
        AnswerRead lastRead = AnswerRead::Handled;
        int lastHandledId = 0;
        bool wsIsConnect = false;
        bool wsIsLogin = false;
        // Time of the last WebSocket reconnect check.
        double lastWsCheckTime = 0;

        std::shared_ptr<Transport> transport;
        std::map<int, AckHandler> handlerMap;
        std::map<int, NoticeHandler> serveNoticeEventMap;
        std::map<int, AckHandler> wsHandlerMap;
        std::unique_ptr<kqNetScreen> screen;
        PendingResult pendingResult;
        ChannelHooks channel;
        std::function<void(const std::vector<int>&)> noticeFlags;
    };
    State m_state;
};

// Short-key expansion: an answer without a top-level Header comes back rebuilt with every
// member name that TypeNameMap knows replaced by its full name, at every depth; one with a
// Header comes back unchanged. A value nested deeper than kJsonMaxDepth (which no decoded
// answer is) is not walked: it comes back as a discarded value, no message.
nlohmann::ordered_json mapMsg(const nlohmann::ordered_json& value);

// A text from a peer (an answer, a form-post answer, a channel message) decoded under the
// nesting limit of protocol/kqJsonLimit.hpp: an object or a list. Text that is not JSON, that
// nests deeper than the limit, or that holds a bare value gives nothing, and one log line,
// "faild return value: ...", that names what was refused and why.
std::optional<nlohmann::ordered_json> decodeMessage(const std::string& text, std::string_view what);

// Makes the network object and runs its init; start-up stores it in g_NetMsgHandler and
// then has the features register with it.
kqNetMsgHandler* createNetMsgHandler();

extern kqNetMsgHandler* g_NetMsgHandler;
