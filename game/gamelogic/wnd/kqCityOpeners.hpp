#pragma once
// What the other features open or ask of the city. The city opens their windows, so they
// cannot include its folder: the city defines these (city/kqBuildingWnds.cpp,
// city/kqNewFuncWnds.cpp, city/kqNewFuncOpen.cpp, city/kqMainWnd.cpp, city/kqMainWnd_Shortcut.cpp,
// city/kqCityGuideCalls.cpp).
#include <functional>
#include <optional>

#include "engine/Geometry.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;
struct kqBattleOutcome;

namespace kqWnd {
inline constexpr kqWndId Building{"wndBuilding"};
inline constexpr kqWndId Tech{"wndTech"};
inline constexpr kqWndId TechMenu{"wndTechMenu"};
inline constexpr kqWndId NewFuncOpen{"wndNewFuncOpen"};
inline constexpr kqWndId Task{"wndTask"};

// The academy menu, shown, then its red dots set.
void showTechMenuWnd(kqWndStack& stack);
// Where the tutorial's finger points at an item of the city's main menu (as the menu numbers
// them: 1 tasks, 6 heroes, 7 the campaign), taken from the menu's anchor to design points; none while the city
// has no menu.
std::optional<engine::Vec2> guideMainMenuPoint(kqWndStack& stack, int index);
// The building window of the palace or the farm: made once and kept, shown modal over the
// city, then filled for the type.
void showBuilding(kqWndStack& stack, int buildingType);
// The science window (it fills itself each time it shows).
void showTech_New(kqWndStack& stack);
// The science window shown on a tab (ETechTab) with a science in its detail panel.
void showTechDetail(kqWndStack& stack, int tab, int scienceId);
// The new-function banner of an openfunc row, made once and reused, shown modal; followUp
// runs once when it hides (the tutorial's guides open it with none).
void showNewFuncOpen(kqWndStack& stack, int rowId, std::function<void()> followUp = nullptr);
// A shortcut button of the city window (6: the daily activeness) as a point of the design
// space, for the tutorial's finger; none while the city window is not held.
std::optional<engine::Vec2> shortcutMenuPoint(int entry);
// The task window's close button: its position in the space of its layout's root and its
// content size; none while the window is not held.
std::optional<engine::Rect> taskWndCloseButton(kqWndStack& stack);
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
