/*
 * The pop-up is built once from its layout by create(), then refresh() swaps the title frame for a
 * given hint. Button handlers capture the raw window pointer, so the two that hide it first take a
 * counted reference to themselves. The way to the VIP page runs through onVip(), which hides this
 * window before the stack opens the next.
 */
#include "game/gamelogic/shop/kqLimitVipPopWnd.hpp"

#include "engine/Director.hpp"
#include "engine/Texture.hpp"
#include "engine/SpriteSheet.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;

engine::RefPtr<kqLimitVipPopWnd> kqLimitVipPopWnd::create() {
    auto wnd = engine::make<kqLimitVipPopWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// No default case: a value outside those listed falls through to nullptr, which refresh() takes as
// "leave the title alone".
const char* kqLimitVipPopWnd::titleFrame(E_VipHint hint) {
    switch (hint) {
    case E_VipHint::E_Gold: return "goldenTouch_title2.png";
    case E_VipHint::E_Food: return "goldenTouch_title1.png";
    case E_VipHint::E_Junling: return "goldenTouch_title5.png";
    case E_VipHint::E_SkillPoint: return "goldenTouch_title3.png";
    case E_VipHint::E_Reset: return "goldenTouch_title4.png";
    }
    return nullptr;
}

bool kqLimitVipPopWnd::init() {
    // Loaded before anything else because refresh() looks the title frames up in the shared frame
    // cache.
    engine::SpriteSheet::load(kSheet);
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* content = root->getChildByTag(kTagContent);
    m_title_sp = child<engine::Sprite>(content, kTagTitle);
    m_layer_vip = content ? content->getChildByTag(kTagVipLayer) : nullptr;
    m_btn_vip = child<engine::ControlButton>(m_layer_vip, kTagVip);
    m_sure = child<engine::ControlButton>(m_layer_vip, kTagSure);
    m_btnClose = child<engine::ControlButton>(content, kTagClose);
    if (m_sure) m_sure->setVisible(false);
    for (engine::ControlButton* button : {m_btn_vip, m_sure})
        if (button) ui::setButtonStroke(button, engine::Color3B::white(), std::nullopt, BTN_YELLOW_STOKE_COLOR);
    onClick(m_btn_vip, [this] { onVip(); });
    onClick(m_btnClose, [this] {
        // Keeps the window alive until the handler ends, even if hide() drops the other
        // references.
        engine::RefPtr<kqLimitVipPopWnd> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), content, m_btnClose);
    return true;
}

void kqLimitVipPopWnd::refresh(E_VipHint hint) {
    const char* frame = titleFrame(hint);
    if (!frame || !m_title_sp) return;
    // The frame is checked first, so a name absent from the cache leaves the present title.
    if (engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(frame))
        m_title_sp->setSpriteFrame(frame);
}

void kqLimitVipPopWnd::onVip() {
    engine::RefPtr<kqLimitVipPopWnd> hold(this);
    hide();
    onWndStack([](kqWndStack& stack) { kqWnd::showVipSpecial(stack); });
}
