#pragma once
// Legion family, the legion battle: its state, signing the three teams up, the matched legions,
// the matched member's battle and its result, the teams the server holds, the log and the two
// ranks. The matching answer starts its battle once its start ticket holds; its result carries the
// teams that were matched, kept in the matching request's template, and the legion, player and seed
// of the matching answer, which the legion-battle handler holds.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgLegionBattle {

void LegionFightStateInfo_Req();
// teams: {FormationId1, LayOut1, FormationId2, LayOut2, FormationId3, LayOut3}.
void LegionFightApply_Req(const nlohmann::ordered_json& teams);
void LegionFightMatchingLegion_Req();
// Sent only once the three team lineups exist.
void LegionFightMatchingMember_Req(long long legionId);
void LegionFightMatchingMemberFightSys_Req(int formationId, const nlohmann::ordered_json& layOut,
                                           const nlohmann::ordered_json& randomSeed,
                                           const nlohmann::ordered_json& result);
void LegionFightMemberState_Req(long long playerId, long long legionId);
void LegionFightLogInfo_Req();
void LegionFightMemberRank_Req();
void LegionFightLegionList_Req();

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgLegionBattle
