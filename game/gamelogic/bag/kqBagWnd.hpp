#pragma once
// The bag: consumables, gems, god-equipment parts (with their fragments) and gift bags in four
// tabs of icon grids, and the detail panel beside the grid that shows the tapped entry and acts
// on it (use, sell, open, preview, compose, where to obtain). Equipment pieces live in the
// equipment bag, not here.
//
// A bag entry is an EquipBaseData record of the bag list (it has an ItemId); a fragment entry
// {TemplateId, Count} of the equipment-fragment list has none, and that is how every class here
// tells the two apart.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/widgets/cell/kqAttributeLine.hpp"
#include "game/gamelogic/widgets/cell/kqBagDetailItem.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class kqBagWnd;
class kqMoneyPanel;
class kqTableViewHelper;
namespace engine {
class Label;
class ScrollView;
}  // namespace engine


// One cell of a bag grid over a node of layout "tb_bag".
class kqBagList;
class kqBagItem : public engine::Node {
public:
    static constexpr int kTagContent = 1;
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagHeroFrag = 3, kTagEquipFrag = 4, kTagName = 5, kTagCount = 6,
                         kTagLevel = 7, kTagUp = 8, kTagItemSel = 9, kTagFragSel = 10, kTagGemSel = 11;
    static engine::RefPtr<kqBagItem> create(engine::Node* layoutNode, int cellType, kqBagList* parentList);
    const char* kindName() const override { return "kqBagItem"; }

    // nil hides the cell.
    void refresh(const nlohmann::ordered_json* entry);
    void refreshSelectItem(const std::optional<long long>& itemId, int templateId);
    void onTouch();

    const nlohmann::ordered_json* entry() const { return m_bound ? &m_entry : nullptr; }
    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Label* lbCount() const { return m_lbCount; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Sprite* spriteIcon() const { return m_spriteIcon; }
    engine::Node* spriteUp() const { return m_spriteUp; }
    engine::Sprite* spriteItemSel() const { return m_itemSel; }
    engine::Sprite* spriteFragSel() const { return m_fragSel; }
    engine::Sprite* spriteGemSel() const { return m_gemSel; }

private:
    nlohmann::ordered_json m_entry;
    bool m_bound = false;
    int m_type = EBagItemType::Common;
    kqBagList* m_parent = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbCount = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::Node* m_spriteUp = nullptr;
    engine::Sprite* m_itemSel = nullptr;
    engine::Sprite* m_fragSel = nullptr;
    engine::Sprite* m_gemSel = nullptr;
};

// The grid of one tab: rows of four cells, made once and reused.
class kqBagList : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr float kPitch = 130, kRowHeight = 155, kRowWidth = 520;
    static constexpr int kPerRow = 4;

    kqBagList(engine::Node* layer, int tabType, int itemType, kqBagWnd* wnd);
    void refreshData();
    void refresh();
    void getFirst();
    void refreshSelectItem(const std::optional<long long>& itemId, int templateId);
    // The entry the list remembers as selected (a tapped cell, the first entry), or none.
    const Json* selection() const { return m_hasSelection ? &m_selection : nullptr; }
    void setSelection(const Json* entry);
    kqBagWnd* wnd() const { return m_wnd; }
    int tabType() const { return m_tabType; }
    int itemCount() const { return m_itemCount; }
    size_t rowCount() const { return m_lines.size(); }
    const std::vector<engine::RefPtr<kqBagItem>>& items() const { return m_items; }
    engine::ScrollView* tableView() const { return m_tableView; }

private:
    engine::Node* m_layer = nullptr;
    int m_tabType = 0;
    int m_itemType = EBagItemType::Common;
    kqBagWnd* m_wnd = nullptr;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_helper;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqBagItem>> m_items;
    bool m_firstShow = true;
    Json m_selection;
    bool m_hasSelection = false;
    int m_itemCount = 0;
};

// The detail panel beside the grid, bound to the layout's detail node.
class kqBagDetail : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagIcon = 1, kTagName = 2, kTagOwned = 3, kTagPrice = 4, kTagUnSell = 5, kTagSell = 6,
                         kTagUse = 7, kTagDetail = 8, kTagCompose = 9, kTagOpen = 10, kTagPreShow = 11, kTagKey = 12,
                         kTagUseLayer = 13, kTagOther = 14;
    // In the price box, the key box and the two sections.
    static constexpr int kTagPriceLabel = 1, kTagKeySprite = 1, kTagKeyNeed = 2, kTagEffect = 1, kTagDescUse = 2,
                         kTagUseWay = 3, kTagAttributeList = 2, kTagOtherWay = 3;
    static constexpr float kSellAloneShift = 83;

    kqBagDetail(engine::Node* layer, kqBagWnd* wnd);
    void refreshByEquipId(const Json* entry);
    void refreshEquipFrag(const Json& entry);
    void refreshAtrribute();
    std::vector<std::pair<std::string, engine::Color3B>> getAtrributeList() const;
    void onSaleAck();
    void onSell();
    void onUse();
    void onOpen();
    void onPreShow();
    void onCompose();
    void onDetail();
    void SendMsgReqUseExp(int heroTemplateId);

    engine::Node* layer() const { return m_layer; }
    const Json* bound() const { return m_bound ? &m_entry : nullptr; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbOwned() const { return m_owned; }
    engine::Label* lbPrice() const { return m_price; }
    engine::Node* layPrice() const { return m_layPrice; }
    engine::Node* lbUnSell() const { return m_unSell; }
    engine::ControlButton* btnSell() const { return m_sell; }
    engine::ControlButton* btnUse() const { return m_use; }
    engine::ControlButton* btnDetail() const { return m_detail; }
    engine::ControlButton* btnCompose() const { return m_compose; }
    engine::ControlButton* btnOpen() const { return m_open; }
    engine::ControlButton* btnPreShow() const { return m_preShow; }
    engine::Node* layerKey() const { return m_key; }
    engine::Label* lbUseWay() const { return m_useWay; }
    engine::Label* lbDescUse() const { return m_descUse; }
    engine::Node* layerUse() const { return m_useLayer; }
    engine::Node* layerOther() const { return m_other; }
    const std::vector<engine::RefPtr<kqAttributeLine>>& lines() const { return m_items; }
    size_t shownLines() const { return m_shownLines; }
    kqBagDetailItem* detailItem() const { return m_detailItem.get(); }
    engine::Vec2 placeS() const { return m_placeS; }

private:
    void consumableView(const Json& entry, const struct rvItemRecord& record);
    void otherView(const Json& entry, const struct rvItemRecord& record);
    void fragmentCounts(int templateId, double count);
    void sendSale();
    kqBagWnd* m_wnd = nullptr;
    engine::Node* m_layer = nullptr;
    Json m_entry;
    bool m_bound = false;
    bool m_hasRecord = false;
    std::optional<long long> m_lastUseItemId;
    engine::RefPtr<kqBagDetailItem> m_detailItem;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_owned = nullptr;
    engine::Node* m_layPrice = nullptr;
    engine::Label* m_price = nullptr;
    engine::Node* m_unSell = nullptr;
    engine::ControlButton* m_sell = nullptr;
    engine::ControlButton* m_use = nullptr;
    engine::ControlButton* m_detail = nullptr;
    engine::ControlButton* m_compose = nullptr;
    engine::ControlButton* m_open = nullptr;
    engine::ControlButton* m_preShow = nullptr;
    engine::Node* m_key = nullptr;
    engine::Sprite* m_keySprite = nullptr;
    engine::Label* m_keyNeed = nullptr;
    engine::Node* m_useLayer = nullptr;
    engine::Label* m_useEffect = nullptr;
    engine::Label* m_descUse = nullptr;
    engine::Label* m_useWay = nullptr;
    engine::Node* m_other = nullptr;
    engine::Label* m_otherEffect = nullptr;
    engine::Node* m_attributeArea = nullptr;
    engine::Label* m_otherWay = nullptr;
    engine::Vec2 m_placeS, m_placeU, m_placeD;
    std::vector<engine::RefPtr<kqAttributeLine>> m_items;
    size_t m_shownLines = 0;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_helper;
};

class kqBagWnd : public kqTabWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "bag";
    static constexpr int kTagTabButton = 11, kTagTabLayer = 21, kTagClose = 30, kTagDetail = 40;
    static constexpr int kTabs = 4;
    // A tab's red dot: its middle this far in from the tab's right edge (half the dot at the
    // top of its pulse), and this far below the tab's foot, clear of the title.
    static constexpr float kDotInset = 17, kDotDrop = 3;

    static engine::RefPtr<kqBagWnd> create();
    ~kqBagWnd() override;
    const char* kindName() const override { return "kqBagWnd"; }

    bool init();
    void refresh();
    void doSelectTab() override;
    void doDestroy() override;
    void refreshSelectItem(const std::optional<long long>& itemId, int templateId);
    void onSaleAck();
    void onShowBagTempalteId(int templateId);
    void onShowBagType(int tabId);
    void setCloseWndCallBack(std::function<void()> callback) { m_closeFunc = std::move(callback); }
    void refreshNotify();

    kqBagDetail* panelDetail() const { return m_panelDetail.get(); }
    kqBagList* list(int tab) const { return tab >= 1 && tab <= kTabs ? m_module[tab - 1].get() : nullptr; }
    bool refreshTag(int tab) const { return tab >= 1 && tab <= kTabs && m_refreshTag[tab - 1]; }
    engine::Sprite* notifyGodPart() const { return m_notifyGodPart.get(); }
    engine::Sprite* notifyGiftBag() const { return m_notifyGiftBag.get(); }
    // The touch priority every list takes inside the modal window.
    int listPriority() const;

private:
    void onShown();
    void markAllForRefresh();
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::RefPtr<kqBagList>, kTabs> m_module;
    std::array<bool, kTabs> m_refreshTag{true, true, true, true};
    engine::RefPtr<kqBagDetail> m_panelDetail;
    engine::RefPtr<engine::Sprite> m_notifyGodPart, m_notifyGiftBag;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::ControlButton* m_btnClose = nullptr;
    std::function<void()> m_closeFunc;
};
