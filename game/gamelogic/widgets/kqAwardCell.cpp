/*
 * Shows an award's tip while its cell is pressed and hides it on release. The two handlers are
 * shared by every cell, and setting them again replaces both. wireFrameButton routes the button's
 * touch events to onTouchDown and onTouchEnd, which skip a handler that is empty.
 */
#include "game/gamelogic/widgets/kqAwardCell.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Touch.hpp"
#include "game/gamecore/kqEnums.hpp"

namespace {
kqAwardCell::ShowTip& showTip() {
    static kqAwardCell::ShowTip fn;
    return fn;
}
kqAwardCell::HideTip& hideTip() {
    static kqAwardCell::HideTip fn;
    return fn;
}
}  // namespace

void kqAwardCell::setAwardTipHandlers(ShowTip show, HideTip hide) {
    showTip() = std::move(show);
    hideTip() = std::move(hide);
}

void kqAwardCell::wireFrameButton(engine::ControlButton* button) {
    if (!button) return;
    button->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
    button->setSwallowsTouches(false);
    // The button is a child of this cell, so the cell outlives its handlers.
    button->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                       [this](engine::Control*, engine::ControlEvent) { onTouchDown(); });
    button->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                       [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
}

void kqAwardCell::onTouchDown() {
    lastDownTouch = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().getLocation();
    // The walk up ends at the node without a parent, so the tip receives its point in that root's
    // space, whatever the cell is nested in.
    engine::Node* top = m_tipAnchor ? m_tipAnchor : this;
    while (top->getParent()) top = top->getParent();
    const engine::Vec2 point = top->convertToNodeSpace(lastDownTouch);
    // Keeps the cell alive during the call, even if the handler drops the last other reference to
    // it.
    engine::RefPtr<kqAwardCell> keep(this);
    if (showTip()) showTip()(awardType, awardId, point);
}

void kqAwardCell::onTouchEnd() {
    if (hideTip()) hideTip()();
}
