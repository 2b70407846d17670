#pragma once
// The window stack: what a window tells the stack it is shown on, and what the features ask of
// it (the window table's windows by id, the shown windows). The main scene is the game's one
// stack; a window or a feature that needs only this reaches it here, without the scene.
//
// While no stack runs (the login state) windows report to nobody and every query finds
// nothing.
#include <vector>

#include "engine/Ref.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqBaseWnd;
namespace engine {
class Node;
}

class kqWndStack {
public:
    // The running stack (the main scene), or nullptr; nullptr too while the stack itself is
    // being destroyed.
    static kqWndStack* running();
    // The running stack's held window of a row when it is a T; nullptr without a stack.
    template <class T = kqBaseWnd>
    static T* runningWnd(kqWndId id) {
        kqWndStack* stack = running();
        return stack ? stack->getWnd<T>(id) : nullptr;
    }

    // --- what a window reports --------------------------------------------------------------
    // A window was shown: it is listed, then the city's dark layer is re-evaluated.
    virtual void notifyWndShow(kqBaseWnd* wnd) = 0;
    // A window hid: every entry of it is unlisted, then its prevWnd is uncovered.
    virtual void notifyWndHide(kqBaseWnd* wnd) = 0;
    // A shown window became visible or invisible: the dark layer is re-evaluated.
    virtual void notifyWndVisibleChange() = 0;
    // A freed or dying window leaves no entry behind; nothing is re-evaluated.
    virtual void forgetWnd(const kqBaseWnd* wnd) = 0;
    // The chat window (every window's chat button opens it); by default its row's opener.
    virtual void showChat();
    // The no-legion window, modal (what a legion screen opens for a player in no legion); by
    // default its row's opener.
    virtual void showLegionNoJoinWnd();

    // --- the city and the battles -----------------------------------------------------------
    // Shows the city (made on first use), frees the role-creation windows, reconnects the
    // WebSocket channel.
    virtual void showMain() = 0;
    // Frees the heavy windows before the campaign and its battles, asks for the memory purge.
    virtual void enterFightState() = 0;
    // Asks for the memory purge (the battle result windows call it when they close).
    virtual void exitFightState() = 0;

    // --- the windows of the window table ----------------------------------------------------
    // The row's window, made on first use; nullptr, with a log line, for an id without a row.
    virtual kqBaseWnd* getOrMakeWnd(kqWndId id) = 0;
    template <class T>
    T* getOrMakeWnd(kqWndId id) {
        return dynamic_cast<T*>(getOrMakeWnd(id));
    }
    // getOrMakeWnd, then, unless the row shows itself: made modal when its row says so and
    // shown over the stack. Returns the window (nullptr for an id without a row).
    virtual kqBaseWnd* openWnd(kqWndId id) = 0;
    template <class T>
    T* openWnd(kqWndId id) {
        return dynamic_cast<T*>(openWnd(id));
    }
    // The held window of a row when it is a T, or nullptr.
    template <class T = kqBaseWnd>
    T* getWnd(kqWndId id) const {
        return dynamic_cast<T*>(heldWnd(id));
    }

    // --- queries ----------------------------------------------------------------------------
    // The shown windows, in the order shown; entries do not own their windows.
    virtual const std::vector<kqBaseWnd*>& watchWndList() const = 0;
    // The city exists and no listed, visible window other than a main-layer one covers it.
    virtual bool isShowMain() const = 0;
    // Hides every listed window that is not a main layer.
    virtual void setWndListHide() = 0;
    // false: makes every listed window of the running stack that is not a main layer invisible
    // (engine visibility only: it stays shown, listed and counted) and remembers them; true:
    // makes the remembered windows visible again and forgets them. Needs no stack.
    static void setWndListVisible(bool flag);
    // The windows setWndListVisible(false) made invisible.
    static const std::vector<kqBaseWnd*>& visibleWndList() { return s_visibleWndList; }

    // The object that keeps the stack alive: held across a call that may end the state owning
    // the stack.
    virtual engine::Ref& stackHolder() = 0;
    // The node the stack's windows are shown on (what a window that shows itself pops up over).
    virtual engine::Node& stackNode() = 0;

protected:
    ~kqWndStack() = default;
    virtual kqBaseWnd* heldWnd(kqWndId id) const = 0;
    static std::vector<kqBaseWnd*> s_visibleWndList;
};

// Runs `call` with the running stack, held for the call; nothing without one.
template <class Call>
void onWndStack(Call&& call) {
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return;
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    call(*stack);
}
