#pragma once
// The first-recharge gift window: the gift's four awards (the VIP goods table's
// firstBuyAward) over its picture, and one button by the player's first-purchase state
// (VipInfo.VipBuyRecord.FirstBuyState): 0 the way to the recharge side of the VIP window, 1
// the claim of the gift, anything else none. A touch that ends beside the picture closes it.
//
// Layout firstRecharge: the whole-screen touch area (tag 1) and the picture (2), which holds
// the go button (3), the claim button (4) and the award places 11 to 14.
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqRewardSingleItem;

class kqFirstRechargeWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "firstRecharge";
    static constexpr const char* kMask = "image/vip/firstRecharge_2.jpg";
    // The hero the gift names, revealed when it is claimed.
    static constexpr int kGiftHero = 1003;
    static constexpr int kCellCount = 4;

    static engine::RefPtr<kqFirstRechargeWnd> create();
    const char* kindName() const override { return "kqFirstRechargeWnd"; }

    // Fills the cells from the gift and picks the button.
    void refresh();
    // Hides the window, then opens the recharge side of the VIP window.
    void onGoto();
    // Hides the window, remembers the gift's hero for the reveal, then claims the gift.
    void onGet();

    const std::vector<engine::RefPtr<kqRewardSingleItem>>& items() const { return m_items; }
    engine::Sprite* sprite() const { return m_sprite; }
    engine::ControlButton* btnTouchTest() const { return m_btnTouchTest; }
    engine::ControlButton* btnGoto() const { return m_btnGoto; }
    engine::ControlButton* btnGet() const { return m_btnGet; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::vector<engine::RefPtr<kqRewardSingleItem>> m_items;
    engine::Sprite* m_sprite = nullptr;
    engine::ControlButton* m_btnTouchTest = nullptr;
    engine::ControlButton* m_btnGoto = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
};
