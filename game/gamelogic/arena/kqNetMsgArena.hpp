#pragma once
// The arena's requests and answers: the arena record, the cool-down clear and the bought
// challenges, the opponents' refresh, the defence lineup's save, a duel (ready answer, battle,
// result), the fight report list and a report's replay.
//
// A fight request remembers nothing of its attack lineup for the result: the ready answer
// whose start ticket passes remembers the opponent (BattleInfo.EnemyRoleId) and the seed, and
// the result request sends the defence lineup as read from the device when it is sent, with
// the ticket over level 0 and the opponent. A ready answer whose start ticket fails is refused
// with a log line and a bubble: no battle, no event, the previous opponent and seed kept. A
// replay starts its stored battle with no ticket and sends no result.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgArena {

void ArenaInfo_Req();
void ArenaInfo_Ack(const nlohmann::ordered_json& msg);
void ClearArenaCombatCD_Req();
void ClearArenaCombatCD_Ack(const nlohmann::ordered_json& msg);
void ResetArenaCombatCount_Req();
void ResetArenaCombatCount_Ack(const nlohmann::ordered_json& msg);
void ReFreshArenaPlayers_Req();
void ReFreshArenaPlayers_Ack(const nlohmann::ordered_json& msg);
void SaveArenaFormation_Req(int formationId, const nlohmann::ordered_json& layOut);
void SaveArenaFormation_Ack(const nlohmann::ordered_json& msg);
void ArenaFight_Req(int formationId, const nlohmann::ordered_json& layOut, long long playerId);
void ArenaFight_Ack(const nlohmann::ordered_json& msg);
void ArenaFightResultSyn_Req(int result);
void ArenaFightResultSyn_Ack(const nlohmann::ordered_json& msg);
void FightReportList_Req(int fightType);
void FightReportList_Ack(const nlohmann::ordered_json& msg);
void FightReportInfo_Req(const nlohmann::ordered_json& id);
void FightReportInfo_Ack(const nlohmann::ordered_json& msg);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgArena
