#pragma once
// The welfare and activity windows: their rows in the window table and what opens the screens
// the model asks for; the ids and openers the other features call are in
// wnd/kqActivityOpeners.hpp.
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace kqWnd {

void registerActivityWnds(kqWndTable& table);
// Registers what opens the activity windows' screens that the model asks for (kqScreens).
void registerActivityScreens();

}  // namespace kqWnd
