/*
 * Builds the login screen and manages the windows shown on it. createLoginScene makes a scene that
 * holds a reference to itself, init adds the background and starts the frame update, and the show
 * methods create each window on first use. The scene lives until free stops the update, frees the
 * windows and gives that reference back.
 */
#include "game/gamelogic/login/kqLoginScene.hpp"

#include "game/gamecore/kqMusicState.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/wnd/kqWndUtil.hpp"

engine::RefPtr<kqLoginScene> g_LoginScene;

engine::RefPtr<kqLoginScene> createLoginScene() {
    auto scene = engine::make<kqLoginScene>();
    scene->setName("kqLoginScene");
    // This extra reference keeps the scene alive even if the caller drops the returned pointer;
    // m_heldBySelf records that free still owes a release.
    scene->retain();
    scene->m_heldBySelf = true;
    scene->init();
    return scene;
}

void kqLoginScene::init() {
    m_wndLogin.reset();
    m_wndAccount.reset();
    m_wndRegister.reset();
    m_wndServerList.reset();
    m_wndServerNotice.reset();
    m_wndOvantaAccount.reset();
    m_wndOvantaRegister.reset();
    m_wndOvantaForgetPwd.reset();
    m_wndOvantaBangding.reset();
    m_wndOvantaFindPwd.reset();

    m_layerScene = kqCombatScene::create();
    m_layerScene->load(COMBAT_SCENE_LOGIN);
    addChild(m_layerScene.get());
    // After the background, so that the bars cover it.
    addUpDownBorder();
    // The callback captures the bare this pointer, so it must not outlive the scene; free
    // unschedules it first.
    setUpdateCallback([this](float) { tmpUpdate(); });
    scheduleUpdate(0);
}

// The windows checked here exist only once shown, hence the null tests.
void kqLoginScene::tmpUpdate() {
    if (g_MusicState) g_MusicState->update();
    if (m_wndLogin) m_wndLogin->onFrameUpdate();
    if (m_wndServerNotice) m_wndServerNotice->onFrameUpdate();
}

void kqLoginScene::free() {
    // Keeps the object alive to the end of this method, since the release below may give up the
    // last other reference.
    engine::RefPtr<kqLoginScene> hold(this);
    unscheduleUpdate();
    if (m_layerScene) m_layerScene->free();
    m_layerScene.reset();
    kqUtil::freeWnd(m_wndLogin);
    kqUtil::freeWnd(m_wndAccount);
    kqUtil::freeWnd(m_wndRegister);
    kqUtil::freeWnd(m_wndServerList);
    kqUtil::freeWnd(m_wndServerNotice);
    kqUtil::freeWnd(m_wndOvantaAccount);
    kqUtil::freeWnd(m_wndOvantaRegister);
    kqUtil::freeWnd(m_wndOvantaForgetPwd);
    kqUtil::freeWnd(m_wndOvantaBangding);
    kqUtil::freeWnd(m_wndOvantaFindPwd);
    removeAllChildrenWithCleanup(true);
    // Clearing the flag before the release makes a second free skip it, so the count drops only
    // once.
    if (m_heldBySelf) {
        m_heldBySelf = false;
        release();
    }
}

// A window is created once and reused on later calls. Modality is set before showing, and the
// returned pointer, never owned by the caller, lets some callers refresh the window straight away.
template <class Wnd>
Wnd* kqLoginScene::showWnd(engine::RefPtr<Wnd>& field, bool modal) {
    if (!field) field = Wnd::create();
    if (modal) field->setModel(true);
    field->show(this);
    return field.get();
}

void kqLoginScene::showLogin() { showWnd(m_wndLogin, false); }
void kqLoginScene::showAccount() { showWnd(m_wndAccount, true); }
void kqLoginScene::showRegister() { showWnd(m_wndRegister, true); }
void kqLoginScene::showServerList() { showWnd(m_wndServerList, true); }
void kqLoginScene::showServerNotice() { showWnd(m_wndServerNotice, true)->refresh(); }
void kqLoginScene::showOvantaAccount() { showWnd(m_wndOvantaAccount, true); }
void kqLoginScene::showOvantaRegister() { showWnd(m_wndOvantaRegister, true); }
void kqLoginScene::showOvantaForgetPwd() { showWnd(m_wndOvantaForgetPwd, true); }
// The refresh runs on every call, so a reused window takes the new mode.
void kqLoginScene::showOvantaBangding(int mode) { showWnd(m_wndOvantaBangding, true)->refresh(mode); }
void kqLoginScene::showOvantaFindPwd(int step) { showWnd(m_wndOvantaFindPwd, true)->refresh(step); }

// The window must exist: the registration window and the server list hide themselves.
void kqLoginScene::hideRegisteWnd() {
    // The field keeps the hidden window for the next showRegister; without one, nothing happens.
    if (m_wndRegister) m_wndRegister->hide();
}

void kqLoginScene::hideServerList() {
    if (m_wndServerList) m_wndServerList->hide();
}
