// The activity family's messages: so far the online award.
#include <nlohmann/json.hpp>

#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/net/kqNetMsgHandler.hpp"
#include "game/gamebase/GlobalVars.hpp"

void kqNetMsgHandler::OnlineAward_Req() {
    PackMsg(nullptr, MSG_ID::OnlineAward_Req);
    echoInfo("OnlineAward_Req");
}

// Stores the new award info and shows the reward before sending the event, so listeners find
// g_GameData already updated.
void kqNetMsgHandler::OnlineAward_Ack(const Json& msg) {
    echoInfo("OnlineAward_Ack");
    // A shared null that data can refer to when RetData is missing; being static, it outlives the
    // reference.
    static const Json none;
    const Json& data = msg.is_object() && msg.contains("RetData") ? msg["RetData"] : none;
    if (g_GameData && g_GameData->is_object() && data.is_object() && data.contains("OnlineAwardInfo"))
        (*g_GameData)["OnlineAwardInfo"] = data["OnlineAwardInfo"];
    showAwardGet(data);
    if (g_GameEventMgr) g_GameEventMgr->sendEvent("Event_OnlineAward_Ack");
}
