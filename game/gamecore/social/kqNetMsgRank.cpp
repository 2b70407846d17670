/*
 * Sends the rank requests and hands their answers to the player's rank handler, then raises an
 * event so that listeners can read the new state there. The lists each have one fixed event. A
 * player's arena record is asked for from several places, so its asker is remembered at the
 * request and taken back at the answer to choose the event.
 */
#include "game/gamecore/social/kqNetMsgRank.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/net/kqRequestMemo.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;

namespace kqNetMsgRank {

using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

// Links PlayerArenaInfo_Req to its answer: one asker is remembered per request and one is taken
// per answer. Dropping either half would let an answer raise another asker's event.
kqRequestMemo<ArenaInfoAsker> s_askers;

kqRankHandler* ranks() { return g_Self ? g_Self->kRankHandler.get() : nullptr; }

// RankList leaves the switch and shares the last return with values outside the enum, so there is
// always an event to send.
std::string_view eventOf(ArenaInfoAsker asker) {
    switch (asker) {
        case ArenaInfoAsker::LegionMember: return kqGameEvent::Event_LegionMemberDetailInfo;
        case ArenaInfoAsker::Friend: return kqGameEvent::Event_Friend_InfoAck;
        case ArenaInfoAsker::WorldFriend: return kqGameEvent::Event_World_Friend_InfoAck;
        case ArenaInfoAsker::LegionBattle: return kqGameEvent::Event_LegionBattle_LogPlayer_InfoAck;
        case ArenaInfoAsker::RankList: break;
    }
    return kqGameEvent::Event_PlayerArenaInfo_Refresh;
}

void TopArenaRankList_Ack(const Json& msg) {
    if (auto* r = ranks()) r->holdArenaList(retData(msg));
    sendEvent(kqGameEvent::Event_TopArenaRankList_Refresh);
}

void TopFightValueList_Ack(const Json& msg) {
    if (auto* r = ranks()) r->holdFightValueList(retData(msg));
    sendEvent(kqGameEvent::Event_TopFightValueList_Refresh);
}

void TopLegionFightValueList_Ack(const Json& msg) {
    // Only the RankList part is passed on here, while the other list answers go to the handler
    // whole.
    if (auto* r = ranks()) r->updateLegionList(kqRecord::at(retData(msg), "RankList"));
    sendEvent(kqGameEvent::Event_TopLegionFightList_Refresh);
}

void TopHeroList_Ack(const Json& msg) {
    if (auto* r = ranks()) r->holdHeroList(retData(msg));
    sendEvent(kqGameEvent::Event_TopHeroList_Ack);
}

void HeroRankData_Ack(const Json& msg) {
    if (auto* r = ranks()) r->holdRankedHero(retData(msg));
    sendEvent(kqGameEvent::Event_HeroRankData_Ack);
}

void PlayerArenaInfo_Ack(const Json& msg) {
    if (auto* r = ranks()) r->holdArenaRecord(retData(msg));
    // The asker is taken even without a rank handler, so it cannot stay behind for the next
    // answer. A remembered Friend gives Event_Friend_InfoAck; with nothing remembered, value_or
    // falls back to RankList and thus Event_PlayerArenaInfo_Refresh.
    sendEvent(eventOf(s_askers.take().value_or(ArenaInfoAsker::RankList)));
}

}  // namespace

void TopArenaRankList_Req() {
    // This request has no fields, so an empty object is sent instead of a template.
    const Json body = Json::object();
    send(&body, MSG_ID::TopArenaRankList_Req, "TopArenaRankList_Req");
}

void TopFightValueList_Req() {
    const Json body = Json::object();
    send(&body, MSG_ID::TopFightValueList_Req, "TopFightValueList_Req");
}

void TopLegionFightValueList_Req() {
    send(&msgTemplate("TopLegionFightValueListReq"), MSG_ID::TopLegionFightValueList_Req, "TopLegionFightValueList_Req");
}

void TopHeroList_Req() { send(&msgTemplate("TopHeroListReq"), MSG_ID::TopHeroList_Req, "TopHeroList_Req"); }

// Both ids are needed to name one hero: the player it belongs to and the hero's template.
void HeroRankData_Req(long long roleId, long long templateId) {
    Json& body = msgTemplate("HeroRankDataReq");
    body["RoleId"] = roleId;
    body["TemplateId"] = templateId;
    send(&body, MSG_ID::HeroRankData_Req, "HeroRankData_Req");
}

void PlayerArenaInfo_Req(long long playerId, ArenaInfoAsker asker) {
    Json& body = msgTemplate("PlayerArenaInfoReq");
    body["PlayerId"] = playerId;
    send(&body, MSG_ID::PlayerArenaInfo_Req, "PlayerArenaInfo_Req");
    // Without a net handler no asker is kept, as it would otherwise wait for an answer and be
    // taken by a later, unrelated one.
    if (g_NetMsgHandler) s_askers.remember(asker);
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::TopArenaRankList_Ack, TopArenaRankList_Ack);
    net.registerAck(MSG_ID::TopFightValueList_Ack, TopFightValueList_Ack);
    net.registerAck(MSG_ID::TopLegionFightValueList_Ack, TopLegionFightValueList_Ack);
    net.registerAck(MSG_ID::TopHeroList_Ack, TopHeroList_Ack);
    net.registerAck(MSG_ID::HeroRankData_Ack, HeroRankData_Ack);
    net.registerAck(MSG_ID::PlayerArenaInfo_Ack, PlayerArenaInfo_Ack);
}

}  // namespace kqNetMsgRank
