/*
 * Sends the world map's requests and applies their answers. registerHandlers ties each answer id
 * to a handler, which typically updates the world handler and the player's wealth, then sends an
 * event or opens a window. Many requests are written into msgTemplate records that stay behind,
 * and later steps read them back. A battle runs as fight request, ready answer, startWorldBattle,
 * sendResult with the builder of its kind, and result answer; that builder takes the target and
 * lineup from the remembered fight request, so the record must not change in between.
 */
#include "game/gamelogic/world/kqNetMsgWorld.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/net/kqRequestMemo.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/net/kqBattleExchange.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/world/kqWorldCityWnds.hpp"
#include "game/gamelogic/world/kqWorldNodeMgr.hpp"
#include "game/gamelogic/world/kqWorldResWnds.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace kqNetMsgWorld {

namespace {

// Remembers which window asked for a city's teams, from PlayerCityFormation_Req until
// PlayerCityFormation_Ack takes it.
kqRequestMemo<CityTeamsAsker> s_cityTeamsAskers;

// Gives nullptr while there is no player, so each handler tests the result before using it.
kqWorldHandler* world() { return g_Self ? g_Self->kWorldHandler.get() : nullptr; }

// Held by the world handler for the windows that read it after the answer's event.
void holdAnswer(kqWorldHandler::Answer kind, const Json& data) {
    if (auto* w = world()) w->holdAnswer(kind, data);
}

bool failed(const Json& data) {
    // The fallback is fail, so an answer without a Result counts as a lost battle and no node
    // changes hands on it.
    return kqRecord::number(data, "Result", EBattleResult::EBattleResult_fail) == EBattleResult::EBattleResult_fail;
}

// --- windows ---------------------------------------------------------------------------------

kqBaseWnd* heldWnd(kqWndId id) { return kqWndStack::runningWnd(id); }

kqBaseWnd* shownWnd(kqWndId id) {
    // A window that is made but hidden gives nullptr, just like one that was never made.
    kqBaseWnd* w = heldWnd(id);
    return w && w->isShow() ? w : nullptr;
}

// The window's own operation; a placeholder logs it.
void ask(kqBaseWnd* wnd, const char* method) {
    if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd)) stand->call(method);
}

kqBaseWnd* showWnd(kqWndId id) {
    kqBaseWnd* w = nullptr;
    onWndStack([&](kqWndStack& stack) { w = stack.openWnd(id); });
    ask(w, "refresh");
    return w;
}

// Refreshed in place when it shows, else opened with the data.
kqBaseWnd* refreshOrShow(kqWndId id, const char* method = "refresh") {
    if (kqBaseWnd* w = shownWnd(id)) {
        ask(w, method);
        return w;
    }
    return showWnd(id);
}

// Asks for the balance screen with the outcome kqCombatResult holds for the running battle. The
// result handlers call it after answerArrived.
void showBalance() {
    kqScreens::show(kqShowBalance{kqCombatResult::runningOutcome()});
}

// --- the battle pair -------------------------------------------------------------------------

struct BattleKind {
    // Passed to startBattle, and the same constant selects the result sender set up in
    // registerHandlers.
    int combatType;
    const char* event;  // nullptr: none
};

// The ready answer of a world battle: the ticket check, the wealth where the kind has some,
// the start and the kind's event.
void startWorldBattle(const Json& data, const BattleKind& kind, const Json* wealth) {
    const Json& info = kqRecord::at(data, "BattleInfo");
    // Checked before wealth or combat is touched, so a ticket that does not match leaves both as
    // they were.
    if (!kqBattleExchange::checkStartCombatTicket(&info)) {
        echo("world battle: the start ticket does not match; no battle");
        return;
    }
    // Null for a kind whose ready answer brings no wealth, as NpcResourceFight_Ack passes.
    if (wealth) kqAwardGet::updateWealthPlain(*wealth);
    // A missing combat system or a refused start ends here, so the event below is sent only for a
    // battle that has started.
    if (!g_CombatSystem || !g_CombatSystem->startBattle(kind.combatType, data)) return;
    if (kind.event) sendEvent(kind.event);
}

// BattleResult {Result, Energy, Ticket} over the kind's level id, player id 0.
Json battleResult(const Json& result, const Json& randomSeed, const Json& levelId) {
    // A missing Result becomes 0, so the body and the ticket both carry a number instead of null.
    const Json resultValue = kqRecord::at(result, "Result").is_null() ? Json(0) : kqRecord::at(result, "Result");
    const Json energy = kqCombatResult::legendEnergy();
    const Json playerId = 0;
    // The ticket is computed over result, energy, seed, level id and player id, in this order.
    // Result and energy are the same values that go into the body, so the two cannot disagree.
    return Json{{"Result", resultValue},
                {"Energy", energy},
                {"Ticket", kqBattleExchange::getCombatCheckTicket(&resultValue, &energy, &randomSeed, &levelId, &playerId)}};
}

// The seed of the running battle's ready answer of a kind.
Json readySeed(int combatType) {
    // Any missing link, be it the combat system, its data or a record of this kind, leads to seed
    // 0 below.
    const Json* ready = g_CombatSystem && g_CombatSystem->combatData ? g_CombatSystem->combatData->getRecord(combatType) : nullptr;
    return ready ? kqRecord::at(kqRecord::at(*ready, "BattleInfo"), "RandomSeed") : Json(0);
}

// The result sender's call for one kind: the arena lineup it passes is not what the result
// carries (the builders take the remembered ready request's).
template <void (*Builder)(int, const Json&, const Json&, const Json&), int CombatType>
void sendResult(const kqCombatResult::ClientBattleResult& r) {
    // The two template arguments belong together: CombatType picks the ready answer whose seed
    // goes into the result Builder sends. A mismatched pair would send the seed of another kind of
    // battle, or 0.
    Builder(0, Json::array(), readySeed(CombatType), Json{{"Result", r.Result}});
}

// Answers that leave the award-get list for the occupy-result window start it afresh when they
// bring no gains to list, so that window never shows an earlier answer's gains.
void collectForLaterWindow(const Json& data) {
    // Begun before the failure test, so a lost battle drops the earlier gains too. No endAwardGet
    // follows, in contrast to GainResource_Ack, because the list is left for the later window.
    kqAwardGet::beginAwardGet();
    if (failed(data)) return;
    const Json& wealth = kqRecord::at(data, "Wealth");
    // Without a wealth object the list stays as beginAwardGet left it.
    if (wealth.is_object()) kqAwardGet::collectWealth(wealth);
}

// --- answers -----------------------------------------------------------------------------------

void WorldMap_Ack(const Json& msg) {
    // The whole payload is the map data here, while OpenArea_Ack finds it one level down, under
    // WorldMapData.
    if (auto* w = world()) w->updateWorldData(retData(msg));
}

void OpenArea_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* w = world()) w->updateWorldData(kqRecord::at(data, "WorldMapData"));
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    // Sent last, so listeners find the map and the wealth already updated.
    sendEvent(kqGameEvent::Event_World_OpenAreaAck);
}

void GetAreaAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    holdAnswer(kqWorldHandler::Answer::AreaAward, data);
    // The gains have to be collected between beginAwardGet and endAwardGet; the event follows once
    // the list is closed.
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    kqAwardGet::endAwardGet();
    sendEvent(kqGameEvent::Event_World_GetAreaAwarAck);
}

void PlayerResource_Ack(const Json& msg) {
    const Json& data = retData(msg);
    holdAnswer(kqWorldHandler::Answer::PlayerResource, data);
    // A second look while the window shows only redraws the holder's lineup.
    if (auto* w = dynamic_cast<kqWorldPlayerNodeInfoWnd*>(shownWnd(kqWnd::WorldPlayerInfo))) {
        // The lineup is passed on only when it is an object; otherwise the window gets nullptr
        // instead of a reference to something it cannot draw.
        const Json& team = kqRecord::at(data, "FormationHeroInfo");
        w->refreshPlayerFormation(team.is_object() ? &team : nullptr);
    } else {
        // Also taken when the window is held but hidden, because shownWnd gives nullptr then.
        onWndStack([&](kqWndStack& stack) { kqWnd::showWorldPlayerInfo(stack, data); });
    }
}

void ChangeResPlayer_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // Stored under the same kind as in PlayerResource_Ack, so a window reading that kind finds the
    // new holder's data.
    holdAnswer(kqWorldHandler::Answer::PlayerResource, data);
    if (auto* w = world()) w->updatePlayerResData(data);
    sendEvent(kqGameEvent::Event_Wolrd_RefreshPlayerResNode);
    // Goes through the full opener even when the window shows already: the holder has changed, so
    // redrawing the lineup alone, as PlayerResource_Ack does, would not be enough.
    onWndStack([&](kqWndStack& stack) { kqWnd::showWorldPlayerInfo(stack, data); });
}

void GainResource_Ack(const Json& msg) {
    const Json& data = retData(msg);
    holdAnswer(kqWorldHandler::Answer::GainResource, data);
    // The node's state comes from OccupyRes and the gains from Wealth; both are in place before
    // the event goes out.
    if (auto* w = world()) w->updateOcuupyResInfo(kqRecord::at(data, "OccupyRes"));
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    kqAwardGet::endAwardGet();
    sendEvent(kqGameEvent::Event_World_GainResourceAck);
}

void NpcResourceFight_Ack(const Json& msg) {
    // This kind has no wealth in its ready answer, so starting it leaves the player's wealth as it
    // is.
    startWorldBattle(retData(msg), {COMBAT_TYPE_OCCUPY_RES, kqGameEvent::Event_World_OccupyResFightAck}, nullptr);
}

void NpcResourceFightResult_Ack(const Json& msg) {
    const Json& data = retData(msg);
    holdAnswer(kqWorldHandler::Answer::NpcResourceFightResult, data);
    if (auto* w = world()) {
        // The guide info is taken after a loss too, while the node is updated only when the battle
        // was not lost.
        w->updateWorldGuideInfo(kqRecord::at(data, "WorldGuideInfo"));
        if (!failed(data))
            w->updateNodeInfoById(kqRecord::number(data, "NodeId"), E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES,
                                  kqRecord::at(data, "OccupyRes"));
    }
    // Hands the answer to kqCombatResult before showBalance asks it for the running outcome.
    kqCombatResult::answerArrived(data);
    showBalance();
}

void PlayerResourceFight_Ack(const Json& msg) {
    const Json& data = retData(msg);
    startWorldBattle(data, {COMBAT_TYPE_OCCUPY_PLAYER, kqGameEvent::Event_World_OccupyPlayerFightAck},
                     &kqRecord::at(data, "Wealth"));
}

void PlayerResourceFightResult_Ack(const Json& msg) {
    const Json& data = retData(msg);
    holdAnswer(kqWorldHandler::Answer::PlayerResourceFightResult, data);
    // Collected ahead of showBalance, so the gains are already listed when the balance screen is
    // asked for.
    collectForLaterWindow(data);
    if (!failed(data))
        if (auto* w = world())
            w->updateNodeInfoById(kqRecord::number(data, "NodeId"), E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_RES,
                                  kqRecord::at(data, "OccupyRes"));
    kqCombatResult::answerArrived(data);
    showBalance();
}

void GetOccupyCity_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // The world handler is brought up to date first, then the city window is refreshed or opened
    // from the same payload.
    if (auto* w = world()) w->updateOccupyCityData(data);
    onWndStack([&](kqWndStack& stack) { kqWnd::refreshOrShowWorldSelfCityInfo(stack, data); });
}

void OccupyEmptyCity_Ack(const Json& msg) {
    const Json& data = retData(msg);
    holdAnswer(kqWorldHandler::Answer::OccupiedEmptyCity, data);
    // The payload itself serves as the node's record here, where the fight results pass a nested
    // one such as OccupyRes.
    if (auto* w = world()) w->updateNodeInfoById(kqRecord::number(data, "NodeId"), E_WORLD_NODE_TYPE::E_EMPTY, data);
    sendEvent(kqGameEvent::Event_World_OccupyEmptyCityAck);
}

void PlayerCityFormation_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // The window that asked goes with its request: a refused one leaves no mark for the next.
    const std::optional<CityTeamsAsker> asker = s_cityTeamsAskers.take();
    // With no asker on record there is no window to return to, so the answer is dropped.
    if (!asker) return;
    // Only the kind of window was remembered, not a pointer. The window is looked up now, as it
    // may have been freed while the answer was on its way, and then nothing opens.
    kqBaseWnd* from = heldWnd(*asker == CityTeamsAsker::PlayerCityWnd ? kqWnd::WorldPlayerCityInfo : kqWnd::WorldCitySetTeam);
    if (!from) return;
    // Made invisible, not closed, so that it can come back as the prevWnd of the teams window.
    from->setVisibleWithBackGround(false);
    // Stays nullptr when no stack runs, hence the test before setPrevWnd.
    kqBaseWnd* defence = nullptr;
    onWndStack([&](kqWndStack& stack) { defence = kqWnd::showWorldPlayerCityFormation(stack, data); });
    // Closing the holder's teams brings back the window that asked for them.
    if (defence) defence->setPrevWnd(from);
}

void ChangeCityPlayer_Ack(const Json& msg) {
    const Json& data = retData(msg);
    holdAnswer(kqWorldHandler::Answer::PlayerCity, data);
    // The new holder is stored before the event, so listeners that redraw the node find the new
    // data.
    if (auto* w = world()) w->updatePlayerCityData(data);
    sendEvent(kqGameEvent::Event_Wolrd_RefreshPlayerCityNode);
    // A hidden window counts as closed here and takes the path that opens it again below.
    if (auto* w = dynamic_cast<kqWorldPlayerCityNodeInfoWnd*>(shownWnd(kqWnd::WorldPlayerCityInfo))) {
        w->refershBaseInfo(data);
        return;
    }
    // The player closed the city before the answer came: it opens again with its new holder.
    const rvWorldNodeRecord* record =
        kqWnd::worldNodeTable().getRecord(static_cast<int>(kqRecord::id(data, "NodeId")));
    // The window needs the node's table row as well as the answer; for a NodeId without a row
    // nothing opens.
    if (record) onWndStack([&](kqWndStack& stack) { kqWnd::showWorldPlayerCityInfo(stack, *record, data); });
}

void PlayerCityFight_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // Its price is taken only with a battle that starts: a forged answer changes nothing.
    startWorldBattle(data, {COMBAT_TYPE_OCCUPY_CITY, kqGameEvent::Event_World_OccupyCityFightAck},
                     &kqRecord::at(data, "Wealth"));
}

void PlayerCityFightResult_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // The ready answer sends this event too, so a city battle that starts raises it twice, once at
    // the start and once at the result.
    sendEvent(kqGameEvent::Event_World_OccupyCityFightAck);
    holdAnswer(kqWorldHandler::Answer::PlayerCityFightResult, data);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    kqCombatResult::answerArrived(data);
    // Only a battle that was not lost rewrites the node, from OccupyCityBaseInfo; wealth is
    // updated either way.
    if (!failed(data))
        if (auto* w = world())
            w->updateNodeInfoById(kqRecord::number(data, "NodeId"), E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_CITY,
                                  kqRecord::at(data, "OccupyCityBaseInfo"));
    // A city battle ends in this window instead of showBalance, for wins and losses alike.
    onWndStack([&](kqWndStack& stack) { kqWnd::showCityOccupyResult(stack, data); });
}

void CityBoxAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    kqAwardGet::showAwardGet(data);
    // The city's box mark on the map goes with its award.
    if (kqWorldWnd* map = kqWnd::worldWnd(); map && map->nodeMgr())
        map->nodeMgr()->setnodeNotifyVisible(kqUtil::wholeNumber<int>(kqRecord::number(msgTemplate("CityBoxAwardReq"), "NodeId")), false);
    // The city data may be absent; then the award is shown and the city window is left alone.
    const Json& city = kqRecord::at(data, "OccupyCityData");
    if (city.is_object()) onWndStack([&](kqWndStack& stack) { kqWnd::refreshOrShowWorldSelfCityInfo(stack, city); });
}

// Answers both SetCityFormation and SetCityFriendsFormation, whose payloads are both taken as the
// occupied city's data.
void cityFormationSet(const Json& msg) {
    if (auto* w = world()) w->updateOccupyCityData(retData(msg));
    sendEvent(kqGameEvent::Event_World_SetCityFormationAck);
}

void FriendsHelpList_Ack(const Json& msg) {
    const Json list = kqRecord::at(retData(msg), "FriendsList");
    kqBaseWnd* own = heldWnd(kqWnd::WorldSelfCityInfo);
    // Made invisible while the friend list is open; it becomes the list's prevWnd below, so
    // closing the list uncovers it again.
    if (own) own->setVisibleWithBackGround(false);
    kqBaseWnd* picker = nullptr;
    onWndStack([&](kqWndStack& stack) { picker = kqWnd::refreshOrShowSelfriendWnd(stack, list); });
    // Here own may be nullptr, when the city window was not held; the friend list then has no
    // window to return to.
    if (picker) picker->setPrevWnd(own);
}

void RandResourceInfo_Ack(const Json& msg) {
    const Json& data = retData(msg);
    holdAnswer(kqWorldHandler::Answer::RandResourceInfo, data);
    onWndStack([&](kqWndStack& stack) { kqWnd::showWorldNodeRobInfo(stack, data); });
}

void GiveupRandResource_Ack(const Json& msg) {
    const Json& data = retData(msg);
    holdAnswer(kqWorldHandler::Answer::GiveUpRandResource, data);
    // Taken off the area before the event, so listeners no longer find the resource that was given
    // up.
    if (auto* w = world()) w->removeAreaRandResInfoById(kqRecord::number(data, "AreaId"));
    sendEvent(kqGameEvent::Event_World_GiveupRob);
}

void RandResourceFight_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // The price arrives under Wealth and is handed over by address, so startWorldBattle applies it
    // only after the ticket check.
    startWorldBattle(data, {COMBAT_TYPE_RANDROB, kqGameEvent::Event_World_RandRobFightAck}, &kqRecord::at(data, "Wealth"));
}

void RandResourceFightResult_Ack(const Json& msg) {
    const Json& data = retData(msg);
    holdAnswer(kqWorldHandler::Answer::RandResourceFightResult, data);
    collectForLaterWindow(data);
    // Only a battle that was not lost uses up the area's resource; after a loss it stays on the
    // map to be tried again.
    if (!failed(data))
        if (auto* w = world()) w->removeAreaRandResInfoById(kqRecord::number(data, "AreaId"));
    kqCombatResult::answerArrived(data);
    showBalance();
}

void GainRobLeftResource_Ack(const Json& msg) {
    const Json& data = retData(msg);
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    kqAwardGet::endAwardGet();
    // Looked up with heldWnd, so hide is called whether or not the pop-up shows; one never made is
    // skipped.
    if (kqBaseWnd* pop = heldWnd(kqWnd::WorldResPop)) pop->hide();
    if (auto* w = world()) w->updateWorldBaseInfo(kqRecord::at(data, "WorldBaseInfo"));
}

void AcceptTask_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // Task and wealth are both updated before the event, so a listener redrawing the task list
    // sees the accepted state.
    if (auto* w = world()) w->updateWorldTaskAccept(data);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    sendEvent(kqGameEvent::Event_World_AcceptTaskAck);
}

void CompleteTask_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* w = world()) w->updateWorldTaskComplete(data);
    kqAwardGet::showAwardGet(data);
    sendEvent(kqGameEvent::Event_World_CompleteTaskAck);
}

void BgzTaskFight_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // This kind sends no event when it starts, and its wealth sits under WealthInfo, not Wealth as
    // in the other ready answers.
    startWorldBattle(data, {COMBAT_TYPE_YUANZHENG_TASK, nullptr}, &kqRecord::at(data, "WealthInfo"));
}

void BgzTaskFightResult_Ack(const Json& msg) {
    const Json& data = retData(msg);
    kqCombatResult::answerArrived(data);
    showBalance();
    // Reached for lost fights too: unlike the other battle results, failed is not tested here and
    // the whole answer is passed on.
    if (auto* w = world()) w->updateWorldYuanzhengTaskComplete(data);
    sendEvent(kqGameEvent::Event_World_YaunzhengFightResultAck);
}

void GetWorldLog_Ack(const Json& msg) {
    if (auto* w = world()) w->updateWorldLogData(retData(msg));
    sendEvent(kqGameEvent::Event_World_RefreshLog);
}

// Adds the lineup part of a fight request to the named record and leaves the other fields alone,
// so a target written before the call stays. The callers then send their own reference, which
// relies on msgTemplate giving the same record for the same name.
Json& fightTemplate(const char* name, int formationId, const Json& layOut) {
    Json& body = msgTemplate(name);
    body["FormationId"] = formationId;
    body["LayOut"] = layOut;
    body["GodEquipId"] = kqNetMsgFamily::currentGodEquipId();
    return body;
}

}  // namespace

// --- builders ----------------------------------------------------------------------------------

void WorldMap_Req() {
    const Json body = Json::object();
    send(&body, MSG_ID::WorldMap_Req, "WorldMap_Req");
}

void OpenArea_Req(int areaId) {
    // Built locally and not in a template, because no later step reads this request back.
    const Json body = {{"AreaId", areaId}};
    send(&body, MSG_ID::OpenArea_Req, "OpenArea_Req");
}

void GetAreaAward_Req(int areaId) {
    const Json body = {{"AreaId", areaId}};
    send(&body, MSG_ID::GetAreaAward_Req, "GetAreaAward_Req");
}

void PlayerResource_Req(int nodeId) {
    const Json body = {{"NodeId", nodeId}};
    send(&body, MSG_ID::PlayerResource_Req, "PlayerResource_Req");
}

void ChangeResPlayer_Req(int nodeId) {
    Json& body = msgTemplate("ChangeResPlayerReq");
    body["NodeId"] = nodeId;
    send(&body, MSG_ID::ChangeResPlayer_Req, "ChangeResPlayer_Req");
}

void GainResource_Req(int nodeId) {
    Json& body = msgTemplate("GainResourceReq");
    body["NodeId"] = nodeId;
    send(&body, MSG_ID::GainResource_Req, "GainResource_Req");
}

void NpcResourceFight_Req(int formationId, const Json& layOut, const Json& target) {
    // For a target with nodeId 7 and formation 2 the record ends up with NodeId 7, FormationId 2,
    // the LayOut and the GodEquipId. NpcResourceFightResult_Req reads it again under this same
    // name.
    Json& body = msgTemplate("NpcResourceFightReq");
    body["NodeId"] = kqRecord::at(target, "nodeId");
    fightTemplate("NpcResourceFightReq", formationId, layOut);
    send(&body, MSG_ID::NpcResourceFight_Req, "NpcResourceFight_Req");
}

void PlayerResourceFight_Req(int formationId, const Json& layOut, const Json& target) {
    Json& body = msgTemplate("PlayerResourceFightReq");
    // Note the spelling: the target record says nodeId, the message NodeId.
    body["NodeId"] = kqRecord::at(target, "nodeId");
    fightTemplate("PlayerResourceFightReq", formationId, layOut);
    send(&body, MSG_ID::PlayerResourceFight_Req, "PlayerResourceFight_Req");
}

namespace {

// The result of a one-lineup world battle: the target and the lineup fought (FormationId with
// its LayOut) from the remembered ready request.
Json oneLineupResult(const char* readyTemplate, const char* targetKey, const Json& randomSeed, const Json& result) {
    // Read from the remembered request and not from the player's present formation, so the result
    // names the lineup that was sent even if the formation has been changed since.
    const Json& ready = msgTemplate(readyTemplate);
    const Json& target = kqRecord::at(ready, targetKey);
    Json body = Json::object();
    body[targetKey] = target;
    body["FormationId"] = kqRecord::at(ready, "FormationId");
    body["LayOut"] = kqRecord::at(ready, "LayOut");
    body["RandomSeed"] = randomSeed;
    // The target doubles as the ticket's level id: a fight over NodeId 7 has its ticket computed
    // with level id 7.
    body["BattleResult"] = battleResult(result, randomSeed, target);
    // Read at this moment, unlike the lineup, which comes from the ready request.
    body["GodEquipId"] = kqNetMsgFamily::currentGodEquipId();
    return body;
}

}  // namespace

// The unnamed parameters are there to fit the Builder signature of sendResult, which passes 0 and
// an empty array for them.
void NpcResourceFightResult_Req(int, const Json&, const Json& randomSeed, const Json& result) {
    // Both names must match the fight request: the template it was written to and the key that
    // holds its target.
    const Json body = oneLineupResult("NpcResourceFightReq", "NodeId", randomSeed, result);
    send(&body, MSG_ID::NpcResourceFightResult_Req, "NpcResourceFightResult_Req");
}

void PlayerResourceFightResult_Req(int, const Json&, const Json& randomSeed, const Json& result) {
    const Json body = oneLineupResult("PlayerResourceFightReq", "NodeId", randomSeed, result);
    send(&body, MSG_ID::PlayerResourceFightResult_Req, "PlayerResourceFightResult_Req");
}

void GetOccupyCity_Req(int nodeId) {
    Json& body = msgTemplate("GetOccupyCityReq");
    body["NodeId"] = nodeId;
    send(&body, MSG_ID::GetOccupyCity_Req, "GetOccupyCity_Req");
}

void OccupyEmptyCity_Req(int nodeId) {
    Json& body = msgTemplate("OccupyEmptyCityReq");
    body["NodeId"] = nodeId;
    send(&body, MSG_ID::OccupyEmptyCity_Req, "OccupyEmptyCity_Req");
}

void PlayerCityFormation_Req(int nodeId, CityTeamsAsker asker) {
    Json& body = msgTemplate("PlayerCityFormationReq");
    body["NodeId"] = nodeId;
    send(&body, MSG_ID::PlayerCityFormation_Req, "PlayerCityFormation_Req");
    // Without a net handler there is no answer to wait for, so no mark is left that a later answer
    // could take for its own.
    if (g_NetMsgHandler) s_cityTeamsAskers.remember(asker);
}

void ChangeCityPlayer_Req(int nodeId) {
    Json& body = msgTemplate("ChangeCityPlayerReq");
    body["NodeId"] = nodeId;
    send(&body, MSG_ID::ChangeCityPlayer_Req, "ChangeCityPlayer_Req");
}

void PlayerCityFight_Req(const Json& request) {
    Json& kept = msgTemplate("PlayerCityFightReq");
    // Replaces the whole record, so no lineup of an earlier city fight lingers. A request that is
    // not an object leaves GodEquipId as the only field.
    kept = request.is_object() ? request : Json::object();
    kept["GodEquipId"] = kqNetMsgFamily::currentGodEquipId();
    send(&kept, MSG_ID::PlayerCityFight_Req, "PlayerCityFight_Req");
}

void PlayerCityFightResult_Req(int, const Json&, const Json& randomSeed, const Json& result) {
    const Json& ready = msgTemplate("PlayerCityFightReq");
    Json body = Json::object();
    body["NodeId"] = kqRecord::at(ready, "NodeId");
    // A city is fought with up to three lineups, each a FormationId with its LayOut, so
    // oneLineupResult does not fit. All six keys are copied from the kept request, whether or not
    // the caller filled them.
    for (const char* key : {"FormationId1", "LayOut1", "FormationId2", "LayOut2", "FormationId3", "LayOut3"})
        body[key] = kqRecord::at(ready, key);
    body["RandomSeed"] = randomSeed;
    // NodeId must already be in the body here, as it is read back as the ticket's level id.
    body["BattleResult"] = battleResult(result, randomSeed, body["NodeId"]);
    body["GodEquipId"] = kqNetMsgFamily::currentGodEquipId();
    send(&body, MSG_ID::PlayerCityFightResult_Req, "PlayerCityFightResult_Req");
}

void CityBoxAward_Req(int nodeId) {
    // This record has to outlive the send: CityBoxAward_Ack reads NodeId from it to know which box
    // mark to hide. A second request sent before the first answer would overwrite it.
    Json& body = msgTemplate("CityBoxAwardReq");
    body["NodeId"] = nodeId;
    send(&body, MSG_ID::CityBoxAward_Req, "CityBoxAward_Req");
}

// The caller supplies the complete body; it is sent as given and not kept.
void SetCityFormation_Req(const Json& request) { send(&request, MSG_ID::SetCityFormation_Req, "SetCityFormation_Req"); }

void SetCityFriendsFormation_Req(const Json& request) {
    send(&request, MSG_ID::SetCityFriendsFormation_Req, "SetCityFriendsFormation_Req");
}

void FriendsHelpList_Req() {
    const Json body = Json::object();
    send(&body, MSG_ID::FriendsHelpList_Req, "FriendsHelpList_Req");
}

void RandResourceInfo_Req(int areaId) {
    Json& body = msgTemplate("RandResourceInfoReq");
    body["AreaId"] = areaId;
    send(&body, MSG_ID::RandResourceInfo_Req, "RandResourceInfo_Req");
}

void GiveupRandResource_Req(int areaId) {
    Json& body = msgTemplate("GiveupRandResourceReq");
    body["AreaId"] = areaId;
    send(&body, MSG_ID::GiveupRandResource_Req, "GiveupRandResource_Req");
}

void RandResourceFight_Req(int formationId, const Json& layOut, const Json& target) {
    Json& body = msgTemplate("RandResourceFightReq");
    // The target is an area here, not a node, and its key is spelled the same in the target and in
    // the message.
    body["AreaId"] = kqRecord::at(target, "AreaId");
    fightTemplate("RandResourceFightReq", formationId, layOut);
    send(&body, MSG_ID::RandResourceFight_Req, "RandResourceFight_Req");
}

void RandResourceFightResult_Req(int, const Json&, const Json& randomSeed, const Json& result) {
    // AreaId takes the place of NodeId as the target, so for AreaId 3 the ticket's level id is 3.
    const Json body = oneLineupResult("RandResourceFightReq", "AreaId", randomSeed, result);
    send(&body, MSG_ID::RandResourceFightResult_Req, "RandResourceFightResult_Req");
}

void GainRobLeftResource_Req() {
    // Goes out as the template stands, since no field is set for this request.
    send(&msgTemplate("GainRobLeftResourceReq"), MSG_ID::GainRobLeftResource_Req, "GainRobLeftResource_Req");
}

void AcceptTask_Req(int nodeId, int taskId, const Json& heroTidList) {
    const Json body = {{"NodeId", nodeId}, {"TaskId", taskId}, {"HeroTidList", heroTidList}};
    send(&body, MSG_ID::AcceptTask_Req, "AcceptTask_Req");
}

void CompleteTask_Req(const Json& request) { send(&request, MSG_ID::CompleteTask_Req, "CompleteTask_Req"); }

void BgzTaskFight_Req(int formationId, const Json& layOut, const Json& target) {
    Json& body = msgTemplate("BgzTaskFightReq");
    // nodeId and enemyIndex change their spelling on the way into the message, while TaskId has
    // the same key on both sides.
    body["NodeId"] = kqRecord::at(target, "nodeId");
    body["EnemyIndex"] = kqRecord::at(target, "enemyIndex");
    body["TaskId"] = kqRecord::at(target, "TaskId");
    fightTemplate("BgzTaskFightReq", formationId, layOut);
    send(&body, MSG_ID::BgzTaskFight_Req, "BgzTaskFight_Req");
}

void BgzTaskFightResult_Req(int, const Json&, const Json& randomSeed, const Json& result) {
    const Json& ready = msgTemplate("BgzTaskFightReq");
    Json body = Json::object();
    // All five come from the kept request, so the result names the same enemy and lineup as the
    // fight that was asked for.
    for (const char* key : {"NodeId", "EnemyIndex", "TaskId", "FormationId", "LayOut"}) body[key] = kqRecord::at(ready, key);
    body["RandomSeed"] = randomSeed;
    // The level id is the task, not the node: with NodeId 7 and TaskId 30 the ticket is computed
    // over 30.
    body["BattleResult"] = battleResult(result, randomSeed, body["TaskId"]);
    body["GodEquipId"] = kqNetMsgFamily::currentGodEquipId();
    send(&body, MSG_ID::BgzTaskFightResult_Req, "BgzTaskFightResult_Req");
}

void GetWorldLog_Req() {
    const Json body = Json::object();
    send(&body, MSG_ID::GetWorldLog_Req, "GetWorldLog_Req");
}

// Each battle kind needs three entries that agree: its ready answer, its result answer and,
// further down, its result sender. Leaving out the sender would let the battle start with no
// builder registered for its result.
void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::WorldMap_Ack, WorldMap_Ack);
    net.registerAck(MSG_ID::OpenArea_Ack, OpenArea_Ack);
    net.registerAck(MSG_ID::GetAreaAward_Ack, GetAreaAward_Ack);
    net.registerAck(MSG_ID::PlayerResource_Ack, PlayerResource_Ack);
    net.registerAck(MSG_ID::ChangeResPlayer_Ack, ChangeResPlayer_Ack);
    net.registerAck(MSG_ID::GainResource_Ack, GainResource_Ack);
    net.registerAck(MSG_ID::NpcResourceFight_Ack, NpcResourceFight_Ack);
    net.registerAck(MSG_ID::NpcResourceFightResult_Ack, NpcResourceFightResult_Ack);
    net.registerAck(MSG_ID::PlayerResourceFight_Ack, PlayerResourceFight_Ack);
    net.registerAck(MSG_ID::PlayerResourceFightResult_Ack, PlayerResourceFightResult_Ack);
    net.registerAck(MSG_ID::GetOccupyCity_Ack, GetOccupyCity_Ack);
    net.registerAck(MSG_ID::OccupyEmptyCity_Ack, OccupyEmptyCity_Ack);
    net.registerAck(MSG_ID::PlayerCityFormation_Ack, PlayerCityFormation_Ack);
    net.registerAck(MSG_ID::ChangeCityPlayer_Ack, ChangeCityPlayer_Ack);
    net.registerAck(MSG_ID::PlayerCityFight_Ack, PlayerCityFight_Ack);
    net.registerAck(MSG_ID::PlayerCityFightResult_Ack, PlayerCityFightResult_Ack);
    net.registerAck(MSG_ID::CityBoxAward_Ack, CityBoxAward_Ack);
    net.registerAck(MSG_ID::SetCityFormation_Ack, cityFormationSet);
    net.registerAck(MSG_ID::SetCityFriendsFormation_Ack, cityFormationSet);
    net.registerAck(MSG_ID::FriendsHelpList_Ack, FriendsHelpList_Ack);
    net.registerAck(MSG_ID::RandResourceInfo_Ack, RandResourceInfo_Ack);
    net.registerAck(MSG_ID::GiveupRandResource_Ack, GiveupRandResource_Ack);
    net.registerAck(MSG_ID::RandResourceFight_Ack, RandResourceFight_Ack);
    net.registerAck(MSG_ID::RandResourceFightResult_Ack, RandResourceFightResult_Ack);
    net.registerAck(MSG_ID::GainRobLeftResource_Ack, GainRobLeftResource_Ack);
    net.registerAck(MSG_ID::AcceptTask_Ack, AcceptTask_Ack);
    net.registerAck(MSG_ID::CompleteTask_Ack, CompleteTask_Ack);
    net.registerAck(MSG_ID::BgzTaskFight_Ack, BgzTaskFight_Ack);
    net.registerAck(MSG_ID::BgzTaskFightResult_Ack, BgzTaskFightResult_Ack);
    net.registerAck(MSG_ID::GetWorldLog_Ack, GetWorldLog_Ack);
    // WorldResOccupy_Notify, WorldCityOccupy_Notity, WorldLog_Notity.
    net.registerNotice(ENoticeEvent::WorldResOccupy, [] {
        // The world handler is looked up when the notice arrives, not at registration, so one made
        // later is found and a missing one is skipped.
        if (auto* w = world()) w->raiseNotice(kqWorldHandler::Notice::ResOccupy);
    });
    net.registerNotice(ENoticeEvent::WorldCityOccupy, [] {
        if (auto* w = world()) w->raiseNotice(kqWorldHandler::Notice::CityOccupy);
    });
    net.registerNotice(ENoticeEvent::WorldNewLog, [] {
        if (auto* w = world()) w->raiseNotice(kqWorldHandler::Notice::Log);
    });
    // The combat type appears twice in each of these calls, as the sender's key and as the
    // template argument that finds the seed, and the two must match. The id at the end belongs to
    // the answer whose handler calls answerArrived.
    kqCombatResult::registerSender(COMBAT_TYPE_OCCUPY_RES, sendResult<NpcResourceFightResult_Req, COMBAT_TYPE_OCCUPY_RES>,
                                   MSG_ID::NpcResourceFightResult_Ack);
    kqCombatResult::registerSender(COMBAT_TYPE_OCCUPY_PLAYER,
                                   sendResult<PlayerResourceFightResult_Req, COMBAT_TYPE_OCCUPY_PLAYER>,
                                   MSG_ID::PlayerResourceFightResult_Ack);
    kqCombatResult::registerSender(COMBAT_TYPE_OCCUPY_CITY, sendResult<PlayerCityFightResult_Req, COMBAT_TYPE_OCCUPY_CITY>,
                                   MSG_ID::PlayerCityFightResult_Ack);
    kqCombatResult::registerSender(COMBAT_TYPE_RANDROB, sendResult<RandResourceFightResult_Req, COMBAT_TYPE_RANDROB>,
                                   MSG_ID::RandResourceFightResult_Ack);
    kqCombatResult::registerSender(COMBAT_TYPE_YUANZHENG_TASK,
                                   sendResult<BgzTaskFightResult_Req, COMBAT_TYPE_YUANZHENG_TASK>,
                                   MSG_ID::BgzTaskFightResult_Ack);
}

}  // namespace kqNetMsgWorld
