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
constexpr int kStrAccountHint = 400585;
constexpr int kStrPwdHint = 400586;
constexpr int kStrRepeatHint = 400587;
constexpr int kStrEmptyAccount = 400564;
constexpr int kStrShortAccount = 400577;
constexpr int kStrEmptyPwd = 400563;
constexpr int kStrPwdMismatch = 400588;
constexpr int kStrBadAccount = 500200;

void bubble(int id) {
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(id));
}
}  // namespace

engine::RefPtr<kqRegisterWnd> kqRegisterWnd::create() {
    auto wnd = engine::make<kqRegisterWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqRegisterWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (!layout) return;
    addChild(layout.root.get());
    engine::Node* panel = layout.root->getChildByTag(kTagPanel);
    editAccount = createAccountBox(child<engine::Node>(panel, kTagAccountSlot), kStrAccountHint, false);
    editPwd = createAccountBox(child<engine::Node>(panel, kTagPwdSlot), kStrPwdHint, true);
    editRepeat = createAccountBox(child<engine::Node>(panel, kTagRepeatSlot), kStrRepeatHint, true);
    btnReturn = child<engine::ControlButton>(panel, kTagReturn);
    btnSure = child<engine::ControlButton>(panel, kTagSure);
    btnFastGame = child<engine::ControlButton>(panel, kTagFastGame);
    if (btnReturn) ui::setButtonStroke(btnReturn);
    if (btnSure) ui::setButtonStroke(btnSure);
    onClick(btnReturn, [this] { onReturn(); });
    onClick(btnSure, [this] { onSure(); });
    onClick(btnFastGame, [this] { onFastGame(); });
}

void kqRegisterWnd::onSure() {
    const std::string name = trimBlanks(editAccount ? editAccount->getText() : "");
    if (name.empty()) return bubble(kStrEmptyAccount);
    if (name.size() < kMinNameBytes) return bubble(kStrShortAccount);
    const std::string password = trimBlanks(editPwd ? editPwd->getText() : "");
    const std::string repeat = trimBlanks(editRepeat ? editRepeat->getText() : "");
    if (password.empty() || repeat.empty()) return bubble(kStrEmptyPwd);
    if (password != repeat) return bubble(kStrPwdMismatch);
    if (!kqUtil::isValidNameWith_1to9And_AtoZ(name).first) return bubble(kStrBadAccount);
    kqNetMsgLogin::LS_FastRegUserReq(name, password, repeat);
}

void kqRegisterWnd::onReturn() {
    if (!g_LoginScene) return;
    engine::RefPtr<kqRegisterWnd> hold(this);
    g_LoginScene->hideRegisteWnd();
    g_LoginScene->showAccount();
}

void kqRegisterWnd::onFastGame() { kqAccountWnd::fastLogin(); }
