#pragma once
// The scene of the Login state: a battle background that plays by itself, the letterbox bars
// above it, and the windows of the login flow. The scene creates each window on first use,
// holds it (one reference) while the scene lives, shows it over itself, runs the per-frame
// update of the login window, the server notice and the music chooser, and frees them all
// when the state is left. One scene exists per stay in the Login state: a logout makes a
// fresh scene with fresh windows.
//
// Every show operation creates its window when the field is absent, makes it modal (all but
// the login window), shows it over the scene and runs its extra step; showing a window that
// is already shown changes nothing but the extra step.
#include <utility>

#include "game/gamebase/SceneExtend.hpp"
#include "game/gamelogic/battle/kqCombatScene.hpp"
#include "game/gamelogic/login/kqAccountWnd.hpp"
#include "game/gamelogic/login/kqLoginWnd.hpp"
#include "game/gamelogic/login/kqOvantaAccountWnd.hpp"
#include "game/gamelogic/login/kqOvantaBangdingWnd.hpp"
#include "game/gamelogic/login/kqOvantaFindPwdWnd.hpp"
#include "game/gamelogic/login/kqOvantaForgetPwdWnd.hpp"
#include "game/gamelogic/login/kqOvantaRegisterWnd.hpp"
#include "game/gamelogic/login/kqRegisterWnd.hpp"
#include "game/gamelogic/login/kqServerListWnd.hpp"
#include "game/gamelogic/login/kqServerNoticeWnd.hpp"

class kqLoginScene : public SceneExtend {
public:
    const char* kindName() const override { return "kqLoginScene"; }

    // No window yet; the background of COMBAT_SCENE_LOGIN, then the bars over it, then the
    // per-frame update (priority 0).
    void init();
    // Per frame, in order: the music chooser, the login window, the server notice (the two
    // windows whether shown or not).
    void tmpUpdate();
    // Stops the update, frees the background, then every window in the order of the fields
    // below, removes the children and gives up the scene's own reference.
    void free();

    // --- the windows of the login flow -------------------------------------------------
    void showLogin();
    void showAccount();
    void showRegister();
    void hideRegisteWnd();
    void showServerList();
    void hideServerList();
    // Shows the server notice and rebuilds its text.
    void showServerNotice();
    void showOvantaAccount();
    void showOvantaRegister();
    void showOvantaForgetPwd();
    // Shows the binding of a guest account on its phone (1) or mail page.
    void showOvantaBangding(int mode);
    // Shows the password reset on its phone (1) or mail (2) step.
    void showOvantaFindPwd(int step);

    const engine::RefPtr<kqCombatScene>& layerScene() const { return m_layerScene; }
    const engine::RefPtr<kqLoginWnd>& wndLogin() const { return m_wndLogin; }
    const engine::RefPtr<kqAccountWnd>& wndAccount() const { return m_wndAccount; }
    const engine::RefPtr<kqRegisterWnd>& wndRegister() const { return m_wndRegister; }
    const engine::RefPtr<kqServerListWnd>& wndServerList() const { return m_wndServerList; }
    const engine::RefPtr<kqServerNoticeWnd>& wndServerNotice() const { return m_wndServerNotice; }
    const engine::RefPtr<kqOvantaAccountWnd>& wndOvantaAccount() const { return m_wndOvantaAccount; }
    const engine::RefPtr<kqOvantaRegisterWnd>& wndOvantaRegister() const { return m_wndOvantaRegister; }
    const engine::RefPtr<kqOvantaForgetPwdWnd>& wndOvantaForgetPwd() const { return m_wndOvantaForgetPwd; }
    const engine::RefPtr<kqOvantaBangdingWnd>& wndOvantaBangding() const { return m_wndOvantaBangding; }
    const engine::RefPtr<kqOvantaFindPwdWnd>& wndOvantaFindPwd() const { return m_wndOvantaFindPwd; }
    // Puts another server-notice window in place of the scene's own.
    void setServerNoticeWnd(engine::RefPtr<kqServerNoticeWnd> wnd) { m_wndServerNotice = std::move(wnd); }

private:
    friend engine::RefPtr<kqLoginScene> createLoginScene();
    template <class Wnd>
    Wnd* showWnd(engine::RefPtr<Wnd>& field, bool modal);
    bool m_heldBySelf = false;
    engine::RefPtr<kqCombatScene> m_layerScene;
    engine::RefPtr<kqLoginWnd> m_wndLogin;
    engine::RefPtr<kqAccountWnd> m_wndAccount;
    engine::RefPtr<kqRegisterWnd> m_wndRegister;
    engine::RefPtr<kqServerListWnd> m_wndServerList;
    engine::RefPtr<kqServerNoticeWnd> m_wndServerNotice;
    engine::RefPtr<kqOvantaAccountWnd> m_wndOvantaAccount;
    engine::RefPtr<kqOvantaRegisterWnd> m_wndOvantaRegister;
    engine::RefPtr<kqOvantaForgetPwdWnd> m_wndOvantaForgetPwd;
    engine::RefPtr<kqOvantaBangdingWnd> m_wndOvantaBangding;
    engine::RefPtr<kqOvantaFindPwdWnd> m_wndOvantaFindPwd;
};

// Makes the scene, holds it (one reference, given up by free), runs init and returns it.
engine::RefPtr<kqLoginScene> createLoginScene();

// Keeps naming the freed login scene after the Login state is left, until the next entry.
extern engine::RefPtr<kqLoginScene> g_LoginScene;
