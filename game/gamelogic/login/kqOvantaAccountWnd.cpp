#include "game/gamelogic/login/kqOvantaAccountWnd.hpp"

engine::RefPtr<kqOvantaAccountWnd> kqOvantaAccountWnd::create() {
    auto wnd = engine::make<kqOvantaAccountWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}
