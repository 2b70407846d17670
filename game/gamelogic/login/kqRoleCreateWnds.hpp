#pragma once
// Role creation of a new role (kqRoleCreateWnd): its id in the window table, its row and its
// opener.
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqWndStack;

namespace kqWnd {

inline constexpr kqWndId RoleCreate{"wndRoleCreate"};

void registerRoleCreateWnds(kqWndTable& table);

// Role creation, after the opening story of a new role: shown, then filled (selection and a
// random name).
void showRoleCreate(kqWndStack& stack);

}  // namespace kqWnd
