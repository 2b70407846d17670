/*
 * Takes a name, a code and a password from the page that is showing, posts them as a registration
 * and finishes when the success event comes. The event passes no values to its handler, so m_state
 * carries the account and password from the press on sure to the moment they are stored. The mail
 * code request writes m_state.account as well. Success and the return button both end by hiding
 * this window and asking the login scene for the account window.
 */
#include "game/gamelogic/login/kqOvantaRegisterWnd.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqOvantaPost.hpp"

namespace kit = kqOvantaWndKit;

namespace {
constexpr int kStrPwd = 400563;          // enter the password; also: too short
constexpr int kStrPhone = 400571;        // enter the phone number; also: empty
constexpr int kStrCode = 400572;         // enter the code; also: a mail code too short
constexpr int kStrMail = 400574;         // enter the mail address
constexpr int kStrMailEmpty = 400576;
constexpr int kStrNameShort = 400577;    // at least 6 bytes
constexpr int kStrCodeShort = 400579;
constexpr int kStrPhoneShort = 400580;   // a code goes to 11 digits only
constexpr int kStrCodeMailEmpty = 400581;
constexpr int kStrCodeMailShort = 400582;
constexpr kit::CodeTexts kOvantaRegisterCodeTexts{kStrPhone, kStrPhoneShort, kStrCodeMailEmpty, kStrCodeMailShort};
}  // namespace

engine::RefPtr<kqOvantaRegisterWnd> kqOvantaRegisterWnd::create() {
    auto wnd = engine::make<kqOvantaRegisterWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqOvantaRegisterWnd::init() {
    m_state = State();
    buildPages(kLayout, {{kStrPhone, 40}, {kStrCode, 20}, {kStrPwd, 20}}, {{kStrMail, 40}, {kStrCode, 10}, {kStrPwd, 20}});
    selectPage(kPhonePage);
    setShowCallback([this] { onShowCallback(); });
    // The callback captures this, so doDestroy has to unregister the same event before the window
    // goes.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onRegistOk(); }, kqGameEvent::Event_OvantaGame_RegistOk);
}

void kqOvantaRegisterWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OvantaGame_RegistOk);
}

void kqOvantaRegisterWnd::onSure() {
    static constexpr ConfirmTexts kTexts{kStrPhone,     kStrNameShort, kStrCodeShort, kStrPwd,
                                         kStrMailEmpty, kStrNameShort, kStrCode,      kStrPwd};
    if (!confirmChecks(kTexts)) return;
    // Copies are taken now because the boxes could change before the answer arrives; onRegistOk
    // stores these copies and does not read the boxes.
    m_state.account = kit::text(shownPage().name);
    m_state.password = kit::text(shownPage().pwd);
    if (!g_Login) return;
    // The type goes out as text: "2" from the phone page, "1" from the mail page.
    kqOvantaPost::send(kqOvantaPost::regist(*g_Login, m_state.account, m_state.password, kit::text(shownPage().code),
                                            page() == kPhonePage ? "2" : "1", kqOvantaPost::now()),
                       E_OVANTAGAME_MSG_REGIST);
}

void kqOvantaRegisterWnd::onGetCode() {
    kit::requestMobileCode(kit::text(m_mobile.name), kOvantaRegisterCodeTexts);
}

void kqOvantaRegisterWnd::onGetCodeMail() {
    kit::requestMailCode(kit::text(m_mail.name), kOvantaRegisterCodeTexts, &m_state.account);
}

void kqOvantaRegisterWnd::onRegistOk() {
    // Storing comes first so that the account window can open with the new account. The extra
    // reference then keeps this object alive to the end of the method, should hiding drop the last
    // other one.
    kit::storeAccount(m_state.account, m_state.password);
    engine::RefPtr<kqOvantaRegisterWnd> hold(this);
    if (isShow()) hide();
    if (g_LoginScene) g_LoginScene->showOvantaAccount();
}

void kqOvantaRegisterWnd::onReturn() {
    engine::RefPtr<kqOvantaRegisterWnd> hold(this);
    if (isShow()) hide();
    if (g_LoginScene) g_LoginScene->showOvantaAccount();
}
