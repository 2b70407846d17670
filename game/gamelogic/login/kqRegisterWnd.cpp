/*
 * Builds the sign-up form from its layout and turns a press on sure into a registration request.
 * onSure reads the three boxes, runs its checks one after another and sends only when they have
 * all passed; the answer is not handled here. The boxes are emptied whenever the window is shown.
 * Leaving goes through the login scene, which is told to hide this window and show the account
 * window.
 */
#include "game/gamelogic/login/kqRegisterWnd.hpp"

#include "engine/LayoutReader.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqAccountWnd.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/login/kqNetMsgLogin.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamebase/GlobalVars.hpp"

using kqLoginWndKit::child;
using kqLoginWndKit::onClick;
using kqLoginWndKit::trimBlanks;

namespace {
constexpr int kStrRegisterAccountHint = 400585;
constexpr int kStrRegisterPwdHint = 400586;
constexpr int kStrRepeatHint = 400587;
constexpr int kStrRegisterEmptyAccount = 400564;
constexpr int kStrShortAccount = 400577;
constexpr int kStrEmptyPwd = 400563;
constexpr int kStrPwdMismatch = 400588;
constexpr int kStrRegisterBadAccount = 500200;

}  // namespace

engine::RefPtr<kqRegisterWnd> kqRegisterWnd::create() {
    auto wnd = engine::make<kqRegisterWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqRegisterWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    // Without a layout the window still exists but has no boxes, buttons or show callback, which
    // is why the later code tests each box for null.
    if (!layout) return;
    addChild(layout.root.get());
    engine::Node* panel = layout.root->getChildByTag(kTagPanel);
    m_editAccount = createAccountBox(child<engine::Node>(panel, kTagAccountSlot), kStrRegisterAccountHint, false);
    m_editPwd = createAccountBox(child<engine::Node>(panel, kTagPwdSlot), kStrRegisterPwdHint, true);
    m_editRepeat = createAccountBox(child<engine::Node>(panel, kTagRepeatSlot), kStrRepeatHint, true);
    m_btnReturn = child<engine::ControlButton>(panel, kTagReturn);
    m_btnSure = child<engine::ControlButton>(panel, kTagSure);
    m_btnFastGame = child<engine::ControlButton>(panel, kTagFastGame);
    if (m_btnReturn) ui::setButtonStroke(m_btnReturn);
    if (m_btnSure) ui::setButtonStroke(m_btnSure);
    onClick(m_btnReturn, [this] { onReturn(); });
    onClick(m_btnSure, [this] { onSure(); });
    onClick(m_btnFastGame, [this] { onFastGame(); });
    // Each opening starts empty: what the last one typed would otherwise be typed onto.
    setShowCallback([this] {
        for (engine::EditBox* box : {m_editAccount.get(), m_editPwd.get(), m_editRepeat.get()})
            if (box) box->setText("");
    });
}

void kqRegisterWnd::onSure() {
    const std::string name = trimBlanks(m_editAccount ? m_editAccount->getText() : "");
    if (name.empty()) return showToast(kStrRegisterEmptyAccount);
    // Bytes after trimming count, so " abc12 " is measured as 5 and refused, while "abc123" passes
    // with 6.
    if (name.size() < kMinNameBytes) return showToast(kStrShortAccount);
    const std::string password = trimBlanks(m_editPwd ? m_editPwd->getText() : "");
    const std::string repeat = trimBlanks(m_editRepeat ? m_editRepeat->getText() : "");
    // Either one left empty gives the same message. This comes before the comparison, as two empty
    // boxes would count as a match there.
    if (password.empty() || repeat.empty()) return showToast(kStrEmptyPwd);
    if (password != repeat) return showToast(kStrPwdMismatch);
    // This check of the name comes last, so a name it rejects is reported only once the passwords
    // agree.
    if (!kqUtil::isValidNameWith_1to9And_AtoZ(name).first) return showToast(kStrRegisterBadAccount);
    kqNetMsgLogin::LS_FastRegUserReq(name, password, repeat);
}

void kqRegisterWnd::onReturn() {
    if (!g_LoginScene) return;
    // Keeps this object alive until the method ends, should hideRegisteWnd release the last other
    // reference.
    engine::RefPtr<kqRegisterWnd> hold(this);
    g_LoginScene->hideRegisteWnd();
    g_LoginScene->showAccount();
}

void kqRegisterWnd::onFastGame() { kqAccountWnd::fastLogin(); }
