#pragma once
// A window onto a larger content node (the container). The player drags the content; it
// glides on after a flick, and with bounce on it may be pulled past its edges and springs
// back when let go. Lists and the world map are built on it.
//
// Geometry:
//   view size        the visible rectangle, (0, 0, view size) in the scroll view's own space;
//                    the node's own rectangle (bounding box, anchor) is this one
//   content size     getContentSize() and setContentSize() are the container's size, the
//                    list's full size, as lists and scroll bars read it
//   content offset   the container's position; it runs from minContainerOffset() (the far
//                    end in view: view size less the scaled content size) to
//                    maxContainerOffset(), (0, 0). For a vertical list the first items are
//                    in view at the minimum and the last ones at 0. Content narrower than
//                    the view rests at its left edge (x 0), content shorter than the view at
//                    its top (y at the minimum, above 0).
//
// Clipping: the content is drawn only inside the view rectangle, and a control inside the
// content takes a touch only where the view shows it (isPointInsideClippingAncestors).
//
// Time: gliding, springing back and animated offsets run on the scheduler in fixed frame
// steps, so they come out the same in a window, headless and in a test.
#include <functional>

#include "engine/Scene.hpp"

namespace engine {

enum class ScrollDirection { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };

class ScrollView : public Layer {
public:
    // `container` becomes the content when given, else an empty node.
    static RefPtr<ScrollView> create(Size viewSize = {200, 200}, Node* container = nullptr);
    ScrollView();
    const char* kindName() const override { return "ScrollView"; }

    // --- view and content ---------------------------------------------------------------
    void setViewSize(Size s);
    Size getViewSize() const { return m_viewSize; }
    // The view rectangle in world space.
    Rect getViewRectInWorld() const;
    Node* getContainer() const { return m_container.get(); }
    // Replaces the content (the old one is removed with clean-up); it is placed at offset (0, 0).
    void setContainer(Node* container);
    Size getContentSize() const override;
    void setContentSize(Size s) override;

    // --- behaviour ----------------------------------------------------------------------
    void setDirection(ScrollDirection d) { m_direction = d; }
    ScrollDirection getDirection() const { return m_direction; }
    // With bounce the content may be dragged past its edges and springs back; without it
    // every offset the view takes (set, dragged or gliding) stays between the minimum and
    // the maximum; turning it off pulls the content back inside at once.
    void setBounceable(bool on);
    bool isBounceable() const { return m_bounceable; }
    // Whether touch moves scroll the content. Off, the view still takes its touches (so what
    // lies under it does not), it just does not move; a glide in progress stops.
    void setCanMove(bool on);
    bool isCanMove() const { return m_canMove; }
    // Off (the default), a drag belongs to the list alone and the button it began on is
    // cancelled. On, that button goes on hearing the touch while the list scrolls: a list whose
    // cards a drag lifts out of it once the finger leaves it.
    void setSharesDrags(bool on) { m_sharesDrags = on; }
    void setClippingToBounds(bool on) { m_clipping = on; }
    bool isClippingToBounds() const { return m_clipping; }

    // --- offset -------------------------------------------------------------------------
    Vec2 getContentOffset() const;
    // Animated: slides there in kAnimatedScrollSeconds. Either way any glide stops first.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Called after every change of the offset: drags, glides, animations, direct sets. The view
    // may outlive whoever hangs a handler here: an owner that goes first takes its handlers off.
    void setScrollHandler(std::function<void(ScrollView*)> h) { m_onScroll = std::move(h); }
    // Called when a touch comes down on the view. A list asked before its cells (at a lower
    // priority number) can so bring its cells where they belong before one of them is hit.
    void setTouchBeganHandler(std::function<void(ScrollView*)> h) { m_onTouchBegan = std::move(h); }

    // --- state --------------------------------------------------------------------------
    // A touch is down on the view and has moved far enough to drag the content.
    bool isDragging() const { return m_dragging; }
    // Gliding, springing back or sliding to an animated offset.
    bool isScrolling() const { return m_motion != Motion::None; }

    static constexpr float kAnimatedScrollSeconds = 0.15f;
    static constexpr float kBounceBackSeconds = 0.15f;
    // A touch must move this far (points) before it drags, so that a tap on a cell stays a tap.
    static constexpr float kDragStartDistance = 7.0f;
    // After a flick the speed (points per frame) shrinks by this factor every frame, and
    // much faster while the content is past its edge.
    static constexpr float kGlideDecay = 0.95f;
    static constexpr float kOverscrollDecay = 0.5f;
    static constexpr float kGlideStopSpeed = 1.0f;

    void onExit() override;

protected:
    bool onTouchBegan(Touch& t) override;
    void onTouchMoved(Touch& t) override;
    void onTouchEnded(Touch& t) override;
    void onTouchCancelled(Touch& t) override;
    void visitChildren(Renderer& r, const AffineTransform& toWorld) override;

private:
    enum class Motion { None, Glide, Slide };
    Vec2 clamp(Vec2 offset) const;
    bool isOutOfBounds(Vec2 offset) const;
    // Moves the container and tells the scroll handler.
    void applyOffset(Vec2 offset);
    // Runs one of the handlers above, under the error trap, with the view held.
    void callHandler(const std::function<void(ScrollView*)>& handler, const char* what);
    void stopMotion();
    void startGlide(Vec2 velocity);
    void startSlide(Vec2 to, float seconds);
    // Springs back inside the bounds when the content stands past an edge.
    void relocate();
    void step(float dt);
    Vec2 filterByDirection(Vec2 delta) const;

    Size m_viewSize;
    RefPtr<Node> m_container;
    ScrollDirection m_direction = ScrollDirection::Both;
    bool m_bounceable = true;
    bool m_canMove = true;
    bool m_sharesDrags = false;
    bool m_clipping = true;
    std::function<void(ScrollView*)> m_onScroll;
    std::function<void(ScrollView*)> m_onTouchBegan;

    // The touch in progress.
    bool m_touching = false;
    bool m_dragging = false;
    Vec2 m_touchStart;        // world
    Vec2 m_velocity;          // points per frame, in the view's space
    uint64_t m_lastMoveFrame = 0;

    Motion m_motion = Motion::None;
    Vec2 m_slideFrom, m_slideTo;
    float m_slideSeconds = 0, m_slideElapsed = 0;
};

// False when the world point lies outside the view of a clipping scroll view that contains
// the node (any ancestor, not the node itself). Every touchable control asks this, so that a
// control scrolled out of its list's view takes no touch.
bool isPointInsideClippingAncestors(const Node* node, Vec2 world);

}  // namespace engine
