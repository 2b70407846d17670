#pragma once
// The network object of the game (g_NetMsgHandler): every request of the game leaves
// through it and every answer comes back through it.
//
// - Requests: a builder (named after its request, ending in _Req) fills a body and calls
//   PackMsg, which wraps it in the envelope {Header: {MsgID}, Msg}, appends the JSON to the
//   game server's URL (ending in "?data=") and hands it to the native HTTP client. The
//   request spinner shows and blocks touches; one send stamp serves all requests in flight.
// - Answers: HandlerMsg decodes the text, expands the server's short keys when the answer
//   uses them (mapMsg), dispatches it by Header.MsgID to its handler (named after the
//   answer, ending in _Ack), then runs the notice handlers of Header.NoticeEventList and,
//   when Msg.Ret is 0, sets their red-dot flags.
// - Time-out: 15 s after the latest send, with the spinner still up, a pending battle result
//   is sent again (twice at most), else the response-failed window opens.
// - The WebSocket channel: connect, queue while closed, flush once logged in, a reconnect
//   check every 60 s, and the pushed-message handlers.
//
// Builders and handlers of every feature are methods of this one object; the message
// families add theirs in files of their own beside this one. Everything runs on the script
// thread: the native layer calls back between frames.
//
// Lifecycle: createNetMsgHandler() (init) at start-up, before the data configuration, the
// login object and the player object exist; update() every frame from the state machine,
// in every state; free() at exit.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Ref.hpp"
#include "protocol/MsgIds.hpp"

class kqNetTitle;
class kqTipNetResponseFailedWnd;
class kqWaitMomentWnd;

class kqNetMsgHandler {
public:
    using Json = nlohmann::ordered_json;
    // An answer handler gets the answer's Msg (null when the answer has none).
    using AckHandler = void (kqNetMsgHandler::*)(const Json& msg);
    using NoticeHandler = void (kqNetMsgHandler::*)();

    // The way out to the native clients; a test may put its own in place.
    class Transport {
    public:
        virtual ~Transport() = default;
        virtual void send(const std::string& url);
        virtual void sendPost(const std::string& url, const std::string& form);
        virtual void wsFree();
        virtual void wsInit();
        virtual void wsConnect(const std::string& url);
        virtual void wsSend(const std::string& text);
    };

    kqNetMsgHandler();
    virtual ~kqNetMsgHandler();
    kqNetMsgHandler(const kqNetMsgHandler&) = delete;
    kqNetMsgHandler& operator=(const kqNetMsgHandler&) = delete;

    // --- lifecycle ---------------------------------------------------------------------
    // Registers the native callbacks and makes the spinner; builds the dispatch maps.
    void init();
    // Per frame, in every state: (1) the request time-out, (2) the WebSocket reconnect check
    // every 60 s, (3) the queued WebSocket texts once the channel is logged in, (4) on iOS
    // the wait window while a store purchase is pending. Running it twice in a frame
    // changes nothing.
    virtual void update();
    // Frees the spinner and the native WebSocket connection; at exit.
    virtual void free();
    // Re-initialises the native HTTP client. Nothing of the game calls it.
    void reset();
    // What one account leaves behind in the network object goes at logout: the shared
    // message templates are put back to their first state and the WebSocket queue is
    // emptied, so nothing of one account goes out in the next account's requests.
    void resetAccountState();
    void setTransport(std::shared_ptr<Transport> transport);

    // --- requests and answers ----------------------------------------------------------
    // Wraps the body (a record, a text, or nothing for nullptr) in the envelope and sends it
    // to `baseUrl`, or to m_strUrl when none is given.
    void PackMsg(const Json* msg, int msgId, std::string_view baseUrl = {});
    void PackMsg(const Json& msg, int msgId, std::string_view baseUrl = {});
    // Hands the URL to the native client, shows the spinner and stamps the send time.
    void SendMsg(const std::string& url, int msgId);
    // The whole receiving path of an HTTP answer.
    void HandlerMsg(const std::string& text);
    // Calls the answer handler registered for the id; an id without one is dropped.
    void ProcessMsg(int msgId, const Json& msg);
    // The native client's failure text: true when a pending battle result was sent again.
    bool onFailReq();
    // The time-out step.
    void onTimeOut();
    // Shows the response-failed window modally over the running scene (made on first use).
    void popupNetResponseFailed();
    // The wait window of a pending store purchase.
    void popupNetResponseWait();
    void popupNetResponseWaitHide();

    // Form posts to the publisher's services; the answer is read by the latest post's type.
    void SendPostMsg(const std::string& url, const std::string& form, int type);
    void HandlerPostMsg(const std::string& text);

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

    // --- errors and general notices ------------------------------------------------------
    // The text of an error number in the player's language; the number itself when unknown.
    std::string getErrorCodeText(int code) const;
    void LS_ErrorCode_Ack(const Json& msg);
    void AS_ErrorCode_Ack(const Json& msg);
    void ErrorCode_Ack(const Json& msg);
    // Returns to the login state when the code says the player is not logged in.
    void checkErrorCode(int code);
    // The notice poll (every 300 s) and the daily refresh (at the daily reset times).
    void GetNotice_Req();
    void GetNotice_Ack(const Json& msg);
    void DailyRefresh_Req();
    void DailyRefresh_Ack(const Json& msg);

    // --- the player's profile ----------------------------------------------------------
    void PlayerBaseInfo_Req(long long playerId);
    void PlayerBaseInfo_Ack(const Json& msg);
    void PlayerNameChange_Req(const std::string& newName);
    void PlayerNameChange_Ack(const Json& msg);
    void PlayerHeadIconChange_Req(int headIconId);
    void PlayerHeadIconChange_Ack(const Json& msg);

    // --- activities: the online award ----------------------------------------------------
    // The city's online button, once its count-down is over (no body).
    void OnlineAward_Req();
    // Replaces OnlineAwardInfo, shows the gains (wealth first), sends Event_OnlineAward_Ack.
    void OnlineAward_Ack(const Json& msg);

    // --- login family: the logout and the channel login ----------------------------------
    void Logout_Req();
    void Logout_Ack(const Json& msg);
    void WS_LoginIn_Req();
    void WS_LoginIn_Ack(const Json& msg);
    void WS_LoginOut_Ack(const Json& msg);
    void WS_ErrorCode_Ack(const Json& msg);
    // The login road: the login server, the area server and the game server's admission.
    void LS_LoginReq(int tokenType, const std::string& token);
    void LS_LoginAck(const Json& msg);
    void LS_FastGameUserReq(const std::string& imei);
    void LS_FastGameUserAck(const Json& msg);
    void LS_FastRegUserReq(const std::string& userName, const std::string& pass, const std::string& rePass);
    void LS_FastRegUserAck(const Json& msg);
    void AS_AreaList_Req(const Json& msg, const std::string& url);
    void AS_AreaList_Ack(const Json& msg);
    void AS_RoleInfoReq(const Json& msg, const std::string& url);
    void AS_RoleInfoAck(const Json& msg);
    void EnterGame_Req();
    void EnterGame_Ack(const Json& msg);

    // --- chat and online states over the channel -----------------------------------------
    // A chat line for a channel (WS_EChatType); -1 and "" as target for world and legion chat.
    void WS_Chat_Req(int chatType, long long sendId, const std::string& sendName, int sendLevel,
                     const std::string& chatMsg, long long targetId, const std::string& targetName);
    void WS_Chat_Ntf(const Json& msg);
    void WS_NoticePush_Ack(const Json& msg);
    void WS_SystemNotice_Ack(const Json& msg);
    void FriendsState_Ack(const Json& msg);

    // --- legion family -----------------------------------------------------------------
    void LegionInfo_Req();

    // --- science family ----------------------------------------------------------------
    // Asks for the science data again (a new player level may open sciences); no fields.
    void ScienceInfo_Req();

    // --- notice handlers (red-dot flags with a level gate) ---------------------------------
    void MainTaskFinish_Notify();
    void ActivityAwardFinish_Notify();
    void RewardTaskFinish_Notify();
    void FightArenaRecord_Notify();
    void LegionJoin();
    void LegionMemberList();

    // --- the award-get bracket of answers that grant rewards -----------------------------
    // The usual bracket: empty the award-get list, apply Wealth and DataChange of retData
    // (wealth first unless dataChangeFirst) collecting the gains, then open the award popup
    // (with critRate shown when above 1).
    void showAwardGet(const Json& retData, bool dataChangeFirst = false, double critRate = 0);
    // Its steps, for the handlers whose family varies them.
    void beginAwardGet();
    // Collecting update of the wealth; stamina is listed only when staminaPoints > 0.
    void collectWealth(const Json& wealth, int staminaPoints = 0);
    void collectDataChange(const Json& dataChange);
    void endAwardGet(double critRate = 0);
    // Plain updates outside the bracket: no bubble, no award-get entry.
    void updateWealthPlain(const Json& wealth);
    void updateDataChangePlain(const Json& dataChange);

    // --- fields ----------------------------------------------------------------------
    // Base URL of game-server requests until the enter-game request sets the selected
    // server's: the setting kGameServerUrlKey of the configuration store ("" when unset).
    std::string m_strUrl;
    // URL of the WebSocket channel: the setting kWsServerUrlKey until the first connect,
    // which takes the selected server's.
    std::string m_wsStrUrl;
    std::unique_ptr<kqNetTitle> m_connectTitle;
    double m_maxTimeOut = 15;
    double m_sendMsgTime = 0;
    int m_lastPostMsgType = 0;
    std::vector<std::string> m_connectBuffMsg;
    std::map<int, AckHandler> m_handlerMap;
    std::map<int, NoticeHandler> m_serveNoticeEventMap;
    std::map<int, AckHandler> m_wsHandlerMap;
    int leftCombatReqTimes = 2;
    bool m_wsIsConnect = false;
    bool m_wsIsLogin = false;
    engine::RefPtr<kqTipNetResponseFailedWnd> wndTipNetResponseFailed;
    engine::RefPtr<kqWaitMomentWnd> wndTipNetResponseWait;
    // Time of the last WebSocket reconnect check.
    double m_lastWsCheckTime = 0;

    static constexpr double kWsCheckInterval = 60;
    // Configuration keys of the development servers' addresses; no address is built in.
    static constexpr const char* kGameServerUrlKey = "dev_game_server_url";
    static constexpr const char* kWsServerUrlKey = "dev_ws_server_url";

private:
    void buildMaps();
    void runNotices(const Json& header, const Json& msg);
    bool hasPendingBattleResult() const;
    Transport& transport();

    std::shared_ptr<Transport> m_transport;
};

// Short-key expansion: an answer without a top-level Header comes back rebuilt with every
// member name that TypeNameMap knows replaced by its full name, at every depth; one with a
// Header comes back unchanged.
nlohmann::ordered_json mapMsg(const nlohmann::ordered_json& value);

// Makes the network object and runs its init; start-up stores it in g_NetMsgHandler.
kqNetMsgHandler* createNetMsgHandler();

extern kqNetMsgHandler* g_NetMsgHandler;
