#pragma once
// Rank family: the arena, fight-value, legion fight-value and hero rank lists, one ranked
// hero's record, and one player's arena record.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

// The last answers of the rank lists and of a player's arena record are held by the rank
// handler, for the rank windows and the player popups.

namespace kqNetMsgRank {

// Who asks for a player's arena record: its answer raises that family's event.
enum class ArenaInfoAsker {
    RankList,      // Event_PlayerArenaInfo_Refresh
    LegionMember,  // Event_LegionMemberDetailInfo
    Friend,        // Event_Friend_InfoAck
    WorldFriend,   // Event_World_Friend_InfoAck
    LegionBattle,  // Event_LegionBattle_LogPlayer_InfoAck
};

void TopArenaRankList_Req();
void TopFightValueList_Req();
void TopLegionFightValueList_Req();
void TopHeroList_Req();
void HeroRankData_Req(long long roleId, long long templateId);
// The asker is kept with the request, so each answer goes to the family that asked for it,
// and a refused look-up leaves nothing set for the next answer.
void PlayerArenaInfo_Req(long long playerId, ArenaInfoAsker asker = ArenaInfoAsker::RankList);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgRank
