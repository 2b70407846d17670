#include "game/gamelogic/wnd/kqBaseWnd.hpp"

#include "engine/Director.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamebase/GlobalVars.hpp"

kqBaseWnd::~kqBaseWnd() {
    // The main scene's list does not own its windows; one that dies leaves no entry behind.
    // (A scene that is itself being destroyed, its count already at 0, has no list to clean.)
    if (g_MainScene && g_MainScene->referenceCount() > 0) g_MainScene->forgetWnd(this);
    // Nor does it leave a game-event listener behind.
    kqGameEventMgr::unregisterAllEvents(this);
}

void kqBaseWnd::initBase() {
    modelLayer.reset();
    isShow = false;
    prevWnd.reset();
    layerBackGround = false;
    layerBackGroundShowRes = false;
    layerBackGroundShowHead = false;
    isMainLayer = false;
    visibleState = false;
    showCB = nullptr;
    hideCB = nullptr;
    visibleStateCB = nullptr;
}

void kqBaseWnd::setModel(bool) {
    if (modelLayer) return;
    engine::RefPtr<kqBaseWnd> hold(this);
    if (getParent()) removeFromParentAndCleanup(false);
    // The window holds its layer; the layer holds the window only while it is shown (show
    // binds it, hide takes it out), so a window its opener lets go of is not kept alive by a
    // cycle between the two.
    modelLayer = ModalLayer::create();
}

void kqBaseWnd::cleanup() {
    engine::Node::cleanup();
    // The scene holding the modal layer is being torn down with clean-up: the layer goes with
    // it (its parent still holds it here, so letting go is safe). Freeing takes the layer off
    // the scene first and lets it go itself.
    if (modelLayer && getParent() == modelLayer.get() && modelLayer->getParent()) modelLayer.reset();
}

void kqBaseWnd::show(engine::Node* parent) {
    engine::RefPtr<kqBaseWnd> hold(this);
    setVisible(true);
    visibleState = true;
    if (isShow) return;
    if (modelLayer) {
        modelLayer->exitModel();
        if (getParent() != modelLayer.get()) modelLayer->bindChild(this);
        modelLayer->doModel(parent);
    } else {
        if (getParent()) removeFromParentAndCleanup(false);
        if (parent) parent->addChild(this, getLocalZOrder());
    }
    isShow = true;
    setCascadeOpacityEnabled(true);
    if (showCB) {
        auto f = showCB;
        f();
    }
    if (g_MainScene) {
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        scene->notifyWndShow(this);
    }
}

void kqBaseWnd::hide() {
    engine::RefPtr<kqBaseWnd> hold(this);
    if (modelLayer) modelLayer->exitModel();
    if (getParent()) removeFromParentAndCleanup(false);
    visibleState = false;
    isShow = false;
    if (hideCB) {
        auto f = hideCB;
        f();
    }
    if (g_MainScene) {
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        scene->notifyWndHide(this);
    }
    prevWnd.reset();
}

void kqBaseWnd::freeDestroy() {
    engine::RefPtr<kqBaseWnd> hold(this);
    doDestroy();
    kqGameEventMgr::unregisterAllEvents(this);
    showCB = nullptr;
    prevWnd.reset();
    visibleStateCB = nullptr;
    hideCB = nullptr;
    if (modelLayer) modelLayer->exitModel();
    // A window that is not on a parent (hidden) still has its timers and actions stopped.
    if (getParent())
        removeFromParentAndCleanup(true);
    else
        cleanup();
    modelLayer.reset();
}

void kqBaseWnd::useBackground(bool showHead, bool showRes) {
    layerBackGround = true;
    layerBackGroundShowHead = showHead;
    layerBackGroundShowRes = showRes;
}

void kqBaseWnd::setVisibleWithBackGround(bool visible) {
    engine::RefPtr<kqBaseWnd> hold(this);
    visibleState = visible;
    setVisible(visible);
    if (visible && visibleStateCB) {
        auto f = visibleStateCB;
        f();
    }
    if (g_MainScene) {
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        scene->notifyWndVisibleChange();
    }
}

void kqBaseWnd::onTouchTest() {
    if (!touchTestPanel) return;
    const engine::Vec2 p = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().location;
    if (kqUtil::PointInCtrl(touchTestPanel, p.x, p.y)) return;
    if (touchTestClose && kqUtil::PointInCtrl(touchTestClose, p.x, p.y)) return;
    hide();
}

void kqBaseWnd::bindTouchTest(engine::ControlButton* button, engine::Node* panel, engine::Node* closeButton) {
    btnTouchTest = button;
    touchTestPanel = panel;
    touchTestClose = closeButton;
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
    btnChat = ui::createButton(kChatButtonImage, kChatButtonImage, [tagNode] {
        if (g_MainScene) {
            engine::RefPtr<kqMainScene> scene = g_MainScene;
            scene->showChat();
        }
        if (tagNode) tagNode->setVisible(false);
    });
    btnChat->setAnchorPoint({0, 0});
    btnChat->setPreferredSize({110, 110});
    btnChat->setTag(kChatButtonTag);
    btnChat->setPosition(position.value_or(engine::Vec2(0, 130)));
    if (tag) {
        tag->setPosition(70, 90);
        tag->setVisible(false);
        btnChat->addChild(tag.get());
        kqUIEffect::createNotifyTagScaleAction(tag.get());
    }
    notifyChat = tagNode;
    parent->addChild(btnChat.get());
}
