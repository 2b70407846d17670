#pragma once
// The windows the main scene itself knows by type: the city, the battle screen and the embattle
// window; and the chat window, which every window's chat button opens (kqWndStack::showChat). Any feature may find them on the window stack by these ids (kqWndStack::getWnd).
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace kqWnd {
inline constexpr kqWndId Main{"wndMain"};
inline constexpr kqWndId Combat{"wndCombat"};
inline constexpr kqWndId Embattle{"wndEmbattle"};
inline constexpr kqWndId Chat{"wndChat"};
}  // namespace kqWnd
