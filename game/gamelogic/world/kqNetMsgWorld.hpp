#pragma once
// World-map family: the map and its areas, the resource nodes (held by the player, by NPC
// guards or by other players), the cities with their defence lineups, friend and award box,
// the rob points, the world tasks, the expedition event's task battles and the world log, with
// the notices of occupation and of a new log entry.
//
// Every world battle is a pair: the ready request is sent from its message's template, which
// keeps the target and lineup; the result request is rebuilt from that template, so a result
// always carries what was fought (whatever lineup the result sender passes).
//
// The answers the world windows read later are held by the world handler (holdAnswer).
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgWorld {

using Json = nlohmann::ordered_json;

// --- the map, areas and resource nodes ------------------------------------------------------
void WorldMap_Req();
void OpenArea_Req(int areaId);
void GetAreaAward_Req(int areaId);
void PlayerResource_Req(int nodeId);
void ChangeResPlayer_Req(int nodeId);
void GainResource_Req(int nodeId);
// target: {nodeId, FormationHeroInfo} of the node window.
void NpcResourceFight_Req(int formationId, const Json& layOut, const Json& target);
void PlayerResourceFight_Req(int formationId, const Json& layOut, const Json& target);
// result: the client battle result {Result}.
void NpcResourceFightResult_Req(int formationId, const Json& layOut, const Json& randomSeed, const Json& result);
void PlayerResourceFightResult_Req(int formationId, const Json& layOut, const Json& randomSeed, const Json& result);

// --- cities -----------------------------------------------------------------------------------
void GetOccupyCity_Req(int nodeId);
void OccupyEmptyCity_Req(int nodeId);
// The window that asks for a held city's defence teams: the answer hides it under them, and
// closing them brings it back.
enum class CityTeamsAsker { PlayerCityWnd, SetFightTeamWnd };
void PlayerCityFormation_Req(int nodeId, CityTeamsAsker asker);
void ChangeCityPlayer_Req(int nodeId);
// request: {NodeId, FormationId1, LayOut1, ..., FormationId3, LayOut3}; kept for the result.
void PlayerCityFight_Req(const Json& request);
void PlayerCityFightResult_Req(int formationId, const Json& layOut, const Json& randomSeed, const Json& result);
void CityBoxAward_Req(int nodeId);
// Sent as they stand (the windows fill the templates SetCityFormationReq and
// SetCityFriendsFormationReq in steps).
void SetCityFormation_Req(const Json& request);
void SetCityFriendsFormation_Req(const Json& request);
void FriendsHelpList_Req();

// --- rob points, tasks, the expedition event, the log -------------------------------------------
void RandResourceInfo_Req(int areaId);
void GiveupRandResource_Req(int areaId);
// target: {AreaId, ...} of the rob-point window.
void RandResourceFight_Req(int formationId, const Json& layOut, const Json& target);
void RandResourceFightResult_Req(int formationId, const Json& layOut, const Json& randomSeed, const Json& result);
void GainRobLeftResource_Req();
void AcceptTask_Req(int nodeId, int taskId, const Json& heroTidList);
// request: {NodeId, TaskIdList: [TaskId]}.
void CompleteTask_Req(const Json& request);
// target: {nodeId, TaskId, enemyIndex, FormationHeroInfo}.
void BgzTaskFight_Req(int formationId, const Json& layOut, const Json& target);
void BgzTaskFightResult_Req(int formationId, const Json& layOut, const Json& randomSeed, const Json& result);
void GetWorldLog_Req();

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgWorld
