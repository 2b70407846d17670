/*
 * Fills the shared score-ranking window from the answer held by the expedition handler; while
 * there is none, refresh changes nothing and sends no request.
 */
#include "game/gamelogic/yuanzheng/kqYuanZhengRankWnd.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"

engine::RefPtr<kqYuanZhengRankWnd> kqYuanZhengRankWnd::create() {
    auto wnd = engine::make<kqYuanZhengRankWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

void kqYuanZhengRankWnd::refresh() {
    const kqYuanZhengHandler* h = g_Self ? g_Self->kYuanZhengHandler.get() : nullptr;
    if (h && h->topScoreListAckData()) refreshRank(*h->topScoreListAckData());
}
