#pragma once
// The expedition's windows: their rows in the main scene's window table and what opens them
// when the model asks; their ids and openers are in wnd/kqCampaignOpeners.hpp, which the other
// features include.
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace kqWnd {

void registerYuanZhengWnds(kqWndTable& table);
// Registers what opens the expedition's windows when the model asks for them (kqScreens), at
// start-up.
void registerYuanZhengScreens();

}  // namespace kqWnd
