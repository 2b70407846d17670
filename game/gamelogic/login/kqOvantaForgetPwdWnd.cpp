#include "game/gamelogic/login/kqOvantaForgetPwdWnd.hpp"

#include "engine/LayoutReader.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"

using kqLoginWndKit::child;
using kqLoginWndKit::onClick;

engine::RefPtr<kqOvantaForgetPwdWnd> kqOvantaForgetPwdWnd::create() {
    auto wnd = engine::make<kqOvantaForgetPwdWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqOvantaForgetPwdWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (layout) {
        addChild(layout.root.get());
        engine::Node* panel = layout.root->getChildByTag(kTagPanel);
        typeLayer = child<engine::Node>(panel, kTagTypeLayer);
        kefuLayer = child<engine::Node>(panel, kTagKefuLayer);
        btnTabMobile = child<engine::ControlButton>(typeLayer, kTagTabMobile);
        btnTabMail = child<engine::ControlButton>(typeLayer, kTagTabMail);
        btnTabKefu = child<engine::ControlButton>(typeLayer, kTagTabKefu);
        btnReturn = child<engine::ControlButton>(typeLayer, kTagReturn);
        btnAddFriend = child<engine::ControlButton>(kefuLayer, kTagAddFriend);
        btnKefuBack = child<engine::ControlButton>(kefuLayer, kTagKefuBack);
        onClick(btnTabMobile, [this] { onMobileTab(); });
        onClick(btnTabMail, [this] { onMailTap(); });
        onClick(btnTabKefu, [this] { onKefuTap(); });
        onClick(btnReturn, [this] { onReturnAccount(); });
        onClick(btnAddFriend, [this] { onAddFriend(); });
        onClick(btnKefuBack, [this] { onReturn(); });
    }
    showKefu(false);
    setShowCallback([this] { onShowCallback(); });
}

void kqOvantaForgetPwdWnd::showKefu(bool on) {
    if (typeLayer) typeLayer->setVisible(!on);
    if (kefuLayer) kefuLayer->setVisible(on);
}

void kqOvantaForgetPwdWnd::leaveFor(int type) {
    engine::RefPtr<kqOvantaForgetPwdWnd> hold(this);
    if (isShow()) hide();
    if (!g_LoginScene) return;
    if (type == 0) g_LoginScene->showOvantaAccount();
    else g_LoginScene->showOvantaFindPwd(type);
}

void kqOvantaForgetPwdWnd::onMobileTab() { leaveFor(1); }
void kqOvantaForgetPwdWnd::onMailTap() { leaveFor(2); }
void kqOvantaForgetPwdWnd::onKefuTap() { showKefu(true); }
void kqOvantaForgetPwdWnd::onReturn() { showKefu(false); }
void kqOvantaForgetPwdWnd::onReturnAccount() { leaveFor(0); }
