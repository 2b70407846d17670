#pragma once
// What the other features open or ask of the city. The city opens their windows, so they
// cannot include its folder: the city defines these (city/kqBuildingWnds.cpp,
// city/kqNewFuncOpen.cpp, city/kqMainWnd.cpp).
#include <optional>

#include "engine/Geometry.hpp"

class kqWndStack;
struct kqBattleOutcome;

namespace kqWnd {
// The academy menu, shown, then its red dots set.
void showTechMenuWnd(kqWndStack& stack);
// Where the tutorial's finger points at an item of the city's main menu (as the menu numbers
// them: 7 the campaign), taken from the menu's anchor to design points; none while the city
// has no menu.
std::optional<engine::Vec2> guideMainMenuPoint(kqWndStack& stack, int index);
}  // namespace kqWnd

// The new-function tracker (g_NewFuncOpen) after a won battle; false while there is none
// (outside the city).
namespace kqNewFuncs {
// While the tracker is on: true when it took the display of the battle's result over (its
// chain, or a banner already up, opens the battle-won window when it closes).
bool takeWinResult(const kqBattleOutcome& outcome);
// A function of the current level waits for its tutorial guide, or the campaign's first force
// still has its star award or level 10004 ahead: the battle-won window leaves the player in
// the city.
bool keepsPlayerInCity();
}  // namespace kqNewFuncs
