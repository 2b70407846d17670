/*
 * Builds the wait window from its layout; create() returns a window even when the layout fails to
 * load, then without content.
 */
#include "game/gamelogic/net/kqWaitMomentWnd.hpp"

#include "engine/LayoutReader.hpp"
#include "game/gamebase/LayoutLoader.hpp"

engine::RefPtr<kqWaitMomentWnd> kqWaitMomentWnd::create() {
    auto wnd = engine::make<kqWaitMomentWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqWaitMomentWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (layout) addChild(layout.root.get());
}
