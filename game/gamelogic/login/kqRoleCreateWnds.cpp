/*
 * Adds the role-creation window's row to the window table and opens that window, with references
 * held on the stack's holder and the window until the opener has finished filling it.
 */
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"

#include "game/gamelogic/login/kqRoleCreateWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerRoleCreateWnds(kqWndTable& table) {
    table.add({
        {RoleCreate, "kqRoleCreateWnd", kqMadeBy<kqRoleCreateWnd>, {.freedOnEnteringCity = true}},
    });
}

void showRoleCreate(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqRoleCreateWnd>(RoleCreate)) {
        engine::RefPtr<kqRoleCreateWnd> keep(wnd);
        keep->refresh();
    }
}

}  // namespace kqWnd
