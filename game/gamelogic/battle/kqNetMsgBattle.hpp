#pragma once
// The battle's part in the protocol: the campaign level's pair of exchanges (the ready
// request and answer, the result request and answer), the two ticket operations every battle
// mode uses, and the pending battle result the message core sends again when its request
// failed or timed out.
//
// A ready answer starts its battle only when its start ticket is good (a failed check drops the
// answer with a log line: no seed, no battle, no event) and its BattleInfo carries both side
// records with waves. The pending result is settled only by the answer of its own request.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgBattle {

// A ticket part: a number, a text used as it stands, or absent (0).
using TicketValue = const nlohmann::ordered_json*;

// The MD5 (the game server's form) of "Result:r;Energy:e;RandomSeed:s;LevelId:l;PlayerId:p;
// Ticket:" and the login ticket; numbers in the %.14g form (4096, never 4096.0).
std::string getCombatCheckTicket(TicketValue result, TicketValue energy, TicketValue seed, TicketValue levelId,
                                 TicketValue playerId);
// Whether the start ticket of a ready answer's BattleInfo is good; false for none.
bool checkStartCombatTicket(const nlohmann::ordered_json* battleInfo);
// A number or text of a ticket as the ticket texts write it.
std::string ticketText(TicketValue value);
// The BattleInfo of a mode's ready answer when its start ticket passes; else nullptr, with a
// log line naming the mode and the bubble that the battle cannot start.
const nlohmann::ordered_json* checkedBattleInfo(const nlohmann::ordered_json& retData, const char* mode);
// The treasure the player has chosen for battle (0 for none), sent as GodEquipId.
int selectedGodEquipId();

// The campaign pair. The ready request remembers the lineup for the result request.
void LevelBattleReady_Req(int levelMode, int forceMapId, int forceLevelId, int formationId,
                          const nlohmann::ordered_json& layOut);
void LevelBattleReady_Ack(const nlohmann::ordered_json& msg);
void LevelBattleResultSyn_Req(int levelMode, int forceMapId, int forceLevelId, int result);
void LevelBattleResultSyn_Ack(const nlohmann::ordered_json& msg);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgBattle
