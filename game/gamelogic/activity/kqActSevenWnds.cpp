/*
 * Adds the seven-day window to a window table and answers kqShowActSeven by opening that window on
 * the given stack and refreshing it.
 */
#include "game/gamelogic/activity/kqActSevenWnds.hpp"

#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamelogic/activity/kqActSevenWnd.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerActSevenWnds(kqWndTable& table) {
    table.add({
        {ActSeven, "kqActSevenWnd", kqMadeBy<kqActSevenWnd>, {.update = 50, .heavy = 49, .fullScreen = true}},
    });
}

void showActSeven(kqWndStack& stack) {
    // Held for the whole call, so the holder outlives whatever openWnd sets off.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqActSevenWnd>(ActSeven)) {
        engine::RefPtr<kqActSevenWnd> keep(wnd);
        keep->refresh();
    }
}

void registerActSevenScreens() {
    openOnWndStack<kqShowActSeven>([](kqWndStack& stack, auto&) { showActSeven(stack); });
}

}  // namespace kqWnd
