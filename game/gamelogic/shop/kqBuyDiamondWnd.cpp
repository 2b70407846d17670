/*
 * Builds the prompt from its layout and wires its two buttons, each of which hides the window; yes
 * then asks the window stack for the recharge side.
 */
#include "game/gamelogic/shop/kqBuyDiamondWnd.hpp"

#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;

engine::RefPtr<kqBuyDiamondWnd> kqBuyDiamondWnd::create() {
    auto wnd = engine::make<kqBuyDiamondWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Fails when the layout or its panel is missing, and create() then returns null.
bool kqBuyDiamondWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    if (!panel) return false;
    m_btnYes = child<engine::ControlButton>(panel, kTagYes);
    m_btnNo = child<engine::ControlButton>(panel, kTagNo);
    for (engine::ControlButton* button : {m_btnYes, m_btnNo})
        ui::setButtonStroke(button, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
    onClick(m_btnYes, [this] { onYes(); });
    onClick(m_btnNo, [this] {
        engine::RefPtr<kqBuyDiamondWnd> hold(this);
        hide();
    });
    // Ties the back key to the no button, so leaving that way can't start a recharge.
    setBackKeyButton(m_btnNo);
    return true;
}

void kqBuyDiamondWnd::onYes() {
    // Keeps the window alive until the handler ends, even if hide() drops the stack's reference.
    engine::RefPtr<kqBuyDiamondWnd> hold(this);
    hide();
    onWndStack([](kqWndStack& stack) { kqWnd::showVipRecharge(stack); });
}
