#include "game/gamelogic/login/kqOvantaRegisterWnd.hpp"

#include "engine/LayoutReader.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/login/kqOvantaPost.hpp"

using kqLoginWndKit::child;
using kqLoginWndKit::onClick;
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
constexpr kit::CodeTexts kCodeTexts{kStrPhone, kStrPhoneShort, kStrCodeMailEmpty, kStrCodeMailShort};
}  // namespace

engine::RefPtr<kqOvantaRegisterWnd> kqOvantaRegisterWnd::create() {
    auto wnd = engine::make<kqOvantaRegisterWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqOvantaRegisterWnd::init() {
    m_state = State();
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (layout) {
        addChild(layout.root.get());
        engine::Node* panel = layout.root->getChildByTag(kTagPanel);
        mobile = kit::makePage(panel, kTagLayerMobile, {kStrPhone, 40}, {kStrCode, 20}, {kStrPwd, 20});
        mail = kit::makePage(panel, kTagLayerMail, {kStrMail, 40}, {kStrCode, 10}, {kStrPwd, 20});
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
        g_GameEventMgr->registerEvent(this, [this] { onRegistOk(); }, kqGameEvent::Event_OvantaGame_RegistOk);
}

void kqOvantaRegisterWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OvantaGame_RegistOk);
}

void kqOvantaRegisterWnd::setRegisterType(int type) {
    m_state.regisertType = type;
    kit::selectPage(type, mobile, mail, btnTabMobile, btnTabMail);
}

void kqOvantaRegisterWnd::onSure() {
    if (m_state.regisertType == kPhonePage) onSureMobile();
    else onSureMail();
}

void kqOvantaRegisterWnd::onSureMobile() {
    const std::string phone = kit::text(mobile.name);
    if (kit::refuse(phone.empty(), kStrPhone)) return;
    if (kit::refuse(phone.size() < 6, kStrNameShort)) return;
    if (kit::refuse(kit::text(mobile.code).size() < 4, kStrCodeShort)) return;
    if (kit::refuse(kit::text(mobile.pwd).size() < 6, kStrPwd)) return;
    post(mobile, "2");
}

void kqOvantaRegisterWnd::onSureMail() {
    const std::string address = kit::text(mail.name);
    if (kit::refuse(address.empty(), kStrMailEmpty)) return;
    if (kit::refuse(address.size() < 6, kStrNameShort)) return;
    if (kit::refuse(kit::text(mail.code).size() < 4, kStrCode)) return;
    if (kit::refuse(kit::text(mail.pwd).empty(), kStrPwd)) return;
    post(mail, "1");
}

void kqOvantaRegisterWnd::post(const kit::Page& page, const std::string& mode) {
    m_state.account = kit::text(page.name);
    m_state.password = kit::text(page.pwd);
    if (!g_Login) return;
    kqOvantaPost::send(kqOvantaPost::regist(*g_Login, m_state.account, m_state.password, kit::text(page.code), mode,
                                            kqOvantaPost::now()),
                       E_OVANTAGAME_MSG_REGIST);
}

void kqOvantaRegisterWnd::onGetCode() { kit::requestMobileCode(kit::text(mobile.name), 11, false, kCodeTexts); }

void kqOvantaRegisterWnd::onGetCodeMail() { kit::requestMailCode(kit::text(mail.name), kCodeTexts, &m_state.account); }

void kqOvantaRegisterWnd::onRegistOk() {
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
