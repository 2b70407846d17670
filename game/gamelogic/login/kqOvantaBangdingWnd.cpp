#include "game/gamelogic/login/kqOvantaBangdingWnd.hpp"

#include "engine/LayoutReader.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/login/kqOvantaAccountWnd.hpp"
#include "game/gamelogic/login/kqOvantaPost.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

using kqLoginWndKit::child;
using kqLoginWndKit::onClick;
namespace kit = kqOvantaWndKit;

namespace {
// Vietnamese texts of the binding window.
constexpr int kStrPhoneHint = 400901;     // enter the phone number
constexpr int kStrCodeHint = 400902;      // enter the code
constexpr int kStrPwdHint = 400903;       // enter the password
constexpr int kStrMailHint = 400904;      // enter the mail address to register
constexpr int kStrPleaseCode = 400905;    // please enter the code
constexpr int kStrPleasePwd = 400906;     // please enter the password
constexpr int kStrPleasePhone = 400907;   // please enter the phone number
constexpr int kStrBadAccount = 400908;    // the account format is wrong
constexpr int kStrPleaseSmsCode = 400909; // please enter the SMS code
constexpr int kStrPleaseMail = 400910;    // please enter the mail account
constexpr int kStrBadPhone = 400911;      // the phone number format is wrong
constexpr int kStrPleaseCodeMail = 400912;// please enter the mail that receives the code
constexpr int kStrBadMail = 400913;       // the mail address format is wrong
constexpr int kStrBound = 400914;         // the account is bound
constexpr kit::CodeTexts kCodeTexts{kStrPleasePhone, kStrBadPhone, kStrPleaseCodeMail, kStrBadMail};
}  // namespace

engine::RefPtr<kqOvantaBangdingWnd> kqOvantaBangdingWnd::create() {
    auto wnd = engine::make<kqOvantaBangdingWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqOvantaBangdingWnd::init() {
    m_state = State();
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (layout) {
        addChild(layout.root.get());
        engine::Node* panel = layout.root->getChildByTag(kTagPanel);
        mobile = kit::makePage(panel, kTagLayerMobile, {kStrPhoneHint, 20}, {kStrCodeHint, 20}, {kStrPwdHint, 20});
        mail = kit::makePage(panel, kTagLayerMail, {kStrMailHint, 40}, {kStrPleaseCode, 10}, {kStrPleasePwd, 20});
        btnTabMobile = child<engine::ControlButton>(panel, kTagTabMobile);
        btnTabMail = child<engine::ControlButton>(panel, kTagTabMail);
        btnReturn = child<engine::ControlButton>(panel, kTagReturn);
        btnSure = child<engine::ControlButton>(panel, kTagSure);
        onClick(btnTabMobile, [this] { onSelectedTabBtn1(); });
        onClick(btnTabMail, [this] { onSelectedTabBtn2(); });
        onClick(btnReturn, [this] { onReturn(); });
        onClick(btnSure, [this] { onSure(); });
        onClick(mobile.getCode, [this] { onGetCode(); });
        onClick(mail.getCode, [this] { onGetCodeMail(); });
    }
    setShowCallback([this] { onShowCallback(); });
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onRegistUserOk(); }, kqGameEvent::Event_OvantaGame_ToristUserOk);
}

void kqOvantaBangdingWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OvantaGame_ToristUserOk);
}

void kqOvantaBangdingWnd::refresh(int type) {
    m_state.regisertType = type;
    kit::selectPage(type, mobile, mail, btnTabMobile, btnTabMail);
}

void kqOvantaBangdingWnd::onSure() {
    if (m_state.regisertType == kPhonePage) onSureMobile();
    else onSureMail();
}

void kqOvantaBangdingWnd::onSureMobile() {
    const std::string phone = kit::text(mobile.name);
    if (kit::refuse(phone.empty(), kStrPleasePhone)) return;
    if (kit::refuse(phone.size() < 6, kStrBadAccount)) return;
    if (kit::refuse(kit::text(mobile.code).size() < 4, kStrPleaseSmsCode)) return;
    if (kit::refuse(kit::text(mobile.pwd).size() < 6, kStrPleasePwd)) return;
    post(mobile, "2");
}

void kqOvantaBangdingWnd::onSureMail() {
    const std::string address = kit::text(mail.name);
    if (kit::refuse(address.empty(), kStrPleaseMail)) return;
    if (kit::refuse(address.size() < 6, kStrBadAccount)) return;
    if (kit::refuse(kit::text(mail.code).size() < 4, kStrPleaseCode)) return;
    if (kit::refuse(kit::text(mail.pwd).empty(), kStrPleasePwd)) return;
    post(mail, "1");
}

void kqOvantaBangdingWnd::post(const kit::Page& page, const std::string& mode) {
    m_state.account = kit::text(page.name);
    m_state.password = kit::text(page.pwd);
    if (!g_Login) return;
    kqOvantaPost::send(kqOvantaPost::touristToUser(*g_Login, m_state.account, m_state.password, kit::text(page.code),
                                                   mode, kqOvantaPost::now()),
                       E_OVANTAGAME_MSG_TOURISTTOUSER);
}

void kqOvantaBangdingWnd::onGetCode() { kit::requestMobileCode(kit::text(mobile.name), 11, false, kCodeTexts); }

void kqOvantaBangdingWnd::onGetCodeMail() { kit::requestMailCode(kit::text(mail.name), kCodeTexts, &m_state.account); }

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
