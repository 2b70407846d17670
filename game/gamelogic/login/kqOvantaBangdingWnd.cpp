#include "game/gamelogic/login/kqOvantaBangdingWnd.hpp"

engine::RefPtr<kqOvantaBangdingWnd> kqOvantaBangdingWnd::create() {
    auto wnd = engine::make<kqOvantaBangdingWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}
