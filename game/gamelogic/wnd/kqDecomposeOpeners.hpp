#pragma once
// What the city's forge building, the tutorial and the decomposition windows open of the
// decomposition menu, its count pickers and its award preview. The growth folder defines them
// (growth/kqDecomposeWnds.cpp).
#include <functional>
#include <memory>
#include <vector>

#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId DecomposeList{"wndDecomposeList"};

// The forge building's menu of the four decompositions, each behind its level.
void showDecomposeList(kqWndStack& stack);

}  // namespace kqWnd
