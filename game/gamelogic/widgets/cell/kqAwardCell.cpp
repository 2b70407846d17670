/*
 * Turns a press on a reward cell's frame button into a tip: touch-down converts the finger's point
 * and calls the show handler with the cell's award, touch-end calls the hide handler. The two
 * handlers are shared by all cells and start out as the main scene's tip window. Derived cells
 * fill in the award and the tip anchor, and can override the touch methods, which the button
 * reaches through virtual calls.
 */
#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {

kqTipCommonWnd* mainSceneTip() {
    return kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip);
}

// The window has to be opened before it can be looked up and placed. If none is running
// afterwards, the placing is skipped.
void showMainSceneTip(int awardType, int awardId, engine::Vec2 point) {
    onWndStack([&](kqWndStack& stack) { kqWnd::showAwardTypeCommonTip(stack, awardType, awardId); });
    if (kqTipCommonWnd* tip = mainSceneTip()) tip->refreshPos(point);
}

void hideMainSceneTip() {
    if (kqTipCommonWnd* tip = mainSceneTip()) tip->hideTips();
}

// Built on first use and returned by reference, so the setter can assign through the same function
// that the touch code reads from.
kqAwardCell::ShowTip& showTip() {
    static kqAwardCell::ShowTip fn = showMainSceneTip;
    return fn;
}
kqAwardCell::HideTip& hideTip() {
    static kqAwardCell::HideTip fn = hideMainSceneTip;
    return fn;
}
}  // namespace

// Cells look the handlers up at each touch, so a change also reaches cells that already exist.
void kqAwardCell::setAwardTipHandlers(ShowTip show, HideTip hide) {
    showTip() = show ? std::move(show) : ShowTip(showMainSceneTip);
    hideTip() = hide ? std::move(hide) : HideTip(hideMainSceneTip);
}

// The layout must not be null, as its children are read at once. Without a child tagged 1 every
// control stays null and the cell's size is left alone, but the layout is still added.
kqAwardCell::FrameControls kqAwardCell::bindFrameLayout(engine::Node* layoutNode) {
    FrameControls f;
    f.content = layoutNode->getChildByTag(1);
    if (engine::Node* c = f.content) {
        f.button = dynamic_cast<engine::ControlButton*>(c->getChildByTag(1));
        f.icon = dynamic_cast<engine::Sprite*>(c->getChildByTag(2));
        f.heroFrag = c->getChildByTag(3);
        f.equipFrag = c->getChildByTag(4);
        f.count = dynamic_cast<engine::Label*>(c->getChildByTag(5));
        f.last = c->getChildByTag(6);
        setContentSize(c->getContentSize());
    }
    m_tipAnchor = f.content;
    wireFrameButton(f.button);
    addChild(layoutNode);
    return f;
}

void kqAwardCell::wireFrameButton(engine::ControlButton* button) {
    if (!button) return;
    button->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
    button->setSwallowsTouches(false);
    routeFrameTouches(button);
}

void kqAwardCell::routeFrameTouches(engine::ControlButton* button) {
    if (!button) return;
    m_tipButton = button;
    // The button is a child of this cell, so the cell outlives its handlers.
    button->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                       [this](engine::Control*, engine::ControlEvent) { onTouchDown(); });
    button->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                       [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
}

// Climbs to the root from the anchor, or from the cell itself when no anchor is set, so that an
// anchor outside the cell's own tree still leads to the right root.
engine::Vec2 kqAwardCell::tipPoint() {
    m_lastDownTouch = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().getLocation();
    engine::Node* top = m_tipAnchor ? m_tipAnchor : this;
    while (top->getParent()) top = top->getParent();
    return top->convertToNodeSpace(m_lastDownTouch);
}

void kqAwardCell::showAwardTip(int awardType, int awardId) {
    const engine::Vec2 point = tipPoint();
    // Holds a reference through the call, so that a handler which removes this cell from its
    // parent does not destroy it midway.
    engine::RefPtr<kqAwardCell> keep(this);
    if (showTip()) showTip()(awardType, awardId, point);
}

void kqAwardCell::onTouchDown() { showAwardTip(m_awardType, m_awardId); }

void kqAwardCell::onTouchEnd() {
    if (hideTip()) hideTip()();
}
