#pragma once
// Freeing windows (`kqUtil::freeWnd`): the window's own clean-up, then the main scene
// forgetting it, then the opener's reference going.
#include "engine/Ref.hpp"

class kqBaseWnd;

namespace kqUtil {

// Frees a window: freeDestroy(), then it is forgotten by the main scene's lists, then the
// opener's reference goes. An absent window is ignored.
void freeWnd(kqBaseWnd* wnd);
// The same for the field an opener keeps the window in; the field is emptied.
template <class Wnd>
void freeWnd(engine::RefPtr<Wnd>& wnd) {
    if (!wnd) return;
    engine::RefPtr<Wnd> hold = wnd;
    wnd.reset();
    kqBaseWnd* base = hold.get();
    freeWnd(base);
}

}  // namespace kqUtil
