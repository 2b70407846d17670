#pragma once
// The windows the city's buildings open for themselves: the building window of the palace and
// the farm, the academy menu and its science window. Their ids in the main scene's window table, their rows and their openers.
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Building{"wndBuilding"};
inline constexpr kqWndId Tech{"wndTech"};
inline constexpr kqWndId TechMenu{"wndTechMenu"};

void registerBuildingWnds(kqWndTable& table);

// The building window of the palace or the farm: made once and kept, shown modal over the
// city, then filled for the type.
void showBuilding(kqWndStack& stack, int buildingType);
// The science window (it fills itself each time it shows).
void showTech_New(kqWndStack& stack);

}  // namespace kqWnd
