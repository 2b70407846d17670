#pragma once
// The seven-day window's row in the main scene's window table and its opener. The window opens
// only on the answer to the seven-day request (kqShowActSeven), which the city's seven-day
// button sends.
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId ActSeven{"wndActSeven"};

// Made on first use and kept (freed before the campaign), modal, shown over the city and
// refreshed: it opens on the half-price tab.
void showActSeven(kqWndStack& stack);

}  // namespace kqWnd
