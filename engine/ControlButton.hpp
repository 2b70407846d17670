#pragma once
// Controls: nodes that take a touch in their own rectangle and report what the finger does as
// control events. ControlButton is the button of every window; EditBox builds on Control too.
//
// A control takes a touch that begins inside its rectangle while it is enabled, it and all
// its ancestors are visible, it is on the running scene and no enclosing scroll view clips
// the point away. The events of one touch, in order:
//   TouchDown                                  the touch began on the control
//   DragInside / DragOutside / DragEnter / DragExit, then TouchMove   on every move
//   TouchUpInside or TouchUpOutside            the release, while the control still shows
//                                              its pressed state
//   TouchEnd                                   the touch is over (after a release or a cancel)
//   TouchCancel, then TouchEnd                 the touch was taken away
// A move farther than the move threshold from where the touch began ends the press for good:
// DragExit (when it was inside) and, at the release, TouchUpOutside, never TouchUpInside. So
// a drag over a list cell scrolls the list and does not tap the cell.
//
// Every event goes first to the global event hook (the game plays its click sounds from it,
// reading the control's sound tag), then to the handlers registered for it, in the order
// they were added. Each runs under the error trap, holding the control for the call.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Touch.hpp"

namespace engine {

class Label;

enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    DragInside = 1u << 1,
    DragOutside = 1u << 2,
    DragEnter = 1u << 3,
    DragExit = 1u << 4,
    TouchUpInside = 1u << 5,
    TouchUpOutside = 1u << 6,
    TouchCancel = 1u << 7,
    ValueChanged = 1u << 8,
    TouchMove = 1u << 9,
    TouchEnd = 1u << 10,
};
// A set of events, for registering one handler on several.
using ControlEventMask = unsigned;
constexpr ControlEventMask operator|(ControlEvent a, ControlEvent b) {
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr ControlEventMask operator|(ControlEventMask a, ControlEvent b) { return a | static_cast<unsigned>(b); }
constexpr ControlEventMask eventMask(ControlEvent e) { return static_cast<unsigned>(e); }
const char* controlEventName(ControlEvent e);

enum class ControlState { Normal, Highlighted, Disabled, Selected };

class Control : public Node {
public:
    using Handler = std::function<void(Control* sender, ControlEvent event)>;
    using EventHook = std::function<void(ControlEvent event, Control* sender)>;
    // Controls are asked for touches before layers at the default priority 0, so a window's
    // buttons work over the window's own touch layer.
    static constexpr int kDefaultTouchPriority = -128;

    Control();
    ~Control() override;
    const char* kindName() const override { return "Control"; }

    // --- state ------------------------------------------------------------------------
    virtual void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    virtual void setSelected(bool on);
    bool isSelected() const { return m_selected; }
    virtual void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }
    // Disabled, else highlighted, else selected, else normal.
    ControlState getState() const;

    // --- touch ------------------------------------------------------------------------
    void setTouchPriority(int p);
    // As the dispatcher asks it: inside a modal window, ahead of the modal layer.
    int getTouchPriority() const { return effectiveTouchPriority(m_touchPriority); }
    // Swallowing (the default) keeps the touch from the handlers asked after this one.
    void setSwallowsTouches(bool on);
    bool isSwallowsTouches() const { return m_swallows; }
    // A squared distance in points, as the game's constant gives it (2500: 50 points); 0, the
    // default, means no threshold.
    void setMoveThreshold(float squaredDistance) { m_moveThreshold = squaredDistance; }
    float getMoveThreshold() const { return m_moveThreshold; }
    // An int the game's click-sound hook reads; 0 when none was set.
    void setSoundTag(int tag) { m_soundTag = tag; }
    int getSoundTag() const { return m_soundTag; }
    // Whether a world point lies in the control's rectangle and is not clipped away by an
    // enclosing scroll view.
    bool isTouchInside(Vec2 world) const;
    // The touch is down on the control and its press has not been given up.
    bool isPressed() const { return m_tracking && !m_pressLost; }
    // Where the touch in progress (or the last one) is now, in world points: its handlers read
    // it to tell a tap from a drag by their own rule.
    Vec2 getTouchLocation() const { return m_touchLocation; }

    // --- events -----------------------------------------------------------------------
    // Returns an id for removeHandler.
    int addHandler(ControlEventMask events, Handler handler);
    void removeHandler(int id);
    // Takes these events off every handler (a handler left with none goes).
    void removeHandlers(ControlEventMask events);
    // Sends each event of the mask, in the order of their bits.
    void sendActionsForControlEvents(ControlEventMask events);
    // The global hook, called on every event of every control; returns the previous one.
    static EventHook setEventHook(EventHook hook);

    void onEnter() override;
    void onExit() override;

protected:
    // Rebuilds the look after a change of state.
    virtual void needsLayout() {}
    // After TouchUpInside has been sent (the edit box opens editing here).
    virtual void didTouchUpInside() {}
    virtual bool onTouchBegan(Touch& t);
    virtual void onTouchMoved(Touch& t);
    virtual void onTouchEnded(Touch& t);
    virtual void onTouchCancelled(Touch& t);
    // Whether a touch beginning at this world point may be taken.
    bool canTakeTouchAt(Vec2 world) const;
    // Ends the touch in progress without sending anything (the control left the scene).
    virtual void resetTracking();

private:
    void registerHandler();
    void unregisterHandler();

    bool m_enabled = true, m_selected = false, m_highlighted = false;
    int m_touchPriority = kDefaultTouchPriority;
    bool m_swallows = true;
    float m_moveThreshold = 0;
    int m_soundTag = 0;
    int m_handlerId = 0;

    struct Registration {
        int id;
        ControlEventMask events;
        Handler fn;
    };
    std::vector<Registration> m_handlers;
    int m_nextHandlerId = 1;

    // The touch in progress.
    bool m_tracking = false;
    bool m_pressLost = false;  // moved past the threshold, or the control was disabled
    bool m_wasInside = false;
    Vec2 m_touchStart;
    Vec2 m_touchLocation;
};

// A button: a background and a title label per state, zooming while pressed.
//
// Per state: a background (any node, usually a nine-slice image), a title text, a title colour
// and a title label (with its font, size, stroke). A state without its own takes the normal
// state's. The title's default colour is white.
//
// Size: with a preferred size (not zero) the button is that size and nine-slice backgrounds
// are stretched to it. Without one, and with backgrounds adjusted to the title (the default),
// the button is the title's size plus margins (kMarginH, kMarginV on each side) and nine-slice
// backgrounds are fitted to that; with adjusting off it is the background's own size (for a
// nine-slice picture, its size as it was given). Backgrounds are placed to cover the button
// whatever their anchor; the title is centred. setContentSize sets the preferred size.
class ControlButton : public Control {
public:
    static constexpr float kMarginH = 12;
    static constexpr float kMarginV = 6;
    static constexpr float kDefaultZoomScale = 1.1f;
    static constexpr float kZoomSeconds = 0.05f;
    // Font of the title labels the button makes itself.
    static constexpr const char* kDefaultTitleFont = "Arial";
    static constexpr float kDefaultTitleSize = 24;

    static RefPtr<ControlButton> create();
    static RefPtr<ControlButton> create(Node* normalBackground);
    static RefPtr<ControlButton> create(const std::string& title, const std::string& font, float size);
    static RefPtr<ControlButton> create(Label* title, Node* normalBackground);

    ControlButton();
    const char* kindName() const override { return "ControlButton"; }

    // --- backgrounds --------------------------------------------------------------------
    void setBackgroundForState(Node* background, ControlState state);
    // The state's own background, or nothing.
    Node* getBackgroundForState(ControlState state) const;
    // The background shown now.
    Node* getBackground() const { return m_currentBackground; }

    // --- titles -------------------------------------------------------------------------
    void setTitleForState(const std::string& title, ControlState state);
    std::string getTitleForState(ControlState state) const;
    void setTitleColorForState(Color3B color, ControlState state);
    Color3B getTitleColorForState(ControlState state) const;
    void setTitleLabelForState(Label* label, ControlState state);
    // The state's own title label, or nothing.
    Label* getTitleLabelForState(ControlState state) const;
    // Font and size of the state's label; a state without its own gets one, styled as the
    // normal state's.
    void setTitleTTFForState(const std::string& font, ControlState state);
    std::string getTitleTTFForState(ControlState state) const;
    void setTitleTTFSizeForState(float size, ControlState state);
    float getTitleTTFSizeForState(ControlState state) const;
    // The title label shown now.
    Label* getTitleLabel() const { return m_currentTitle; }

    // --- size ---------------------------------------------------------------------------
    // A zero size goes back to sizing by the title.
    void setPreferredSize(Size s);
    // The same as setPreferredSize: a button's size is its preferred size.
    void setContentSize(Size s) override;
    Size getPreferredSize() const { return m_preferredSize; }
    void setAdjustBackgroundImage(bool on);
    bool doesAdjustBackgroundImage() const { return m_adjustBackground; }

    // --- press --------------------------------------------------------------------------
    void setZoomOnTouchDown(bool on) { m_zoomOnTouchDown = on; }
    bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
    // The scale while pressed, relative to the button's own.
    void setZoomScale(float s) { m_zoomScale = s; }
    float getZoomScale() const { return m_zoomScale; }

    void setHighlighted(bool on) override;
    void onExit() override;

protected:
    void needsLayout() override;

private:
    Label* ensureTitleLabel(ControlState state);
    bool isUsedByOtherState(Node* node, ControlState except) const;
    void zoom(bool in);

    std::map<ControlState, RefPtr<Node>> m_backgrounds;
    std::map<ControlState, Size> m_backgroundSizes;
    std::map<ControlState, std::string> m_titles;
    std::map<ControlState, Color3B> m_titleColors;
    std::map<ControlState, RefPtr<Label>> m_titleLabels;
    Node* m_currentBackground = nullptr;
    Label* m_currentTitle = nullptr;

    Size m_preferredSize;
    bool m_adjustBackground = true;
    bool m_zoomOnTouchDown = true;
    float m_zoomScale = kDefaultZoomScale;
    bool m_zoomed = false;
    float m_baseScaleX = 1, m_baseScaleY = 1;
    bool m_layingOut = false;
};

}  // namespace engine
