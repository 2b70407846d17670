#pragma once
// The friend duel: a fight against a friend's (or a legion member's) lineup. The ready answer
// carries the battle data with its seed and start ticket: a good ticket seeds the generator and
// starts the battle system's friend duel; the battle's end sends the result with its result
// ticket (level id 0, the friend's player id), and the message core sends it again as it does
// every battle result.
//
// The duel's result carries the lineup the duel was fought with, kept from its request.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

// The last duel result answer is held by the friend handler (lastDuelResult).

namespace kqNetMsgFriendFight {

// layOut: the twelve slots of the lineup; playerId: the friend's, or the legion member's
// ArenaBaseInfo.PlayerId.
void FriendPlayFight_Req(int formationId, const nlohmann::ordered_json& layOut, long long playerId);
// Sent by the battle system when the duel ends (its result sender), with the client battle
// result {Result}.
void FriendPlayFightResultSyn_Req(const nlohmann::ordered_json& result);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgFriendFight
