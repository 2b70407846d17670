/*
 * Refreshes the player's notices once and then again on game events, registered with the window as
 * their owner. Unwatching removes them by that same window and name, so it must get the window
 * that was passed to watching. The notice handler is looked up anew on each event, so no pointer
 * to it outlives a change of player.
 */
#include "game/gamelogic/city/kqCityNotices.hpp"

#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace {

kqNotifyHandler* notices() { return g_Self ? g_Self->kNotifyHandler.get() : nullptr; }

void refreshHeroAndTech() {
    if (kqNotifyHandler* n = notices()) {
        n->refreshHero();
        n->refreshTech();
    }
}

// Registering and unregistering both walk this list, so a name added here is covered on both
// sides.
constexpr const char* kHeroAndTechEvents[] = {kqGameEvent::Event_BuildingLevelUp, kqGameEvent::Event_Update_Hero};

}  // namespace

void kqWnd::watchCityNotices(kqBaseWnd* wnd) {
    if (kqNotifyHandler* n = notices()) {
        n->refreshBar();
        n->refreshHero();
        n->refreshBag();
        n->refreshTech();
        n->sync();
    }
    if (!g_GameEventMgr) return;
    for (const char* name : kHeroAndTechEvents) g_GameEventMgr->registerEvent(wnd, refreshHeroAndTech, name);
    g_GameEventMgr->registerEvent(
        wnd,
        [] {
            if (kqNotifyHandler* n = notices()) n->refreshBag();
        },
        kqGameEvent::Event_Update_Bag);
}

void kqWnd::unwatchCityNotices(kqBaseWnd* wnd) {
    if (!g_GameEventMgr) return;
    for (const char* name : kHeroAndTechEvents) g_GameEventMgr->unregisterEvent(wnd, name);
    g_GameEventMgr->unregisterEvent(wnd, kqGameEvent::Event_Update_Bag);
}
