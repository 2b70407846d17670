/*
 * Builds a slot from a layout, tells a short tap from a held press, and places, fills and pulses
 * the cells around it. A press starts a delayed action on the slot's node; if the delay runs out,
 * m_showTipsWnd is set and the tip callback is called, while a release before that cancels it. The
 * click handler reads the same flag, so a press that showed its tip does not also act as a tap.
 */
#include "game/gamelogic/growth/kqDecomposeSlot.hpp"

#include <utility>
#include <vector>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqNodeKit;

kqDecomposeSlot::kqDecomposeSlot(std::function<void()> onTap, std::function<void(engine::Vec2)> onTip)
    : m_onTap(std::move(onTap)), m_onTip(std::move(onTip)) {
    m_node = engine::LayoutReader::create()->readNodeGraphFromFile(kLayout);
    // An empty node stands in for a layout that fails to load, so the touch methods can use m_node
    // without a null check.
    if (!m_node) m_node = engine::make<engine::Node>();
    engine::Node* n = m_node.get();
    m_frame = child<engine::ControlButton>(n, kTagFrame);
    m_icon = child<engine::Sprite>(n, kTagIcon);
    m_level = child<engine::Label>(n, kTagLevel);
    m_count = child<engine::Label>(n, kTagCount);
    setShown(n->getChildByTag(kTagHint), false);
    setShown(n->getChildByTag(kTagLock), false);
    if (!m_frame) return;
    m_frame->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                        [this](engine::Control*, engine::ControlEvent) { onTouchDown(); });
    m_frame->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                        [this](engine::Control*, engine::ControlEvent) { onTouchEnd(); });
    onClick(m_frame, [this] { onTouch(); });
}

kqDecomposeSlot::~kqDecomposeSlot() {
    // A parent may keep the node after this object is gone, and the waiting tip action captures
    // `this`.
    if (m_node) m_node->stopAllActions();
}

void kqDecomposeSlot::onTouchDown() {
    if (m_frame) m_touchAt = m_frame->getTouchLocation();
    // Cleared on the next press, not in onTouchEnd, so that onTouch can still see that the press
    // was spent on a tip.
    m_showTipsWnd = false;
    // A newer touch cancels the older wait.
    m_node->stopAllActions();
    m_node->runAction(engine::Sequence::create({engine::DelayTime::create(kTipDelay), engine::CallFunc::create([this] {
                                                    m_showTipsWnd = true;
                                                    if (m_onTip) m_onTip(m_touchAt);
                                                })})
                          .get());
}

void kqDecomposeSlot::onTouchEnd() {
    m_node->stopAllActions();
    if (auto* tip = kqWndStack::runningWnd<kqTipCommonWnd>(kqWnd::CommomTip)) tip->hideTips();
}

void kqDecomposeSlot::onTouch() {
    if (!m_showTipsWnd && m_onTap) m_onTap();
}

void placeDecomposeSlot(engine::Node* cell, int placeholderTag, engine::Node* slotNode) {
    if (!cell || !slotNode) return;
    engine::Node* placeholder = cell->getChildByTag(placeholderTag);
    slotNode->setAnchorPoint({0.5f, 0.5f});
    // Without a placeholder the slot goes to the cell's origin.
    slotNode->setPosition(placeholder ? placeholder->getPosition() : engine::Vec2{});
    setShown(placeholder, false);
    cell->addChild(slotNode, 2);
    slotNode->setVisible(false);
}

void popInDecomposeSlot(engine::Node* slotNode, int order, std::function<void()> show, std::function<void()> after) {
    if (!slotNode) return;
    slotNode->stopAllActions();
    // A fill stopped halfway may have left the scale between 1 and 1.05.
    slotNode->setScale(1);
    // Order 1 starts at once and order 3 waits 0.4 s. `show` has to make the node visible, since
    // the steps here only scale it.
    std::vector<engine::ActionPtr> steps = {engine::DelayTime::create(0.2f * static_cast<float>(order - 1)),
                                            engine::CallFunc::create(std::move(show)), engine::ScaleTo::create(0.1f, 1.05f),
                                            engine::ScaleTo::create(0.1f, 1.0f)};
    if (after) steps.push_back(engine::CallFunc::create(std::move(after)));
    slotNode->runAction(engine::Sequence::create(steps).get());
}

void pulseDecomposeAdd(engine::ControlButton* button) {
    if (!button) return;
    // Keeps a repeated call from running two endless fades on one button.
    button->stopAllActions();
    button->runAction(
        engine::RepeatForever::create(engine::Sequence::create({engine::FadeTo::create(1.0f, 255), engine::FadeTo::create(0.8f, 128)}))
            .get());
}
