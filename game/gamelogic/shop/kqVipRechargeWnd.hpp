#pragma once
// The VIP and recharge window: a full-screen window with a head panel (the VIP level, the growth
// bar towards the next level, what is still to pay, and the button of the other side) over two
// sides that take turns in one place: the privileges of each VIP level 1 to 15, browsed with the
// arrows or a swipe, with the level's gift and its two prices (bought once the level is
// reached), and the recharge side. On a channel the recharge button hands the purchase to the
// channel's payment; without one (the desktop) the side lists the VIP shop's goods and a tap
// orders one. Every showing sends a store order whose answer was lost again.
#include <array>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Geometry.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamelogic/widgets/cell/kqAttributeLine.hpp"
#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "native/kqTableViewHelper.hpp"

namespace engine {
class Label;
class LabelAtlas;
class ProgressTimer;
class Sprite;
}  // namespace engine
class kqMoneyPanel;
class kqVipRechargeWnd;

// The privilege lines of a VIP level in a vertical list over an area, one attribute line a
// line (colour tags honoured, no mark), made when first needed and reused; the VIP window's
// privilege side and the level-up window show one each.
class kqVipPrivilegeList {
public:
    static constexpr const char* kLineLayout = "commonTextLine";
    static constexpr float kLineHeight = 30;
    // The longest line (a two-digit number and a daily count) fits the VIP windows' lists.
    static constexpr float kLineFontSize = 16;

    // Rebuilds the list of `vipLevel` over `area` (a new table view at its origin), with the
    // touch priority of `priorityFrom` when given.
    void refresh(engine::Node* area, int vipLevel, engine::ControlButton* priorityFrom);
    // The texts shown, in order.
    std::vector<std::string> shownTexts() const;

private:
    std::vector<engine::RefPtr<kqAttributeLine>> m_items;
    std::vector<std::string> m_texts;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::RefPtr<engine::ScrollView> m_tableView;
};

// The four gift cells of a VIP level, each 20 points below its placeholder of the award area:
// one award stands in the middle of the row, two lower on the row at y -75.
class kqVipGiftCells {
public:
    static constexpr int kCells = 4;
    // Makes the cells on the placeholders (tags 1 to 4) of the award area, which hide.
    void build(engine::Node* awardArea);
    // Draws the gift's awards ({AwardType, AwardId, AwardCount}); every cell hidden for none.
    void refresh(const nlohmann::ordered_json* awardList);
    kqHeroTrial_RewItem* cell(size_t k) const { return m_cells[k].get(); }

private:
    std::array<engine::RefPtr<kqHeroTrial_RewItem>, kCells> m_cells;
    std::array<engine::Vec2, kCells> m_pos{};
};

// The head panel (layout node 1).
class kqVipRechargeWnd_Head {
public:
    static constexpr int kTagBar = 1, kTagBarText = 2, kTagCurLevel = 3, kTagShowLevel = 4, kTagNextGroup = 5,
                         kTagNextLevel = 7, kTagCostMoney = 8, kTagRecharge = 9, kTagSpecial = 10;
    static constexpr const char* kBarImage = "image/shared/bar_pre.png";

    void create(engine::Node* layer, kqVipRechargeWnd* parent);
    void refresh();
    // The privilege side, offering the recharge button; and the reverse.
    void onShowVipSpecial();
    void onShowVipShop();

    engine::Node* nextVipInfoNode() const { return m_nextVipInfoNode; }
    engine::LabelAtlas* lbCurLevel() const { return m_lbCurLevel; }
    engine::LabelAtlas* lbNextLevel() const { return m_lbNextLevel; }
    engine::LabelAtlas* lbCostMoney() const { return m_lbCostMoney; }
    engine::Label* lbCostBar() const { return m_lbCostBar; }
    engine::ProgressTimer* progressCost() const { return m_progressCost.get(); }
    engine::ControlButton* btnRecharge() const { return m_btnRecharge; }
    engine::ControlButton* btnSpecial() const { return m_btnSpecial; }

private:
    kqVipRechargeWnd* m_parent = nullptr;
    engine::Node* m_layer = nullptr;
    engine::RefPtr<engine::ProgressTimer> m_progressCost;
    engine::Label* m_lbCostBar = nullptr;
    engine::LabelAtlas* m_lbCurLevel = nullptr;
    engine::LabelAtlas* m_lbShowLevel = nullptr;
    engine::Node* m_nextVipInfoNode = nullptr;
    engine::LabelAtlas* m_lbNextLevel = nullptr;
    engine::LabelAtlas* m_lbCostMoney = nullptr;
    engine::ControlButton* m_btnRecharge = nullptr;
    engine::ControlButton* m_btnSpecial = nullptr;
};

// The privilege side (layout node 3).
class kqVipRechargeWnd_VipDesc {
public:
    static constexpr int kMinLevel = 1, kMaxLevel = 15;
    // A swipe moves the level when the finger travels farther than this along x.
    static constexpr float kSwipe = 100;
    static constexpr int kTagContent = 1, kTagGetBox = 2, kTagCondition = 3, kTagLevel = 4, kTagOldPrice = 5,
                         kTagNewPrice = 6, kTagAward = 7, kTagDescArea = 8, kTagSpriteLeft = 11, kTagSpriteRight = 12,
                         kTagBtnLeft = 13, kTagBtnRight = 14, kTagLeftLevel = 15, kTagRightLevel = 16,
                         kTagCaptionLeft = 17, kTagCaptionRight = 18, kTagTouch = 19;
    static constexpr int kStrNotYet = 400362, kStrVipTooLow = 400363, kStrBought = 500090;

    void create(engine::Node* layer);
    void refresh();
    void setGetState(bool on);
    void setLefetVsible(bool on);
    void setRightVsible(bool on);
    void onLeft();
    void onRight();
    void onTouchDown(engine::Vec2 at);
    void onTouchEnd(engine::Vec2 at);
    void onGetVipGift();
    void refreshAtrribute();

    int levelVip() const { return m_levelVip; }
    bool actionEnd() const { return m_actionEnd; }
    engine::Node* container() const { return m_container; }
    engine::ControlButton* btnGetBox() const { return m_btnGetBox; }
    engine::ControlButton* btnLeft() const { return m_btnLeft; }
    engine::ControlButton* btnRight() const { return m_btnRight; }
    engine::ControlButton* btntouch() const { return m_btntouch; }
    engine::Label* lbGetCondition() const { return m_lbGetCondition; }
    engine::Label* lblGiftOldPrice() const { return m_lblGiftOldPrice; }
    engine::Label* lblGiftNewPrice() const { return m_lblGiftNewPrice; }
    engine::Label* lblLeftVipLv() const { return m_lblLeftVipLv; }
    engine::Label* lblRightVipLv() const { return m_lblRightVipLv; }
    engine::LabelAtlas* lbVipSpecialLevel() const { return m_lbVipSpecialLevel; }
    const kqVipGiftCells& giftCells() const { return m_gift; }
    const kqVipPrivilegeList& privileges() const { return m_privileges; }

private:
    void slide(int step);

    engine::Node* m_layer = nullptr;
    engine::Node* m_container = nullptr;
    int m_levelVip = kMinLevel;
    bool m_actionEnd = true;
    engine::Vec2 m_startPos;
    engine::ControlButton* m_btnGetBox = nullptr;
    engine::Label* m_lbGetCondition = nullptr;
    engine::LabelAtlas* m_lbVipSpecialLevel = nullptr;
    engine::Label* m_lblGiftOldPrice = nullptr;
    engine::Label* m_lblGiftNewPrice = nullptr;
    engine::Node* m_layerVipDesc = nullptr;
    engine::Sprite* m_spriteLeft = nullptr;
    engine::Sprite* m_spriteRight = nullptr;
    engine::ControlButton* m_btnLeft = nullptr;
    engine::ControlButton* m_btnRight = nullptr;
    engine::Label* m_lblLeftVipLv = nullptr;
    engine::Label* m_lblRightVipLv = nullptr;
    engine::Label* m_lblTequan1 = nullptr;
    engine::Label* m_lblTequan2 = nullptr;
    engine::ControlButton* m_btntouch = nullptr;
    kqVipGiftCells m_gift;
    kqVipPrivilegeList m_privileges;
};

// The recharge side (layout node 2): the channel's recharge button, or the goods of the VIP shop.
class kqVipRechargeWnd_VipShop {
public:
    static constexpr int kTagRecharge = 1, kTagGoodsArea = 2;

    void create(engine::Node* layer);
    void refresh() {}
    // Hands the channel an empty order.
    void onRecharge();
    // Orders a goods of the VIP shop.
    void onBuyGoods(int goodsId);

    engine::ControlButton* btnRecharge() const { return m_btnRecharge; }
    // The goods buttons, in table order, with their goods ids.
    const std::vector<std::pair<int, engine::ControlButton*>>& goodsButtons() const { return m_goods; }

private:
    void buildGoods(engine::Node* area);

    engine::Node* m_layer = nullptr;
    engine::ControlButton* m_btnRecharge = nullptr;
    std::vector<std::pair<int, engine::ControlButton*>> m_goods;
};

class kqVipRechargeWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "vip_charge";
    static constexpr int kTagHead = 1, kTagShop = 2, kTagDesc = 3, kTagClose = 31;

    static engine::RefPtr<kqVipRechargeWnd> create();
    const char* kindName() const override { return "kqVipRechargeWnd"; }
    ~kqVipRechargeWnd() override;

    // The head, the recharge side and the privilege side, in this order.
    void refresh();
    void refreshVipShop();
    void refreshVipDesc();
    void onShowVipSpecial();
    void onShowVipShop();
    void doDestroy() override;

    kqVipRechargeWnd_Head& nodeHead() { return m_head; }
    kqVipRechargeWnd_VipDesc& nodeVipDesc() { return m_desc; }
    kqVipRechargeWnd_VipShop& nodeVipShop() { return m_shop; }
    const kqVipRechargeWnd_Head& nodeHead() const { return m_head; }
    const kqVipRechargeWnd_VipDesc& nodeVipDesc() const { return m_desc; }
    const kqVipRechargeWnd_VipShop& nodeVipShop() const { return m_shop; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    kqMoneyPanel* moneyPanel() const { return m_moneyPanel.get(); }
    bool vipSpecialShown() const;

private:
    bool init();
    // Sends a store order whose answer was lost again.
    void doShow();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_Layer = nullptr;
    engine::Node* m_shopLayer = nullptr;
    engine::Node* m_descLayer = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    kqVipRechargeWnd_Head m_head;
    kqVipRechargeWnd_VipShop m_shop;
    kqVipRechargeWnd_VipDesc m_desc;
};
