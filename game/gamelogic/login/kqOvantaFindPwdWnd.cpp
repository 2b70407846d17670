#include "game/gamelogic/login/kqOvantaFindPwdWnd.hpp"

engine::RefPtr<kqOvantaFindPwdWnd> kqOvantaFindPwdWnd::create() {
    auto wnd = engine::make<kqOvantaFindPwdWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}
