#pragma once
// The base of every window: an engine node that carries the window's state and the
// operations that put it on screen, take it off, make it modal, darken the city behind it
// and chain it to the window that opened it. Windows with tabs derive from kqTabWnd.
//
// The lifecycle, in the order it happens:
//   create(...)     the opener, on first use: makes the window, runs initBase(), then init();
//                   the opener retains it in a field and reuses it on every later opening
//   init(...)       once: loads the window's layout (named after the window), takes its
//                   controls by tag, wires the close button (tag 31) or the full-screen
//                   transparent button (tag 0, bindTouchTest) to hide(), adds the layout as a
//                   child, calls useBackground(...) when the city is to darken, sets the show
//                   and hide callbacks (doShow, doHide), registers its game events; a tab
//                   window calls initTab here
//   setModel(true)  the opener, for a dialog: wraps the window in its modal layer, once
//   show(parent)    the opener: puts the window on the parent (the main scene), runs the show
//                   callback (doShow: start what runs only while open) and tells the main scene
//   refresh(...)    the opener, after show, and the window's own event handlers: fills it
//   onFrameUpdate(dt) each frame, from the main scene, shown or not: returns at once unless
//                   isShow
//   onTouchTest()   a touch that ended on the full-screen button: hides the window when the
//                   touch lies outside its panel and outside its close button
//   doCreate() / doFree() the window itself (on open, and in doHide): heavy skeletal
//                   animations live only while the window is open
//   hide()          the close button, onTouchTest or the window's logic: takes the window off
//                   (it stays alive), runs the hide callback (doHide), tells the main scene,
//                   which uncovers prevWnd
//   freeDestroy()   through kqUtil::freeWnd, by the owner (the main scene when it is freed):
//                   doDestroy() (unregister events, free panels and lists), then off the tree
//                   for good; no hide callback, no notice to the main scene; the owner's
//                   reference goes and it empties its field
//
// States: created (not shown), shown and visible, shown and covered (after
// setVisibleWithBackGround(false), while a window it opened is on top), freed. show leads from
// created or covered to shown and visible; hide from either shown state to created. A window
// made modal stays modal.
//
// Window stack: A opens B and calls B->setPrevWnd(A), covering itself with
// setVisibleWithBackGround(false). When B hides, the main scene unlists B and uncovers A
// (setVisibleWithBackGround(true): visible again, its visible-state callback runs, the dark
// layer is re-evaluated); B then forgets A, so a second hide of B leaves A alone.
//
// Without a main scene (the login state) show and hide skip the notices; everything else is
// done.
#include <functional>
#include <optional>

#include "engine/ControlButton.hpp"
#include "engine/Node.hpp"
#include "native/ModalLayer.hpp"

class kqBaseWnd : public engine::Node {
public:
    using Callback = std::function<void()>;

    ~kqBaseWnd() override;
    const char* kindName() const override { return "kqBaseWnd"; }

    // --- lifecycle ------------------------------------------------------------------------
    // Sets the fields to their defaults; every create runs it before init.
    void initBase();
    // Makes the window modal, once: it leaves its parent (actions kept) and gets a modal layer
    // it holds, which it enters when shown. Later calls do nothing; the flag is not read
    // (openers pass true).
    void setModel(bool flag = true);
    // In order: makes the node visible and visibleState true; stops there when the window is
    // already shown; else puts it on `parent` (a modal window through its modal layer, which
    // goes on top), sets isShow, switches on opacity cascading (fading the window fades its
    // content), runs the show callback and tells the main scene.
    void show(engine::Node* parent);
    // In order: takes the window off (a modal one leaves its layer; actions kept), clears
    // visibleState and isShow, runs the hide callback, tells the main scene (which uncovers
    // prevWnd), forgets prevWnd. It does not test isShow; the node's own visibility is kept.
    void hide();
    // doDestroy(), forgets the callbacks and prevWnd, then off the tree with clean-up (its
    // actions and timers stop; a modal window also lets its layer go). Runs no hide callback
    // and tells the main scene nothing. kqUtil::freeWnd runs it.
    void freeDestroy();

    // --- hooks ----------------------------------------------------------------------------
    virtual void doDestroy() {}
    virtual void doFree() {}
    virtual void doCreate() {}
    virtual void onFrameUpdate(double dt) {}
    // Leaves the window for the screen it was opened for (the embattle window: its battle
    // mode's screen); nothing for a window without one.
    virtual void gotoPrevWnd() {}
    // By default: hides the window when the touch that just ended lies outside
    // touchTestPanel and outside touchTestClose (kqUtil::PointInCtrl); without a panel,
    // nothing.
    virtual void onTouchTest();
    // Stops the window's actions and timers for good; a modal window shown on a scene that is
    // torn down also lets its layer go with the scene.
    void cleanup() override;

    // --- callbacks, chaining and the city's dark layer ------------------------------------
    void setShowCallback(Callback f) { m_wnd.showCB = std::move(f); }
    void setHideCallback(Callback f) { m_wnd.hideCB = std::move(f); }
    // Runs when the window is uncovered again (setVisibleWithBackGround(true)).
    void setVisibleStateCallback(Callback f) { m_wnd.visibleStateCB = std::move(f); }
    // The window to uncover when this one hides.
    void setPrevWnd(kqBaseWnd* wnd) { m_wnd.prevWnd = wnd; }
    // While visible, the window wants the city's dark layer; with it, the head panel and the
    // money bar stay when the flags say so.
    void useBackground(bool showHead = true, bool showRes = true);
    // Covers or uncovers a shown window: visibleState and the node's visibility follow;
    // uncovering runs the visible-state callback; the main scene re-evaluates the dark layer.
    // The window stays shown and listed.
    void setVisibleWithBackGround(bool visible);
    // Marks the window as part of the city's own layer or as floating above everything (its
    // init does it); initBase clears it.
    void setMainLayer(bool mainLayer) { m_wnd.isMainLayer = mainLayer; }
    // For a window that closes itself (a toast): it takes no input, so a tap or the back key
    // while it shows reaches what lies beneath and the toast keeps its time on screen.
    void setTakesNoInput(bool on) { m_wnd.takesNoInput = on; }

    // --- the Escape key (the back key of a phone) -------------------------------------------
    // What the key did to the window it reached: taken (the window closed, paused, or keeps
    // the key and nothing happens) or passed on to what lies under the window.
    enum class BackKey { Taken, Passed };
    // The key reaches the window on top first. By default the window presses backKeyButton()
    // as a tap does, so it closes exactly as its close button closes it; without one, a dialog
    // that closes on a tap beside its panel (bindTouchTest) hides, and a toast passes it. Any other
    // window keeps the key: a story, a result to confirm, a spinner do not go away by it. A
    // window of the city's own layer (the city, the ticker, the effects) passes it on.
    virtual BackKey onBackKey();
    // The button the key presses when it is not a close button (the pause of a battle, the
    // continue of its pause menu, a cancel).
    void setBackKeyButton(engine::ControlButton* button) { m_wnd.backKeyButton = button; }
    // The button the key presses now, when it is shown and enabled: the one set, else the last
    // close button (the close picture kCloseButtonImage, or a cross "X" or kCloseTitle for a
    // title) drawn in the window; nullptr without.
    engine::ControlButton* backKeyButton() const;
    // A close button: the close picture, or the cross or kCloseTitle written on it.
    static bool isCloseButton(const engine::ControlButton& button);

    // --- shared controls ------------------------------------------------------------------
    // The dialog convention: the layout's full-screen transparent button calls onTouchTest
    // when a touch ends on it.
    void bindTouchTest(engine::ControlButton* button, engine::Node* panel, engine::Node* closeButton);
    // The chat button on `parent` at (0, 130) or `position`: "image/main/mm_chat_normal.png",
    // 110 x 110, anchored at its lower-left corner, tag 99, with its hidden, pulsing
    // new-message tag notifyChat. Touching it opens the chat and hides the tag.
    void addBtnChat(engine::Node* parent, std::optional<engine::Vec2> position = std::nullopt);
    // Shows that tag exactly while the chat handler holds chat the player has not seen; the
    // windows that carry the button call it every frame. Nothing without the button or the
    // broadcast ticker.
    void updateChatNotify();

    // --- state ----------------------------------------------------------------------------
    // Held while the window is modal.
    ModalLayer* modelLayer() const { return m_wnd.modelLayer.get(); }
    // On screen: between show and hide.
    bool isShow() const { return m_wnd.isShow; }
    // Shown and visible (false while covered by a window it opened).
    bool visibleState() const { return m_wnd.visibleState; }
    kqBaseWnd* prevWnd() const { return m_wnd.prevWnd.get(); }
    bool layerBackGround() const { return m_wnd.layerBackGround; }
    bool layerBackGroundShowHead() const { return m_wnd.layerBackGroundShowHead; }
    bool layerBackGroundShowRes() const { return m_wnd.layerBackGroundShowRes; }
    // Belongs to the city's own layer or floats above everything: the main scene's hide-all
    // skips it and it does not count as a window open over the city.
    bool isMainLayer() const { return m_wnd.isMainLayer; }
    const Callback& showCallback() const { return m_wnd.showCB; }
    const Callback& hideCallback() const { return m_wnd.hideCB; }
    const Callback& visibleStateCallback() const { return m_wnd.visibleStateCB; }
    // What bindTouchTest bound.
    engine::ControlButton* btnTouchTest() const { return m_wnd.btnTouchTest; }
    engine::Node* touchTestPanel() const { return m_wnd.touchTestPanel; }
    engine::Node* touchTestClose() const { return m_wnd.touchTestClose; }
    // What addBtnChat added.
    engine::ControlButton* btnChat() const { return m_wnd.btnChat.get(); }
    engine::Node* notifyChat() const { return m_wnd.notifyChat; }

    static constexpr int kChatButtonTag = 99;
    static constexpr const char* kChatButtonImage = "image/main/mm_chat_normal.png";
    // The picture of every window's close button.
    static constexpr const char* kCloseButtonImage = "image/common/btn_close.png";
    // The title of the close buttons that carry a word in place of the picture.
    static constexpr const char* kCloseTitle = "Đóng";

private:
    // Everything above that a window's state is made of, changed only through the operations
    // above; initBase resets it.
    struct State {
        engine::RefPtr<ModalLayer> modelLayer;
        bool isShow = false;
        bool visibleState = false;
        engine::RefPtr<kqBaseWnd> prevWnd;
        bool layerBackGround = false;
        bool layerBackGroundShowRes = false;
        bool layerBackGroundShowHead = false;
        bool isMainLayer = false;
        Callback showCB;
        Callback hideCB;
        Callback visibleStateCB;
        engine::ControlButton* btnTouchTest = nullptr;
        engine::Node* touchTestPanel = nullptr;
        engine::Node* touchTestClose = nullptr;
        engine::RefPtr<engine::ControlButton> btnChat;
        engine::Node* notifyChat = nullptr;
        bool takesNoInput = false;
        engine::RefPtr<engine::ControlButton> backKeyButton;
    };
    State m_wnd;
};
