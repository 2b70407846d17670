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
        m_typeLayer = child<engine::Node>(panel, kTagTypeLayer);
        m_kefuLayer = child<engine::Node>(panel, kTagKefuLayer);
        m_btnTabMobile = child<engine::ControlButton>(m_typeLayer, kTagTabMobile);
        m_btnTabMail = child<engine::ControlButton>(m_typeLayer, kTagTabMail);
        m_btnTabKefu = child<engine::ControlButton>(m_typeLayer, kTagTabKefu);
        m_btnReturn = child<engine::ControlButton>(m_typeLayer, kTagReturn);
        m_btnAddFriend = child<engine::ControlButton>(m_kefuLayer, kTagAddFriend);
        m_btnKefuBack = child<engine::ControlButton>(m_kefuLayer, kTagKefuBack);
        onClick(m_btnTabMobile, [this] { onMobileTab(); });
        onClick(m_btnTabMail, [this] { onMailTap(); });
        onClick(m_btnTabKefu, [this] { onKefuTap(); });
        onClick(m_btnReturn, [this] { onReturnAccount(); });
        onClick(m_btnAddFriend, [this] { onAddFriend(); });
        onClick(m_btnKefuBack, [this] { onReturn(); });
    }
    showKefu(false);
    setShowCallback([this] { onShowCallback(); });
}

void kqOvantaForgetPwdWnd::showKefu(bool on) {
    if (m_typeLayer) m_typeLayer->setVisible(!on);
    if (m_kefuLayer) m_kefuLayer->setVisible(on);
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
