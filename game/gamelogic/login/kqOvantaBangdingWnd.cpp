#include "game/gamelogic/login/kqOvantaBangdingWnd.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqOvantaAccountWnd.hpp"
#include "game/gamelogic/login/kqOvantaPost.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

namespace kit = kqOvantaWndKit;

namespace {
// Vietnamese texts of the binding window.
constexpr int kStrBindPhoneHint = 400901;       // enter the phone number
constexpr int kStrCodeHint = 400902;            // enter the code
constexpr int kStrBindPwdHint = 400903;         // enter the password
constexpr int kStrBindMailHint = 400904;        // enter the mail address to register
constexpr int kStrBindPleaseCode = 400905;      // please enter the code
constexpr int kStrPleasePwd = 400906;           // please enter the password
constexpr int kStrBindPleasePhone = 400907;     // please enter the phone number
constexpr int kStrBindBadAccount = 400908;      // the account format is wrong
constexpr int kStrPleaseSmsCode = 400909;       // please enter the SMS code
constexpr int kStrPleaseMail = 400910;          // please enter the mail account
constexpr int kStrBindBadPhone = 400911;        // the phone number format is wrong
constexpr int kStrBindPleaseCodeMail = 400912;  // please enter the mail that receives the code
constexpr int kStrBindBadMail = 400913;         // the mail address format is wrong
constexpr int kStrBound = 400914;               // the account is bound
constexpr kit::CodeTexts kBindCodeTexts{kStrBindPleasePhone, kStrBindBadPhone, kStrBindPleaseCodeMail, kStrBindBadMail};
}  // namespace

engine::RefPtr<kqOvantaBangdingWnd> kqOvantaBangdingWnd::create() {
    auto wnd = engine::make<kqOvantaBangdingWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqOvantaBangdingWnd::init() {
    m_state = State();
    buildPages(kLayout, {{kStrBindPhoneHint, 20}, {kStrCodeHint, 20}, {kStrBindPwdHint, 20}},
               {{kStrBindMailHint, 40}, {kStrBindPleaseCode, 10}, {kStrPleasePwd, 20}});
    selectPage(kPhonePage);
    setShowCallback([this] { onShowCallback(); });
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onRegistUserOk(); }, kqGameEvent::Event_OvantaGame_ToristUserOk);
}

void kqOvantaBangdingWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OvantaGame_ToristUserOk);
}

void kqOvantaBangdingWnd::onSure() {
    static constexpr ConfirmTexts kTexts{kStrBindPleasePhone, kStrBindBadAccount, kStrPleaseSmsCode,  kStrPleasePwd,
                                         kStrPleaseMail,      kStrBindBadAccount, kStrBindPleaseCode, kStrPleasePwd};
    if (!confirmChecks(kTexts)) return;
    m_state.account = kit::text(shownPage().name);
    m_state.password = kit::text(shownPage().pwd);
    if (!g_Login) return;
    kqOvantaPost::send(kqOvantaPost::touristToUser(*g_Login, m_state.account, m_state.password,
                                                   kit::text(shownPage().code), page() == kPhonePage ? "2" : "1",
                                                   kqOvantaPost::now()),
                       E_OVANTAGAME_MSG_TOURISTTOUSER);
}

void kqOvantaBangdingWnd::onGetCode() { kit::requestMobileCode(kit::text(m_mobile.name), kBindCodeTexts); }

void kqOvantaBangdingWnd::onGetCodeMail() {
    kit::requestMailCode(kit::text(m_mail.name), kBindCodeTexts, &m_state.account);
}

void kqOvantaBangdingWnd::onRegistUserOk() {
    kit::storeAccount(m_state.account, m_state.password);
    kit::storeValue(kit::kBoundKey, "1");
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrBound));
    engine::RefPtr<kqOvantaBangdingWnd> hold(this);
    if (isShow()) hide();
    if (g_LoginScene) g_LoginScene->showOvantaAccount();
}

void kqOvantaBangdingWnd::onReturn() {
    engine::RefPtr<kqOvantaBangdingWnd> hold(this);
    if (isShow()) hide();
    kqOvantaAccountWnd::handOver();
}
