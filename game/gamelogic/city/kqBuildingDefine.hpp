#pragma once
// The twelve buildings of the city map, in the order the map makes them: each building's type
// (its id), its skeleton files, its turn on the rotating land and the offset of its animation
// inside its holder.
#include <string>
#include <vector>

#include "engine/Geometry.hpp"

namespace kqBuildingDefine {

struct BuildingConfig {
    int buildingType = 0;
    std::string json;
    std::string atlas;
    float rotate = 0;
    engine::Vec2 pos;
};

// The image of the levy badge.
inline constexpr const char* LEVY_UN_FULL = "image/main/levy_notice_1.png";
// The share of a levy store at which the levy badge shows.
inline constexpr double LEVY_PERCENT_TIP = 0.025;

// The entries, in map order: palace, tavern, furnace, academy, farm, training ground, arena,
// shop, legion hall, god-weapon pavilion, airship, lantern of rankings.
const std::vector<BuildingConfig>& buildingConfig();
// The entry's `rotate`; 0 for a type without an entry.
float getBuildingRoateDegree(int buildingType);

}  // namespace kqBuildingDefine
