/*
 * Runs a window's own clean-up, then has the running stack forget it.
 */
#include "game/gamelogic/wnd/kqWndUtil.hpp"

#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqUtil {

void freeWnd(kqBaseWnd* wnd) {
    if (!wnd) return;
    // Keeps wnd valid for forgetWnd even if freeDestroy drops other references.
    engine::RefPtr<kqBaseWnd> hold(wnd);
    wnd->freeDestroy();
    if (kqWndStack* stack = kqWndStack::running()) stack->forgetWnd(wnd);
}

}  // namespace kqUtil
