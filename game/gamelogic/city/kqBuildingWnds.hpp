#pragma once
// The windows the city's buildings open for themselves: the building window of the palace and
// the farm, the academy menu and its science window, and the VIP-limit pop-up of a spent
// daily allowance. Their ids in the main scene's window table, their rows and their openers.
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqMainScene;

namespace kqWnd {

inline constexpr kqWndId Building{"wndBuilding"};
inline constexpr kqWndId Tech{"wndTech"};
inline constexpr kqWndId TechMenu{"wndTechMenu"};
inline constexpr kqWndId LimitVipPop{"wndLimitVipPop"};

void registerBuildingWnds(kqWndTable& table);

// The building window of the palace or the farm: made once and kept, shown modal over the
// city, then filled for the type.
void showBuilding(kqMainScene& scene, int buildingType);
// The academy menu, shown, then its red dots set.
void showTechMenuWnd(kqMainScene& scene);
// The science window (it fills itself each time it shows).
void showTech_New(kqMainScene& scene);
// The VIP-limit pop-up with the title of the allowance spent; a second call while it shows
// only changes the title.
void showLimitVipPopWnd(kqMainScene& scene, E_VipHint hint);

}  // namespace kqWnd
