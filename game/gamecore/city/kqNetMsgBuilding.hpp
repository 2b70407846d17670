#pragma once
// Building family: starting and finishing a building's upgrade, re-reading the buildings when
// a count-down ran out, and collecting the main city's gold or the farm's food.
class kqNetMsgHandler;

// The building of the last upgrade request sent (0 before the first): on
// Event_BuildingLevelUpAnim only the city building of that type plays its upgrade.
extern int g_LastUpgradeReqBuildingType;

namespace kqNetMsgBuilding {

// The bubble of a building that may not rise above the player's level.
inline constexpr int kStrBuildingAtLordLevel = 500021;

// Refused, with the bubble and nothing sent or remembered, while the building's level is not
// below the player's.
void UpgradeBuilding_Req(int buildingId);
void UpgradeBuildingComplete_Req(int buildingId);
// No body.
void BuildingInfoSyn_Req();
// moneyType: EAwardType_Gold (the main city) or EAwardType_Food (the farm); the template keeps
// it for the buildings' levy effects.
void WealthIncome_Req(int moneyType);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgBuilding
