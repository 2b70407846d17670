#pragma once
// The purchase of one shop good after a look at it: its icon, name, description, how many the
// player holds and the good holds, its price and currency; an equipment's attributes and the
// heroes whose fates need it; a fragment's count still needed. A good is bought whole and once;
// the window stays open until the purchase is answered, then the good turns sold out in the
// grid without the list being fetched again.
#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class kqBagDetailItem;

class kqShopBuyConfirmWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "shopbuyconfirm";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTitle = 2, kTagIcon = 3, kTagName = 4, kTagHave = 5,
                         kTagCount = 6, kTagDesc = 7, kTagPrice = 8, kTagMoneyIcon = 9, kTagFateTitle = 10,
                         kTagFateNames = 11, kTagAttr1 = 12, kTagAttr2 = 13, kTagNeedTitle = 14, kTagNeedCount = 15,
                         kTagBuy = 16, kTagClose = 31;
    static constexpr int kStrShort = 400251, kStrTooMany = 400366, kStrNeedStar = 400364, kStrNeedCompose = 400365;

    static engine::RefPtr<kqShopBuyConfirmWnd> create();
    const char* kindName() const override { return "kqShopBuyConfirmWnd"; }
    ~kqShopBuyConfirmWnd() override;

    void refresh(const nlohmann::ordered_json& shopItem, int shopType);
    void onBuy();
    void onShopItemBuySuccess();
    void doDestroy() override;

    const nlohmann::ordered_json& shopItem() const { return m_shopItem; }
    int lastBuyIndex() const { return m_lastBuyIndex; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbHave() const { return m_lbHave; }
    engine::Label* lbPrice() const { return m_lbPrice; }
    engine::Label* lbNeedTitle() const { return m_lbNeedTitle; }
    engine::Label* lbNeedCount() const { return m_lbNeedCount; }
    engine::Label* lbAttr1() const { return m_lbAttr1; }
    engine::ControlButton* btnBuy() const { return m_btnBuy; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    nlohmann::ordered_json m_shopItem;
    int m_shopType = 0;
    int m_lastBuyType = -1, m_lastBuyIndex = -1;
    engine::RefPtr<kqBagDetailItem> m_icon;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbHave = nullptr;
    engine::Label* m_lbCount = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::Label* m_lbPrice = nullptr;
    engine::Sprite* m_moneyIcon = nullptr;
    engine::Label* m_lbFateTitle = nullptr;
    engine::Label* m_lbFateNames = nullptr;
    engine::Label* m_lbAttr1 = nullptr;
    engine::Label* m_lbAttr2 = nullptr;
    engine::Label* m_lbNeedTitle = nullptr;
    engine::Label* m_lbNeedCount = nullptr;
    engine::ControlButton* m_btnBuy = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
