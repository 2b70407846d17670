/*
 * Builds the window in two steps and returns null when init fails.
 */
#include "game/gamelogic/growth/kqLegionHeroTrainWnd.hpp"

engine::RefPtr<kqLegionHeroTrainWnd> kqLegionHeroTrainWnd::create() {
    auto wnd = engine::make<kqLegionHeroTrainWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}
