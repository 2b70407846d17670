/*
 * Feeds the tower's ranking answer to the shared rank window.
 */
#include "game/gamelogic/pata/kqPatajifenRankWnd.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"

engine::RefPtr<kqPatajifenRankWnd> kqPatajifenRankWnd::create() {
    auto wnd = engine::make<kqPatajifenRankWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

void kqPatajifenRankWnd::refresh(const nlohmann::ordered_json& data) {
    // The handler's answer wins over data, which only serves when the handler holds none.
    const kqFubenHandler* h = g_Self ? g_Self->kFubenHandler.get() : nullptr;
    refreshRank(h && h->topScoreListAckData() ? *h->topScoreListAckData() : data);
}
