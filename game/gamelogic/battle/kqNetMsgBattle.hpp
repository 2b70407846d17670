#pragma once
// The battle's part in the protocol: the campaign level's pair of exchanges (the ready
// request and answer, the result request and answer) and the pending battle result the
// message core sends again when its request failed or timed out. The ticket operations every
// battle mode uses are net/kqBattleExchange.hpp.
//
// A ready answer starts its battle only when its start ticket is good (a failed check drops the
// answer with a log line: no seed, no battle, no event) and its BattleInfo carries both side
// records with waves. The pending result is settled only by the answer of its own request.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgBattle {

// The campaign pair. The ready request remembers the lineup for the result request.
void LevelBattleReady_Req(int levelMode, int forceMapId, int forceLevelId, int formationId,
                          const nlohmann::ordered_json& layOut);
void LevelBattleReady_Ack(const nlohmann::ordered_json& msg);
void LevelBattleResultSyn_Req(int levelMode, int forceMapId, int forceLevelId, int result);
void LevelBattleResultSyn_Ack(const nlohmann::ordered_json& msg);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgBattle
