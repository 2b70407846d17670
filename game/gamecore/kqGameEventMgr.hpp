#pragma once
// The game-event bus (g_GameEventMgr): a thin layer over the engine's notification centre.
// Handlers and answer handlers send named events (the names of kqGameEvent); windows register
// listeners for the events that concern them and refresh when one arrives; the new-function
// tracker and the tutorial see every sent event as well.
//
// - A registration is a target (the window, layer or node that registers; it identifies the
//   registration) and a listener without arguments under one event name. Registering the
//   same target for the same name again replaces its listener.
// - A target that is a counted engine object is held for the length of each call of its
//   listener. A window removes its registrations when it is freed or dies (kqBaseWnd).
// - A name the table does not hold is no name: every operation ignores it.
// - Sending is synchronous: the listeners, then the new-function tracker, then the tutorial,
//   all before sendEvent returns. A listener may send further events; they are handled depth
//   first inside the outer send. Listeners of one name run in the order they registered.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Ref.hpp"
#include "game/gamecore/kqGameEvent.hpp"

class kqGameEventMgr {
public:
    using Listener = std::function<void()>;

    virtual ~kqGameEventMgr() = default;
    // Nothing to set up or release.
    void init() {}
    virtual void free() {}

    template <class T>
    void registerEvent(T* target, Listener listener, std::string_view name) {
        registerTarget(ownerKey(target), refOf(target), std::move(listener), name);
    }
    // Removes the target's registration for the name; its other registrations stay.
    template <class T>
    void unregisterEvent(const T* target, std::string_view name) {
        unregisterTarget(ownerKey(target), name);
    }
    // Removes every registration of the target; returns how many there were. Needs no bus:
    // a window that dies after the bus still leaves nothing behind.
    template <class T>
    static int unregisterAllEvents(const T* target) {
        return unregisterAllOf(ownerKey(target));
    }
    // Announces the event; `object` is passed on to the notification centre (no sender passes
    // one).
    virtual void sendEvent(std::string_view name, const std::any& object = {});

private:
    // A counted object is known by its engine base, whatever pointer type it is passed as.
    template <class T>
    static const void* ownerKey(const T* target) {
        if constexpr (std::is_base_of_v<engine::Ref, T>)
            return static_cast<const engine::Ref*>(target);
        else
            return target;
    }
    template <class T>
    static engine::Ref* refOf(T* target) {
        if constexpr (std::is_base_of_v<engine::Ref, std::remove_const_t<T>>)
            return const_cast<engine::Ref*>(static_cast<const engine::Ref*>(target));
        else
            return nullptr;
    }
    void registerTarget(const void* owner, engine::Ref* ref, Listener listener, std::string_view name);
    void unregisterTarget(const void* owner, std::string_view name);
    static int unregisterAllOf(const void* owner);
};

// Makes the bus and runs its init; start-up keeps it in g_GameEventMgr.
kqGameEventMgr* createGameEventMgr();

extern kqGameEventMgr* g_GameEventMgr;

// Sends an event without an object on g_GameEventMgr; nothing before start-up makes the bus.
void sendGameEvent(std::string_view name);
