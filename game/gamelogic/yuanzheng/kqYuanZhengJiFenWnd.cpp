/*
 * Supplies the shared score-award window with the expedition's own threshold table, score record
 * and claim request. The window refreshes itself whenever a score award is answered, from its
 * creation until doDestroy.
 */
#include "game/gamelogic/yuanzheng/kqYuanZhengJiFenWnd.hpp"

#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqWorldData.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/yuanzheng/kqNetMsgYuanZheng.hpp"

engine::RefPtr<kqYuanZhengJiFenWnd> kqYuanZhengJiFenWnd::create() {
    auto wnd = engine::make<kqYuanZhengJiFenWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    // Registered only after init has succeeded. The callback holds a plain pointer, so doDestroy
    // must unregister it before the window goes.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(wnd.get(), [w = wnd.get()] { w->refresh(); }, kqGameEvent::Event_YuanZhengScoreAward_Ack);
    return wnd;
}

void kqYuanZhengJiFenWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_YuanZhengScoreAward_Ack);
}

const kqCsvRecords& kqYuanZhengJiFenWnd::rows() const { return kqTables::records<kqBgzScoreAwardTable>(); }

// Null while there is no player, handler or score record; otherwise it points into the handler's
// own data.
const nlohmann::ordered_json* kqYuanZhengJiFenWnd::scoreInfo() const {
    const kqYuanZhengHandler* h = g_Self ? g_Self->kYuanZhengHandler.get() : nullptr;
    return h && h->scoreInfo() ? &*h->scoreInfo() : nullptr;
}

void kqYuanZhengJiFenWnd::claim(int score) { kqNetMsgYuanZheng::YuanZhengScoreAward_Req(score); }
