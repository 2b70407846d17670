#pragma once
// The city-buildings handler of the player object (g_Self->kBuildingHandler): the buildings
// of the game data, BuildingInfo {BuildingList: [{BuildingId, BuildingLevel, LeftTime}]}.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqBuildingHandler : public kqHandler {
public:
    // Texts of the event-complete tip: the main city rose, the farm rose.
    static constexpr int kStrMainCityUp = 600386;
    static constexpr int kStrFarmUp = 600387;

    // Compares two building lists by building id: when the main city's level rose, the
    // event-complete tip with kStrMainCityUp; else when the farm's rose, with kStrFarmUp;
    // else nothing. A building missing from either list did not rise.
    void popupTipEvent(const nlohmann::ordered_json& oldInfo, const nlohmann::ordered_json& newInfo);

    // The level of a building in a building list record; nothing when it is not listed.
    static std::optional<double> levelIn(const nlohmann::ordered_json& buildingInfo, int buildingId);

    // --- lookups the notice handler reads ---------------------------------------------------
    // The entry of BuildingInfo.BuildingList whose BuildingId is the building type; nullptr
    // when none is held.
    const nlohmann::ordered_json* getBuildingInfo(int buildingType) const;
};
