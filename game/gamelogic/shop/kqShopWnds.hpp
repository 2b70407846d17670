#pragma once
// The shop's windows: their rows in the window table and what opens the screens the model asks
// for; the ids and openers the other features call are in wnd/kqShopOpeners.hpp. Built: the VIP
// and recharge window, the diamond prompt, gold touch and the VIP-limit pop-up; the rows of the
// others have no factory yet, so the titled placeholder stands in for each
// (wnd/kqPlaceholderWnd): it opens exactly as the real window will and logs what its opener
// asks of it.
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace kqWnd {

void registerShopWnds(kqWndTable& table);
// Registers what opens the shop's screens that the model asks for (kqScreens), at start-up.
void registerShopScreens();

}  // namespace kqWnd
