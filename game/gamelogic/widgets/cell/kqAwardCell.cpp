#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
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

void showMainSceneTip(int awardType, int awardId, engine::Vec2 point) {
    onWndStack([&](kqWndStack& stack) { kqWnd::showAwardTypeCommonTip(stack, awardType, awardId); });
    if (kqTipCommonWnd* tip = mainSceneTip()) tip->refreshPos(point);
}

void hideMainSceneTip() {
    if (kqTipCommonWnd* tip = mainSceneTip()) tip->hideTips();
}

kqAwardCell::ShowTip& showTip() {
    static kqAwardCell::ShowTip fn = showMainSceneTip;
    return fn;
}
kqAwardCell::HideTip& hideTip() {
    static kqAwardCell::HideTip fn = hideMainSceneTip;
    return fn;
}
}  // namespace

void kqAwardCell::setAwardTipHandlers(ShowTip show, HideTip hide) {
    showTip() = show ? std::move(show) : ShowTip(showMainSceneTip);
    hideTip() = hide ? std::move(hide) : HideTip(hideMainSceneTip);
}

void kqAwardCell::wireFrameButton(engine::ControlButton* button) {
    if (!button) return;
    button->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
    button->setSwallowsTouches(false);
    routeFrameTouches(button);
}

void kqAwardCell::routeFrameTouches(engine::ControlButton* button) {
    if (!button) return;
    // The button is a child of this cell, so the cell outlives its handlers.
    button->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                       [this](engine::Control*, engine::ControlEvent) { onTouchDown(); });
    button->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                       [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
}

void kqAwardCell::onTouchDown() {
    m_lastDownTouch = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().getLocation();
    engine::Node* top = m_tipAnchor ? m_tipAnchor : this;
    while (top->getParent()) top = top->getParent();
    const engine::Vec2 point = top->convertToNodeSpace(m_lastDownTouch);
    engine::RefPtr<kqAwardCell> keep(this);
    if (showTip()) showTip()(m_awardType, m_awardId, point);
}

void kqAwardCell::onTouchEnd() {
    if (hideTip()) hideTip()();
}
