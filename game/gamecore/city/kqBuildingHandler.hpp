#pragma once
// The city-buildings handler of the player object (g_Self->kBuildingHandler): the buildings
// of the game data, BuildingInfo {BuildingList: [{BuildingId, BuildingLevel, UpdateTime,
// LeftTime}]}, looked up by BuildingId (an EBuildingType value). It answers the questions about
// them (levels, the upgrade test, the finish-now price, the angle that shows a building), keeps
// the upgrade count-downs running between answers and asks for the list again when one runs
// out. The list itself is replaced wholesale by the building answers (kqNetMsgBuilding).
#include <map>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqBuildingHandler : public kqHandler {
public:
    // Texts of the event-complete tip: the main city rose, the farm rose.
    static constexpr int kStrMainCityUp = 600386;
    static constexpr int kStrFarmUp = 600387;
    // Local seconds that must pass after one sync request before the next.
    static constexpr double kSynInterval = 4;

    // --- lifecycle ------------------------------------------------------------------------
    // Fills the angle table; lastSynTime lies kSynInterval and more before now, so the first
    // count-down that ends syncs at once.
    void init() override;
    // Lowers every running LeftTime by dt (seconds, fractions kept). A count-down that reaches
    // 0 or less asks for BuildingInfoSyn_Req: at once when more than kSynInterval local
    // seconds passed since the last one, else as soon as they have (one request however many
    // ended meanwhile).
    void update(double dt) override;

    // --- the city view --------------------------------------------------------------------
    // Turns the city view to the building's angle (at once, or over `duration` seconds, the
    // view's default when absent).
    void rotateToBuilding(int buildingType, bool animated, std::optional<double> duration = std::nullopt) const;
    // The city map shows the building as its state stands now: a lesson that points at a
    // building it has just made worth a look does not wait for the map's next frame.
    void updateBuildingLockState(int buildingType) const;
    // The angle that shows a building; 0 for a type without one.
    double getSceneAngle(int buildingType) const;

    // --- questions --------------------------------------------------------------------------
    // The building's entry of the list, or nullptr.
    const nlohmann::ordered_json* getBuildingInfo(int buildingType) const;
    // Its BuildingLevel; 0 without an entry.
    int getBuildingLevel(int buildingType) const;
    // The gold of the next level at the current one; nothing for a type that does not level,
    // a building without an entry or a level without a row.
    std::optional<double> getUpgradeCost(int buildingType) const;
    // The diamonds of finishing an upgrade with `seconds` left: by whole minutes begun, 1 a
    // minute up to 1000, 0.5 up to 5000, 0.2 beyond, rounded half up; 0 when nothing is left.
    static int getGoldForFinishUpgrade(double seconds);
    // The player's level reaches the building record's visibleMax; false without a record.
    bool isBuildingVisible(int buildingType) const;
    // The player's level is above the building's, no upgrade runs, the level is below
    // BUILDING_MAX_LEVEL and the upgrade's gold is at most MoneyGold.
    bool isCanLevelUp(int buildingType) const;

    // Compares two building lists by building id: when the main city's level rose, the
    // event-complete tip with kStrMainCityUp; else when the farm's rose, with kStrFarmUp;
    // else nothing. A building missing from either list did not rise.
    void popupTipEvent(const nlohmann::ordered_json& oldInfo, const nlohmann::ordered_json& newInfo);

    // The level of a building in a building list record; nothing when it is not listed.
    static std::optional<double> levelIn(const nlohmann::ordered_json& buildingInfo, int buildingId);

private:
    // The local time (os_timenow) of the last sync request.
    double m_lastSynTime = 0;
    // The angle of each building type.
    std::map<int, double> m_guildParams;
    // A count-down ended that no sync request has followed yet.
    bool m_synPending = false;
};
