#include "game/gamelogic/login/kqAccountWnd.hpp"

engine::RefPtr<kqAccountWnd> kqAccountWnd::create() {
    auto wnd = engine::make<kqAccountWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}
