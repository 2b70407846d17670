#include "game/gamelogic/state/kqLogoScene.hpp"

#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/wnd/kqWndUtil.hpp"

engine::RefPtr<kqLogoScene> g_LogoScene;

engine::RefPtr<kqLogoScene> createLogoScene() {
    auto scene = engine::make<kqLogoScene>();
    scene->setName("kqLogoScene");
    scene->init();
    return scene;
}

void kqLogoScene::init() {
    wndLogo.reset();
    showLogo();
    addUpDownBorder();
    nodeFrame = engine::Node::create();
    addChild(nodeFrame.get());
    engine::Node* frame = nodeFrame.get();
    nodeFrame->setUpdateCallback([this, frame](float) {
        if (!wndLogo || !wndLogo->isFadeOver()) return;
        engine::RefPtr<kqLogoScene> hold(this);
        if (g_GameStateMachine) g_GameStateMachine->setStateImmediate(GameState_Login);
        frame->unscheduleUpdate();
    });
    nodeFrame->scheduleUpdate(0);
}

void kqLogoScene::showLogo() {
    if (!wndLogo) wndLogo = kqLogoWnd::create();
    wndLogo->show(this);
}

void kqLogoScene::free() { kqUtil::freeWnd(wndLogo); }
