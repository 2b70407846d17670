#include "game/gamelogic/login/kqLoginScene.hpp"

#include "game/gamecore/kqMusicState.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/wnd/kqWndUtil.hpp"

engine::RefPtr<kqLoginScene> g_LoginScene;

engine::RefPtr<kqLoginScene> createLoginScene() {
    auto scene = engine::make<kqLoginScene>();
    scene->setName("kqLoginScene");
    scene->retain();
    scene->m_heldBySelf = true;
    scene->init();
    return scene;
}

void kqLoginScene::init() {
    wndLogin.reset();
    wndAccount.reset();
    wndRegister.reset();
    wndServerList.reset();
    wndServerNotice.reset();
    wndOvantaAccount.reset();
    wndOvantaRegister.reset();
    wndOvantaForgetPwd.reset();
    wndOvantaBangding.reset();
    wndOvantaFindPwd.reset();

    layerScene = kqCombatScene::create();
    layerScene->load(COMBAT_SCENE_LOGIN);
    addChild(layerScene.get());
    // After the background, so that the bars cover it.
    addUpDownBorder();
    setUpdateCallback([this](float) { tmpUpdate(); });
    scheduleUpdate(0);
}

void kqLoginScene::tmpUpdate() {
    if (g_MusicState) g_MusicState->update();
    if (wndLogin) wndLogin->onFrameUpdate();
    if (wndServerNotice) wndServerNotice->onFrameUpdate();
}

void kqLoginScene::free() {
    engine::RefPtr<kqLoginScene> hold(this);
    unscheduleUpdate();
    if (layerScene) layerScene->free();
    layerScene.reset();
    kqUtil::freeWnd(wndLogin);
    kqUtil::freeWnd(wndAccount);
    kqUtil::freeWnd(wndRegister);
    kqUtil::freeWnd(wndServerList);
    kqUtil::freeWnd(wndServerNotice);
    kqUtil::freeWnd(wndOvantaAccount);
    kqUtil::freeWnd(wndOvantaRegister);
    kqUtil::freeWnd(wndOvantaForgetPwd);
    kqUtil::freeWnd(wndOvantaBangding);
    kqUtil::freeWnd(wndOvantaFindPwd);
    removeAllChildrenWithCleanup(true);
    if (m_heldBySelf) {
        m_heldBySelf = false;
        release();
    }
}

template <class Wnd>
Wnd* kqLoginScene::showWnd(engine::RefPtr<Wnd>& field, bool modal) {
    if (!field) field = Wnd::create();
    if (modal) field->setModel(true);
    field->show(this);
    return field.get();
}

void kqLoginScene::showLogin() { showWnd(wndLogin, false); }
void kqLoginScene::showAccount() { showWnd(wndAccount, true); }
void kqLoginScene::showRegister() { showWnd(wndRegister, true); }
void kqLoginScene::showServerList() { showWnd(wndServerList, true); }
void kqLoginScene::showServerNotice() { showWnd(wndServerNotice, true)->refresh(); }
void kqLoginScene::showOvantaAccount() { showWnd(wndOvantaAccount, true); }
void kqLoginScene::showOvantaRegister() { showWnd(wndOvantaRegister, true); }
void kqLoginScene::showOvantaForgetPwd() { showWnd(wndOvantaForgetPwd, true); }
void kqLoginScene::showOvantaBangding(int mode) { showWnd(wndOvantaBangding, true)->refresh(mode); }
void kqLoginScene::showOvantaFindPwd(int step) { showWnd(wndOvantaFindPwd, true)->refresh(step); }

// The window must exist: the registration window and the server list hide themselves.
void kqLoginScene::hideRegisteWnd() {
    if (wndRegister) wndRegister->hide();
}

void kqLoginScene::hideServerList() {
    if (wndServerList) wndServerList->hide();
}
