/*
 * Builds the account form and turns its buttons into login requests, registration or sharing. A
 * typed login and a stored quick-play account take the same path: useAccount puts the account into
 * the global login state, then a request goes out with name and password joined by a semicolon.
 * Showing the window fills the boxes from that state or clears them. The boxes and the global
 * objects can be null, so the methods test them before use.
 */
#include "game/gamelogic/login/kqAccountWnd.hpp"

#include "engine/LayoutReader.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"

using kqLoginWndKit::child;
using kqLoginWndKit::onClick;
using kqLoginWndKit::showLoginEntry;
using kqLoginWndKit::trimBlanks;

namespace {
constexpr int kStrAccountAccountHint = 400562;
constexpr int kStrAccountPwdHint = 400563;
constexpr int kStrAccountEmptyAccount = 400564;
constexpr int kStrForgetPwd = 400412;
constexpr const char* kShareImage = "image/common/godItem1.png";
constexpr const char* kShareTextImage = "image/common/icon_combatpower.png";
}  // namespace

int kqAccountWnd::forgetPwdPresses = kqAccountWnd::kForgetPwdStart;

// Places the box in the slot, which then holds it along with the returned pointer. The result is
// null when the slot is missing or the box cannot be made.
engine::RefPtr<engine::EditBox> createAccountBox(engine::Node* slot, int placeholderId, bool password) {
    if (!slot) return nullptr;
    // Typed text in white, so it never reads as the grey hint.
    auto box = kqUtil::createEditBox(slot, getStringTable(placeholderId), kqAccountWnd::kMaxInput,
                                     kqAccountWnd::kBoxBackground, 22, engine::Color3B::white());
    if (!box) return nullptr;
    if (password) box->setInputFlag(engine::EditBoxInputFlag::Password);
    slot->addChild(box.get());
    return box;
}

// A layout that fails to load still gives a window, but one with null boxes and buttons and no
// show callback.
engine::RefPtr<kqAccountWnd> kqAccountWnd::create() {
    auto wnd = engine::make<kqAccountWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqAccountWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (!layout) return;
    addChild(layout.root.get());
    engine::Node* panel = layout.root->getChildByTag(kTagPanel);
    m_editAccount = createAccountBox(child<engine::Node>(panel, kTagAccountSlot), kStrAccountAccountHint, false);
    m_editPwd = createAccountBox(child<engine::Node>(panel, kTagPwdSlot), kStrAccountPwdHint, true);
    m_btnLogin = child<engine::ControlButton>(panel, kTagLogin);
    m_btnRegister = child<engine::ControlButton>(panel, kTagRegister);
    m_btnFastLogin = child<engine::ControlButton>(panel, kTagFastLogin);
    m_btnForgetPwd = child<engine::ControlButton>(panel, kTagForgetPwd);
    // The callbacks hold a plain pointer to the window: it owns the buttons through its layout,
    // and a counted reference here would form a cycle and keep it alive.
    onClick(m_btnLogin, [this] { onLogin(); });
    onClick(m_btnRegister, [this] { onRegister(); });
    onClick(m_btnFastLogin, [this] { onFastlogin(); });
    onClick(m_btnForgetPwd, [this] { onForgetPwd(); });
    setShowCallback([this] { onShowCallback(); });
}

void kqAccountWnd::onShowCallback() {
    // The last login fills the form only when it was one of this form's: a channel's account
    // ("ovanta:1") is no name the form could log in with.
    if (!g_Login) {
        // Without a login state the boxes keep what they hold, and the entry is hidden all the
        // same.
        showLoginEntry(false);
        return;
    }
    const std::string& account = g_Login->account();
    // An empty account is let through with its stored password. A name that fails the test clears
    // both boxes, so its password does not stay beside an empty name.
    if (account.empty() || kqUtil::isValidNameWith_1to9And_AtoZ(account).first)
        setAccountInfo(account, g_Login->pwd());
    else
        setAccountInfo("", "");
    showLoginEntry(false);
}

void kqAccountWnd::setAccountInfo(const std::string& account, const std::string& pwd) {
    if (m_editAccount) m_editAccount->setText(account);
    if (m_editPwd) m_editPwd->setText(pwd);
}

void kqAccountWnd::onLogin() {
    // Trimmed first, so a name of blanks alone counts as empty and gets the bubble; nothing is
    // sent.
    const std::string name = trimBlanks(m_editAccount ? m_editAccount->getText() : "");
    if (name.empty()) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrAccountEmptyAccount));
        return;
    }
    if (!g_Login) return;
    std::string password = trimBlanks(m_editPwd ? m_editPwd->getText() : "");
    if (password.empty()) password = kqLogin::defaultPassword();
    // Name and password travel as one string: abc and xyz become abc;xyz.
    const std::string token = name + ";" + password;
    showLoginEntry(true);
    // The login state has the account before the request leaves, so it is in place when the answer
    // comes.
    g_Login->useAccount(name, password);
    kqNetMsgLogin::LS_LoginReq(ETokenType::Android100322, token);
}

void kqAccountWnd::onRegister() {
    // Keeps the window alive until the method returns, even if hide() drops the last other
    // reference to it.
    engine::RefPtr<kqAccountWnd> hold(this);
    hide();
    if (g_LoginScene) g_LoginScene->showRegister();
}

void kqAccountWnd::onFastlogin() { fastLogin(); }

void kqAccountWnd::fastLogin() {
    if (!g_Login || !g_NetMsgHandler) return;
    // A stored account is reused and the method ends there, so a new one is asked for only when
    // none is kept.
    if (std::optional<kqLogin::QuickPlayAccount> kept = g_Login->quickPlayAccount()) {
        g_Login->useAccount(kept->account, kept->pwd);
        kqNetMsgLogin::LS_LoginReq(ETokenType::Android100322, kept->account + ";" + kept->pwd);
        // Set only for a login with the stored account; neither a typed login nor the request for
        // a new account sets it here.
        g_Login->markQuickPlayLoginSent(true);
        return;
    }
    // A new quick-play account, asked for with this installation's own random id.
    kqNetMsgLogin::LS_FastGameUserReq(kqLogin::quickPlayDeviceId());
}

void kqAccountWnd::onForgetPwd() {
    const std::string text = getStringTable(kStrForgetPwd);
    if (g_Bubble) g_Bubble->bubbleInfo(text);
    // The count starts at -2, so the fifth press reaches 3 and shares the text, the sixth shares
    // the image and the seventh both.
    ++forgetPwdPresses;
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    if (forgetPwdPresses == 3) util.shareText(text);
    else if (forgetPwdPresses == 4) util.shareImage(kShareImage);
    else if (forgetPwdPresses == 5) util.shareTxtAndImage(text, kShareTextImage);
    // The count goes back to 1, not to -2, so later rounds take four presses: 2 shares nothing,
    // then 3, 4 and 5 share again.
    if (forgetPwdPresses >= 5) forgetPwdPresses = 1;
}
