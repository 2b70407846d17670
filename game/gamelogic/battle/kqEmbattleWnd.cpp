#include "game/gamelogic/battle/kqEmbattleWnd.hpp"

#include "game/gamelogic/city/kqMainScene.hpp"

engine::RefPtr<kqEmbattleWnd> kqEmbattleWnd::create() {
    auto wnd = engine::make<kqEmbattleWnd>();
    wnd->initBase();
    return wnd;
}

void kqWnd::registerBattleWnds(kqWndTable& table) {
    table.add({
        {Embattle, "kqEmbattleWnd", kqMadeBy<kqEmbattleWnd>, {.fullScreen = true}},
    });
}
