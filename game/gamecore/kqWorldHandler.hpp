#pragma once
// The world-map handler of the player object (g_Self->kWorldHandler): the world data (the
// whole answer of the map request) and the patches the world answers make to it in place, the
// player's city data with its three defence lineups, the world log, and the flags the world's
// notices and windows set. The world windows read the data; the handler never calls them but
// through the presenter.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"
#include "game/gamecore/kqLineup.hpp"

// What updateNodeInfoById moves a node by.
namespace EWorldNodeChange {
inline constexpr int E_EMPTY = 1, E_NPC_OCCUPY_RES = 2, E_PLAYER_OCCUPY_RES = 3, E_PLAYER_OCCUPY_CITY = 4;
}
// The three defence lineups of a city: 1 the helping friend's, 2 and 3 the player's own.
namespace EWorldFormationType {
inline constexpr int FormationType1 = 1, FormationType2 = 2, FormationType3 = 3;
}

class kqWorldHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    void init() override;
    // Counts the running world tasks' LeftTm down once a second.
    void update(double dt) override;

    // --- opening the map ---------------------------------------------------------------------
    // Asks for the map when a notice of occupation is pending, when no world data is held, or
    // when more than 5 whole minutes have passed since the last map; else shows the world.
    void openWorld();
    // Whether openWorld asks the server (the rule above).
    bool needsWorldMap() const;
    // Holds the map, clears both occupation notices, stamps the server time and shows the world
    // (for a present map).
    void updateWorldData(const Json& data);

    // --- patches of the held map ------------------------------------------------------------
    void updatePlayerResData(const Json& data);
    void updateOcuupyResInfo(const Json& record);
    void updateNodeInfoById(double nodeId, int kind, const Json& record);
    void updateWorldGuideInfo(const Json& info);
    void updateWorldBaseInfo(const Json& info);
    void removeAreaRandResInfoById(double areaId);
    void updateOccupyCityData(const Json& data);
    void updatePlayerCityData(const Json& record);
    void updateWorldTaskAccept(const Json& data);
    void updateWorldTaskComplete(const Json& data);
    void updateWorldYuanzhengTaskComplete(const Json& data);
    void updateWorldLogData(const Json& data);
    const Json& getWorldLogData() const;

    // The held map (null before the first).
    const Json& worldData() const { return m_worldData; }
    const Json& occupyCityData() const { return m_occupyCityData; }
    double lastUpdateTime() const { return m_lastUpdateTime; }
    // The city-defence lineup of a formation type (1 to 3).
    const kqLineup& cityFormation(int type) const;

    // Flags set by the notices and windows, read and cleared by the answers.
    bool resOccupyNotify = false;
    bool cityOccupyNotify = false;
    bool hasnewLogNotity = false;
    bool playerCityWndReq = false;
    bool setFightTeamWndReq = false;
    bool friendInfoReq = false;
    // The battle scene of the next world battle, set by the node windows.
    int worldResSceneId = 0;

private:
    Json m_worldData;
    Json m_occupyCityData;
    Json m_worldLog;
    double m_lastUpdateTime = 0;
    double m_lastTick = 0;
    std::array<kqLineup, 3> m_cityFormations{};
};
