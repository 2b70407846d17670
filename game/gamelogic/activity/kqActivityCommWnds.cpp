/*
 * Adds the timed activities window to the window table and ties the kqShowActivityComm request to
 * showActivityComm, which opens the window on the stack and refreshes it.
 */
#include "game/gamelogic/activity/kqActivityCommWnds.hpp"

#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamelogic/activity/kqActivityCommWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerActivityCommWnds(kqWndTable& table) {
    table.add({
        {ActivityComm, "kqActivityCommWnd", kqMadeBy<kqActivityCommWnd>, {.update = 25, .heavy = 48, .fullScreen = true}},
    });
}

void showActivityComm(kqWndStack& stack) {
    // The stack's holder and then the window are retained, so neither can be freed while refresh
    // still runs.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqActivityCommWnd>(ActivityComm)) {
        engine::RefPtr<kqActivityCommWnd> keep(wnd);
        keep->refresh();
    }
}

void registerActivityCommScreens() {
    openOnWndStack<kqShowActivityComm>([](kqWndStack& stack, auto&) { showActivityComm(stack); });
}

}  // namespace kqWnd
