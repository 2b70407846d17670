#pragma once
// The windows the city's buildings open for themselves: the building window of the palace and
// the farm, the academy menu and its science window. Their ids in the main scene's window table, their rows and their openers.
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

// The ids and openers: wnd/kqCityOpeners.hpp.
void registerBuildingWnds(kqWndTable& table);

}  // namespace kqWnd
