#include "game/gamelogic/wnd/kqWndUtil.hpp"

#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace kqUtil {

void freeWnd(kqBaseWnd* wnd) {
    if (!wnd) return;
    engine::RefPtr<kqBaseWnd> hold(wnd);
    wnd->freeDestroy();
    if (g_MainScene) g_MainScene->forgetWnd(wnd);
}

}  // namespace kqUtil
