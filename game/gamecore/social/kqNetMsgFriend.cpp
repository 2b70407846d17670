/*
 * Carries the friend traffic between the game and the server. The request functions fill a message
 * template and send it; the answers come back through the functions that registerHandlers ties to
 * their message ids. An answer is first handed to the player's friend handler, which keeps the
 * state, and some then raise an event or refresh a panel. The three notices share one path through
 * notice(). This layer holds no friend data of its own.
 */
#include "game/gamecore/social/kqNetMsgFriend.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;

namespace kqNetMsgFriend {

using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

// The friend window's bubble after an application went out.
constexpr int kApplySentText = 500024;

// Borrowed from the player object, which keeps the ownership. It is null while there is no player,
// so callers test it each time and do not store it.
kqFriendHandler* friends() { return g_Self ? g_Self->kFriendHandler.get() : nullptr; }

// Shared by the requests whose only field set here is the player. For example, FriendDel_Req(77)
// writes PlayerId 77 into the FriendsDelReq body and sends it under FriendsDel_Req.
void sendPlayer(const char* templateName, long long playerId, int msgId, const char* name) {
    // Must stay a reference: the fields are written into the template's own body, and that same
    // object is sent.
    Json& body = msgTemplate(templateName);
    body["PlayerId"] = playerId;
    send(&body, msgId, name);
}

void FriendsInfo_Ack(const Json& msg) {
    if (auto* f = friends()) f->updateFriendsInfo(retData(msg));
}

void FriendsDel_Ack(const Json& msg) {
    if (auto* f = friends()) f->delFriend(retData(msg));
}

// The bubble needs no friend handler and is shown whatever the answer holds. Unlike its
// neighbours, addFriend_ack takes the whole message and not its retData part, so the two argument
// forms must not be swapped.
void FriendsApply_Ack(const Json& msg) {
    kqScreens::show(kqBubbleInfo{getStringTable(kApplySentText)});
    if (auto* f = friends()) f->addFriend_ack(msg);
}

void FriendsApplyAdd_Ack(const Json& msg) {
    if (auto* f = friends()) f->friendApply_agree(retData(msg));
}

void FriendsApplyDel_Ack(const Json& msg) {
    if (auto* f = friends()) f->friendApply_refuse(retData(msg));
}

// The answer's content is not used: its arrival alone empties the applications. The event follows
// the handler call, so listeners find the list already changed, and it is sent even without a
// friend handler.
void FriendsApplyDelAll_Ack(const Json&) {
    if (auto* f = friends()) f->refuseAllreq();
    sendEvent(kqGameEvent::Event_Friend_Apply);
}

void FriendsAction_Ack(const Json& msg) {
    if (auto* f = friends()) f->action_ack(retData(msg));
}

// The answer is held before the panel is refreshed, so a panel that reads the handler finds this
// search and not the previous one.
void SearchFriends_Ack(const Json& msg) {
    if (auto* f = friends()) f->holdSearchAnswer(retData(msg));
    kqScreens::show(kqRefreshAddFriendPanel{});
}

// Same order as the search answer: hold the list first, then tell the listeners.
void FriendSelectList_Ack(const Json& msg) {
    if (auto* f = friends()) f->holdRecommendedAnswer(retData(msg));
    sendEvent(kqGameEvent::Event_FriendTuijian);
}

// A friend notice: its flag, the friend red dots, its event.
void notice(kqFriendHandler::Notice kind, std::string_view event) {
    // The flag goes up first because the red dots are refreshed right after it; turned round, the
    // refresh would run with the flag still down. The event comes last, when both are done.
    if (auto* f = friends()) f->raiseNotice(kind);
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshFriend();
    sendEvent(event);
}

}  // namespace

void FriendInfo_Req() { send(&msgTemplate("FriendsInfoReq"), MSG_ID::FriendsInfo_Req, "FriendInfo_Req"); }

void FriendDel_Req(long long playerId) { sendPlayer("FriendsDelReq", playerId, MSG_ID::FriendsDel_Req, "FriendDel_Req"); }

void FriendsApply_Req(long long playerId) {
    sendPlayer("FriendsApplyReq", playerId, MSG_ID::FriendsApply_Req, "FriendsApply_Req");
}

void FriendsApplyAdd_Req(long long playerId) {
    sendPlayer("FriendsApplyAddReq", playerId, MSG_ID::FriendsApplyAdd_Req, "FriendsApplyAdd_Req");
}

void FriendsApplyDel_Req(long long playerId) {
    sendPlayer("FriendsApplyDelReq", playerId, MSG_ID::FriendsApplyDel_Req, "FriendsApplyDel_Req");
}

void FriendsApplyDelAll_Req() {
    send(&msgTemplate("FriendsApplyDelAllReq"), MSG_ID::FriendsApplyDelAll_Req, "FriendsApplyDelAll_Req");
}

// The window's keys differ from the message's: id becomes PlayerId, while actionType becomes
// ActionType. Both values are copied as JSON, with no conversion or check of their type here.
void FriendsAction_Req(const Json& entry) {
    Json& body = msgTemplate("FriendsActionReq");
    body["PlayerId"] = kqRecord::at(entry, "id");
    body["ActionType"] = kqRecord::at(entry, "actionType");
    send(&body, MSG_ID::FriendsAction_Req, "FriendsAction_Req");
}

void SearchFriends_Req(const std::string& roleName) {
    Json& body = msgTemplate("SearchFriendsReq");
    body["RoleName"] = roleName;
    send(&body, MSG_ID::SearchFriends_Req, "SearchFriends_Req");
}

void FriendSelectList_Req() {
    send(&msgTemplate("FriendSelectListReq"), MSG_ID::FriendSelectList_Req, "FriendSelectList_Req");
}

// Ties the answer ids and notices to the functions above. An answer whose id is not registered
// here reaches none of them, so a new request with an answer needs its line in this list.
void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::FriendsInfo_Ack, FriendsInfo_Ack);
    net.registerAck(MSG_ID::FriendsDel_Ack, FriendsDel_Ack);
    net.registerAck(MSG_ID::FriendsApply_Ack, FriendsApply_Ack);
    net.registerAck(MSG_ID::FriendsApplyAdd_Ack, FriendsApplyAdd_Ack);
    net.registerAck(MSG_ID::FriendsApplyDel_Ack, FriendsApplyDel_Ack);
    net.registerAck(MSG_ID::FriendsApplyDelAll_Ack, FriendsApplyDelAll_Ack);
    net.registerAck(MSG_ID::FriendsAction_Ack, FriendsAction_Ack);
    net.registerAck(MSG_ID::SearchFriends_Ack, SearchFriends_Ack);
    net.registerAck(MSG_ID::FriendSelectList_Ack, FriendSelectList_Ack);
    // FriendsApply_Notity, FriendsAction_Notity, FriendsData_Notity.
    net.registerNotice(ENoticeEvent::FriendsApply,
                       [] { notice(kqFriendHandler::Notice::Apply, kqGameEvent::Event_FriendApply_Notify); });
    net.registerNotice(ENoticeEvent::FriendsAction,
                       [] { notice(kqFriendHandler::Notice::Action, kqGameEvent::Event_FriendAction_Notify); });
    net.registerNotice(ENoticeEvent::FriendsData,
                       [] { notice(kqFriendHandler::Notice::Friends, kqGameEvent::Event_FriendData_Notify); });
}

}  // namespace kqNetMsgFriend
