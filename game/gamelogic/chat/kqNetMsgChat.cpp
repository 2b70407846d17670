#include "game/gamelogic/chat/kqNetMsgChat.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqChatHandler.hpp"
#include "game/gamecore/kqFriendHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/chat/WS_EChatType.hpp"

using Json = nlohmann::ordered_json;

namespace kqNetMsgChat {

namespace {

// Lines made on the client carry the server's time as the server stamps its own.
constexpr double kTimeDelt = 25200;

void WS_Chat_Ntf(const Json& msg) {
    if (g_Self && g_Self->kChatHandler) g_Self->kChatHandler->pushLineList(msg);
}

void WS_NoticePush_Ack(const Json& msg) {
    if (g_Self && g_Self->kChatHandler) g_Self->kChatHandler->pushBroadCast(msg);
}

void WS_SystemNotice_Ack(const Json& msg) {
    if (!g_Self || !g_Self->kChatHandler) return;
    g_Self->kChatHandler->pushSystemNotic(msg);
    Json line = Json::object();
    line["ChatType"] = WS_EChatType::ESystem;
    line["ChatTm"] = (g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : os_timenow()) - kTimeDelt;
    line["ChatMsg"] = msg.is_object() && msg.contains("Msg") ? msg["Msg"] : Json("");
    g_Self->kChatHandler->pushLine(line);
}

void FriendsState_Ack(const Json& msg) {
    if (g_Self && g_Self->kFriendHandler) g_Self->kFriendHandler->friendsState_refresh(msg);
}

}  // namespace

void WS_Chat_Req(int chatType, long long sendId, const std::string& sendName, int sendLevel,
                 const std::string& chatMsg, long long targetId, const std::string& targetName) {
    if (!g_NetMsgHandler) return;
    Json body = Json::object();
    body["ChatType"] = chatType;
    body["ChatMsg"] = chatMsg;
    body["TargetId"] = targetId;
    body["TargetName"] = targetName;
    body["SendId"] = sendId;
    body["SendName"] = sendName;
    body["SendLevel"] = sendLevel;
    g_NetMsgHandler->wsPackMsg(body, MSG_ID::WS_Chat_Req);
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerWsAck(MSG_ID::WS_Chat_Ntf, WS_Chat_Ntf);
    net.registerWsAck(MSG_ID::WS_NoticePush_Ack, WS_NoticePush_Ack);
    net.registerWsAck(MSG_ID::WS_SysNoticePush_Ack, WS_SystemNotice_Ack);
    net.registerWsAck(MSG_ID::WS_OnlineState_Ack, FriendsState_Ack);
}

}  // namespace kqNetMsgChat
