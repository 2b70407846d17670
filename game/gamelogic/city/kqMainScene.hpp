#pragma once
// The scene of the Scene state: the city and every window of the game live on it. Its own
// per-frame update drives the state machine a second time each frame (a run that moves no
// time on).
//
// It keeps the window stack (the shown windows, the city's dark layer, hide-all) and holds the
// windows of the window table (wnd/kqWndTable.hpp); the features open their windows through
// their own openers (kqWnd::show... in each feature folder), which open a row here.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/gamebase/SceneExtend.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

class kqEmbattleWnd;

class kqMainScene : public SceneExtend, public kqWndStack {
public:
    // Makes the scene, adds the letterbox bars, sets g_MainScene to it and schedules its own
    // per-frame update.
    static engine::RefPtr<kqMainScene> create();
    // Out of line: the embattle window it holds is complete only there.
    kqMainScene();
    ~kqMainScene() override;
    const char* kindName() const override { return "kqMainScene"; }

    // Adds the letterbox bars, sets g_MainScene, then by the player: without a name (a new
    // role) the tutorial goes on and the opening subtitles run before role creation; with a
    // name the tutorial pauses, the city is shown and the special-subject window opens on top.
    // Schedules the state machine's frame step on the scene's own timer.
    void init();
    // The frame update of the Scene state: every held window of the fixed update list gets
    // its frame update, shown or hidden; then the bubbles; then the full-screen check.
    void updateWnds(double dt);
    // The window's frame update, when the window exists.
    void updateWnd(kqBaseWnd* wnd, double dt);
    // The welcome-back pop-up (a main-layer window: darkens and hides nothing); the state
    // machine calls it when the app comes back to the foreground. Forwards to
    // kqWnd::popupWelcomeback.
    void popupWelcomeback();
    // Frees every held window (the city first) and every child, stops its own update; both
    // window lists end empty.
    void free();

    // Shows the city (made on first use), frees the role-creation windows, reconnects the
    // WebSocket channel.
    void showMain() override;
    // Frees the heavy windows (kqWndFlags::heavy, in their order) before the campaign and its
    // battles, asks for the memory purge. Each freed window is made afresh, with its default
    // state, when next opened.
    void enterFightState() override;
    void exitFightState() override;
    // Makes and keeps the city window without showing it.
    void createMain();
    // Frees the windows whose rows are freed on entering the city (role creation and the plot
    // dialog), asks for the memory purge.
    void enterMainScene();

    // --- the window stack and the city's dark layer -------------------------------------
    // Every show, hide and uncovering of a window is reported here (kqBaseWnd does it). The
    // city is dark while a listed window is visible and asks for the dark layer
    // (useBackground); the head panel stays only if every such window keeps it, the money
    // bar likewise.
    //
    // Lists the window, then re-evaluates.
    void notifyWndShow(kqBaseWnd* wnd) override;
    // Unlists every entry of the window; then uncovers its prevWnd (which re-evaluates), or
    // re-evaluates directly.
    void notifyWndHide(kqBaseWnd* wnd) override;
    // Re-evaluates the dark layer and tells wndMain; nothing while wndMain does not exist.
    void notifyWndVisibleChange() override;
    // A freed window leaves no entry behind in either list; freeing is not hiding, so nothing
    // is re-evaluated.
    void forgetWnd(const kqBaseWnd* wnd) override;

    struct DarkLayer {
        bool dark = false;
        bool showHead = true;
        bool showRes = true;
    };
    // Over the listed windows that are visible and darken the city: dark when there is one;
    // the head panel (the money bar) only when every one of them keeps it. Order-free.
    DarkLayer needShowDarkLayer() const;
    // Hides the city's node (only its engine visibility) while a full-screen window exists,
    // is visible and is shown; shows it again otherwise. Runs every frame.
    void checkWndVisible();
    // The city exists and no listed, visible window other than a main-layer one covers it.
    bool isShowMain() const override;
    // Hides every listed window that is not a main layer.
    void hideAll();
    void setWndListHide() override;

    // --- the window table ------------------------------------------------------------------
    // The scene holds one window per row of kqWndTable, made on first use and kept until it is
    // freed. The feature openers (the kqWnd:: functions of each feature folder) open a row's
    // window through openWnd and then fill it.
    //
    // The row's window, made on first use (a placeholder of its class when the row has no maker
    // or its maker fails); nullptr, with a log line, for an id without a row.
    kqBaseWnd* getOrMakeWnd(kqWndId id) override;
    // getOrMakeWnd, then, unless the row shows itself: made modal when its row says so and
    // shown over this scene. Returns the window (nullptr for an id without a row).
    kqBaseWnd* openWnd(kqWndId id) override;
    using kqWndStack::getOrMakeWnd;
    using kqWndStack::getWnd;
    using kqWndStack::openWnd;
    // The city window, or nullptr until the city is built.
    kqMainWnd* mainWnd() const { return getWnd<kqMainWnd>(kqWnd::Main); }
    // Holds `wnd` as the row's window (with nullptr: holds none), without showing it.
    void setWnd(kqWndId id, engine::RefPtr<kqBaseWnd> wnd);
    // Frees the row's window (kqUtil::freeWnd) and holds none; nothing when none is held.
    void freeWnd(kqWndId id);

    // The shown windows, in the order shown. Entries do not own their windows: a window leaves
    // the list when it hides, is freed or dies.
    const std::vector<kqBaseWnd*>& watchWndList() const override { return m_watchWndList; }

    // The guide overlay exists and is shown.
    bool isShowGuide() const;

    engine::Ref& stackHolder() override { return *this; }
    engine::Node& stackNode() override { return *this; }

private:
    kqBaseWnd* heldWnd(kqWndId id) const override;

    // The battle screen window (row kqWnd::Combat); absent until a battle was shown.
    engine::RefPtr<kqBaseWnd> wndCombat;
    // The shared embattle window (row kqWnd::Embattle), present once any embattle window was
    // opened; kept by type.
    engine::RefPtr<kqEmbattleWnd> wndEmbattle;

    // The shown windows (watchWndList).
    std::vector<kqBaseWnd*> m_watchWndList;
    // The held window of every other row, by the row's name.
    std::map<std::string, engine::RefPtr<kqBaseWnd>, std::less<>> m_wnds;
};

extern engine::RefPtr<kqMainScene> g_MainScene;
