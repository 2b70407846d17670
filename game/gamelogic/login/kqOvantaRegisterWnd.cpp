#include "game/gamelogic/login/kqOvantaRegisterWnd.hpp"

engine::RefPtr<kqOvantaRegisterWnd> kqOvantaRegisterWnd::create() {
    auto wnd = engine::make<kqOvantaRegisterWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}
