/*
 * Turns touches on a node into control events, and builds on that a button with a title and a
 * background per state. The touch dispatcher calls the onTouch methods, which track one press at a
 * time and send events to the global hook and then to the control's handlers. State setters end in
 * needsLayout(), which picks the title and background for getState() and computes the button's
 * size. The touch handler is registered in onEnter() and removed in onExit(), so a control outside
 * a running scene gets no touches. Handlers may change or remove the control, so the touch methods
 * hold a reference to it while they run.
 */
#include "engine/ControlButton.hpp"

#include <algorithm>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Scene.hpp"
#include "engine/ScrollView.hpp"

namespace engine {

namespace {
// One hook shared by all controls; as a function-local static it is built on first use, whatever
// the order of static initialisation.
Control::EventHook& eventHook() {
    static Control::EventHook hook;
    return hook;
}

constexpr int kZoomActionTag = 0x200A;
constexpr ControlState kAllStates[] = {ControlState::Normal, ControlState::Highlighted, ControlState::Disabled,
                                       ControlState::Selected};

// Compared with m_moveThreshold as it is, so that threshold is a squared distance too: 100 allows
// a move of 10 units.
float squaredDistance(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// The size the node takes up in its parent's space, which is what the button's own size has to be
// measured in.
Size scaledSize(const Node* n) {
    Size s = n->getContentSize();
    return {s.width * n->getScaleX(), s.height * n->getScaleY()};
}
}  // namespace

const char* controlEventName(ControlEvent e) {
    switch (e) {
        case ControlEvent::TouchDown: return "touchDown";
        case ControlEvent::DragInside: return "dragInside";
        case ControlEvent::DragOutside: return "dragOutside";
        case ControlEvent::DragEnter: return "dragEnter";
        case ControlEvent::DragExit: return "dragExit";
        case ControlEvent::TouchUpInside: return "touchUpInside";
        case ControlEvent::TouchUpOutside: return "touchUpOutside";
        case ControlEvent::TouchCancel: return "touchCancel";
        case ControlEvent::ValueChanged: return "valueChanged";
        case ControlEvent::TouchMove: return "touchMove";
        case ControlEvent::TouchEnd: return "touchEnd";
    }
    return "";
}

// --- Control ----------------------------------------------------------------------------------

Control::Control() { setAnchorPoint({0.5f, 0.5f}); }

Control::~Control() { unregisterHandler(); }

void Control::setEnabled(bool on) {
    m_enabled = on;
    needsLayout();
}

void Control::setSelected(bool on) {
    m_selected = on;
    needsLayout();
}

void Control::setHighlighted(bool on) {
    m_highlighted = on;
    needsLayout();
}

// The order of the tests is the precedence: a selected control shows Highlighted while pressed,
// and a disabled one shows Disabled whatever its other flags say.
ControlState Control::getState() const {
    if (!m_enabled) return ControlState::Disabled;
    if (m_highlighted) return ControlState::Highlighted;
    if (m_selected) return ControlState::Selected;
    return ControlState::Normal;
}

void Control::setTouchPriority(int p) {
    m_touchPriority = p;
    // A handler already registered is updated in place; otherwise the stored value is used when
    // registerHandler() next runs.
    if (m_handlerId) Director::getInstance()->getTouchDispatcher()->setPriority(m_handlerId, p);
}

void Control::setSwallowsTouches(bool on) {
    m_swallows = on;
    if (m_handlerId) Director::getInstance()->getTouchDispatcher()->setSwallows(m_handlerId, on);
}

bool Control::isTouchInside(Vec2 world) const {
    // Testing in node space takes the control's own scale and rotation into account. The edges
    // count as inside: with a size of 100 by 40, the point (100, 40) hits and (101, 20) misses.
    Vec2 p = convertToNodeSpace(world);
    Size s = getContentSize();
    if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
    // A part scrolled out of a clipping ancestor must not react, even though the point lies within
    // the control's rectangle.
    return isPointInsideClippingAncestors(this, world);
}

bool Control::canTakeTouchAt(Vec2 world) const {
    if (!m_enabled || !isRunning() || !isVisibleInTree()) return false;
    // A control can be running in a scene other than the director's running one; it takes no
    // touches there.
    if (getScene() != Director::getInstance()->getRunningScene()) return false;
    return isTouchInside(world);
}

// --- events -----------------------------------------------------------------------------------

int Control::addHandler(ControlEventMask events, Handler handler) {
    int id = m_nextHandlerId++;
    m_handlers.push_back({id, events, std::move(handler)});
    return id;
}

void Control::removeHandler(int id) {
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), [id](auto& r) { return r.id == id; }),
                     m_handlers.end());
}

void Control::removeHandlers(ControlEventMask events) {
    // Only the given events are taken away: a handler for TouchDown and TouchCancel still gets
    // TouchCancel after TouchDown is removed. It is erased once no event is left.
    for (auto& r : m_handlers) r.events &= ~events;
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), [](auto& r) { return r.events == 0; }),
                     m_handlers.end());
}

Control::EventHook Control::setEventHook(EventHook hook) {
    // The previous hook goes back to the caller, who can restore it later.
    EventHook old = std::move(eventHook());
    eventHook() = std::move(hook);
    return old;
}

void Control::sendActionsForControlEvents(ControlEventMask events) {
    // A handler may drop the last outside reference to this control, and the loop still reads
    // m_handlers afterwards.
    RefPtr<Control> hold(this);
    // Events go out one at a time, lowest bit first: a mask of 5 sends bit 1, then bit 4. The test
    // for 0 ends the loop when the top bit is shifted out, where bit <= events would stay true
    // forever.
    for (unsigned bit = 1; bit != 0 && bit <= events; bit <<= 1) {
        if (!(events & bit)) continue;
        auto e = static_cast<ControlEvent>(bit);
        // The hook is copied before the call, so it can replace itself through setEventHook()
        // without destroying the function being run.
        if (EventHook hook = eventHook()) guarded("control event hook", [&] { hook(e, this); });
        // Handlers may add and remove handlers: we walk a snapshot and skip the ones gone.
        auto snapshot = m_handlers;
        for (auto& r : snapshot) {
            if (!(r.events & bit)) continue;
            // The live list is searched by id and also by event bit, since a handler may survive
            // removeHandlers() but no longer want this event. Handlers added meanwhile are not in
            // the snapshot and wait for the next event.
            auto still = std::find_if(m_handlers.begin(), m_handlers.end(),
                                      [&](auto& x) { return x.id == r.id && (x.events & bit); });
            if (still == m_handlers.end()) continue;
            guarded("control event", [&] { r.fn(this, e); });
        }
    }
}

// --- touches ----------------------------------------------------------------------------------

void Control::registerHandler() {
    // A second registration would overwrite the id of the first, which could then no longer be
    // removed.
    if (m_handlerId) return;
    TouchCallbacks cb;
    // The callbacks hold a plain this pointer, so the registration must not outlive the control;
    // both onExit() and the destructor remove it.
    cb.began = [this](Touch& t) { return onTouchBegan(t); };
    cb.moved = [this](Touch& t) { onTouchMoved(t); };
    cb.ended = [this](Touch& t) { onTouchEnded(t); };
    cb.cancelled = [this](Touch& t) { onTouchCancelled(t); };
    m_handlerId = Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, m_touchPriority, m_swallows,
                                                                                    std::move(cb));
}

void Control::unregisterHandler() {
    if (!m_handlerId) return;
    // The director may no longer exist when a control is destroyed, so the pointer is tested
    // before use.
    if (Director* d = Director::peekInstance()) d->getTouchDispatcher()->removeHandler(m_handlerId);
    m_handlerId = 0;
}

void Control::onEnter() {
    // Registered before the children, so that a control inside this one (drawn over it) is
    // asked first at an equal priority.
    registerHandler();
    Node::onEnter();
}

void Control::onExit() {
    unregisterHandler();
    resetTracking();
    Node::onExit();
}

// Ends a press without sending any event. The touch methods that need a TouchEnd send it before
// calling this.
void Control::resetTracking() {
    m_tracking = false;
    m_pressLost = false;
    m_wasInside = false;
    if (m_highlighted) setHighlighted(false);
}

bool Control::onTouchBegan(Touch& t) {
    // One press at a time: a second finger is refused while the first is tracked.
    if (m_tracking || !canTakeTouchAt(t.location)) return false;
    RefPtr<Control> hold(this);
    // The press is fully set up before TouchDown goes out, so handlers already see the control as
    // highlighted.
    m_tracking = true;
    m_pressLost = false;
    m_wasInside = true;
    m_touchStart = t.location;
    m_touchLocation = t.location;
    setHighlighted(true);
    sendActionsForControlEvents(eventMask(ControlEvent::TouchDown));
    return true;
}

void Control::onTouchMoved(Touch& t) {
    if (!m_tracking) return;
    RefPtr<Control> hold(this);
    m_touchLocation = t.location;
    // A threshold of 0 turns the limit off. With 100, a move of (8, 6) gives exactly 100 and keeps
    // the press, while (8, 7) gives 113 and loses it.
    bool beyond = m_moveThreshold > 0 && squaredDistance(t.location, m_touchStart) > m_moveThreshold;
    if (!m_pressLost && (beyond || !m_enabled)) {
        // A lost press stays lost for the rest of the touch, even if the finger comes back.
        // DragExit goes out only if the finger was inside, so a drag that had already left does
        // not report leaving twice.
        m_pressLost = true;
        if (m_wasInside) {
            m_wasInside = false;
            setHighlighted(false);
            sendActionsForControlEvents(eventMask(ControlEvent::DragExit));
        }
    } else if (!m_pressLost) {
        bool inside = isTouchInside(t.location);
        bool was = m_wasInside;
        m_wasInside = inside;
        if (inside != was) setHighlighted(inside);
        // The event follows from the old and new positions: in to in is DragInside, out to in
        // DragEnter, in to out DragExit, and out to out DragOutside.
        ControlEvent e = inside ? (was ? ControlEvent::DragInside : ControlEvent::DragEnter)
                                : (was ? ControlEvent::DragExit : ControlEvent::DragOutside);
        sendActionsForControlEvents(eventMask(e));
    }
    // The handlers just called may have taken the control off the scene, which ends the tracking;
    // no TouchMove follows then.
    if (m_tracking) sendActionsForControlEvents(eventMask(ControlEvent::TouchMove));
}

void Control::onTouchEnded(Touch& t) {
    if (!m_tracking) return;
    RefPtr<Control> hold(this);
    m_touchLocation = t.location;
    // A release far from the start counts as a move even when no move was reported.
    bool lost = m_pressLost || !m_enabled ||
                (m_moveThreshold > 0 && squaredDistance(t.location, m_touchStart) > m_moveThreshold);
    // A lost press counts as outside even when released over the control, so a drag past the
    // threshold ends in TouchUpOutside and does not trigger the button.
    bool inside = !lost && isTouchInside(t.location);
    // The release goes out while the button still shows its press; the state resets after
    // the touch-end.
    if (m_enabled) {
        sendActionsForControlEvents(eventMask(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside));
        if (inside) didTouchUpInside();
    }
    // Sent for a disabled control as well, so listeners that began work on TouchDown still see the
    // touch finish.
    sendActionsForControlEvents(eventMask(ControlEvent::TouchEnd));
    resetTracking();
}

void Control::onTouchCancelled(Touch&) {
    if (!m_tracking) return;
    RefPtr<Control> hold(this);
    // TouchEnd follows the cancel, so a handler that only cleans up needs to listen for TouchEnd
    // alone.
    sendActionsForControlEvents(eventMask(ControlEvent::TouchCancel));
    sendActionsForControlEvents(eventMask(ControlEvent::TouchEnd));
    resetTracking();
}

// --- ControlButton ----------------------------------------------------------------------------

RefPtr<ControlButton> ControlButton::create() {
    auto b = make<ControlButton>();
    b->needsLayout();
    return b;
}

RefPtr<ControlButton> ControlButton::create(Node* normalBackground) {
    auto b = make<ControlButton>();
    b->setBackgroundForState(normalBackground, ControlState::Normal);
    return b;
}

RefPtr<ControlButton> ControlButton::create(const std::string& title, const std::string& font, float size) {
    auto label = Label::create(title, font, size);
    return create(label.get(), nullptr);
}

RefPtr<ControlButton> ControlButton::create(Label* title, Node* normalBackground) {
    auto b = make<ControlButton>();
    if (title) {
        // The text is stored before the label is handed over, because the layout writes the stored
        // title into the label and would otherwise blank it.
        std::string text = title->getString();
        b->setTitleForState(text, ControlState::Normal);
        b->setTitleLabelForState(title, ControlState::Normal);
    }
    b->setBackgroundForState(normalBackground, ControlState::Normal);
    return b;
}

ControlButton::ControlButton() {
    auto label = Label::create("", kDefaultTitleFont, kDefaultTitleSize);
    if (label) {
        // Titles are added at order 1 and backgrounds at 0, so the text is drawn over the picture.
        addChild(label.get(), 1);
        m_titleLabels[ControlState::Normal] = label;
    }
}

// --- backgrounds ------------------------------------------------------------------------------

bool ControlButton::isUsedByOtherState(Node* node, ControlState except) const {
    for (auto& [s, n] : m_backgrounds)
        if (s != except && n.get() == node) return true;
    for (auto& [s, l] : m_titleLabels)
        if (s != except && static_cast<Node*>(l.get()) == node) return true;
    return false;
}

void ControlButton::setBackgroundForState(Node* background, ControlState state) {
    // Detaching the node from its old parent could release the last reference before it is stored
    // here.
    RefPtr<Node> hold(background);
    auto it = m_backgrounds.find(state);
    if (it != m_backgrounds.end()) {
        RefPtr<Node> old = it->second;
        // Erased first so that a null background simply clears the state, after which the layout
        // falls back to the Normal picture.
        m_backgrounds.erase(it);
        m_backgroundSizes.erase(state);
        if (old && old.get() != background && !isUsedByOtherState(old.get(), state)) removeChild(old.get(), true);
    }
    if (background) {
        if (background->getParent() != this) {
            if (background->getParent()) background->removeFromParentAndCleanup(false);
            addChild(background, 0);
        }
        m_backgrounds[state] = background;
        // A nine-slice picture's size as given; adjusting to the title resizes it, and
        // turning adjusting off gives it back.
        m_backgroundSizes[state] = background->getContentSize();
        // With a fixed size the layout does not resize pictures, so one added later has to get
        // that size here.
        if (auto* s9 = dynamic_cast<Scale9Sprite*>(background);
            s9 && (m_preferredSize.width > 0 || m_preferredSize.height > 0))
            s9->setPreferredSize(m_preferredSize);
    }
    needsLayout();
}

Node* ControlButton::getBackgroundForState(ControlState state) const {
    auto it = m_backgrounds.find(state);
    return it == m_backgrounds.end() ? nullptr : it->second.get();
}

// --- titles -----------------------------------------------------------------------------------

void ControlButton::setTitleForState(const std::string& title, ControlState state) {
    m_titles[state] = title;
    needsLayout();
}

std::string ControlButton::getTitleForState(ControlState state) const {
    auto it = m_titles.find(state);
    // An empty string set for a state is a title of its own and shows no text; only a state with
    // no entry borrows the Normal title.
    if (it != m_titles.end()) return it->second;
    it = m_titles.find(ControlState::Normal);
    return it == m_titles.end() ? std::string() : it->second;
}

void ControlButton::setTitleColorForState(Color3B color, ControlState state) {
    m_titleColors[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(ControlState state) const {
    auto it = m_titleColors.find(state);
    if (it != m_titleColors.end()) return it->second;
    it = m_titleColors.find(ControlState::Normal);
    return it == m_titleColors.end() ? Color3B::white() : it->second;
}

void ControlButton::setTitleLabelForState(Label* label, ControlState state) {
    RefPtr<Label> hold(label);
    auto it = m_titleLabels.find(state);
    if (it != m_titleLabels.end()) {
        RefPtr<Label> old = it->second;
        m_titleLabels.erase(it);
        if (old && old.get() != label && !isUsedByOtherState(old.get(), state)) removeChild(old.get(), true);
    }
    if (label) {
        if (label->getParent() != this) {
            if (label->getParent()) label->removeFromParentAndCleanup(false);
            addChild(label, 1);
        }
        m_titleLabels[state] = label;
    }
    needsLayout();
}

// Does not fall back to Normal, unlike the title text and colour. ensureTitleLabel() relies on
// null to learn that a state has no label of its own.
Label* ControlButton::getTitleLabelForState(ControlState state) const {
    auto it = m_titleLabels.find(state);
    return it == m_titleLabels.end() ? nullptr : it->second.get();
}

// Gives the state its own label in the Normal style, so that changing one state's font leaves the
// others alone. The text starts empty because needsLayout() fills it in when the label is shown.
// The returned pointer stays valid as long as m_titleLabels holds the label.
Label* ControlButton::ensureTitleLabel(ControlState state) {
    if (Label* own = getTitleLabelForState(state)) return own;
    Label* normal = getTitleLabelForState(ControlState::Normal);
    auto label = normal ? Label::create("", normal->getFontName(), normal->getFontSize())
                        : Label::create("", kDefaultTitleFont, kDefaultTitleSize);
    if (!label) return nullptr;
    if (normal) {
        if (normal->isStrokeEnabled()) label->enableStroke(normal->getStrokeColor(), normal->getStrokeSize());
        if (normal->isShadowEnabled()) label->enableShadow(normal->getShadowColor(), normal->getShadowOffset());
    }
    setTitleLabelForState(label.get(), state);
    return label.get();
}

void ControlButton::setTitleTTFForState(const std::string& font, ControlState state) {
    if (Label* l = ensureTitleLabel(state)) l->setFontName(font);
    needsLayout();
}

std::string ControlButton::getTitleTTFForState(ControlState state) const {
    Label* l = getTitleLabelForState(state);
    if (!l) l = getTitleLabelForState(ControlState::Normal);
    return l ? l->getFontName() : std::string();
}

void ControlButton::setTitleTTFSizeForState(float size, ControlState state) {
    if (Label* l = ensureTitleLabel(state)) l->setFontSize(size);
    needsLayout();
}

float ControlButton::getTitleTTFSizeForState(ControlState state) const {
    Label* l = getTitleLabelForState(state);
    if (!l) l = getTitleLabelForState(ControlState::Normal);
    return l ? l->getFontSize() : 0;
}

// --- size and layout --------------------------------------------------------------------------

void ControlButton::setPreferredSize(Size s) {
    m_preferredSize = s;
    // One positive side is enough to fix the size and stop fitting to the title; passing zero for
    // both turns fitting back on.
    bool fixed = s.width > 0 || s.height > 0;
    m_adjustBackground = !fixed;
    if (fixed)
        for (auto& [state, bg] : m_backgrounds)
            if (auto* s9 = dynamic_cast<Scale9Sprite*>(bg.get())) s9->setPreferredSize(s);
    needsLayout();
}

void ControlButton::setContentSize(Size s) { setPreferredSize(s); }

void ControlButton::setAdjustBackgroundImage(bool on) {
    m_adjustBackground = on;
    needsLayout();
}

void ControlButton::needsLayout() {
    // Calls made from within a layout return at once, which stops the layout from starting itself
    // again.
    if (m_layingOut) return;
    m_layingOut = true;
    ControlState state = getState();
    // Everything is hidden first and the chosen nodes shown afterwards, which also works when
    // several states share one node.
    for (auto& [s, bg] : m_backgrounds) bg->setVisible(false);
    for (auto& [s, l] : m_titleLabels) l->setVisible(false);

    Label* title = getTitleLabelForState(state);
    if (!title) title = getTitleLabelForState(ControlState::Normal);
    // The state actually used is kept, since the remembered picture size is looked up under it
    // further down.
    ControlState bgState = getBackgroundForState(state) ? state : ControlState::Normal;
    Node* bg = getBackgroundForState(bgState);
    m_currentTitle = title;
    m_currentBackground = bg;

    Size titleSize;
    if (title) {
        // A borrowed Normal label still gets this state's text and colour. The size is measured
        // afterwards because it depends on the text.
        title->setString(getTitleForState(state));
        title->setColor(getTitleColorForState(state));
        title->setVisible(true);
        titleSize = scaledSize(title);
    }

    auto* s9 = dynamic_cast<Scale9Sprite*>(bg);
    Size size;
    if (m_preferredSize.width > 0 || m_preferredSize.height > 0) {
        size = m_preferredSize;
    } else if (m_adjustBackground) {
        // The title plus a margin on each side. A nine-slice is stretched to that, while a plain
        // picture keeps its size and can only enlarge the button: a fitted 100 by 40 with a 90 by
        // 60 picture gives 100 by 60.
        size = {titleSize.width + 2 * kMarginH, titleSize.height + 2 * kMarginV};
        if (s9) s9->setPreferredSize(size);
        else if (bg) {
            Size b = scaledSize(bg);
            size = {std::max(size.width, b.width), std::max(size.height, b.height)};
        }
    } else if (s9) {
        // Undoes any stretching from earlier fitting; the node's scale is then applied to get the
        // size it really covers.
        size = m_backgroundSizes[bgState];
        s9->setPreferredSize(size);
        size = scaledSize(s9);
    } else {
        size = bg ? scaledSize(bg) : titleSize;
    }
    // Calls the base version on purpose: the button's own setContentSize() would store this result
    // as a preferred size and switch fitting off.
    Node::setContentSize(size);

    // Every state's picture is placed, so that a state change only swaps what shows.
    for (auto& [s, node] : m_backgrounds) {
        // The anchor is put at the same fraction of the button as of the picture: on a 100 by 40
        // button, an anchor of (0.5, 0.5) goes to (50, 20) and one of (0, 0) to the corner.
        Vec2 a = node->getAnchorPoint();
        node->setPosition(a.x * size.width, a.y * size.height);
    }
    if (bg) bg->setVisible(true);
    if (title) {
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(size.width / 2, size.height / 2);
    }
    m_layingOut = false;
}

// --- press ------------------------------------------------------------------------------------

void ControlButton::setHighlighted(bool on) {
    Control::setHighlighted(on);
    if (on && m_zoomOnTouchDown) zoom(true);
    else if (!on) zoom(false);
}

void ControlButton::zoom(bool in) {
    if (in == m_zoomed) return;
    // A running zoom is stopped first, or two actions would set the scale against each other.
    stopActionByTag(kZoomActionTag);
    RefPtr<ScaleTo> action;
    if (in) {
        m_baseScaleX = getScaleX();
        m_baseScaleY = getScaleY();
        // The factor applies to the scale the button has: at scale 2 with a factor of 1.5 it grows
        // to 3. Shrinking aims at the stored scale, so it ends there even if the growth was cut
        // short.
        action = ScaleTo::create(kZoomSeconds, m_baseScaleX * m_zoomScale, m_baseScaleY * m_zoomScale);
    } else {
        action = ScaleTo::create(kZoomSeconds, m_baseScaleX, m_baseScaleY);
    }
    m_zoomed = in;
    action->setTag(kZoomActionTag);
    runAction(action.get());
}

void ControlButton::onExit() {
    // Has to come first: ending the press in there can start the shrinking action, which the tag
    // lookup below then finds and replaces with the final scale.
    Control::onExit();
    // Off the scene the zoom would stay paused half way: the button goes back to its size.
    if (getActionByTag(kZoomActionTag)) {
        stopActionByTag(kZoomActionTag);
        setScaleX(m_baseScaleX);
        setScaleY(m_baseScaleY);
    }
    // Cleared even when no action was found, so that the next press can zoom again.
    m_zoomed = false;
}

}  // namespace engine
