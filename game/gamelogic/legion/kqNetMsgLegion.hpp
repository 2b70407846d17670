#pragma once
// Legion family: the legion record, the list and the search, joining, creating, leaving and
// dismissing, the members and their offices, join applications and limits, the declaration,
// the cooldown after leaving, and the notices that put the player out of the legion or
// refresh it. The join-application and member-list notices only raise red dots, which the
// player model's notices do (kqNetMsgPlayer). The activities inside a legion are
// kqNetMsgLegionActivity's.
#include <string>

class kqNetMsgHandler;

namespace kqNetMsgLegion {

void LegionInfo_Req();
void LegionList_Req(int page);
void LegionJoin_Req(long long legionId);
void LegionJoinQuick_Req();
void LegionCreate_Req(int iconId, const std::string& name, const std::string& signature);
void LegionQuit_Req(const std::string& message);
void LegionDismiss_Req(const std::string& message);
void LegionModifySignature_Req(const std::string& text);
void LegionBaseInfo_Req(const std::string& name);
void LegionMemberList_Req(int pageIndex, int pageSize);
void LegionOfficeSetting_Req(long long playerId, int officeLevel);
void LegionJoinPlayerList_Req();
void ProcessLegionJoin_Req(long long playerId, bool accept);
void LegionRefuseAll_Req();
void LegionKickOut_Req(long long playerId);
void LegionJoinLimited_Req(int level, int needConfirm);
void LegionEraseCdTime_Req();

// Whether the next legion-info answer only refreshes the held legion (set by the notice).
bool refreshesOnly();

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgLegion
