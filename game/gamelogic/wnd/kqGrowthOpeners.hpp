#pragma once
// What the city, the academy and the tutorial open of hero growth (the training rooms and
// their hero picker). The growth folder defines them (growth/kqGrowthWnds.cpp), the picker's
// opener stands in the placeholders until the picker is built.
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId HeroTrainNew{"wndHeroTrainNew"};

// The personal training rooms, made once and kept, modal, shown and refreshed.
void showHeroTrainNewWnd(kqWndStack& stack);
// The hero picker of training room `index`, for a personal room (trainType 1) or a legion one
// (2).
void showHeroTrainSelectWnd(kqWndStack& stack, int index, int trainType);

}  // namespace kqWnd
