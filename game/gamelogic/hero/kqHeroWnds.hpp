#pragma once
// The hero windows built so far: their ids in the main scene's window table, their rows and
// their openers.
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId Hero{"wndHero"};

void registerHeroWnds(kqWndTable& table);

// The hero roster, over the city: shown, then rebuilt on its All tab.
void showHero(kqWndStack& stack);

}  // namespace kqWnd
