#include "game/gamelogic/login/kqServerListWnd.hpp"

engine::RefPtr<kqServerListWnd> kqServerListWnd::create() {
    auto wnd = engine::make<kqServerListWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}
