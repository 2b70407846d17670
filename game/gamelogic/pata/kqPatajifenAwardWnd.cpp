/*
 * Supplies the shared score-award window with the tower's threshold table, score record and claim
 * request, and refreshes it on Event_PataCoreRefresh until doDestroy().
 */
#include "game/gamelogic/pata/kqPatajifenAwardWnd.hpp"

#include "game/gamecore/campaign/kqCampaignTables.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/pata/kqNetMsgPata.hpp"

engine::RefPtr<kqPatajifenAwardWnd> kqPatajifenAwardWnd::create() {
    auto wnd = engine::make<kqPatajifenAwardWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    // Registered only after init() has succeeded, so a failed window leaves no callback behind;
    // the callback holds a bare pointer, hence the unregistering in doDestroy().
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(wnd.get(), [w = wnd.get()] { w->refresh(); }, kqGameEvent::Event_PataCoreRefresh);
    return wnd;
}

void kqPatajifenAwardWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_PataCoreRefresh);
}

const kqCsvRecords& kqPatajifenAwardWnd::rows() const { return kqTables::records<kqPataScoreAwardCfg>(); }

// Null stands for no score data: no role or handler, no tower record, or a PataScoreInfo that is
// not an object.
const nlohmann::ordered_json* kqPatajifenAwardWnd::scoreInfo() const {
    const kqFubenHandler* h = g_Self ? g_Self->kFubenHandler.get() : nullptr;
    if (!h || !h->pataInfo()) return nullptr;
    const nlohmann::ordered_json& info = kqRecord::at(*h->pataInfo(), "PataScoreInfo");
    return info.is_object() ? &info : nullptr;
}

void kqPatajifenAwardWnd::claim(int score) { kqNetMsgPata::PataScoreAward_Req(score); }
