/*
 * Runs the account window from button press to hand-over. A press sends a post through
 * kqOvantaPost, and the answer comes back as one of three game events, with the token or guest
 * name already in g_Login. A typed account or a kept guest goes straight from the login event to
 * onOvantaGameLoginAck, while a new guest first needs a second post for its name. Both roads hide
 * the window and end in handOver, unless the player is first reminded to bind the guest. m_state
 * carries the attempt from the press to its answer.
 */
#include "game/gamelogic/login/kqOvantaAccountWnd.hpp"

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
#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamelogic/login/kqOvantaPost.hpp"
#include "game/gamelogic/login/kqOvantaWndKit.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "native/kqGlobalUtil.hpp"

using kqLoginWndKit::child;
using kqLoginWndKit::onClick;
using kqLoginWndKit::showLoginEntry;
namespace kit = kqOvantaWndKit;

namespace {
constexpr int kStrOvantaAccountHint = 400566;
constexpr int kStrOvantaPwdHint = 400567;
constexpr int kStrBindText = 400568;
constexpr int kStrBindTitle = 400569;
constexpr int kStrNameTooShort = 400570;
constexpr int kStrGuestTitle = 400918;
constexpr int kStrNewGuest = 400919;
// Counted in bytes, not characters: "abcd" is refused, while two characters of three bytes each
// make 6 and pass.
constexpr size_t kMinNameBytes = 5;
}  // namespace

engine::RefPtr<kqOvantaAccountWnd> kqOvantaAccountWnd::create() {
    auto wnd = engine::make<kqOvantaAccountWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

// If the layout does not load, the boxes and buttons stay null but the show callback and the
// events are still set up, which is why later methods check the boxes before using them.
void kqOvantaAccountWnd::init() {
    m_state = State();
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (layout) {
        addChild(layout.root.get());
        engine::Node* panel = layout.root->getChildByTag(kTagPanel);
        m_inputName = kit::makeBox(child<engine::Node>(panel, kTagNameSlot), getStringTable(kStrOvantaAccountHint), 40);
        m_inputPwd = kit::makeBox(child<engine::Node>(panel, kTagPwdSlot), getStringTable(kStrOvantaPwdHint), 20, true);
        m_btnLogin = child<engine::ControlButton>(panel, kTagLogin);
        m_btnRegister = child<engine::ControlButton>(panel, kTagRegister);
        m_btnFastlogin = child<engine::ControlButton>(panel, kTagFastlogin);
        m_btnForgetPwd = child<engine::ControlButton>(panel, kTagForgetPwd);
        onClick(m_btnLogin, [this] { onLogin(); });
        onClick(m_btnRegister, [this] { onRegister(); });
        onClick(m_btnFastlogin, [this] { onFastlogin(); });
        onClick(m_btnForgetPwd, [this] { onForgetPwd(); });
    }
    setShowCallback([this] { onShowCallback(); });
    if (!g_GameEventMgr) return;
    g_GameEventMgr->registerEvent(this, [this] { onOvantaGameLoginAck(); }, kqGameEvent::Event_OvantaGame_LoginOk);
    g_GameEventMgr->registerEvent(this, [this] { onOvantaGameTouriteRegist(); },
                                  kqGameEvent::Event_OvantaGame_ToristRegist);
    g_GameEventMgr->registerEvent(this, [this] { onOvantaGameTouriteRegistInfo(); },
                                  kqGameEvent::Event_OvantaGame_GetInfoTourist);
}

// The event callbacks hold a bare this, so each event registered in init has to be let go here
// before the window is freed. An event added there needs its line here too.
void kqOvantaAccountWnd::doDestroy() {
    if (!g_GameEventMgr) return;
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OvantaGame_LoginOk);
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OvantaGame_ToristRegist);
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_OvantaGame_GetInfoTourist);
}

void kqOvantaAccountWnd::onShowCallback() {
    const std::string account = kit::stored(kit::kAccountKey);
    const std::string pwd = kit::stored(kit::kPwdKey);
    if (m_inputName) m_inputName->setText("");
    if (m_inputPwd) m_inputPwd->setText("");
    // The boxes are filled only from a complete pair; a stored name without a password leaves both
    // empty. m_state below takes each value on its own.
    if (!account.empty() && !pwd.empty()) {
        if (m_inputName) m_inputName->setText(account);
        if (m_inputPwd) m_inputPwd->setText(pwd);
    }
    m_state.accountLogin = account.empty() ? std::nullopt : std::optional<std::string>(account);
    m_state.pwdLogin = pwd.empty() ? std::nullopt : std::optional<std::string>(pwd);
    showLoginEntry(false);
}

void kqOvantaAccountWnd::onLogin() {
    const std::string guest = kit::stored(kit::kGuestKey);
    // The check for an empty guest matters: with no guest kept and nothing typed, the two texts
    // would be equal and a press on login would create a guest.
    if (!guest.empty() && guest == kit::text(m_inputName)) {
        // Has to run before the flag is cleared, since onFastlogin sets isOneKeyLogin to true
        // itself.
        onFastlogin();
        // A guest typed in by hand is not reminded to bind.
        m_state.isOneKeyLogin = false;
        return;
    }
    onOvantaGameLogin();
}

void kqOvantaAccountWnd::onOvantaGameLogin() {
    const std::string name = kit::text(m_inputName);
    // Refused before m_state is touched, so a name that is too short leaves the previous attempt
    // as it was.
    if (kit::refuse(name.size() < kMinNameBytes, kStrNameTooShort)) return;
    m_state.isOneKeyLogin = false;
    // The pair is kept as sent, because the boxes may be edited before the answer comes;
    // onOvantaGameLoginAck stores this pair, not the text in the boxes.
    m_state.accountLogin = name;
    m_state.pwdLogin = kit::text(m_inputPwd);
    if (!g_Login) return;
    kqOvantaPost::send(kqOvantaPost::logon(*g_Login, name, *m_state.pwdLogin, kqOvantaPost::accountMode(name),
                                           kqOvantaPost::now()),
                       E_OVANTAGAME_MSG_LOGIN);
}

void kqOvantaAccountWnd::onFastlogin() {
    m_state.isOneKeyLogin = true;
    onOvantaGameLoginOneKey(kit::stored(kit::kGuestKey));
}

// The same post body serves both cases, and the passport picks the type. An empty one goes out as
// TOURISTREGIST, whose answer leads to the name request; a kept one goes out as TOURISTLOGIN,
// whose answer leads to onOvantaGameLoginAck.
void kqOvantaAccountWnd::onOvantaGameLoginOneKey(const std::string& passport) {
    if (!g_Login) return;
    kqOvantaPost::send(kqOvantaPost::touristRegist(*g_Login, passport, kqOvantaPost::now()),
                       passport.empty() ? E_OVANTAGAME_MSG_TOURISTREGIST : E_OVANTAGAME_MSG_TOURISTLOGIN);
}

void kqOvantaAccountWnd::onOvantaGameLoginOneKeyGetInfo() {
    if (!g_Login) return;
    kqOvantaPost::send(kqOvantaPost::getInfo(*g_Login, kqOvantaPost::now()), E_OVANTAGAME_MSG_GETINFOTOURIST);
}

void kqOvantaAccountWnd::onOvantaGameTouriteRegist() { onOvantaGameLoginOneKeyGetInfo(); }

void kqOvantaAccountWnd::onOvantaGameTouriteRegistInfo() {
    if (!g_Login) return;
    // From now on onFastlogin finds this name and logs the same guest in instead of making
    // another.
    kit::storeValue(kit::kGuestKey, g_Login->ovantaAccount());
    // Keeps the window alive until the method returns, even if hiding it drops the last other
    // reference.
    engine::RefPtr<kqOvantaAccountWnd> hold(this);
    if (isShow()) hide();
    showLoginEntry(true);
    // A guest made just now is not reminded to bind.
    handOver();
}

void kqOvantaAccountWnd::onOvantaGameLoginAck() {
    // A name equal to the kept guest is not stored as the account, and neither is an absent one.
    if (m_state.accountLogin && *m_state.accountLogin != kit::stored(kit::kGuestKey))
        kit::storeAccount(*m_state.accountLogin, m_state.pwdLogin.value_or(""));
    showLoginEntry(true);
    engine::RefPtr<kqOvantaAccountWnd> hold(this);
    if (isShow()) hide();
    // The reminder needs both: a login through the guest button and a bound flag other than "1". A
    // typed account, or a guest already bound, goes straight to handOver.
    if (m_state.isOneKeyLogin && kit::stored(kit::kBoundKey) != "1") {
        onOvantaBangding();
        return;
    }
    handOver();
}

// The login is already accepted here and only the hand-over is pending, so without a message box
// it goes ahead at once.
void kqOvantaAccountWnd::onOvantaBangding() {
    if (!g_MessageBox) {
        handOver();
        return;
    }
    g_MessageBox->showYesNo(
        getStringTable(kStrBindTitle), getStringTable(kStrBindText),
        [] {
            // Yes only opens the binding window and hands nothing over from here; No calls
            // handOver directly.
            if (g_LoginScene) g_LoginScene->showOvantaBangding(1);
        },
        [] { handOver(); });
}

void kqOvantaAccountWnd::onKeptGuestRefused() {
    // Cleared before the message box is checked, so the guest is forgotten even when no question
    // can be shown. If the player agrees, onFastlogin then reads an empty name and registers a new
    // guest.
    kit::storeValue(kit::kGuestKey, "");
    if (!g_MessageBox) return;
    g_MessageBox->showYesNo(getStringTable(kStrGuestTitle), getStringTable(kStrNewGuest), [] {
        // The window is looked up again when the player answers, as it may be gone by then.
        if (!g_LoginScene || !g_LoginScene->wndOvantaAccount()) return;
        engine::RefPtr<kqOvantaAccountWnd> wnd = g_LoginScene->wndOvantaAccount();
        wnd->onFastlogin();
    });
}

void kqOvantaAccountWnd::onRegister() {
    engine::RefPtr<kqOvantaAccountWnd> hold(this);
    if (isShow()) hide();
    if (g_LoginScene) g_LoginScene->showOvantaRegister();
}

void kqOvantaAccountWnd::onForgetPwd() {
    engine::RefPtr<kqOvantaAccountWnd> hold(this);
    if (isShow()) hide();
    if (g_LoginScene) g_LoginScene->showOvantaForgetPwd();
}

// Static and free of window state, so it can run from the message box's callback after the window
// is hidden. The token must already be in g_Login, where takeToken puts it before sending the
// events that lead here.
void kqOvantaAccountWnd::handOver() {
    if (!g_Login) return;
    kqChannelUtil::onLoginReqByChanelType(kqLogin::kPublisherChannel);
    // Set as soon as the request call returns; no answer of the login server is looked at here.
    kqGlobalUtil::Instance().setLoginState(true);
}
