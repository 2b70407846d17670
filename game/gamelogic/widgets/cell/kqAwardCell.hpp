#pragma once
// What every reward cell shares: the award it shows and the award tip that stays up exactly
// while a finger is down on the cell's frame button.
//
// By default the tip is the main scene's shared tip window (kqWnd::CommomTip): opened on the award
// at touch-down and placed beside the finger, hidden at touch-end. setAwardTipHandlers puts
// other handlers in its place; empty handlers bring the main scene's back.
#include <functional>

#include "engine/Geometry.hpp"
#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}

class kqAwardCell : public engine::Node {
public:
    // Opens the tip of an award beside a point of the running scene's space.
    using ShowTip = std::function<void(int awardType, int awardId, engine::Vec2 point)>;
    using HideTip = std::function<void()>;
    static void setAwardTipHandlers(ShowTip show, HideTip hide);

    const char* kindName() const override { return "kqAwardCell"; }

    int awardType() const { return m_awardType; }
    int awardId() const { return m_awardId; }

    virtual void onTouchDown();
    virtual void onTouchEnd();
    // The button whose press shows the tip, once one is routed; null before.
    engine::ControlButton* tipButton() const { return m_tipButton; }

protected:
    // The controls of the award-cell layouts, whose child tagged 1 holds the frame button (1),
    // icon (2), hero and equipment fragment marks (3, 4), a count (5) and a last control (6: a
    // name or a mark, as the layout has it). Each is null where the layout lacks it.
    struct FrameControls {
        engine::Node* content = nullptr;
        engine::ControlButton* button = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Node* heroFrag = nullptr;
        engine::Node* equipFrag = nullptr;
        engine::Label* count = nullptr;
        engine::Node* last = nullptr;
    };
    // Reads those controls from `layoutNode`, takes the content's size, anchors the tip on the
    // content, wires the frame button and adds the layout to the cell.
    FrameControls bindFrameLayout(engine::Node* layoutNode);

    // Makes the button tolerate a small move and let touches through to an enclosing list,
    // and routes its touch-down and touch-end to the tip.
    void wireFrameButton(engine::ControlButton* button);
    // Only the routing of touch-down and touch-end to the tip, for cells that keep the
    // button's own touch handling.
    void routeFrameTouches(engine::ControlButton* button);
    // Keeps the point of the touch now down and gives it in the space of the anchor's top-most
    // ancestor, where the tip stands.
    engine::Vec2 tipPoint();
    // The tip of an award beside that point.
    void showAwardTip(int awardType, int awardId);
    // The node the tip's point is converted from (the cell's content node).
    engine::Node* m_tipAnchor = nullptr;
    engine::ControlButton* m_tipButton = nullptr;
    int m_awardType = -1;
    int m_awardId = -1;
    // Where the finger went down, in world space, while a touch is down.
    engine::Vec2 m_lastDownTouch;
};
