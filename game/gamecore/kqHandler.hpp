#pragma once
// The base of the player object's handlers (g_Self->kHeroHandler, kBagHandler, ...): each
// keeps one feature's part of the player's state and answers the questions about it. The
// player object owns them in one table and walks it for each step of their lifecycle; a
// handler overrides the steps it has work in, the others do nothing.
//
// The lifecycle, in the order it happens:
//   init()              at start-up and again on every entry into the login state, once every
//                       handler of the table has been made (an init may reach another
//                       handler): sets the handler's state afresh
//   onAfterEnterGame()  on entering the main state, once g_GameData holds the enter-game
//                       answer: the handler takes its part of it
//   update(dt)          each frame of the main state (dt 0 on its first)
//   onBeforeExitGame()  on leaving the main state
//   free()              at exit, just before the player object lets the handler go
// A new init drops the handlers of the previous one without free. The table
// (kqSelfRole.cpp) fixes the order of every step and the few steps a handler sits out.
class kqHandler {
public:
    virtual ~kqHandler() = default;

    virtual void init() {}
    virtual void onAfterEnterGame() {}
    virtual void update(double dt) {}
    virtual void onBeforeExitGame() {}
    virtual void free() {}
};
