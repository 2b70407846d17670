/*
 * Sends the legion requests and applies their answers. An answer updates the legion handler held
 * by g_Self and, as a rule, sends a game event, with a bubble or the scene window where one is
 * due. Some answers are handled without reading their content, so their requests leave what is
 * needed in this file's variables or in the handler. registerHandlers resets those variables and
 * ties answers and notices to their functions, so it must run before any answer can be handled
 * here.
 */
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace kqNetMsgLegion {

namespace {

// What the family remembers between a request and its answer.
bool legionSceneFlag = false;
// Player id of the last application sent to ProcessLegionJoin_Req; zero means none is waiting. The
// answer's content is not read, so this tells ProcessLegionJoin_Ack whom to take off the list.
long long pendingApplicant = 0;
// The same for LegionKickOut_Req: the member to drop once the server has answered, zero for none.
long long pendingKickOut = 0;

// Null while there is no player model or it has no legion handler, so callers test it before use.
// The handler stays owned by g_Self.
kqLegionHandler* legion() { return g_Self ? g_Self->kLegionHandler.get() : nullptr; }

void bubble(int text) { kqScreens::show(kqBubbleInfo{getStringTable(text)}); }

void showLegionSceneWnd() {
    onWndStack([](kqWndStack& stack) { kqWnd::showLegionSceneWnd(stack); });
}

// Null data stands for no legion; leaving, dismissal and being put out all go through here.
void clearLegion() {
    if (auto* h = legion()) h->updateLegionReqData(nullptr);
}

// Takes the record first, so that the scene window opens on the new data. An answer to the
// notice's request updates the record without opening the window.
void LegionInfo_Ack(const Json& msg) {
    if (auto* h = legion()) h->updateLegionReqData(retData(msg));
    if (!legionSceneFlag) showLegionSceneWnd();
    // Cleared on either path, so the flag covers a single answer: the next one opens the window
    // again unless another notice comes first.
    legionSceneFlag = false;
}

void LegionList_Ack(const Json& msg) {
    if (auto* h = legion()) h->updateLegionListData(retData(msg));
    sendEvent(kqGameEvent::Event_LegionList_Ack);
}

// Joining and quick joining: a legion record, or the bubble that none came.
void joined(const Json& msg, int doneText) {
    const Json& data = retData(msg);
    // Without a LegionInfo object the held legion stays as it was: no event is sent and no window
    // opens.
    if (!data.is_object() || !kqRecord::at(data, "LegionInfo").is_object()) {
        bubble(500027);
        return;
    }
    if (auto* h = legion()) h->updateLegionReqData(data);
    // Joining shares the creation event, so its listeners hear of both ways of getting a legion.
    sendEvent(kqGameEvent::Event_LegionCreate_Ack);
    showLegionSceneWnd();
    bubble(doneText);
}

// Unlike joining, creating also applies the answer's Wealth, and does so before the event, so that
// listeners find the new amounts.
void LegionCreate_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* h = legion()) h->updateCreateLegionData(data);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    sendEvent(kqGameEvent::Event_LegionCreate_Ack);
    showLegionSceneWnd();
    bubble(500030);
}

// Getting an answer is enough to drop the legion. The battle team is reset with it, and the event
// comes last, when both are done.
void LegionQuit_Ack(const Json&) {
    bubble(500029);
    clearLegion();
    if (g_Self && g_Self->kLegionBattleHandler) g_Self->kLegionBattleHandler->resetLegionBattleTeam();
    sendEvent(kqGameEvent::Event_LegionQuit_Ack);
}

void LegionDismiss_Ack(const Json&) {
    clearLegion();
    sendEvent(kqGameEvent::Event_LegionDismiss_Ack);
}

// The text comes from the handler, where LegionModifySignature_Req stored it, not from the answer.
void LegionModifySignature_Ack(const Json&) {
    if (auto* h = legion()) h->updateLegionSignature(h->legionSignature());
}

void LegionBaseInfo_Ack(const Json& msg) {
    if (auto* h = legion()) h->updateLegionListSearchData(retData(msg));
    sendEvent(kqGameEvent::Event_LegionListSearch_Ack);
}

void LegionMemberList_Ack(const Json& msg) {
    if (auto* h = legion()) h->updateMemberListData(retData(msg));
    sendEvent(kqGameEvent::Event_LegionMemberList_Ack);
}

// doOfficeSetting is given no player here: LegionOfficeSetting_Req has named one through
// setOpPlayerId.
void LegionOfficeSetting_Ack(const Json&) {
    if (auto* h = legion()) h->doOfficeSetting();
    sendEvent(kqGameEvent::Event_LegionMemberOfficeChange);
    bubble(500033);
}

void LegionJoinPlayerList_Ack(const Json& msg) {
    if (auto* h = legion()) h->updateApplyListData(retData(msg));
    sendEvent(kqGameEvent::Event_LegionJoinRequestPlayerList_Ack);
}

// Accepting and refusing end alike: the applicant leaves the application list. For player 42 the
// request stores 42, the answer removes 42's entry and the id returns to zero. With no id waiting,
// nothing is removed and no event goes out.
void ProcessLegionJoin_Ack(const Json&) {
    const long long id = pendingApplicant;
    if (id > 0) {
        if (auto* h = legion()) h->delApplyPlayerInfo(id);
        sendEvent(kqGameEvent::Event_ProcessLegionJoin_Ack);
    }
    pendingApplicant = 0;
}

// Null data empties the application list; the event is the one LegionJoinPlayerList_Ack sends, so
// listeners need no separate case.
void LegionRefuseAll_Ack(const Json&) {
    if (auto* h = legion()) h->updateApplyListData(nullptr);
    sendEvent(kqGameEvent::Event_LegionJoinRequestPlayerList_Ack);
}

void LegionKickOut_Ack(const Json&) {
    // An answer with no kick-out waiting is dropped, event included.
    if (pendingKickOut == 0) return;
    if (auto* h = legion()) h->delMemberInfo(pendingKickOut);
    // Reset so that a repeated answer does not remove and announce the member again.
    pendingKickOut = 0;
    sendEvent(kqGameEvent::Event_LegionMemberKickOut);
}

void LegionJoinLimited_Ack(const Json& msg) {
    const Json& info = retData(msg);
    if (auto* h = legion()) h->updateLegionDetailData(info);
    sendEvent(kqGameEvent::Event_LegionLimited_Modify);
    bubble(500035);
}

void LegionEraseCdTime_Ack(const Json& msg) {
    kqAwardGet::updateWealthPlain(kqRecord::at(retData(msg), "Wealth"));
    if (auto* h = legion()) h->clearQuitTime();
    sendEvent(kqGameEvent::Event_LegionQuitCd_Erase);
}

// The player was put out of the legion, or it was dismissed.
void putOut(int text) {
    // Cleared before the event, so that listeners already find no legion. They hear the same event
    // as after the player's own dismissal.
    clearLegion();
    sendEvent(kqGameEvent::Event_LegionDismiss_Ack);
    bubble(text);
}

void setRedDot(int notice) {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->setEvent(notice, true);
}

}  // namespace

// True from the LegionBaseinfo notice until the next LegionInfo_Ack, or until registerHandlers
// runs again.
bool refreshesOnly() { return legionSceneFlag; }

void LegionInfo_Req() { kqLegionHandler::requestLegionInfo(); }

// The caller chooses the page but not its size, unlike in LegionMemberList_Req.
void LegionList_Req(int page) {
    Json& body = msgTemplate("LegionListReq");
    body["PageIndex"] = page;
    body["PageSize"] = LEGION_ONEPAGE_NUM;
    send(&body, MSG_ID::LegionList_Req, "LegionList_Req");
}

void LegionJoin_Req(long long legionId) {
    Json& body = msgTemplate("LegionJoinReq");
    body["LegionId"] = legionId;
    send(&body, MSG_ID::LegionJoin_Req, "LegionJoin_Req");
}

void LegionJoinQuick_Req() {
    send(&msgTemplate("LegionJoinQuickReq"), MSG_ID::LegionJoinQuick_Req, "LegionJoinQuick_Req");
}

void LegionCreate_Req(int iconId, const std::string& name, const std::string& signature) {
    Json& body = msgTemplate("LegionCreateReq");
    body["LegionIcon"] = iconId;
    body["LegionName"] = name;
    body["LegionSignature"] = signature;
    send(&body, MSG_ID::LegionCreate_Req, "LegionCreate_Req");
}

void LegionQuit_Req(const std::string& message) {
    Json& body = msgTemplate("LegionQuitReq");
    body["Message"] = message;
    send(&body, MSG_ID::LegionQuit_Req, "LegionQuit_Req");
}

void LegionDismiss_Req(const std::string& message) {
    Json& body = msgTemplate("LegionDismissReq");
    body["Message"] = message;
    send(&body, MSG_ID::LegionDismiss_Req, "LegionDismiss_Req");
}

void LegionModifySignature_Req(const std::string& text) {
    Json& body = msgTemplate("LegionModifySignatureReq");
    body["Signature"] = text;
    send(&body, MSG_ID::LegionModifySignature_Req, "LegionModifySignature_Req");
    // Kept for LegionModifySignature_Ack, which reads the text back.
    if (auto* h = legion()) h->setLegionSignature(text);
}

void LegionBaseInfo_Req(const std::string& name) {
    Json& body = msgTemplate("LegionBaseInfoReq");
    body["LegionName"] = name;
    send(&body, MSG_ID::LegionBaseInfo_Req, "LegionBaseInfo_Req");
}

void LegionMemberList_Req(int pageIndex, int pageSize) {
    Json& body = msgTemplate("LegionMemberListReq");
    body["PageIndex"] = pageIndex;
    body["PageSize"] = pageSize;
    send(&body, MSG_ID::LegionMemberList_Req, "LegionMemberList_Req");
}

void LegionOfficeSetting_Req(long long playerId, int officeLevel) {
    Json& body = msgTemplate("LegionOfficeSettingReq");
    body["PlayerId"] = playerId;
    body["OfficeLevel"] = officeLevel;
    send(&body, MSG_ID::LegionOfficeSetting_Req, "LegionOfficeSetting_Req");
    // Needed by the answer, which calls doOfficeSetting without naming the player.
    if (auto* h = legion()) h->setOpPlayerId(playerId);
}

void LegionJoinPlayerList_Req() {
    send(&msgTemplate("LegionJoinPlayerListReq"), MSG_ID::LegionJoinPlayerList_Req, "LegionJoinPlayerList_Req");
}

void ProcessLegionJoin_Req(long long playerId, bool accept) {
    Json& body = msgTemplate("ProcessLegionJoinReq");
    body["PlayerId"] = playerId;
    // The choice travels as the number 1 or 0, not as a JSON boolean.
    body["Accept"] = accept ? 1 : 0;
    send(&body, MSG_ID::ProcessLegionJoin_Req, "ProcessLegionJoin_Req");
    pendingApplicant = playerId;
}

void LegionRefuseAll_Req() {
    send(&msgTemplate("LegionRefuseAllReq"), MSG_ID::LegionRefuseAll_Req, "LegionRefuseAll_Req");
}

void LegionKickOut_Req(long long playerId) {
    Json& body = msgTemplate("LegionKickOutReq");
    body["PlayerId"] = playerId;
    send(&body, MSG_ID::LegionKickOut_Req, "LegionKickOut_Req");
    pendingKickOut = playerId;
}

void LegionJoinLimited_Req(int level, int needConfirm) {
    Json& body = msgTemplate("LegionJoinLimitedReq");
    body["LimitedLevel"] = level;
    body["NeedConfirm"] = needConfirm;
    send(&body, MSG_ID::LegionJoinLimited_Req, "LegionJoinLimited_Req");
}

void LegionEraseCdTime_Req() {
    send(&msgTemplate("LegionEraseCdTimeReq"), MSG_ID::LegionEraseCdTime_Req, "LegionEraseCdTime_Req");
}

void registerHandlers(kqNetMsgHandler& net) {
    // A flag or id left from an earlier registration must not be applied to the first answers
    // after this one.
    legionSceneFlag = false;
    pendingApplicant = pendingKickOut = 0;
    net.registerAck(MSG_ID::LegionInfo_Ack, LegionInfo_Ack);
    net.registerAck(MSG_ID::LegionList_Ack, LegionList_Ack);
    // Both ways of joining share one function and differ in the text of the closing bubble.
    net.registerAck(MSG_ID::LegionJoin_Ack, [](const Json& msg) { joined(msg, 500028); });
    net.registerAck(MSG_ID::LegionJoinQuick_Ack, [](const Json& msg) { joined(msg, 500036); });
    net.registerAck(MSG_ID::LegionCreate_Ack, LegionCreate_Ack);
    net.registerAck(MSG_ID::LegionQuit_Ack, LegionQuit_Ack);
    net.registerAck(MSG_ID::LegionDismiss_Ack, LegionDismiss_Ack);
    net.registerAck(MSG_ID::LegionModifySignature_Ack, LegionModifySignature_Ack);
    net.registerAck(MSG_ID::LegionBaseInfo_Ack, LegionBaseInfo_Ack);
    net.registerAck(MSG_ID::LegionMemberList_Ack, LegionMemberList_Ack);
    net.registerAck(MSG_ID::LegionOfficeSetting_Ack, LegionOfficeSetting_Ack);
    net.registerAck(MSG_ID::LegionJoinPlayerList_Ack, LegionJoinPlayerList_Ack);
    net.registerAck(MSG_ID::ProcessLegionJoin_Ack, ProcessLegionJoin_Ack);
    net.registerAck(MSG_ID::LegionRefuseAll_Ack, LegionRefuseAll_Ack);
    net.registerAck(MSG_ID::LegionKickOut_Ack, LegionKickOut_Ack);
    net.registerAck(MSG_ID::LegionJoinLimited_Ack, LegionJoinLimited_Ack);
    net.registerAck(MSG_ID::LegionEraseCdTime_Ack, LegionEraseCdTime_Ack);
    // LegionBeKickOut, LegionDisMiss, LegionBaseinfo.
    net.registerNotice(ENoticeEvent::LegionOut, [] { putOut(500037); });
    net.registerNotice(ENoticeEvent::LegionDismiss, [] { putOut(500038); });
    net.registerNotice(ENoticeEvent::LegionBaseinfo, [] {
        // Set before the request goes out, so that the answer is sure to find it and does not open
        // the scene window unasked.
        legionSceneFlag = true;
        LegionInfo_Req();
        setRedDot(ENoticeEvent::LegionBaseinfo);
    });
}

}  // namespace kqNetMsgLegion
