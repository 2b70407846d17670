/*
 * Checks event names against the table and passes registrations and posts on to the engine's
 * notification centre, keyed by owner pointer and name. Sending posts to the listeners first and
 * shows kqFollowGameEvent afterwards, so the follow-up meets the state the listeners left behind.
 */
#include "game/gamecore/kqGameEventMgr.hpp"

#include "engine/Director.hpp"
#include "engine/NotificationCenter.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqScreens.hpp"

kqGameEventMgr* g_GameEventMgr = nullptr;

namespace {
engine::NotificationCenter* centre() { return engine::Director::getInstance()->getNotificationCenter(); }
}  // namespace

void kqGameEventMgr::registerTarget(const void* owner, engine::Ref* ref, Listener listener, std::string_view name) {
    auto known = kqGameEvent::find(name);
    // An empty listener is refused here, because calling an empty std::function later would throw
    // in the middle of a send.
    if (!known || !listener) return;
    const std::string text(*known);
    // Drops an earlier registration of this owner and name, so that repeats do not stack up.
    centre()->removeObserver(owner, text);
    centre()->addObserver(
        owner, text, [listener = std::move(listener)](const std::any&) { listener(); }, ref);
}

void kqGameEventMgr::unregisterTarget(const void* owner, std::string_view name) {
    auto known = kqGameEvent::find(name);
    if (!known) return;
    centre()->removeObserver(owner, std::string(*known));
}

int kqGameEventMgr::unregisterAllOf(const void* owner) {
    // Without an engine there is nothing registered to remove.
    engine::Director* director = engine::Director::peekInstance();
    return director ? director->getNotificationCenter()->removeAllObservers(owner) : 0;
}

void kqGameEventMgr::sendEvent(std::string_view name, const std::any& object) {
    auto known = kqGameEvent::find(name);
    if (!known) return;
    const std::string text(*known);
    centre()->postNotification(text, object);
    // The banner tracker and the tutorial start from events, after every window has seen it.
    kqScreens::show(kqFollowGameEvent{text});
}

kqGameEventMgr* createGameEventMgr() {
    auto* mgr = new kqGameEventMgr();
    mgr->init();
    return mgr;
}

void sendGameEvent(std::string_view name) {
    // An event sent before the bus exists is lost, not queued.
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(name);
}
