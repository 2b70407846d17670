/*
 * Builds the player's profile, notice and daily-refresh requests and routes their answers into the
 * player object and g_GameData. registerHandlers ties the answer functions to their message
 * numbers and has to run before answers can reach them. Answers that change the profile update the
 * model first and then send a game event, so listeners read the new values. Notices take a
 * separate path and end as flags in the notify handler.
 */
#include "game/gamecore/kqNetMsgPlayer.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/social/kqPlayerBaseInfoHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"

using kqRecord::Json;

namespace kqNetMsgPlayer {

using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

// A notice and the level from which the feature behind it is open (0: always).
struct NoticeGate {
    int notice;
    int level;
};
// The level is inclusive: ActiveTaskHasAward passes false at level 6 and true at level 7. A level
// of 0 lets the notice through for any player.
constexpr NoticeGate kNoticeGates[] = {
    {ENoticeEvent::TaskHasAward, 5},
    {ENoticeEvent::ActiveTaskHasAward, 7},
    {ENoticeEvent::RewardTaskHasAward, 0},
    {ENoticeEvent::ArenaFight, 13},  // OPEN_ARENA_LEVEL
    {ENoticeEvent::LegionJoin, 0},
    {ENoticeEvent::LegionMemberList, 0},
};

void GetNotice_Ack(const Json&) { echoInfo("GetNotice_Ack"); }

void DailyRefresh_Ack(const Json& msg) {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshGameData(kqRecord::at(msg, "RetData"));
    echoInfo("DailyRefresh_Ack");
}

void PlayerBaseInfo_Ack(const Json& msg) {
    if (g_Self && g_Self->kPlayerBaseInfoHandler)
        g_Self->kPlayerBaseInfoHandler->updatePlayerBaseInfo(kqRecord::at(msg, "RetData"));
}

void PlayerNameChange_Ack(const Json& msg) {
    echoInfo("PlayerNameChange_Ack");
    const Json& data = kqRecord::at(msg, "RetData");
    const Json& name = kqRecord::at(data, "PlayerName");
    // An answer without a text name leaves the name alone, yet the wealth update and the event
    // below still run.
    if (g_Self && name.is_string()) g_Self->setName(name.get<std::string>());
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    sendEvent("Event_PlayerNameChange_Ack");
}

void PlayerHeadIconChange_Ack(const Json& msg) {
    echoInfo("PlayerHeadChange_Ack");
    const Json& head = kqRecord::at(msg, {"RetData", "HeadId"});
    // Indexing creates BaseInfo when the game data has none, so only g_GameData itself has to be
    // an object. The event is sent even when no head id came.
    if (g_GameData && g_GameData->is_object() && !head.is_null()) (*g_GameData)["BaseInfo"]["HeadIconId"] = head;
    sendEvent("Event_PlayerHeadChange_Ack");
}

}  // namespace

void PlayerBaseInfo_Req(long long playerId) {
    if (!g_NetMsgHandler) return;
    // The template comes by reference, so the id is written into the held body itself and not into
    // a copy.
    Json& body = msgTemplate("PlayerBaseInfoReq");
    body["PlayerId"] = playerId;
    g_NetMsgHandler->PackMsg(body, MSG_ID::PlayerBaseInfo_Req);
}

void PlayerNameChange_Req(const std::string& newName) {
    Json& body = msgTemplate("PlayerNameChangeReq");
    body["NewPlayerName"] = newName;
    send(&body, MSG_ID::PlayerNameChange_Req, "PlayerNameChange_Req");
}

void PlayerHeadIconChange_Req(int headIconId) {
    // This body is built fresh with its single member, unlike the name change, which fills a
    // template.
    Json body = Json::object();
    body["NewHeadId"] = headIconId;
    send(&body, MSG_ID::PlayerHeadIconChange_Req, "PlayerHeadIconChange_Req");
}

// A null body means the message carries no fields; send tests for the network object, so the timer
// code can call this without a test of its own.
void GetNotice_Req() { send(nullptr, MSG_ID::GetNotice_Req, "GetNotice_Req"); }

void DailyRefresh_Req() { send(nullptr, MSG_ID::DailyRefresh_Req, "DailyRefresh_Req"); }

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::GetNotice_Ack, GetNotice_Ack);
    net.registerAck(MSG_ID::DailyRefresh_Ack, DailyRefresh_Ack);
    net.registerAck(MSG_ID::PlayerBaseInfo_Ack, PlayerBaseInfo_Ack);
    net.registerAck(MSG_ID::PlayerNameChange_Ack, PlayerNameChange_Ack);
    net.registerAck(MSG_ID::PlayerHeadIconChange_Ack, PlayerHeadIconChange_Ack);

    // The gate is read when the notice comes: the player's level changes during the run.
    for (const NoticeGate& gate : kNoticeGates) {
        // The gate is captured by copy because the handler outlives this loop. Below the level the
        // call still happens with false, so the flag is set either way.
        net.registerNotice(gate.notice, [gate] {
            if (!g_Self || !g_Self->kNotifyHandler) return;
            g_Self->kNotifyHandler->setEvent(gate.notice, g_Self->getLevel() >= gate.level);
        });
    }
    // Receives the ids as one list and hands them on together; without a player object they are
    // dropped.
    net.setNoticeFlags([](const std::vector<int>& ids) {
        if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->handlerServerMsg(ids);
    });
}

}  // namespace kqNetMsgPlayer
