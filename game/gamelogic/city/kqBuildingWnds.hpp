#pragma once
// The windows the city's buildings open for themselves: the building window of the palace and
// the farm. Their ids in the main scene's window table, their rows and their openers.
#include "game/gamelogic/city/kqWndTable.hpp"

class kqMainScene;

namespace kqWnd {

inline constexpr kqWndId Building{"wndBuilding"};

void registerBuildingWnds(kqWndTable& table);

// The building window of the palace or the farm: made once and kept, shown modal over the
// city, then filled for the type.
void showBuilding(kqMainScene& scene, int buildingType);

}  // namespace kqWnd
