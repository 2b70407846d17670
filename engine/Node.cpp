/*
 * Keeps a tree of nodes and drives what passes down it: lifecycle events, opacity and colour,
 * transforms and drawing. A parent holds its children by RefPtr in a list sorted by z order and
 * then by arrival, while a child points back with a plain pointer. Entering resumes a node's
 * schedules and actions and exiting pauses them; both are kept by the Director's scheduler and
 * action manager, with the node as target. Flags on the node record the events it has heard, so
 * that adding, removing and the event walks do not repeat one another.
 */
#include "engine/Node.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"

namespace engine {

namespace {
// Shared by all nodes and only ever counted up, so that among children of equal z order the one
// added or reordered last sorts last.
uint64_t g_arrival = 0;
Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }
// A node may outlive the director (a test's leftover); then there is nothing to stop.
template <class F>
void withDirector(F&& f) { if (Director* d = Director::peekInstance()) f(*d); }
}  // namespace

const char* nodeEventName(NodeEvent e) {
    switch (e) {
        case NodeEvent::Enter: return "enter";
        case NodeEvent::EnterTransitionFinish: return "enterTransitionFinish";
        case NodeEvent::ExitTransitionStart: return "exitTransitionStart";
        case NodeEvent::Exit: return "exit";
        case NodeEvent::Cleanup: return "cleanup";
    }
    return "";
}

RefPtr<Node> Node::create() { return make<Node>(); }

namespace {
// The live count falls again in the destructor; the made count never does.
size_t g_liveNodes = 0;
size_t g_madeNodes = 0;
}  // namespace

Node::Node() {
    ++g_liveNodes;
    ++g_madeNodes;
}

size_t Node::liveCount() { return g_liveNodes; }
size_t Node::madeCount() { return g_madeNodes; }

Node::~Node() {
    --g_liveNodes;
    // A child held elsewhere outlives this node, and its plain parent pointer would dangle.
    for (auto& c : m_children) c->m_parent = nullptr;
    // A node that dies with schedules or actions must leave nothing behind that points at it.
    if (Director* d = Director::peekInstance()) {
        d->getActionManager()->removeAllActionsFromTarget(this);
        d->getScheduler()->unscheduleAllForTarget(this);
    }
}

// --- appearance ---------------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

// The parent's displayed opacity counts only while that parent cascades; otherwise 255 stands in,
// which leaves the node's own value unchanged.
void Node::setOpacity(uint8_t o) {
    m_opacity = o;
    uint8_t parentOpacity = 255;
    if (m_parent && m_parent->m_cascadeOpacity) parentOpacity = m_parent->m_displayedOpacity;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer arithmetic that rounds down: 128 under a parent showing 128 gives 16384 / 255 = 64.
    // The product is formed as int, so it cannot overflow the byte before the division.
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
    if (m_cascadeOpacity)
        for (auto& c : m_children) c->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setColor(Color3B c) {
    m_color = c;
    Color3B parent = Color3B::white();
    if (m_parent && m_parent->m_cascadeColor) parent = m_parent->m_displayedColor;
    updateDisplayedColor(parent);
}

// Works like opacity, channel by channel, with white as the neutral parent colour. The node's own
// m_color is left alone, so the shown colour can be worked out afresh whenever the parent's
// changes.
void Node::updateDisplayedColor(Color3B p) {
    m_displayedColor = {static_cast<uint8_t>(m_color.r * p.r / 255), static_cast<uint8_t>(m_color.g * p.g / 255),
                        static_cast<uint8_t>(m_color.b * p.b / 255)};
    if (m_cascadeColor)
        for (auto& c : m_children) c->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool on) {
    m_cascadeOpacity = on;
    uint8_t self = m_displayedOpacity;
    // Switching off must also refresh the children: given 255 they fall back to their own opacity
    // instead of keeping the last cascaded one.
    for (auto& c : m_children) c->updateDisplayedOpacity(on ? self : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    m_cascadeColor = on;
    Color3B self = m_displayedColor;
    for (auto& c : m_children) c->updateDisplayedColor(on ? self : Color3B::white());
}

// --- tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0); }
void Node::addChild(Node* child, int zOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, zOrder);
}

// Links the child fully (list, parent pointer, displayed opacity and colour) before any enter
// handler runs, so a handler sees the finished tree. Adding null or the node itself does nothing.
void Node::addChild(Node* child, int zOrder) {
    if (!child || child == this) return;
    if (child->m_parent) {
        logLine("addChild: the node already has a parent; it is moved");
        RefPtr<Node> hold(child);
        // Without clean-up the child's actions and schedules survive the move; if it was running,
        // the exit only pauses them.
        child->removeFromParentAndCleanup(false);
    }
    insertChild(child, zOrder);
    child->m_parent = this;
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::white());
    // Under a node that is not running the child hears nothing yet; this node's own onEnter will
    // reach it later.
    if (m_running) {
        RefPtr<Node> hold(child);
        child->onEnter();
        // A node that joins a scene after its transition has finished still hears of it.
        if (m_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->m_zOrder = zOrder;
    child->m_arrival = ++g_arrival;
    // The list must already be sorted by the same rule as in sortChildren. The new arrival number
    // is the highest, so the child lands behind its equals: z order 0 put into 0, 0, 1 goes to
    // index 2.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), child, [](Node* a, const RefPtr<Node>& b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_arrival < b->m_arrival;
    });
    m_children.insert(pos, RefPtr<Node>(child));
}

void Node::sortChildren() {
    std::stable_sort(m_children.begin(), m_children.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_arrival < b->m_arrival;
    });
}

// A node that is not a child of this one is ignored. The parent pointer is cleared only after the
// exit and clean-up events, so their handlers can still reach the parent.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    // From the back: a list let go of row by row, last row first, then costs nothing to search
    // or to close up.
    auto it = std::find(m_children.rbegin(), m_children.rend(), child);
    if (it == m_children.rend()) return;
    // The list may hold the last reference, and the child is still used after a handler has
    // possibly dropped it from there.
    RefPtr<Node> hold(child);
    // The child's own state decides, not ours: during our enter walk a child not reached yet
    // has heard nothing, and during our exit walk one not reached yet is still running.
    if (child->m_running) {
        // During an exit walk the child may have heard this event already, and must not hear it
        // twice.
        if (!child->m_exitTransitionStarted) child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    // The exit handlers may have changed the list.
    it = std::find(m_children.rbegin(), m_children.rend(), child);
    // A reverse iterator's base() is one element past the one it names, so stepping on first gives
    // the child itself. For the last of three children, base() is the end and the stepped one is
    // index 2.
    if (it != m_children.rend()) m_children.erase(std::next(it).base());
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // removeChild erases from m_children, which would break a loop over the list itself; the copy
    // also keeps the children alive meanwhile.
    auto children = m_children;
    for (auto& c : children) removeChild(c.get(), cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : m_children)
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

// Without a parent there is no list to sort, so the value is just stored; the addChild overload
// that takes only a child uses it later.
void Node::setLocalZOrder(int z) {
    if (m_parent) m_parent->reorderChild(this, z);
    else m_zOrder = z;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) return;
    child->m_zOrder = zOrder;
    // A fresh number even when the z order is unchanged, so reordering to the same value moves the
    // child behind its equals.
    child->m_arrival = ++g_arrival;
    sortChildren();
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->m_parent) n = n->m_parent;
    // The topmost ancestor is the answer only if it is a Scene; a detached tree gives null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// Only the nearest ancestor with a group priority counts, and the node's own group setting is not
// looked at. The result is at least one below the group's: with a group at -10, an own value of 0
// becomes -11, while -50 stays -50.
int Node::effectiveTouchPriority(int own) const {
    for (const Node* p = m_parent; p; p = p->m_parent)
        if (p->m_touchGroupPriority) return std::min(own, *p->m_touchGroupPriority - 1);
    return own;
}

// --- node events --------------------------------------------------------------------------

// The walks below go over a snapshot, since any handler may change the tree (the rules are in
// Node.hpp). A child that a handler took away is no longer ours to tell; one that already heard
// the event heard it from addChild or removeChild.
bool Node::isChildStill(const Node* child) const { return child->m_parent == this; }

// The node hears the event before its children do. m_running is set ahead of the handler, so a
// child the handler adds is entered by addChild at once, and the walk below then skips it.
void Node::onEnter() {
    m_transitionFinished = false;
    m_exitTransitionStarted = false;
    m_running = true;
    resume();
    if (m_eventHandler) {
        RefPtr<Node> hold(this);
        guarded("node enter", [&] { m_eventHandler(NodeEvent::Enter); });
    }
    auto children = m_children;
    for (auto& c : children)
        if (isChildStill(c.get()) && !c->m_running) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Set before the handler for the same reason as m_running in onEnter: addChild passes the
    // event on to children added from then on.
    m_transitionFinished = true;
    if (m_eventHandler) {
        RefPtr<Node> hold(this);
        guarded("node enter transition finish", [&] { m_eventHandler(NodeEvent::EnterTransitionFinish); });
    }
    auto children = m_children;
    for (auto& c : children)
        if (isChildStill(c.get()) && !c->m_transitionFinished) c->onEnterTransitionDidFinish();
}

// Children hear this before the node's own handler, the reverse of the enter order.
void Node::onExitTransitionDidStart() {
    m_transitionFinished = false;
    m_exitTransitionStarted = true;
    auto children = m_children;
    for (auto& c : children)
        if (isChildStill(c.get()) && !c->m_exitTransitionStarted) c->onExitTransitionDidStart();
    if (m_eventHandler) {
        RefPtr<Node> hold(this);
        guarded("node exit transition start", [&] { m_eventHandler(NodeEvent::ExitTransitionStart); });
    }
}

void Node::onExit() {
    pause();
    // Cleared before the walk, so a child added by an exit handler is not entered into a tree that
    // is leaving. The child's own m_running keeps those already taken out by removeChild from
    // exiting twice.
    m_running = false;
    auto children = m_children;
    for (auto& c : children)
        if (isChildStill(c.get()) && c->m_running) c->onExit();
    if (m_eventHandler) {
        RefPtr<Node> hold(this);
        guarded("node exit", [&] { m_eventHandler(NodeEvent::Exit); });
    }
}

// Schedules and actions are dropped before the handler is told, and the children follow after it.
// No flag records this event, so a second call runs the handler again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    if (m_eventHandler) {
        RefPtr<Node> hold(this);
        guarded("node cleanup", [&] { m_eventHandler(NodeEvent::Cleanup); });
    }
    auto children = m_children;
    for (auto& c : children)
        if (isChildStill(c.get())) c->cleanup();
}

// --- scheduling ---------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) { scheduler()->scheduleUpdate(this, priority, !m_running); }
void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float dt) {
    if (m_updateCallback) {
        // The copy keeps the function alive while it runs, even if the call replaces or clears
        // m_updateCallback.
        auto f = m_updateCallback;
        f(dt);
    }
}

void Node::schedule(std::function<void(float)> f, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    scheduler()->schedule(std::move(f), this, key, interval, repeat, delay, !m_running, this);
}

void Node::scheduleOnce(std::function<void(float)> f, float delay, const std::string& key) {
    // Interval 0 and repeat 0 leave the delay as the only wait, with no further runs.
    schedule(std::move(f), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actions()->addAction(action, this, !m_running);
    return action;
}
void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }

// --- space conversions --------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // translate(position) * rotate * scale * translate(-anchor in points)
    float rad = -m_rotation * static_cast<float>(M_PI) / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    // The orbit angle only narrows the x axis: 60 degrees halves the width, 90 flattens it to
    // nothing, and beyond that the node appears mirrored.
    float sx = m_scaleX * std::cos(m_orbitAngle * static_cast<float>(M_PI) / 180.0f);
    float sy = m_scaleY;
    AffineTransform t;
    t.a = c * sx;
    t.b = s * sx;
    t.c = -s * sy;
    t.d = c * sy;
    Vec2 ap = getAnchorPointInPoints();
    // Chosen so that the anchor point lands exactly on m_position. With scale 2, no rotation,
    // anchor (50, 25) and position (100, 100), the offset is (0, 50), and 2 * 50 + 0 and 2 * 25 +
    // 50 both give 100.
    t.tx = m_position.x - (t.a * ap.x + t.c * ap.y);
    t.ty = m_position.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last. Nothing is cached; the cost grows with depth.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
// The AR pair measures from the anchor point instead of the content's origin: with the anchor at
// (50, 25), node point (60, 25) comes back as (10, 0).
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
Vec2 Node::convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }

// Covers the node's own content size in its parent's space; children that stick out are not
// counted.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// --- drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& r, const AffineTransform& parentToWorld) {
    // Returning here leaves out the whole subtree, and comes before enterNode so that enter and
    // exit calls stay paired.
    if (!m_visible) return;
    AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    r.enterNode(this, toWorld);
    visitChildren(r, toWorld);
    r.exitNode(this);
}

void Node::visitChildren(Renderer& r, const AffineTransform& toWorld) {
    // The index carries on from the first loop into the second, which relies on the list being
    // sorted. With z orders -1, 0 and 2 the first child is drawn, then this node, then the other
    // two on top.
    size_t i = 0;
    // The children list is only read here; drawing never changes the tree.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) m_children[i]->visit(r, toWorld);
    draw(r, toWorld);
    for (; i < m_children.size(); ++i) m_children[i]->visit(r, toWorld);
}

}  // namespace engine
