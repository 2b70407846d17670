#pragma once
// The timed activities window's row in the main scene's window table and its opener.
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId ActivityComm{"wndActivityComm"};

// Made on first use from the activity data held then and kept (freed before the campaign),
// modal, shown over the city and refreshed: it opens on the limited hero or the fund.
void showActivityComm(kqWndStack& stack);

}  // namespace kqWnd
