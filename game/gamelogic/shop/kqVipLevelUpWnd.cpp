/*
 * Builds the level-up window once from its layout and redraws it for whatever level refresh() is
 * given. That level is kept in m_level, which a later press of the buy button sends to the server;
 * the answer comes back through vipGiftBuyAck() and locks the button until the next refresh().
 * Award cells and privilege lines are drawn by the two helpers shared with the VIP recharge
 * window. Leaving by the view button hides this window before the other one is asked for.
 */
#include "game/gamelogic/shop/kqVipLevelUpWnd.hpp"

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/shop/kqNetMsgVip.hpp"
#include "game/gamecore/shop/kqVIPHandler.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {
// A missing sprite or a mask that cannot be loaded leaves the picture unmasked; the window still
// opens.
void maskWith(engine::Sprite* sprite, const char* mask) {
    if (!sprite) return;
    if (auto texture = engine::Director::getInstance()->getTextureCache()->addImage(mask)) sprite->setMaskTexture(texture.get());
}

// The cast drops the fraction, so 98.7 becomes "98"; std::to_string on the double itself would
// print six decimals, as in "98.700000".
std::string levelUpWhole(double n) { return std::to_string(static_cast<long long>(n)); }
}  // namespace

engine::RefPtr<kqVipLevelUpWnd> kqVipLevelUpWnd::create() {
    // The base is set up before init(), which loads the layout into the window. If init() fails,
    // the caller gets null and the half-built window is released with wnd.
    auto wnd = engine::make<kqVipLevelUpWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqVipLevelUpWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    // The panel is the one part the window cannot do without; no other missing node makes init()
    // fail.
    if (!panel) return false;
    maskWith(child<engine::Sprite>(panel, kTagGirl), kGirlMask);
    engine::Sprite* badge = child<engine::Sprite>(panel, kTagBadge);
    maskWith(badge, kBadgeMask);
    m_vip_lv_rep = kqRankDigits::replace(panel->getChildByTag(kTagBadgeLevel), 1);
    m_vip_get_lv_rep = kqRankDigits::replace(panel->getChildByTag(kTagGiftLevel), 0.7f);
    if (engine::Node* light = panel->getChildByTag(kTagLight))
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLightTurnSeconds, 360)).get());
    m_gift.build(panel->getChildByTag(kTagAward));
    m_layerlist = panel->getChildByTag(kTagList);
    engine::Node* price = panel->getChildByTag(kTagPrice);
    m_lbl_giftoldprice = child<engine::Label>(price, kTagOldPrice);
    m_lbl_giftnewprice = child<engine::Label>(price, kTagNewPrice);
    m_btnView = child<engine::ControlButton>(panel, kTagView);
    m_btnSure = child<engine::ControlButton>(panel, kTagSure);
    m_btnBuy = child<engine::ControlButton>(panel, kTagBuy);
    onClick(m_btnBuy, [this] { onBuy(); });
    onClick(m_btnSure, [this] {
        // hide() may drop the last reference to the window while its own click handler is still
        // running, so one is held here until the handler ends.
        engine::RefPtr<kqVipLevelUpWnd> hold(this);
        hide();
    });
    onClick(m_btnView, [this] { gotoVipChargeWnd(); });
    for (engine::ControlButton* button : {m_btnView, m_btnBuy})
        ui::setButtonStroke(button, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
    useBackground(false, false);
    return true;
}

void kqVipLevelUpWnd::refresh(int level) {
    m_level = level;
    if (m_btnBuy) {
        // Undoes the lock left by an earlier purchase, so the gift of the new level can be bought
        // in the same window.
        kqNodeKit::setGray(m_btnBuy, false);
        m_btnBuy->setEnabled(true);
    }
    kqRankDigits::show(m_vip_lv_rep, level);
    kqRankDigits::show(m_vip_get_lv_rep, level);
    // No player, no VIP handler or no gift for the level all end in null here, and the award cells
    // are then hidden.
    const Json* gift = g_Self && g_Self->kVIPHandler ? g_Self->kVIPHandler->getVipLevelGift(level) : nullptr;
    m_gift.refresh(gift ? &kqRecord::at(*gift, "AwardItemList") : nullptr);
    if (gift) {
        setText(m_lbl_giftoldprice, levelUpWhole(kqRecord::number(*gift, "InitPrice")));
        setText(m_lbl_giftnewprice, levelUpWhole(kqRecord::number(*gift, "Price")));
    }
    // The view button is passed for its touch priority, which the privilege list takes over.
    m_privileges.refresh(m_layerlist, level, m_btnView);
}

void kqVipLevelUpWnd::onBuy() { kqNetMsgVip::VipGift_Req(m_level); }

void kqVipLevelUpWnd::vipGiftBuyAck() {
    if (!m_btnBuy) return;
    kqNodeKit::setGray(m_btnBuy, true);
    m_btnBuy->setEnabled(false);
}

void kqVipLevelUpWnd::gotoVipChargeWnd() {
    // Keeps the window alive past hide(). The function handed on captures nothing of it, so it
    // does not matter whether the window still exists when the VIP window opens.
    engine::RefPtr<kqVipLevelUpWnd> hold(this);
    hide();
    onWndStack([](kqWndStack& stack) { kqWnd::showVipSpecial(stack); });
}
