#pragma once
// Legion family: membership and management. Its notices (someone joined, the member list
// changed) only raise red dots, which the player model's notices do (kqNetMsgPlayer).
namespace kqNetMsgLegion {

void LegionInfo_Req();

}  // namespace kqNetMsgLegion
