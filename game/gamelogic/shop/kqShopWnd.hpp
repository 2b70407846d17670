#pragma once
// The shop window: the keeper of the shop shown, who talks; the money bar of the shop's
// currencies; a horizontally scrolling grid of its goods two cells high; the count-down to the
// next daily refresh, the paid refreshes left and the paid refresh; the arrows that cycle
// through the four shops open at the player's level (the legion shop, reached from the legion
// alone, has none). The goods are the server's, kept by the shop handler until a refresh time
// passes; a tapped good opens its purchase confirmation.
#include <array>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine
class kqMoneyPanel;
class kqPrinterRichLabel;
class kqTableViewHelper;
class kqTimeLabel;

// One goods cell of the grid (layout "tb_shopitem").
class kqShopItem : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_shopitem";
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagHeroFrag = 3, kTagItemFrag = 4, kTagCount = 5, kTagName = 6,
                         kTagMoneyIcon = 7, kTagPrice = 8, kTagHot = 9, kTagNew = 10, kTagSaleOut = 11,
                         kTagIconBg = 12, kTagTouch = 13;
    static constexpr int kStrSoldOut = 500119;

    static engine::RefPtr<kqShopItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqShopItem"; }

    // A missing good leaves the cell as it was.
    void refresh(const nlohmann::ordered_json* shopItem, int shopType);
    void onTouch();

    const nlohmann::ordered_json& shopItem() const { return m_shopItem; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbPrice() const { return m_lbPrice; }
    engine::Label* lbCount() const { return m_lbCount; }
    engine::Node* saleOutMark() const { return m_saleOut; }
    engine::Node* hotMark() const { return m_hot; }
    engine::Node* newMark() const { return m_new; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Sprite* icon() const { return m_icon; }
    bool soldOut() const;

private:
    nlohmann::ordered_json m_shopItem;
    int m_shopType = 0;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Node* m_heroFrag = nullptr;
    engine::Node* m_itemFrag = nullptr;
    engine::Label* m_lbCount = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Sprite* m_moneyIcon = nullptr;
    engine::Label* m_lbPrice = nullptr;
    engine::Node* m_hot = nullptr;
    engine::Node* m_new = nullptr;
    engine::Node* m_saleOut = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
};

class kqShopWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "shop";
    static constexpr int kTagBg = 1, kTagKeeperFirst = 11, kTagEye = 1, kTagMouth = 2, kTagBubble = 20,
                         kTagBubbleText = 1, kTagGoods = 21, kTagCountDown = 22, kTagRefreshCount = 23, kTagHead = 24,
                         kTagRefresh = 25, kTagLeftSprite = 26, kTagLeft = 27, kTagRightSprite = 28, kTagRight = 29,
                         kTagClose = 31;
    static constexpr float kColumnWidth = 202, kColumnHeight = 400, kCellTop = 200;
    // The arrows' cycle: its shops in order and the levels that open them.
    static constexpr int kCycle = 4;
    static constexpr std::array<int, kCycle> kCycleShops = {1, 2, 4, 5};
    static constexpr std::array<int, kCycle> kCycleLevels = {1, 13, 28, 21};
    static constexpr int kStrNoOther = 500120, kStrLegionHello = 600416, kStrHello = 600417, kStrHead = 600418,
                         kStrRefresh = 600419, kStrThanks = 600144, kStrRefreshSpent = 400375, kStrRefreshed = 400376,
                         kStrFree = 400377, kStrCosts = 400378, kStrDiamonds = 400041, kStrBoxTitle = 400238;

    static engine::RefPtr<kqShopWnd> create(int shopType);
    const char* kindName() const override { return "kqShopWnd"; }
    ~kqShopWnd() override;

    void setShopTypeRefresh(int shopType);
    void refresh() {}
    // Opens the auto-sale window over the shop when the bag holds auto-sale items.
    void getAutoSaleItemList();
    void performAnimationSay(const std::string& text, bool blink);
    void refreshShopItem();
    nlohmann::ordered_json getShopItemList() const;
    // The cycle position (1 to 4) of the next open shop from `index`, or -1.
    int getNextCanOpenShopType(int index, bool toLeft) const;
    void setShopType(int shopType);
    void onFrameUpdate(double dt) override;
    void onLeft();
    void onRight();
    void onHeadTouch();
    void onRefreshShopListReq();
    void doDestroy() override;

    int shopType() const { return m_shopType; }
    int curIndex() const { return m_curIndex; }
    // The cells made so far, column by column, top first.
    const std::vector<engine::RefPtr<kqShopItem>>& items() const { return m_items; }
    size_t columnsShown() const { return m_columnsShown; }
    engine::Node* goodsArea() const { return m_goods; }
    engine::Label* lbCountDown() const { return m_lbCountDown; }
    engine::Label* lbRefreshCount() const { return m_lbRefreshCount; }
    engine::Node* bubble() const { return m_bubble; }
    const std::string& said() const { return m_said; }
    engine::ControlButton* btnLeft() const { return m_btnLeft; }
    engine::ControlButton* btnRight() const { return m_btnRight; }
    engine::ControlButton* btnRefresh() const { return m_btnRefresh; }
    engine::ControlButton* btnHead() const { return m_btnHead; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init(int shopType);
    void setArrowsShown(bool shown);

    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_shopType = 1;
    int m_curIndex = 1;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqShopItem>> m_items;
    size_t m_columnsShown = 0;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::RefPtr<engine::ScrollView> m_tableView;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    std::unique_ptr<kqPrinterRichLabel> m_printer;
    std::unique_ptr<kqTimeLabel> m_countDown;
    std::string m_said;
    engine::Sprite* m_bg = nullptr;
    std::array<engine::Node*, 5> m_keepers{};
    engine::Node* m_eye = nullptr;
    engine::Node* m_mouth = nullptr;
    engine::Node* m_bubble = nullptr;
    engine::Label* m_bubbleText = nullptr;
    engine::Node* m_goods = nullptr;
    engine::Label* m_lbCountDown = nullptr;
    engine::Label* m_lbRefreshCount = nullptr;
    engine::ControlButton* m_btnHead = nullptr;
    engine::ControlButton* m_btnRefresh = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::Node* m_leftSprite = nullptr;
    engine::Node* m_rightSprite = nullptr;
    engine::ControlButton* m_btnLeft = nullptr;
    engine::ControlButton* m_btnRight = nullptr;
};

// The shop chooser of the city's shop building: the normal, battle, mystery and expedition
// shops, each refused with its opening level below it.
class kqShopListWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "shoplist";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagNormal = 2, kTagBattle = 3, kTagMystery = 4, kTagYuanZheng = 5,
                         kTagClose = 31;
    static engine::RefPtr<kqShopListWnd> create();
    const char* kindName() const override { return "kqShopListWnd"; }
    void onShopTouch(int shopType);
    engine::ControlButton* shopButton(int shopType) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::ControlButton*, 6> m_buttons{};
    engine::ControlButton* m_btnClose = nullptr;
};
