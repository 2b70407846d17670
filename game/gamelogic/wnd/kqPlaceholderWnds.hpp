#pragma once
// The windows whose features are not built yet and have no folder of their own: their ids in
// the window table, grouped by the feature folder that will hold them, and the openers the
// built code already calls. Their rows (kqPlaceholderWnds.cpp) have no factory, so the titled placeholder stands in
// for each (kqPlaceholderWnd): it opens exactly as the real window will and logs what its opener
// asks of it. Building a feature moves its ids, rows and openers into the feature's folder.
#include <optional>

#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {


// campaign/: the chapters, the expedition, the drill ground, the tower and hero trials

// hero/: heroes, their training, rebirth and the tavern

// bag/: the bag, equipment, gems and god equipment

// friend/: friends
inline constexpr kqWndId Selfriend{"wndSelfriend"};

// legion/: the legion, its battles and its boss

// world/: the world map
inline constexpr kqWndId World{"wndWorld"};
inline constexpr kqWndId WorldNodeOccupResult{"wndWorldNodeOccupResult"};
inline constexpr kqWndId WorldTaskList{"wndWorldTaskList"};
inline constexpr kqWndId WorldTaskDetail{"wndWorldTaskDetail"};
inline constexpr kqWndId WorldYuanzhengTask{"wndWorldYuanzhengTask"};
inline constexpr kqWndId WorldTaskHeroSelect{"wndWorldTaskHeroSelect"};
inline constexpr kqWndId OccupyResult{"wndOccupyResult"};
inline constexpr kqWndId WorldNodeResInfo{"wndWorldNodeResInfo"};
inline constexpr kqWndId WorldNodeRobInfo{"wndWorldNodeRobInfo"};
inline constexpr kqWndId WorldSelfCityInfo{"wndWorldSelfCityInfo"};
inline constexpr kqWndId WorldPlayerCityInfo{"wndWorldPlayerCityInfo"};
inline constexpr kqWndId WorldCitySetTeam{"wndWorldCitySetTeam"};
inline constexpr kqWndId WorldPlayerCityFormation{"wndWorldPlayerCityFormation"};
inline constexpr kqWndId WorldNEmpty{"wndWorldNEmpty"};
inline constexpr kqWndId WorldPlayerInfo{"wndWorldPlayerInfo"};
inline constexpr kqWndId WorldResPop{"wndWorldResPop"};
inline constexpr kqWndId WorldMainCity{"wndWorldMainCity"};

// activity/: the activities and daily rewards

// guide/: the tutorial
void registerPlaceholderWnds(kqWndTable& table);
// Registers what opens the screens of these windows that the model asks for (kqScreens), at
// start-up.
void registerPlaceholderScreens();

// --- the openers the built code calls ---------------------------------------------------------
// Each opens its row's window and asks it what the real opener will (the placeholder logs it).
//
// campaign/: the expedition, the tower, hero trials.
// legion/: the legion boss window.
// legion/: the result window of a legion boss fight, for wins and losses alike.
// hero/: hero training, the tavern, hero rebirth.

}  // namespace kqWnd
