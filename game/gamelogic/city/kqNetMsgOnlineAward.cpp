/*
 * Sends the online-award request and handles its answer, storing the new record in the shared game
 * data before the gains window and the event, so that listeners of Event_OnlineAward_Ack already
 * find the fresh values there.
 */
#include "game/gamelogic/city/kqNetMsgOnlineAward.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqRecord::Json;

namespace kqNetMsgOnlineAward {

namespace {

void OnlineAward_Ack(const Json& msg) {
    echoInfo("OnlineAward_Ack");
    const Json& data = kqRecord::at(msg, "RetData");
    // A reply without the record leaves the old one in place; the gains and the event still
    // follow.
    if (g_GameData && g_GameData->is_object() && data.is_object() && data.contains("OnlineAwardInfo"))
        (*g_GameData)["OnlineAwardInfo"] = data["OnlineAwardInfo"];
    kqAwardGet::showAwardGet(data);
    if (g_GameEventMgr) g_GameEventMgr->sendEvent("Event_OnlineAward_Ack");
}

}  // namespace

void OnlineAward_Req() {
    if (!g_NetMsgHandler) return;
    g_NetMsgHandler->PackMsg(nullptr, MSG_ID::OnlineAward_Req);
    echoInfo("OnlineAward_Req");
}

void registerHandlers(kqNetMsgHandler& net) { net.registerAck(MSG_ID::OnlineAward_Ack, OnlineAward_Ack); }

}  // namespace kqNetMsgOnlineAward
