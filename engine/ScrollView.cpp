/*
 * Moves a container node behind a fixed view window in answer to touches, flicks and offset calls.
 * A touch becomes a drag in onTouchMoved, and lifting it either starts a glide or lets relocate
 * spring the content back. Glide and slide both run through step on the scheduler under one key,
 * so one motion at most is active. Drags and motions move the container through applyOffset, which
 * calls the scroll handler; that handler may start or stop a motion itself, so step looks at the
 * state again after it.
 */
#include "engine/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/Renderer.hpp"

namespace engine {

namespace {
// Glide and slide share this key, so stopMotion ends either one with a single unschedule.
const char* const kMotionKey = "ScrollView.motion";
// A flick counts only when the finger was still moving when it left the glass: a finger that
// rested for longer than this many frames before lifting lets the content stand.
constexpr uint64_t kFlickFrames = 2;

uint64_t frameNow() { return Director::getInstance()->getTotalFrames(); }
bool nearlyEqual(float a, float b) { return std::fabs(a - b) < 1e-3f; }
}  // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize, Node* container) {
    auto v = make<ScrollView>();
    v->setViewSize(viewSize);
    if (container) v->setContainer(container);
    return v;
}

// The size setters differ: setViewSize sets the node's own size through Node::setContentSize,
// because this class's setContentSize passes the size on to the container.
ScrollView::ScrollView() {
    setAnchorPoint({0, 0});
    m_container = Node::create();
    addChild(m_container.get());
    setViewSize({200, 200});
    setTouchEnabled(true);
}

// --- view and content -----------------------------------------------------------------------

void ScrollView::setViewSize(Size s) {
    m_viewSize = s;
    Node::setContentSize(s);
}

Rect ScrollView::getViewRectInWorld() const {
    return nodeToWorldTransform().applyRect(Rect(0, 0, m_viewSize.width, m_viewSize.height));
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == m_container.get()) return;
    // Held here because leaving its old parent may drop the last other reference to the new
    // container.
    RefPtr<Node> hold(container);
    // A slide left running would pull the new content towards an offset meant for the old one.
    stopMotion();
    // Content taken out of a panel keeps its actions: only its place changes.
    if (container->getParent()) container->removeFromParentAndCleanup(false);
    if (m_container) removeChild(m_container.get(), true);
    m_container = container;
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    addChild(container);
}

Size ScrollView::getContentSize() const { return m_container ? m_container->getContentSize() : Size(); }

void ScrollView::setContentSize(Size s) {
    if (m_container) m_container->setContentSize(s);
}

// --- behaviour ------------------------------------------------------------------------------

void ScrollView::setBounceable(bool on) {
    m_bounceable = on;
    if (!on) {
        if (m_motion == Motion::Glide) stopMotion();
        Vec2 o = getContentOffset();
        Vec2 c = clamp(o);
        if (!nearlyEqual(o.x, c.x) || !nearlyEqual(o.y, c.y)) applyOffset(c);
    }
}

void ScrollView::setCanMove(bool on) {
    m_canMove = on;
    if (!on) {
        // With the drag flag cleared, lifting the finger ends in relocate and not in a glide.
        m_dragging = false;
        if (m_motion == Motion::Glide) {
            stopMotion();
            relocate();
        }
    }
}

// --- offset ---------------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Vec2(); }

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) setContentOffsetInDuration(offset, kAnimatedScrollSeconds);
    else setContentOffsetInDuration(offset, 0);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    stopMotion();
    // With bounce on, an offset past the edges is taken as given; nothing here pulls it back.
    if (!m_bounceable) offset = clamp(offset);
    if (seconds <= 0) applyOffset(offset);
    else startSlide(offset, seconds);
}

// A view 200 high with content 500 high at scale 1 gives y -300; content 120 high gives y 80, a
// minimum above the maximum, which clamp treats as a case of its own.
Vec2 ScrollView::minContainerOffset() const {
    if (!m_container) return {};
    Size cs = m_container->getContentSize();
    return {m_viewSize.width - cs.width * m_container->getScaleX(),
            m_viewSize.height - cs.height * m_container->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

Vec2 ScrollView::clamp(Vec2 o) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // Content narrower than the view rests at the left edge, shorter content at the top.
    float x = lo.x >= hi.x ? hi.x : std::clamp(o.x, lo.x, hi.x);
    // std::clamp needs its low bound not above its high one, so short content is settled first. In
    // a view 200 high, content 120 high is put at y 80, and its top edge meets the view's top at
    // 200.
    float y = lo.y >= hi.y ? lo.y : std::clamp(o.y, lo.y, hi.y);
    return {x, y};
}

bool ScrollView::isOutOfBounds(Vec2 o) const {
    Vec2 c = clamp(o);
    return !nearlyEqual(o.x, c.x) || !nearlyEqual(o.y, c.y);
}

void ScrollView::callHandler(const std::function<void(ScrollView*)>& handler, const char* what) {
    if (!handler) return;
    // The handler may drop the last hold on this view, or set itself anew, while it runs.
    RefPtr<ScrollView> hold(this);
    // The copy keeps the running function alive when the handler replaces itself.
    auto fn = handler;
    guarded(what, [&] { fn(this); });
}

void ScrollView::applyOffset(Vec2 offset) {
    if (!m_container) return;
    m_container->setPosition(offset);
    callHandler(m_onScroll, "scroll view scroll");
}

// --- motion ---------------------------------------------------------------------------------

void ScrollView::stopMotion() {
    if (m_motion == Motion::None) return;
    m_motion = Motion::None;
    unschedule(kMotionKey);
}

// The velocity is in points per frame, and step adds it whole without using dt.
void ScrollView::startGlide(Vec2 velocity) {
    stopMotion();
    m_velocity = velocity;
    m_motion = Motion::Glide;
    schedule([this](float dt) { step(dt); }, kMotionKey);
}

void ScrollView::startSlide(Vec2 to, float seconds) {
    stopMotion();
    m_slideFrom = getContentOffset();
    m_slideTo = to;
    m_slideSeconds = seconds;
    m_slideElapsed = 0;
    m_motion = Motion::Slide;
    schedule([this](float dt) { step(dt); }, kMotionKey);
}

void ScrollView::relocate() {
    Vec2 o = getContentOffset();
    if (isOutOfBounds(o)) startSlide(clamp(o), kBounceBackSeconds);
}

void ScrollView::step(float dt) {
    // The scroll handler can release this view, and members are still read after it returns.
    RefPtr<ScrollView> hold(this);
    if (m_motion == Motion::Glide) {
        Vec2 o = getContentOffset() + m_velocity;
        if (!m_bounceable) {
            Vec2 c = clamp(o);
            // Hitting an edge ends the glide along that axis.
            if (!nearlyEqual(c.x, o.x)) m_velocity.x = 0;
            if (!nearlyEqual(c.y, o.y)) m_velocity.y = 0;
            o = c;
        }
        applyOffset(o);
        if (m_motion != Motion::Glide) return;  // the scroll handler moved us elsewhere
        // Inside the bounds a speed of 10 falls to 1 or less after 45 steps, about 180 points on.
        // Past an edge a speed of 16 halves to 8, 4, 2 and 1, and stops after 30 points.
        m_velocity = m_velocity * (isOutOfBounds(o) ? kOverscrollDecay : kGlideDecay);
        if (std::fabs(m_velocity.x) <= kGlideStopSpeed && std::fabs(m_velocity.y) <= kGlideStopSpeed) {
            stopMotion();
            relocate();
        }
    } else if (m_motion == Motion::Slide) {
        m_slideElapsed += dt;
        // The slide is linear: 0.075 s into a slide of 0.15 s, t is 0.5 and the content stands
        // halfway. A length of 0 or less counts as finished.
        float t = m_slideSeconds > 0 ? std::min(1.0f, m_slideElapsed / m_slideSeconds) : 1.0f;
        bool done = t >= 1.0f;
        // Finish exactly on the target, whatever the rounding of the steps.
        if (done) stopMotion();
        // At the end the motion is stopped before this call, so the handler sees the view at rest
        // and a motion it starts is not cancelled here.
        applyOffset(done ? m_slideTo : m_slideFrom + (m_slideTo - m_slideFrom) * t);
    }
}

// --- touches --------------------------------------------------------------------------------

void ScrollView::onExit() {
    // Our handler goes with the exit, so the touch in progress never ends here.
    m_touching = false;
    m_dragging = false;
    Layer::onExit();
}

Vec2 ScrollView::filterByDirection(Vec2 d) const {
    switch (m_direction) {
        case ScrollDirection::Horizontal: return {d.x, 0};
        case ScrollDirection::Vertical: return {0, d.y};
        case ScrollDirection::Both: return d;
        case ScrollDirection::None: return {};
    }
    return d;
}

bool ScrollView::onTouchBegan(Touch& t) {
    // While one touch is being followed a second one is refused, so the drag state belongs to a
    // single finger.
    if (m_touching || !isRunning() || !isVisibleInTree()) return false;
    if (getScene() != Director::getInstance()->getRunningScene()) return false;
    if (!getViewRectInWorld().containsPoint(t.location) || !isPointInsideClippingAncestors(this, t.location))
        return false;
    // Catching the content stops it where it is; letting go without a drag springs it back.
    stopMotion();
    m_touching = true;
    m_dragging = false;
    m_touchStart = t.location;
    m_velocity = {};
    m_lastMoveFrame = frameNow();
    callHandler(m_onTouchBegan, "scroll view touch");
    return true;
}

void ScrollView::onTouchMoved(Touch& t) {
    if (!m_touching || !m_canMove || m_direction == ScrollDirection::None) return;
    Vec2 from = t.previousLocation;
    if (!m_dragging) {
        if (t.location.distance(m_touchStart) < kDragStartDistance) return;
        m_dragging = true;
        // A drag belongs to the list alone: a cell button it began on is cancelled.
        if (int id = getTouchHandlerId(); id && !m_sharesDrags) Director::getInstance()->getTouchDispatcher()->claimExclusively(id);
        // The content follows the finger's whole way from where it came down.
        from = m_touchStart;
    }
    // Both points are converted before they are subtracted, so a scaled view still follows the
    // finger: at scale 2, a move of 20 in the world shifts the content by 10.
    Vec2 delta = filterByDirection(convertToNodeSpace(t.location) - convertToNodeSpace(from));
    Vec2 o = getContentOffset() + delta;
    if (!m_bounceable) o = clamp(o);
    // This is the finger's own move, taken before clamping, and it becomes the glide speed if the
    // finger lifts soon after.
    m_velocity = delta;
    m_lastMoveFrame = frameNow();
    applyOffset(o);
}

void ScrollView::onTouchEnded(Touch& t) {
    if (!m_touching) return;
    // A lift at a new place counts as a last move, so its distance reaches the content and the
    // velocity.
    if (!(t.location == t.previousLocation)) onTouchMoved(t);
    m_touching = false;
    // With the last move in frame 100, lifting in frame 102 can still glide and lifting in frame
    // 103 cannot. A tap never set m_dragging, so it goes to relocate.
    bool flick = m_dragging && m_canMove && frameNow() - m_lastMoveFrame <= kFlickFrames &&
                 (std::fabs(m_velocity.x) > kGlideStopSpeed || std::fabs(m_velocity.y) > kGlideStopSpeed);
    m_dragging = false;
    if (flick) startGlide(m_velocity);
    else relocate();
}

void ScrollView::onTouchCancelled(Touch&) {
    if (!m_touching) return;
    m_touching = false;
    m_dragging = false;
    relocate();
}

// --- drawing --------------------------------------------------------------------------------

void ScrollView::visitChildren(Renderer& r, const AffineTransform& toWorld) {
    if (!m_clipping) {
        Node::visitChildren(r, toWorld);
        return;
    }
    // The clip covers the children alone and must be popped after them, or it would go on cutting
    // what is drawn next.
    r.pushClip(toWorld.applyRect(Rect(0, 0, m_viewSize.width, m_viewSize.height)));
    Node::visitChildren(r, toWorld);
    r.popClip();
}

// The walk goes up to the root, so with nested lists the point must lie in the view of each
// clipping one. A null node gives false.
bool isPointInsideClippingAncestors(const Node* node, Vec2 world) {
    if (!node) return false;
    for (const Node* p = node->getParent(); p; p = p->getParent()) {
        auto* view = dynamic_cast<const ScrollView*>(p);
        if (view && view->isClippingToBounds() && !view->getViewRectInWorld().containsPoint(world)) return false;
    }
    return true;
}

}  // namespace engine
