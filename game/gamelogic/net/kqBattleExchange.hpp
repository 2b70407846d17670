#pragma once
// What every battle mode's pair of exchanges shares (the ready request and answer, the result
// request and answer): the two ticket operations, the ready answer's checked BattleInfo and the
// treasure the player chose for battle. The campaign, the arena, the tower, hero trials, the
// expedition, the world, the legion and friendly duels all sign and check their battles here.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace kqBattleExchange {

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

}  // namespace kqBattleExchange
