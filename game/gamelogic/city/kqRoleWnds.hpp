#pragma once
// The role's windows: role creation of a new role, and in the city the role window with the
// three it leads to (rename, head icon, settings). Their ids in the main scene's window
// table, their rows and their openers.
#include "game/gamelogic/city/kqWndTable.hpp"

class kqMainScene;

namespace kqWnd {

inline constexpr kqWndId RoleCreate{"wndRoleCreate"};
inline constexpr kqWndId RoleDetail{"wndRoleDetail"};
inline constexpr kqWndId RoleHeadIcon{"wndRoleHeadIcon"};
inline constexpr kqWndId Setting{"wndSetting"};
inline constexpr kqWndId Nickname{"wndNickname"};

void registerRoleWnds(kqWndTable& table);

// Role creation, after the opening story of a new role: shown, then filled (selection and a
// random name).
void showRoleCreate(kqMainScene& scene);
// The role window; the head button of the city opens it. Shown, then filled.
void showRoleDetail(kqMainScene& scene);
// The three windows the role window leads to. The rename window keeps what its box held; the
// head-icon chooser and the settings are filled afresh at each opening.
void showNickname(kqMainScene& scene);
void showRoleHeadIcon(kqMainScene& scene);
void showSetting(kqMainScene& scene);

}  // namespace kqWnd
