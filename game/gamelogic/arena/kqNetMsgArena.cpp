/*
 * Sends the arena's requests and applies their answers to the player's arena record. A request
 * fills the template body of its message id and sends it; the matching answer takes the RetData
 * record, hands its parts to the arena handler and then, in most cases, raises a game event for
 * the windows. A duel shares one remembered opponent and seed: ArenaFight_Ack stores them once the
 * battle has started, and ArenaFightResultSyn_Req puts them into the result and its ticket.
 * registerHandlers connects the answers, the battle result sender and the handler's request hooks,
 * so it has to run before any of them is used.
 */
#include "game/gamelogic/arena/kqNetMsgArena.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/net/kqBattleExchange.hpp"

using Json = nlohmann::ordered_json;
using namespace kqNetMsgFamily;

namespace {

// The duel as its passed ready answer left it: the opponent and the seed.
struct ArenaBattle {
    // Both values stay Json, so the result sends the numbers back in the form the ready answer
    // brought them.
    Json playerId = 0;
    Json seed = 0;
};

// One duel is remembered for the whole run of the program. Nothing resets it when a duel ends; the
// next started battle overwrites both values.
ArenaBattle& rememberedArenaBattle() {
    static ArenaBattle battle;
    return battle;
}

// Looked up again at each use, because the player or the handler may not exist yet. Callers test
// for null and skip the model update.
kqArenaHandler* arena() { return g_Self ? g_Self->kArenaHandler.get() : nullptr; }

// A table answer part, or nothing (logged) when it is absent or no record.
const Json* part(const Json& data, std::string_view key, const char* answer) {
    if (!data.is_object()) return nullptr;
    return record(data, key, answer);
}

// The cool-down clear and the bought challenges: the counts, the wealth, then the event.
void applyCombatAnswer(const Json& msg, const char* answer, std::string_view event) {
    echoInfo(answer);
    const Json& data = retData(msg);
    if (!data.is_object()) {
        echo(std::string(answer) + ": no RetData record; nothing changes");
        return;
    }
    // The two parts are independent: an answer with Wealth but no CombatInfo still updates the
    // wealth.
    if (kqArenaHandler* h = arena())
        if (const Json* combat = part(data, "CombatInfo", answer)) h->updateArenaCombatData(*combat);
    if (const Json* wealth = part(data, "Wealth", answer)) kqAwardGet::updateWealthPlain(*wealth);
    // Sent last, so a listener that reads the handler or the wealth finds the new values. It goes
    // out even when one of the parts was absent.
    sendEvent(event);
}

}  // namespace

namespace kqNetMsgArena {

void ArenaInfo_Req() {
    // This request has no fields of its own, so the template is sent as it stands.
    Json& body = msgTemplateOf(MSG_ID::ArenaInfo_Req);
    send(&body, MSG_ID::ArenaInfo_Req, "ArenaInfo_Req");
}

void ArenaInfo_Ack(const Json& msg) {
    echoInfo("ArenaInfo_Ack");
    const Json& data = retData(msg);
    if (!data.is_object()) {
        echo("ArenaInfo_Ack: no RetData record; nothing changes");
        return;
    }
    if (kqArenaHandler* h = arena()) {
        if (const Json* base = part(data, "ArenaBaseInfo", "ArenaInfo_Ack")) h->updateArenaRoleInfoData(*base);
        // The handler takes the whole message here, not the RetData part used on the line above.
        // Both updates come before openArenaWndFirst, so a window opened there finds the record
        // already stored.
        h->updateArenaData(msg);
        h->openArenaWndFirst();
    }
    sendEvent(kqGameEvent::Event_ArenaInfoUpdate);
}

void ClearArenaCombatCD_Req() {
    Json& body = msgTemplateOf(MSG_ID::ClearArenaCombatCD_Req);
    send(&body, MSG_ID::ClearArenaCombatCD_Req, "ClearArenaCombatCD_Req");
}

void ClearArenaCombatCD_Ack(const Json& msg) {
    applyCombatAnswer(msg, "ClearArenaCombatCD_Ack", kqGameEvent::Event_ArenaCombatClearCD);
}

void ResetArenaCombatCount_Req() {
    Json& body = msgTemplateOf(MSG_ID::ResetArenaCombatCount_Req);
    send(&body, MSG_ID::ResetArenaCombatCount_Req, "ResetArenaCombatCount_Req");
}

void ResetArenaCombatCount_Ack(const Json& msg) {
    applyCombatAnswer(msg, "ResetArenaCombatCount_Ack", kqGameEvent::Event_ArenaCombatCountUpdate);
}

void ReFreshArenaPlayers_Req() {
    Json& body = msgTemplateOf(MSG_ID::ReFreshArenaPlayers_Req);
    send(&body, MSG_ID::ReFreshArenaPlayers_Req, "ReFreshArenaPlayers_Req");
}

void ReFreshArenaPlayers_Ack(const Json& msg) {
    echoInfo("ReFreshArenaPlayers_Ack");
    const Json& data = retData(msg);
    if (!kqRecord::isTable(data)) {
        echo("ReFreshArenaPlayers_Ack: no RetData record; nothing changes");
        return;
    }
    // Here RetData itself is the players' record, while the fight result brings the same data
    // under its PlayersInfo key.
    if (kqArenaHandler* h = arena()) h->updateArenaPlayersInfoData(data);
    sendEvent(kqGameEvent::Event_ArenaInfoUpdate);
}

void SaveArenaFormation_Req(int formationId, const Json& layOut) {
    // The body is a reference, so the fields are written into the template itself. FormationId,
    // LayOut and GodEquipId are all set on each call, which leaves no value of an earlier save in
    // them.
    Json& body = msgTemplateOf(MSG_ID::SaveArenaFormation_Req);
    const kqArenaHandler* h = arena();
    body["FormationId"] = formationId;
    body["LayOut"] = layOut;
    // The treasure the arena record holds; before any record, the one selected now.
    const Json held = h && h->arenaBaseInfo() ? kqRecord::at(*h->arenaBaseInfo(), "GodEquipId") : Json();
    // A held value that is not a number also falls back to the selected treasure.
    body["GodEquipId"] = held.is_number() ? held : Json(kqBattleExchange::selectedGodEquipId());
    send(&body, MSG_ID::SaveArenaFormation_Req, "SaveArenaFormation_Req");
}

void SaveArenaFormation_Ack(const Json& msg) {
    echoInfo("SaveArenaFormation_Ack");
    // The handler gets the message as it came, without a RetData test here, and the event follows
    // with or without a handler.
    if (kqArenaHandler* h = arena()) h->updateFormationInfo(msg);
    sendEvent(kqGameEvent::Event_ArenaMyFormationUpdate);
}

void ArenaFight_Req(int formationId, const Json& layOut, long long playerId) {
    Json& body = msgTemplateOf(MSG_ID::ArenaFight_Req);
    body["FormationId"] = formationId;
    body["LayOut"] = layOut;
    body["PlayerId"] = playerId;
    // A duel takes the treasure selected now, unlike the defence save, which prefers the one in
    // the arena record.
    body["GodEquipId"] = kqBattleExchange::selectedGodEquipId();
    send(&body, MSG_ID::ArenaFight_Req, "ArenaFight_Req");
}

void ArenaFight_Ack(const Json& msg) {
    echoInfo("ArenaFight_Ack");
    const Json& data = retData(msg);
    const Json* info = kqBattleExchange::checkedBattleInfo(data, "arena");
    if (!info) return;
    // The arena window hides its own layers before the battle screen comes up.
    sendEvent(kqGameEvent::Event_ArenaFight_Ack);
    // The event above is already out when the start fails. Returning here keeps the previous
    // duel's opponent and seed, since no new battle is running that could report a result for this
    // one.
    if (!g_CombatSystem || !g_CombatSystem->startBattle(COMBAT_TYPE_ARENA, data)) return;
    ArenaBattle& r = rememberedArenaBattle();
    r.playerId = kqRecord::at(*info, "EnemyRoleId");
    // An opponent id that is not a number becomes 0, the same value as before the first duel.
    if (!r.playerId.is_number()) r.playerId = 0;
    r.seed = kqRecord::at(*info, "RandomSeed");
}

void ArenaFightResultSyn_Req(int result) {
    Json& body = msgTemplateOf(MSG_ID::ArenaFightResultSyn_Req);
    const ArenaBattle& r = rememberedArenaBattle();
    // The defence lineup goes with the result, as it stands on the device now.
    int formationId = 0;
    Json layOut = Json::array();
    if (kqArenaHandler* h = arena()) {
        // Has to run before the two getters below, which hand out the lineup it reads. Without a
        // handler the result carries formation 0 and an empty layout.
        h->getCurFormationInfo();
        formationId = h->newFormationId();
        layOut = h->newLayOut();
    }
    // The ticket takes its inputs by pointer, so they need names. The same objects fill the body,
    // which keeps the sent Result, Energy, seed and opponent equal to what the ticket was computed
    // over; change one and the other has to follow.
    const Json resultValue = result;
    const Json energy = kqCombatResult::legendEnergy();
    const Json levelId = 0;
    body["FormationId"] = formationId;
    body["LayOut"] = layOut;
    body["PlayerId"] = r.playerId;
    body["RandomSeed"] = r.seed;
    body["GodEquipId"] = kqBattleExchange::selectedGodEquipId();
    body["BattleResult"] =
        Json{{"Result", resultValue},
             {"Energy", energy},
             {"Ticket", kqBattleExchange::getCombatCheckTicket(&resultValue, &energy, &r.seed, &levelId, &r.playerId)}};
    send(&body, MSG_ID::ArenaFightResultSyn_Req, "ArenaFightResultSyn_Req");
}

void ArenaFightResultSyn_Ack(const Json& msg) {
    echoInfo("ArenaFightResultSyn_Ack");
    const Json& data = retData(msg);
    // Told before the record is tested, so the battle result code hears of an answer without
    // RetData too.
    kqCombatResult::answerArrived(data);
    if (data.is_object()) {
        const char* answer = "ArenaFightResultSyn_Ack";
        if (kqArenaHandler* h = arena()) {
            // These values go in without the part check: the handler receives whatever the lookup
            // yields, also for an absent key.
            h->updateisbestRank(kqRecord::at(data, "IsBestRank"));
            h->updateArenaRoleRank(kqRecord::at(data, "Rank"));
            if (const Json* combat = part(data, "CombatInfo", answer)) h->updateArenaCombatData(*combat);
            if (const Json* players = part(data, "PlayersInfo", answer)) h->updateArenaPlayersInfoData(*players);
        }
        if (const Json* wealth = part(data, "Wealth", answer)) kqAwardGet::updateWealthPlain(*wealth);
        if (kqArenaHandler* h = arena()) {
            h->updateRewardData(kqRecord::at(data, "RewardData"));
            h->updateResult(kqRecord::at(data, "Result"));
        }
    } else {
        echo("ArenaFightResultSyn_Ack: no RetData record");
    }
    // The general update goes first, so the arena's listeners have been told of the new rank and
    // opponents before the battle is released to finish.
    sendEvent(kqGameEvent::Event_ArenaInfoUpdate);
    // The battle's finish state waits for this event, whatever the answer holds.
    sendEvent(kqGameEvent::Event_ArenaFightResultSyn_Ack);
}

void FightReportList_Req(int fightType) {
    Json& body = msgTemplateOf(MSG_ID::FightReportList_Req);
    body["FightType"] = fightType;
    send(&body, MSG_ID::FightReportList_Req, "FightReportList_Req");
}

void FightReportList_Ack(const Json& msg) {
    echoInfo("FightReportList_Ack");
    const Json& data = retData(msg);
    if (!kqRecord::isTable(data)) {
        echo("FightReportList_Ack: no RetData record; nothing changes");
        return;
    }
    if (kqArenaHandler* h = arena()) {
        h->updateArenaFightRecordListData(data);
        // No event is sent for the list. The handler is called directly instead, after the list is
        // stored, so that it can already read it.
        h->enterArenaFightRecordAck();
    }
}

void FightReportInfo_Req(const Json& id) {
    Json& body = msgTemplateOf(MSG_ID::FightReportInfo_Req);
    // The id is passed through as Json, so it goes out as the same number or string the caller
    // holds.
    body["Id"] = id;
    send(&body, MSG_ID::FightReportInfo_Req, "FightReportInfo_Req");
}

void FightReportInfo_Ack(const Json& msg) {
    echoInfo("FightReportInfo_Ack");
    const Json& data = retData(msg);
    const Json& info = kqRecord::at(data, "BattleInfo");
    // BattleInfo is tested only for being there; startBattle gets the whole RetData. The separate
    // COMBAT_TYPE_ARENARECORD type keeps a replay away from the result sender registered for
    // COMBAT_TYPE_ARENA.
    if (!info.is_object()) {
        echo("FightReportInfo_Ack: no BattleInfo record; nothing is replayed");
        return;
    }
    if (g_CombatSystem) g_CombatSystem->startBattle(COMBAT_TYPE_ARENARECORD, data);
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::ArenaInfo_Ack, ArenaInfo_Ack);
    net.registerAck(MSG_ID::ClearArenaCombatCD_Ack, ClearArenaCombatCD_Ack);
    net.registerAck(MSG_ID::ResetArenaCombatCount_Ack, ResetArenaCombatCount_Ack);
    net.registerAck(MSG_ID::ReFreshArenaPlayers_Ack, ReFreshArenaPlayers_Ack);
    net.registerAck(MSG_ID::SaveArenaFormation_Ack, SaveArenaFormation_Ack);
    net.registerAck(MSG_ID::ArenaFight_Ack, ArenaFight_Ack);
    net.registerAck(MSG_ID::ArenaFightResultSyn_Ack, ArenaFightResultSyn_Ack);
    net.registerAck(MSG_ID::FightReportList_Ack, FightReportList_Ack);
    net.registerAck(MSG_ID::FightReportInfo_Ack, FightReportInfo_Ack);
    // A finished duel reaches the result request through this sender. Of the client's battle
    // result only Result is taken; the request gathers the lineup, energy, opponent and seed
    // itself.
    kqCombatResult::registerSender(
        COMBAT_TYPE_ARENA, [](const kqCombatResult::ClientBattleResult& r) { ArenaFightResultSyn_Req(r.Result); },
        MSG_ID::ArenaFightResultSyn_Ack);
    // The handler belongs to the core layer and calls these requests through static hooks, so it
    // needs no include from the game logic. Their signatures have to match the hooks.
    kqArenaHandler::requestArenaInfo = ArenaInfo_Req;
    kqArenaHandler::requestSaveFormation = SaveArenaFormation_Req;
    kqArenaHandler::requestFightReportList = FightReportList_Req;
}

}  // namespace kqNetMsgArena
