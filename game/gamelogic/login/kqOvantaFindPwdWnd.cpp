#include "game/gamelogic/login/kqOvantaFindPwdWnd.hpp"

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
// Vietnamese texts of the reset window.
constexpr int kStrPhoneHint = 400915;     // for receiving the code by SMS
constexpr int kStrPleaseCode = 400905;    // please enter the code
constexpr int kStrNewPwdHint = 400916;    // please enter the new login password
constexpr int kStrMailHint = 400917;      // for receiving the code by mail
constexpr int kStrPleasePhone = 400907;
constexpr int kStrBadPhone = 400911;
constexpr int kStrPleaseCodeMail = 400912;
constexpr int kStrBadMail = 400913;
constexpr size_t kPhoneBytes = 11;
constexpr kit::CodeTexts kCodeTexts{kStrPleasePhone, kStrBadPhone, kStrPleaseCodeMail, kStrBadMail};
}  // namespace

engine::RefPtr<kqOvantaFindPwdWnd> kqOvantaFindPwdWnd::create() {
    auto wnd = engine::make<kqOvantaFindPwdWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqOvantaFindPwdWnd::init() {
    m_state = State();
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (layout) {
        addChild(layout.root.get());
        engine::Node* panel = layout.root->getChildByTag(kTagPanel);
        mobile = kit::makePage(panel, kTagLayerMobile, {kStrPhoneHint, 20}, {kStrPleaseCode, 20}, {kStrNewPwdHint, 20});
        mail = kit::makePage(panel, kTagLayerMail, {kStrMailHint, 40}, {kStrPleaseCode, 10}, {kStrNewPwdHint, 20});
        btnReturn = child<engine::ControlButton>(panel, kTagReturn);
        btnSure = child<engine::ControlButton>(panel, kTagSure);
        onClick(btnReturn, [this] { onReturn(); });
        onClick(btnSure, [this] { onConfirmEnterGame(); });
        onClick(mobile.getCode, [this] { onGetCode(); });
        onClick(mail.getCode, [this] { onGetCodeMail(); });
    }
    if (mail.layer) mail.layer->setVisible(false);
    setShowCallback([this] { onShowCallback(); });
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onGetNewPwdOk(); }, kqGameEvent::Event_OvantaGame_NewPwdOk);
}

void kqOvantaFindPwdWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OvantaGame_NewPwdOk);
}

void kqOvantaFindPwdWnd::refresh(int type) {
    m_state.bindtype = type;
    kit::selectPage(type, mobile, mail, nullptr, nullptr);
}

void kqOvantaFindPwdWnd::onGetCode() { kit::requestMobileCode(kit::text(mobile.name), kPhoneBytes, true, kCodeTexts); }

void kqOvantaFindPwdWnd::onGetCodeMail() { kit::requestMailCode(kit::text(mail.name), kCodeTexts, &m_state.account); }

void kqOvantaFindPwdWnd::onConfirmEnterGame() {
    m_state.account.clear();
    m_state.checkcode.clear();
    m_state.password.clear();
    const bool byPhone = m_state.bindtype == kPhoneStep;
    const kit::Page& page = byPhone ? mobile : mail;
    const std::string name = kit::text(page.name);
    if (byPhone) {
        if (kit::refuse(name.empty(), kStrPleasePhone)) return;
        if (kit::refuse(name.size() != kPhoneBytes, kStrBadPhone)) return;
    } else {
        if (kit::refuse(name.empty(), kStrPleaseCodeMail)) return;
        if (kit::refuse(name.size() < 6, kStrBadMail)) return;
    }
    m_state.account = name;
    // The code and the new password go as typed, empty or not: the service judges them.
    m_state.checkcode = kit::text(page.code);
    m_state.password = kit::text(page.pwd);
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
