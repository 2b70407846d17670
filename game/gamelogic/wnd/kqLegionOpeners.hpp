#pragma once
// What the city, the quick links, the lineups and the network windows open of the legion: the
// no-legion window of a player outside a legion and the legion scene of a member. The legion
// folder defines them (legion/kqLegionNoWnd.cpp, legion/kqLegionSceneWnd.cpp).
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId LegionNo{"wndLegionNo"};
inline constexpr kqWndId LegionScene{"wndLegionScene"};

// The no-legion window, made once and kept, modal, shown and refreshed.
void showLegionNoJoinWnd(kqWndStack& stack);
// The legion scene, made once and kept, modal, shown and refreshed.
void showLegionSceneWnd(kqWndStack& stack);

}  // namespace kqWnd
