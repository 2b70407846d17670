#include "game/gamelogic/wnd/kqBaseWnd.hpp"

#include "engine/Director.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/social/kqChatHandler.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamebase/GlobalVars.hpp"

kqBaseWnd::~kqBaseWnd() {
    // The window stack does not own its windows; one that dies leaves no entry behind.
    if (kqWndStack* stack = kqWndStack::running()) stack->forgetWnd(this);
    // Nor does it leave a game-event listener behind.
    kqGameEventMgr::unregisterAllEvents(this);
}

void kqBaseWnd::initBase() {
    m_wnd.modelLayer.reset();
    m_wnd.isShow = false;
    m_wnd.prevWnd.reset();
    m_wnd.layerBackGround = false;
    m_wnd.layerBackGroundShowRes = false;
    m_wnd.layerBackGroundShowHead = false;
    m_wnd.isMainLayer = false;
    m_wnd.visibleState = false;
    m_wnd.showCB = nullptr;
    m_wnd.hideCB = nullptr;
    m_wnd.visibleStateCB = nullptr;
}

void kqBaseWnd::setModel(bool) {
    if (m_wnd.modelLayer) return;
    engine::RefPtr<kqBaseWnd> hold(this);
    if (getParent()) removeFromParentAndCleanup(false);
    // The window holds its layer; the layer holds the window only while it is shown (show
    // binds it, hide takes it out), so a window its opener lets go of is not kept alive by a
    // cycle between the two.
    m_wnd.modelLayer = ModalLayer::create();
}

void kqBaseWnd::cleanup() {
    engine::Node::cleanup();
    // The scene holding the modal layer is being torn down with clean-up: the layer goes with
    // it (its parent still holds it here, so letting go is safe). Freeing takes the layer off
    // the scene first and lets it go itself.
    ModalLayer* layer = m_wnd.modelLayer.get();
    if (layer && getParent() == layer && layer->getParent()) m_wnd.modelLayer.reset();
}

void kqBaseWnd::show(engine::Node* parent) {
    engine::RefPtr<kqBaseWnd> hold(this);
    setVisible(true);
    m_wnd.visibleState = true;
    if (m_wnd.isShow) return;
    if (m_wnd.modelLayer) {
        m_wnd.modelLayer->exitModel();
        if (getParent() != m_wnd.modelLayer.get()) m_wnd.modelLayer->bindChild(this);
        m_wnd.modelLayer->doModel(parent);
    } else {
        if (getParent()) removeFromParentAndCleanup(false);
        if (parent) parent->addChild(this, getLocalZOrder());
    }
    m_wnd.isShow = true;
    setCascadeOpacityEnabled(true);
    if (m_wnd.showCB) {
        auto f = m_wnd.showCB;
        f();
    }
    onWndStack([&](kqWndStack& stack) { stack.notifyWndShow(this); });
}

void kqBaseWnd::hide() {
    engine::RefPtr<kqBaseWnd> hold(this);
    if (m_wnd.modelLayer) m_wnd.modelLayer->exitModel();
    if (getParent()) removeFromParentAndCleanup(false);
    m_wnd.visibleState = false;
    m_wnd.isShow = false;
    if (m_wnd.hideCB) {
        auto f = m_wnd.hideCB;
        f();
    }
    onWndStack([&](kqWndStack& stack) { stack.notifyWndHide(this); });
    m_wnd.prevWnd.reset();
}

void kqBaseWnd::freeDestroy() {
    engine::RefPtr<kqBaseWnd> hold(this);
    doDestroy();
    kqGameEventMgr::unregisterAllEvents(this);
    m_wnd.showCB = nullptr;
    m_wnd.prevWnd.reset();
    m_wnd.visibleStateCB = nullptr;
    m_wnd.hideCB = nullptr;
    if (m_wnd.modelLayer) m_wnd.modelLayer->exitModel();
    // A window that is not on a parent (hidden) still has its timers and actions stopped.
    if (getParent())
        removeFromParentAndCleanup(true);
    else
        cleanup();
    m_wnd.modelLayer.reset();
}

void kqBaseWnd::useBackground(bool showHead, bool showRes) {
    m_wnd.layerBackGround = true;
    m_wnd.layerBackGroundShowHead = showHead;
    m_wnd.layerBackGroundShowRes = showRes;
}

void kqBaseWnd::setVisibleWithBackGround(bool visible) {
    engine::RefPtr<kqBaseWnd> hold(this);
    m_wnd.visibleState = visible;
    setVisible(visible);
    if (visible && m_wnd.visibleStateCB) {
        auto f = m_wnd.visibleStateCB;
        f();
    }
    onWndStack([&](kqWndStack& stack) { stack.notifyWndVisibleChange(); });
}

void kqBaseWnd::onTouchTest() {
    if (!m_wnd.touchTestPanel) return;
    const engine::Vec2 p = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().location;
    if (kqUtil::PointInCtrl(m_wnd.touchTestPanel, p.x, p.y)) return;
    if (m_wnd.touchTestClose && kqUtil::PointInCtrl(m_wnd.touchTestClose, p.x, p.y)) return;
    hide();
}

void kqBaseWnd::bindTouchTest(engine::ControlButton* button, engine::Node* panel, engine::Node* closeButton) {
    m_wnd.btnTouchTest = button;
    m_wnd.touchTestPanel = panel;
    m_wnd.touchTestClose = closeButton;
    if (!button) return;
    // The button is part of the window, so the window outlives its handlers.
    button->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                       [this](engine::Control*, engine::ControlEvent) {
                           engine::RefPtr<kqBaseWnd> hold(this);
                           onTouchTest();
                       });
}

void kqBaseWnd::addBtnChat(engine::Node* parent, std::optional<engine::Vec2> position) {
    if (!parent) return;
    auto tag = engine::Sprite::create(NOTIFY_TAG_PATH);
    engine::Node* tagNode = tag.get();
    m_wnd.btnChat = ui::createButton(kChatButtonImage, kChatButtonImage, [tagNode] {
        onWndStack([](kqWndStack& stack) { stack.showChat(); });
        if (tagNode) tagNode->setVisible(false);
    });
    m_wnd.btnChat->setAnchorPoint({0, 0});
    m_wnd.btnChat->setPreferredSize({110, 110});
    m_wnd.btnChat->setTag(kChatButtonTag);
    m_wnd.btnChat->setPosition(position.value_or(engine::Vec2(0, 130)));
    if (tag) {
        tag->setPosition(70, 90);
        tag->setVisible(false);
        m_wnd.btnChat->addChild(tag.get());
        kqUIEffect::createNotifyTagScaleAction(tag.get());
    }
    m_wnd.notifyChat = tagNode;
    parent->addChild(m_wnd.btnChat.get());
}

void kqBaseWnd::updateChatNotify() {
    if (!m_wnd.btnChat || !m_wnd.notifyChat || !g_BubbleBroadcast) return;
    if (!g_Self || !g_Self->kChatHandler) return;
    m_wnd.notifyChat->setVisible(g_Self->kChatHandler->newChatContent());
}

// ---- The Escape key -------------------------------------------------------------------------

namespace {

// The picture a button shows when nothing presses it.
const engine::Texture* normalPicture(const engine::ControlButton& button) {
    engine::Node* background = button.getBackgroundForState(engine::ControlState::Normal);
    if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(background)) return nine->getTexture();
    if (auto* sprite = dynamic_cast<engine::Sprite*>(background)) return sprite->getTexture();
    return nullptr;
}

// A tap could reach it: on the scene, it and every parent up to the window visible, enabled.
bool pressable(const engine::ControlButton* button, const kqBaseWnd* wnd) {
    if (!button || !button->isRunning() || !button->isEnabled()) return false;
    for (const engine::Node* n = button; n && n != wnd; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The last close button drawn under `node`; another window's tree is that window's own.
engine::ControlButton* lastCloseButton(engine::Node* node, const kqBaseWnd* wnd) {
    if (!node->isVisible()) return nullptr;
    if (node != wnd && dynamic_cast<kqBaseWnd*>(node)) return nullptr;
    engine::ControlButton* found = nullptr;
    if (auto* button = dynamic_cast<engine::ControlButton*>(node); button && kqBaseWnd::isCloseButton(*button) && pressable(button, wnd))
        found = button;
    for (const auto& child : node->getChildren())
        if (engine::ControlButton* inner = lastCloseButton(child.get(), wnd)) found = inner;
    return found;
}

}  // namespace

// The world's and the friends' windows write the cross or the word on theirs.
bool kqBaseWnd::isCloseButton(const engine::ControlButton& button) {
    const engine::Texture* picture = normalPicture(button);
    if (picture && picture->getKey() == kqBaseWnd::kCloseButtonImage) return true;
    const std::string title = button.getTitleForState(engine::ControlState::Normal);
    return title == "X" || title == kqBaseWnd::kCloseTitle;
}

engine::ControlButton* kqBaseWnd::backKeyButton() const {
    if (m_wnd.backKeyButton) return pressable(m_wnd.backKeyButton.get(), this) ? m_wnd.backKeyButton.get() : nullptr;
    return lastCloseButton(const_cast<kqBaseWnd*>(this), this);
}

kqBaseWnd::BackKey kqBaseWnd::onBackKey() {
    engine::RefPtr<kqBaseWnd> hold(this);
    if (engine::RefPtr<engine::ControlButton> button{backKeyButton()}) {
        button->sendActionsForControlEvents(engine::eventMask(engine::ControlEvent::TouchUpInside));
        return BackKey::Taken;
    }
    if (m_wnd.takesNoInput) return BackKey::Passed;
    if (m_wnd.touchTestPanel) {
        hide();
        return BackKey::Taken;
    }
    return m_wnd.isMainLayer ? BackKey::Passed : BackKey::Taken;
}
