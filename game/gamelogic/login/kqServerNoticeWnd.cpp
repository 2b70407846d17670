#include "game/gamelogic/login/kqServerNoticeWnd.hpp"

engine::RefPtr<kqServerNoticeWnd> kqServerNoticeWnd::create() {
    auto wnd = engine::make<kqServerNoticeWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}
