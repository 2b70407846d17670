#include "game/gamelogic/login/kqOvantaForgetPwdWnd.hpp"

engine::RefPtr<kqOvantaForgetPwdWnd> kqOvantaForgetPwdWnd::create() {
    auto wnd = engine::make<kqOvantaForgetPwdWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}
