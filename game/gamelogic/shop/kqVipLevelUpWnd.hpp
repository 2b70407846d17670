#pragma once
// The window that greets a rise of the VIP level: the new level on its badge, the level's VIP
// gift (up to four awards, the full and the sale price) with a buy button, and the level's
// numbered privilege lines. The view button leads to the VIP window's privileges, OK closes it.
// The player model opens it; a further rise while it shows only redraws it for the new level.
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/shop/kqVipRechargeWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class LabelAtlas;
}  // namespace engine

class kqVipLevelUpWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "vip_levelup";
    static constexpr const char* kGirlMask = "image/vip/viplevelup/meizi_mask.jpg";
    static constexpr const char* kBadgeMask = "image/vip/viplevelup/vip_mask.jpg";
    // Tags: the panel; in it the girl, the badge with its level, the light, the gift caption's
    // level, the privilege list's area, the award area, the price node (full and sale price),
    // the view, OK and buy buttons.
    static constexpr int kTagPanel = 1, kTagGirl = 2, kTagBadge = 3, kTagBadgeLevel = 4, kTagLight = 5,
                         kTagGiftLevel = 6, kTagList = 7, kTagAward = 8, kTagPrice = 9, kTagOldPrice = 1,
                         kTagNewPrice = 2, kTagView = 10, kTagSure = 11, kTagBuy = 12;
    static constexpr float kLightTurnSeconds = 5;

    static engine::RefPtr<kqVipLevelUpWnd> create();
    const char* kindName() const override { return "kqVipLevelUpWnd"; }

    // Draws a level: its badge and caption, its gift and prices, its privilege lines; the buy
    // button enabled again.
    void refresh(int level);
    // Sends the gift purchase of the level shown; the server decides.
    void onBuy();
    // The purchase answered while the window shows: the buy button greys and disables.
    void vipGiftBuyAck();
    // Hides the window, then opens the VIP window's privileges.
    void gotoVipChargeWnd();

    int level() const { return m_level; }
    engine::LabelAtlas* vipLvRep() const { return m_vip_lv_rep; }
    engine::LabelAtlas* vipGetLvRep() const { return m_vip_get_lv_rep; }
    engine::Label* lblGiftOldPrice() const { return m_lbl_giftoldprice; }
    engine::Label* lblGiftNewPrice() const { return m_lbl_giftnewprice; }
    engine::ControlButton* btnView() const { return m_btnView; }
    engine::ControlButton* btnSure() const { return m_btnSure; }
    engine::ControlButton* btnBuy() const { return m_btnBuy; }
    const kqVipGiftCells& giftCells() const { return m_gift; }
    const kqVipPrivilegeList& privileges() const { return m_privileges; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_level = 0;
    engine::LabelAtlas* m_vip_lv_rep = nullptr;
    engine::LabelAtlas* m_vip_get_lv_rep = nullptr;
    engine::Node* m_layerlist = nullptr;
    engine::Label* m_lbl_giftoldprice = nullptr;
    engine::Label* m_lbl_giftnewprice = nullptr;
    engine::ControlButton* m_btnView = nullptr;
    engine::ControlButton* m_btnSure = nullptr;
    engine::ControlButton* m_btnBuy = nullptr;
    kqVipGiftCells m_gift;
    kqVipPrivilegeList m_privileges;
};
