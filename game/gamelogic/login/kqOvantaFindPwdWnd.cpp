#include "game/gamelogic/login/kqOvantaFindPwdWnd.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqOvantaPost.hpp"

namespace kit = kqOvantaWndKit;

namespace {
// Vietnamese texts of the reset window.
constexpr int kStrFindPwdPhoneHint = 400915;   // for receiving the code by SMS
constexpr int kStrFindPwdPleaseCode = 400905;  // please enter the code
constexpr int kStrNewPwdHint = 400916;         // please enter the new login password
constexpr int kStrFindPwdMailHint = 400917;    // for receiving the code by mail
constexpr int kStrFindPwdPleasePhone = 400907;
constexpr int kStrFindPwdBadPhone = 400911;
constexpr int kStrFindPwdPleaseCodeMail = 400912;
constexpr int kStrFindPwdBadMail = 400913;
constexpr kit::CodeTexts kFindPwdCodeTexts{kStrFindPwdPleasePhone, kStrFindPwdBadPhone, kStrFindPwdPleaseCodeMail,
                                           kStrFindPwdBadMail};
}  // namespace

engine::RefPtr<kqOvantaFindPwdWnd> kqOvantaFindPwdWnd::create() {
    auto wnd = engine::make<kqOvantaFindPwdWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqOvantaFindPwdWnd::init() {
    m_state = State();
    buildPages(kLayout, {{kStrFindPwdPhoneHint, 20}, {kStrFindPwdPleaseCode, 20}, {kStrNewPwdHint, 20}},
               {{kStrFindPwdMailHint, 40}, {kStrFindPwdPleaseCode, 10}, {kStrNewPwdHint, 20}});
    if (m_mail.layer) m_mail.layer->setVisible(false);
    setShowCallback([this] { onShowCallback(); });
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onGetNewPwdOk(); }, kqGameEvent::Event_OvantaGame_NewPwdOk);
}

void kqOvantaFindPwdWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OvantaGame_NewPwdOk);
}

void kqOvantaFindPwdWnd::onGetCode() {
    kit::requestMobileCode(kit::text(m_mobile.name), kFindPwdCodeTexts);
}

void kqOvantaFindPwdWnd::onGetCodeMail() {
    kit::requestMailCode(kit::text(m_mail.name), kFindPwdCodeTexts, &m_state.account);
}

void kqOvantaFindPwdWnd::onConfirmEnterGame() {
    m_state.account.clear();
    m_state.checkcode.clear();
    m_state.password.clear();
    const bool byPhone = page() == kPhonePage;
    const kit::Page& shown = shownPage();
    const std::string name = kit::text(shown.name);
    if (byPhone) {
        if (kit::refuse(name.empty(), kStrFindPwdPleasePhone)) return;
        if (kit::refuse(!kit::isPhoneNumber(name), kStrFindPwdBadPhone)) return;
    } else {
        if (kit::refuse(name.empty(), kStrFindPwdPleaseCodeMail)) return;
        if (kit::refuse(name.size() < 6, kStrFindPwdBadMail)) return;
    }
    m_state.account = name;
    // The code and the new password go as typed, empty or not: the service judges them.
    m_state.checkcode = kit::text(shown.code);
    m_state.password = kit::text(shown.pwd);
    if (!g_Login) return;
    kqOvantaPost::send(kqOvantaPost::resetPwd(*g_Login, m_state.account, m_state.password, m_state.checkcode,
                                              byPhone ? "2" : "1", kqOvantaPost::now()),
                       E_OVANTAGAME_MSG_GETNEWPWD);
}

void kqOvantaFindPwdWnd::onGetNewPwdOk() {
    kit::storeAccount(m_state.account, m_state.password);
    engine::RefPtr<kqOvantaFindPwdWnd> hold(this);
    if (isShow()) hide();
    if (g_LoginScene) g_LoginScene->showOvantaAccount();
}

void kqOvantaFindPwdWnd::onReturn() {
    engine::RefPtr<kqOvantaFindPwdWnd> hold(this);
    if (isShow()) hide();
    if (g_LoginScene) g_LoginScene->showOvantaForgetPwd();
}
