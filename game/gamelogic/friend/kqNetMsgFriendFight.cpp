/*
 * Carries the messages of a friend duel from request to result. FriendPlayFight_Req asks for the
 * duel and keeps its lineup in s_duel; the ready answer must pass its ticket check before the
 * battle starts. When the duel ends, sendFriendResult hands the outcome to
 * FriendPlayFightResultSyn_Req, which joins it with s_duel and the stored ready record. There is
 * one s_duel for all duels, so a new request replaces the lineup a result would report.
 */
#include "game/gamelogic/friend/kqNetMsgFriendFight.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamelogic/net/kqBattleExchange.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace kqNetMsgFriendFight {

namespace {

// The lineup the duel under way was asked with: its result reports the lineup it was fought
// with, whatever the arena's defence lineup reads by then.
struct DuelLineup {
    int formationId = 0;
    Json layOut = Json::array();
};
DuelLineup s_duel;

void FriendPlayFight_Ack(const Json& msg) {
    echoInfo("FriendPlayFight_Ack");
    const Json& data = retData(msg);
    const Json& info = kqRecord::at(data, "BattleInfo");
    if (!kqBattleExchange::checkStartCombatTicket(&info)) {
        echo("FriendPlayFight_Ack: the start ticket does not match; no duel");
        return;
    }
    // The event goes out only after the battle system has accepted the duel, so listeners can
    // count on a started battle; a refused start ends here without an event.
    if (!g_CombatSystem || !g_CombatSystem->startBattle(COMBAT_TYPE_FRIEND, data)) return;
    sendEvent(kqGameEvent::Event_FriendFight_Ack);
}

void FriendPlayFightResultSyn_Ack(const Json& msg) {
    echoInfo("FriendPlayFightResultSyn_Ack");
    kqCombatResult::answerArrived(retData(msg));
    // Stored before the event is sent, so a listener that reads the last duel result from the
    // handler finds this answer.
    if (g_Self && g_Self->kFriendHandler) g_Self->kFriendHandler->holdDuelResult(retData(msg));
    sendEvent(kqGameEvent::Event_FriendFightResultSyn_Ack);
}

void sendFriendResult(const kqCombatResult::ClientBattleResult& result) {
    // Only Result is passed on; the seed, energy, player id and ticket are gathered in the request
    // itself.
    FriendPlayFightResultSyn_Req(Json{{"Result", result.Result}});
}

}  // namespace

void FriendPlayFight_Req(int formationId, const Json& layOut, long long playerId) {
    Json& body = msgTemplate("FriendPlayFightReq");
    body["FormationId"] = formationId;
    body["LayOut"] = layOut;
    body["PlayerId"] = playerId;
    body["GodEquipId"] = kqBattleExchange::selectedGodEquipId();
    send(&body, MSG_ID::FriendPlayFight_Req, "FriendPlayFight_Req");
    // The lineup is copied, so the caller may change its own while the duel runs.
    s_duel = {formationId, layOut};
}

// Rebuilt whole at every send from the duel's lineup and its ready answer, so a resent result
// equals the first.
void FriendPlayFightResultSyn_Req(const Json& result) {
    const Json* ready = g_CombatSystem && g_CombatSystem->combatData
                            ? g_CombatSystem->combatData->getRecord(COMBAT_TYPE_FRIEND)
                            : nullptr;
    // Stands in when there is no ready record; being static, it outlives the reference bound to
    // it.
    static const Json none;
    const Json& info = ready ? kqRecord::at(*ready, "BattleInfo") : none;
    // A null Result is sent as 0, in the body and in the ticket alike.
    const Json resultValue = kqRecord::at(result, "Result").is_null() ? Json(0) : kqRecord::at(result, "Result");
    const Json energy = kqCombatResult::legendEnergy();
    const Json seed = kqRecord::at(info, "RandomSeed");
    const Json playerId = kqRecord::at(info, "EnemyRoleId");
    // The ticket call takes pointers, so even this constant needs a variable. The body and the
    // ticket are fed from the same copies, which keeps them in agreement.
    const Json levelId = 0;
    Json& body = msgTemplate("FriendPlayFightResultSynReq");
    body["FormationId"] = s_duel.formationId;
    body["LayOut"] = s_duel.layOut;
    body["PlayerId"] = playerId;
    body["RandomSeed"] = seed;
    body["GodEquipId"] = kqBattleExchange::selectedGodEquipId();
    body["BattleResult"] =
        Json{{"Result", resultValue},
             {"Energy", energy},
             {"Ticket", kqBattleExchange::getCombatCheckTicket(&resultValue, &energy, &seed, &levelId, &playerId)}};
    send(&body, MSG_ID::FriendPlayFightResultSyn_Req, "FriendPlayFightResultSyn_Req");
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::FriendPlayFight_Ack, FriendPlayFight_Ack);
    net.registerAck(MSG_ID::FriendPlayFightResultSyn_Ack, FriendPlayFightResultSyn_Ack);
    // Ties the friend combat type to its sender and to the id of the answer that ends the
    // exchange; that answer's handler reports the arrival through answerArrived.
    kqCombatResult::registerSender(COMBAT_TYPE_FRIEND, sendFriendResult, MSG_ID::FriendPlayFightResultSyn_Ack);
}

}  // namespace kqNetMsgFriendFight
