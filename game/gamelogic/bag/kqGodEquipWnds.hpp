#pragma once
// The god-equipment windows' rows in the window table, what opens them when the model asks
// (kqShowGodEquip) and their openers (declared in wnd/kqGodEquipOpeners.hpp for the other
// features). The carousel and the detail are built; the level-up and part windows still open
// their titled placeholders.
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace kqWnd {

void registerGodEquipWnds(kqWndTable& table);
void registerGodEquipScreens();

}  // namespace kqWnd
