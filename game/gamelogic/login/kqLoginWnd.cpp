#include "game/gamelogic/login/kqLoginWnd.hpp"

engine::RefPtr<kqLoginWnd> kqLoginWnd::create() {
    auto wnd = engine::make<kqLoginWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}
