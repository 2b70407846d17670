#pragma once
// The scene of the Scene state: the city and every window of the game live on it. Its own
// per-frame update drives the state machine a second time each frame.
#include <optional>
#include <vector>

#include "game/gamebase/SceneExtend.hpp"
#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqMainScene : public SceneExtend {
public:
    // Makes the scene, adds the letterbox bars, sets g_MainScene to it and schedules its own
    // per-frame update.
    static engine::RefPtr<kqMainScene> create();
    const char* kindName() const override { return "kqMainScene"; }

    void init();
    using engine::Node::update;
    // The frame update of the Scene state: the listed windows and the bubbles.
    void update(double dt);
    void popupWelcomeback();
    // Frees the windows and every child, stops its own update.
    void free();

    // --- the window stack and the city's dark layer -------------------------------------
    // Every show, hide and uncovering of a window is reported here (kqBaseWnd does it). The
    // city is dark while a listed window is visible and asks for the dark layer
    // (useBackground); the head panel stays only if every such window keeps it, the money
    // bar likewise.
    //
    // Lists the window, then re-evaluates.
    void notifyWndShow(kqBaseWnd* wnd);
    // Unlists every entry of the window; then uncovers its prevWnd (which re-evaluates), or
    // re-evaluates directly.
    void notifyWndHide(kqBaseWnd* wnd);
    // Re-evaluates the dark layer and tells wndMain; nothing while wndMain does not exist.
    void notifyWndVisibleChange();
    // A freed window leaves no entry behind; freeing is not hiding, so nothing is re-evaluated.
    void forgetWnd(const kqBaseWnd* wnd);
    // Opens the chat window (the chat button of kqBaseWnd::addBtnChat calls it).
    virtual void showChat() {}

    // The shown windows, in the order shown. Entries do not own their windows: a window
    // leaves the list when it hides, is freed or dies.
    std::vector<kqBaseWnd*> watchWndList;
    // The city window; absent until the city is built.
    engine::RefPtr<kqMainWnd> wndMain;
    // Opens the no-legion window modally over the scene (made and kept on first use).
    virtual void showLegionNoJoinWnd() {}

    // --- what the player model shows -----------------------------------------------------
    // The VIP level-up window with the new level.
    virtual void showVipLevelUp(int level) {}
    // The common award window: at most five award cells in list order, the crit multiple
    // shown when extra is above 1; it rises, fades and hides itself.
    virtual void showCommonAwardShow(const kqAwardGetList& list, double extra) {}
    // The same with the upgrade award window.
    virtual void showUpgradeAwardShow(const kqAwardGetList& list, double extra) {}
    // The success-effect overlay with one UI_EFFECT_ number (and an upgrade's crit multiple).
    virtual void showEffectUIPlay(int effectId, std::optional<double> critValue) {}

    // The battle screen window; absent until a battle was shown.
    engine::RefPtr<kqBaseWnd> wndCombat;
    // The shared embattle window, present once any embattle window was opened.
    engine::RefPtr<kqEmbattleWnd> wndEmbattle;
};
