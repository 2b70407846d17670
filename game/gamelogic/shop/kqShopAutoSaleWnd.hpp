#pragma once
// The auto-sale window over the shop: items of class Other that exist only to be sold come up
// here, the first three of the bag's in three cells with the gold they fetch together, and are
// sold in one request. Closing it sells nothing; they come back at the next opening of a shop.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
struct rvItemRecord;

// One cell (layout "tb_bag"): frame, icon, count and name; the bag's other marks stay hidden.
class kqShopAutoSaleItem : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_bag";
    static constexpr int kTagContent = 1;
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagHeroFrag = 3, kTagEquipFrag = 4, kTagName = 5, kTagCount = 6,
                         kTagLevel = 7, kTagUp = 8, kTagItemSel = 9, kTagFragSel = 10;

    static engine::RefPtr<kqShopAutoSaleItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqShopAutoSaleItem"; }

    // Shown with an entry, hidden without; the count only above 1.
    void refresh(const nlohmann::ordered_json* entry, const rvItemRecord* itemRecord);

    engine::Label* lbCount() const { return m_lbCount; }
    engine::Label* lbName() const { return m_lbName; }

private:
    nlohmann::ordered_json m_itemInfo;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_lbCount = nullptr;
    engine::Label* m_lbName = nullptr;
};

class kqShopAutoSaleWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "shop_auto_sale";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTitle = 2, kTagTotal = 3, kTagSale = 4, kTagPlaceFirst = 5;
    static constexpr int kCells = 3;
    static constexpr float kCellScale = 0.9f;

    static engine::RefPtr<kqShopAutoSaleWnd> create();
    const char* kindName() const override { return "kqShopAutoSaleWnd"; }

    // The bag's auto-sale entries, in bag order: the first three shown with their total.
    void refresh(const nlohmann::ordered_json& list);
    // Sells the entries shown and hides at once, before the answer.
    void onSale();

    const std::array<engine::RefPtr<kqShopAutoSaleItem>, kCells>& saleItems() const { return m_saleItems; }
    float centerPositionX() const { return m_centerPositionX; }
    engine::Label* lbTotal() const { return m_lbTotal; }
    engine::ControlButton* btnSale() const { return m_btnSale; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    nlohmann::ordered_json m_itemList = nlohmann::ordered_json::array();
    std::array<engine::RefPtr<kqShopAutoSaleItem>, kCells> m_saleItems;
    float m_centerPositionX = 0;
    engine::Label* m_lbTotal = nullptr;
    engine::ControlButton* m_btnSale = nullptr;
};
