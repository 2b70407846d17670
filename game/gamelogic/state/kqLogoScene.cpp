/*
 * Shows the logo window and polls it from a node's update callback. Once the fade is over, the
 * callback switches the state machine to Login, and kqLogoState::onExit then frees the window.
 */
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
    m_wndLogo.reset();
    showLogo();
    addUpDownBorder();
    m_nodeFrame = engine::Node::create();
    addChild(m_nodeFrame.get());
    engine::Node* frame = m_nodeFrame.get();
    m_nodeFrame->setUpdateCallback([this, frame](float) {
        if (!m_wndLogo || !m_wndLogo->isFadeOver()) return;
        // The switch runs kqLogoState::onExit, which drops g_LogoScene; this reference keeps the
        // scene and its frame node alive for unscheduleUpdate below.
        engine::RefPtr<kqLogoScene> hold(this);
        if (g_GameStateMachine) g_GameStateMachine->setStateImmediate(GameState_Login);
        frame->unscheduleUpdate();
    });
    m_nodeFrame->scheduleUpdate(0);
}

void kqLogoScene::showLogo() {
    if (!m_wndLogo) m_wndLogo = kqLogoWnd::create();
    m_wndLogo->show(this);
}

void kqLogoScene::free() { kqUtil::freeWnd(m_wndLogo); }
