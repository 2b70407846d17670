// Messages every part of the game shares: the error answers of the three servers and their
// texts, the notice poll and the daily refresh, the player's profile, the flag-only notice
// handlers, and the award-get bracket that answers granting rewards go through.
#include <nlohmann/json.hpp>

#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqPlayerBaseInfoHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "protocol/EErrorCode.hpp"
#include "game/gamelogic/net/ENoticeEvent.hpp"
#include "game/gamelogic/net/kqErrorCodeText.hpp"
#include "game/gamelogic/net/kqMsgTemplates.hpp"
#include "game/gamelogic/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/state/kqGameState.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamebase/GlobalVars.hpp"

using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrLoginServerError = 400219;  // prefix of login- and area-server errors

// The levels from which the features behind a notice are open.
constexpr int kTaskAwardLevel = 5;
constexpr int kActiveTaskAwardLevel = 7;
constexpr int kArenaOpenLevel = 13;  // OPEN_ARENA_LEVEL

// Gives 0 for a missing or non-numeric RetCode instead of throwing. A number written with a
// fraction is cut to a whole one, so 1004.0 reads as 1004.
int retCodeOf(const Json& msg) {
    if (msg.is_object() && msg.contains("RetCode") && msg["RetCode"].is_number()) return msg["RetCode"].get<int>();
    return 0;
}

// Returns a reference into record, or a shared null when record is no object or lacks the name, so
// calls can be nested: member(member(msg, "RetData"), "HeadId") is null if either level is
// missing. The reference lives no longer than record, so do not pass a temporary.
const Json& member(const Json& record, const char* name) {
    static const Json none;
    if (!record.is_object()) return none;
    auto it = record.find(name);
    return it == record.end() ? none : *it;
}

void bubbleText(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

void sendEvent(const char* name) {
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(name);
}

// Drops the account's state and switches to the login. When the login state is already current it
// does nothing, so a run of error answers does not enter the state again and again.
void backToLogin(kqNetMsgHandler& net) {
    if (!g_GameStateMachine || g_GameStateMachine->getCurrStateId() == GameState_Login) return;
    // Whoever logs in next may be another account.
    net.resetAccountState();
    g_GameStateMachine->setStateImmediate(GameState_Login);
}

// Level 0 stands for no role yet, which is below each of the thresholds above.
int playerLevel() { return g_Self ? g_Self->getLevel() : 0; }

// Passes false on as well, so a notice that arrives below its level clears the flag rather than
// leaving it as it was.
void setFlag(int notice, bool on) {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->setEvent(notice, on);
}

}  // namespace

// ---- error answers --------------------------------------------------------------------------

std::string kqNetMsgHandler::getErrorCodeText(int code) const { return errorCodeText(code, LanguageType); }

// Shows and logs the prefix from the string table followed by the text of the code. The channel's
// step for a refused token comes before checkErrorCode, which may leave for the login.
void kqNetMsgHandler::LS_ErrorCode_Ack(const Json& msg) {
    const int code = retCodeOf(msg);
    const std::string text = getStringTable(kStrLoginServerError) + getErrorCodeText(code);
    bubbleText(text);
    if (code == EErrorCode_LS_TokenError) kqChannelUtil::onLoginTokenValidByChanelType();
    checkErrorCode(code);
    echoInfo(text);
}

// Same text and login check as LS_ErrorCode_Ack, without the channel step.
void kqNetMsgHandler::AS_ErrorCode_Ack(const Json& msg) {
    const int code = retCodeOf(msg);
    const std::string text = getStringTable(kStrLoginServerError) + getErrorCodeText(code);
    bubbleText(text);
    checkErrorCode(code);
    echoInfo(text);
}

void kqNetMsgHandler::ErrorCode_Ack(const Json& msg) {
    const int code = retCodeOf(msg);
    // The number follows the text, so 1006 ends in ".[1006]". A code without a row shows its
    // number twice, once as the text and once in the brackets.
    const std::string text = getErrorCodeText(code) + ".[" + std::to_string(code) + "]";
    bubbleText(text);
    checkErrorCode(code);
    echoInfo(text);
    // A wrong ticket leads back to the login from this answer alone; checkErrorCode does not look
    // for it, so the login and area servers' handlers stay where they are on that code.
    if (code == EErrorCode_WrongTicket) backToLogin(*this);
}

// The check the three error handlers share: a code that says the player is not logged in ends the
// session.
void kqNetMsgHandler::checkErrorCode(int code) {
    if (code == EErrorCode_NoLogin) backToLogin(*this);
}

// ---- notice poll and daily refresh ----------------------------------------------------------

void kqNetMsgHandler::GetNotice_Req() {
    PackMsg(nullptr, MSG_ID::GetNotice_Req);
    echoInfo("GetNotice_Req");
}

void kqNetMsgHandler::GetNotice_Ack(const Json&) { echoInfo("GetNotice_Ack"); }

void kqNetMsgHandler::DailyRefresh_Req() {
    PackMsg(nullptr, MSG_ID::DailyRefresh_Req);
    echoInfo("DailyRefresh_Req");
}

// A missing RetData reaches refreshGameData as null, not as an absent call.
void kqNetMsgHandler::DailyRefresh_Ack(const Json& msg) {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshGameData(member(msg, "RetData"));
    echoInfo("DailyRefresh_Ack");
}

// ---- the player's profile -------------------------------------------------------------------

void kqNetMsgHandler::PlayerBaseInfo_Req(long long playerId) {
    // body refers to the record msgTemplate hands out, not to a copy, so the field is written into
    // that record before it is packed.
    Json& body = msgTemplate("PlayerBaseInfoReq");
    body["PlayerId"] = playerId;
    PackMsg(body, MSG_ID::PlayerBaseInfo_Req);
}

void kqNetMsgHandler::PlayerBaseInfo_Ack(const Json& msg) {
    if (g_Self && g_Self->kPlayerBaseInfoHandler)
        g_Self->kPlayerBaseInfoHandler->updatePlayerBaseInfo(member(msg, "RetData"));
}

void kqNetMsgHandler::PlayerNameChange_Req(const std::string& newName) {
    Json& body = msgTemplate("PlayerNameChangeReq");
    body["NewPlayerName"] = newName;
    PackMsg(body, MSG_ID::PlayerNameChange_Req);
    echoInfo("PlayerNameChange_Req");
}

// Applies the name and the wealth first and sends the event last, so listeners read the new
// values.
void kqNetMsgHandler::PlayerNameChange_Ack(const Json& msg) {
    echoInfo("PlayerNameChange_Ack");
    const Json& data = member(msg, "RetData");
    const Json& name = member(data, "PlayerName");
    // A missing or non-text PlayerName leaves the old name in place.
    if (g_Self && name.is_string()) g_Self->Name = name.get<std::string>();
    updateWealthPlain(member(data, "Wealth"));
    sendEvent("Event_PlayerNameChange_Ack");
}

void kqNetMsgHandler::PlayerHeadIconChange_Req(int headIconId) {
    // Built from nothing instead of from a template, so the request's body is this single field.
    Json body = Json::object();
    body["NewHeadId"] = headIconId;
    PackMsg(body, MSG_ID::PlayerHeadIconChange_Req);
    echoInfo("PlayerHeadIconChange_Req");
}

// The event and the log line say PlayerHeadChange, not PlayerHeadIconChange as the method does;
// listeners must register under the shorter name.
void kqNetMsgHandler::PlayerHeadIconChange_Ack(const Json& msg) {
    echoInfo("PlayerHeadChange_Ack");
    const Json& head = member(member(msg, "RetData"), "HeadId");
    // The answer's HeadId is kept as HeadIconId. Indexing creates BaseInfo if it is absent, which
    // is why g_GameData is first checked to be an object.
    if (g_GameData && g_GameData->is_object() && !head.is_null()) (*g_GameData)["BaseInfo"]["HeadIconId"] = head;
    sendEvent("Event_PlayerHeadChange_Ack");
}

// ---- notice handlers ------------------------------------------------------------------------

void kqNetMsgHandler::MainTaskFinish_Notify() { setFlag(ENoticeEvent::TaskHasAward, playerLevel() >= kTaskAwardLevel); }

// At level 6 this sets the flag to false, from level 7 on to true.
void kqNetMsgHandler::ActivityAwardFinish_Notify() {
    setFlag(ENoticeEvent::ActiveTaskHasAward, playerLevel() >= kActiveTaskAwardLevel);
}

void kqNetMsgHandler::RewardTaskFinish_Notify() { setFlag(ENoticeEvent::RewardTaskHasAward, true); }

void kqNetMsgHandler::FightArenaRecord_Notify() { setFlag(ENoticeEvent::ArenaFight, playerLevel() >= kArenaOpenLevel); }

void kqNetMsgHandler::LegionJoin() { setFlag(ENoticeEvent::LegionJoin, true); }

void kqNetMsgHandler::LegionMemberList() { setFlag(ENoticeEvent::LegionMemberList, true); }

// ---- the award-get bracket ------------------------------------------------------------------

void kqNetMsgHandler::beginAwardGet() {
    if (g_Self) g_Self->beginShowAwardGetList();
}

// The true marks this update as part of the award list, so call it between beginAwardGet and
// endAwardGet; updateWealthPlain is the form for use outside the bracket.
void kqNetMsgHandler::collectWealth(const Json& wealth, int staminaPoints) {
    if (g_Self && g_Self->kWealthHandler) g_Self->kWealthHandler->updateWealth(wealth, nullptr, true, staminaPoints);
}

// Counterpart of collectWealth for the bag and heroes: true here, false in updateDataChangePlain.
void kqNetMsgHandler::collectDataChange(const Json& dataChange) {
    if (g_Self) g_Self->updateBagAndHeroData(dataChange, true);
}

void kqNetMsgHandler::endAwardGet(double critRate) {
    if (g_Self) g_Self->endShowAwardGetList(critRate);
}

// Runs the whole bracket for one answer: begin, the two collections, end. Handlers that have more
// to collect call the steps themselves. A part missing from retData is passed on as null.
void kqNetMsgHandler::showAwardGet(const Json& retData, bool dataChangeFirst, double critRate) {
    beginAwardGet();
    // The caller picks which part is collected first; the same two calls are made either way.
    if (dataChangeFirst) {
        collectDataChange(member(retData, "DataChange"));
        collectWealth(member(retData, "Wealth"));
    } else {
        collectWealth(member(retData, "Wealth"));
        collectDataChange(member(retData, "DataChange"));
    }
    endAwardGet(critRate);
}

// Leaves the other arguments of updateWealth at their defaults, so the change is applied without
// the award marking.
void kqNetMsgHandler::updateWealthPlain(const Json& wealth) {
    if (g_Self && g_Self->kWealthHandler) g_Self->kWealthHandler->updateWealth(wealth);
}

void kqNetMsgHandler::updateDataChangePlain(const Json& dataChange) {
    if (g_Self) g_Self->updateBagAndHeroData(dataChange, false);
}
