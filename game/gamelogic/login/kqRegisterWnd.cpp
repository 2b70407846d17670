#include "game/gamelogic/login/kqRegisterWnd.hpp"

engine::RefPtr<kqRegisterWnd> kqRegisterWnd::create() {
    auto wnd = engine::make<kqRegisterWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}
