#pragma once
// The equipment bag, the forge's entry: six tabs, one a slot, each listing every piece of that
// slot the player owns (worn ones first, then the bag's) and the slot's fragments, those that
// make a piece now above the separator row and the rest below it. A piece opens the forge over
// the bag; a fragment opens its compose window when enough are held, else where it is
// obtained. A tab's red dot says a fragment of that slot can be composed. The catalogue button
// leads to every piece the game shows.
//
// Lists are rebuilt lazily: a bag change marks every tab and rebuilds only the current one,
// and only while the bag is in sight; a tab marked is rebuilt when it is next selected.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class kqEquipForgeBagWnd;
class kqEquipForgeDetail_Gem_Item;
class kqMoneyPanel;
class kqTableViewHelper;
namespace engine {
class Label;
class LabelAtlas;
class ProgressTimer;
class ScrollView;
}  // namespace engine

// One cell of a tab over a copy of layout "tb_equip_bag": a piece (frame, icon, name, level,
// wearer, gem strip) or a fragment (frame, icon, name, bar with held/need, compose mark), or a
// separator, or nothing.
class kqEquipForgeBagItem : public engine::Node {
public:
    static constexpr int kTagContent = 1, kTagSeparator = 2, kTagTouch = 3;
    // In the content node.
    static constexpr int kTagCard = 1, kTagFrame = 2, kTagIcon = 3, kTagName = 4, kTagWear = 5, kTagLevel = 6,
                         kTagGems = 7, kTagFragProgress = 8, kTagFragMark = 9, kTagCanCompose = 10, kTagRedDot = 11;
    // In the wear line, the level badge and the fragment progress node.
    static constexpr int kTagWearName = 1, kTagLevelDigits = 1, kTagFragBar = 1, kTagFragRate = 2;
    static constexpr int kGemHoles = 5;
    static constexpr int kStrNotWorn = 400065;
    static constexpr float kSeparatorWidth = 940, kSeparatorHeight = 25, kGemScale = 0.3f;

    static engine::RefPtr<kqEquipForgeBagItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqEquipForgeBagItem"; }

    void refreshData(const kqEquipCell& record);
    void refresh(const nlohmann::ordered_json& equip);
    void refreshFrag(const nlohmann::ordered_json& fragment);
    void onTouch();

    // The record given last (a filler, a separator cell or a piece).
    const kqEquipCell& data() const { return m_data; }
    bool showsEquip() const { return m_hasEquip; }
    bool showsFrag() const { return m_hasFrag; }
    engine::Node* content() const { return m_content; }
    engine::Node* separator() const { return m_separator; }
    engine::Sprite* card() const { return m_card; }
    engine::Sprite* icon() const { return m_icon; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Node* wearLine() const { return m_wear; }
    engine::Label* lbWearName() const { return m_lbWearName; }
    engine::Node* levelBadge() const { return m_levelBadge; }
    engine::LabelAtlas* lbLevel() const { return m_lbLevel; }
    engine::Node* gemStrip() const { return m_gems; }
    kqEquipForgeDetail_Gem_Item* hole(int i) const {
        return i >= 0 && i < static_cast<int>(m_holeItem.size()) ? m_holeItem[i].get() : nullptr;
    }
    engine::Node* fragProgress() const { return m_fragProgress; }
    engine::ProgressTimer* fragBar() const { return m_fragBar; }
    engine::Label* lbFragRate() const { return m_lbFragRate; }
    engine::Node* fragMark() const { return m_fragMark; }
    engine::Node* canCompose() const { return m_canCompose; }
    engine::Node* redDot() const { return m_redDot; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }

private:
    void replaceFragBar();
    kqEquipCell m_data;
    nlohmann::ordered_json m_equip;  // the piece shown
    bool m_hasEquip = false;
    nlohmann::ordered_json m_frag;  // the fragment shown
    bool m_hasFrag = false;
    engine::Node* m_content = nullptr;
    engine::Node* m_separator = nullptr;
    engine::Sprite* m_card = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Node* m_wear = nullptr;
    engine::Label* m_lbWearName = nullptr;
    engine::Node* m_levelBadge = nullptr;
    engine::LabelAtlas* m_lbLevel = nullptr;
    engine::Node* m_gems = nullptr;
    std::array<engine::Node*, kGemHoles> m_dummy{};
    std::vector<engine::RefPtr<kqEquipForgeDetail_Gem_Item>> m_holeItem;
    engine::Node* m_fragProgress = nullptr;
    engine::ProgressTimer* m_fragBar = nullptr;
    engine::Label* m_lbFragRate = nullptr;
    engine::Node* m_fragMark = nullptr;
    engine::Node* m_canCompose = nullptr;
    engine::Node* m_redDot = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
};

// The list of one tab: rows of three cells, made when a tab first needs them and kept.
class kqEquipForgeBagList : public engine::Ref {
public:
    static constexpr int kPerRow = 3;
    static constexpr float kPitch = 313, kRowWidth = 939, kRowHeight = 145, kSeparatorRowHeight = 25;

    kqEquipForgeBagList(engine::Node* tabLayer, int tabId, int equipType, engine::Node* upperHint,
                        engine::Node* lowerHint, kqEquipForgeBagWnd* wnd);
    void refresh();

    int tabType() const { return m_tabType; }
    int itemType() const { return m_itemType; }
    // The records of the last rebuild and its separator row (1-based).
    const std::vector<kqEquipCell>& records() const { return m_records; }
    int separatorRow() const { return m_separatorRow; }
    // Rows in the view now (the kept ones may be more).
    size_t rowsShown() const { return m_rowsShown; }
    size_t rowsMade() const { return m_lines.size(); }
    engine::Node* line(size_t i) const { return i < m_lines.size() ? m_lines[i].get() : nullptr; }
    kqEquipForgeBagItem* item(size_t i) const { return i < m_items.size() ? m_items[i].get() : nullptr; }
    engine::ScrollView* tableView() const { return m_tableView; }
    // Forgets the window before it goes.
    void detach() { m_wnd = nullptr; }

private:
    engine::Node* m_layer = nullptr;
    int m_tabType = 0;
    int m_itemType = 0;
    engine::Node* m_maskUp = nullptr;
    engine::Node* m_maskDown = nullptr;
    kqEquipForgeBagWnd* m_wnd = nullptr;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqEquipForgeBagItem>> m_items;
    std::vector<kqEquipCell> m_records;
    int m_separatorRow = 1;
    size_t m_rowsShown = 0;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::ScrollView* m_tableView = nullptr;
};

class kqEquipForgeBagWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "equip_forge_bag";
    static constexpr int kTagTabButton = 11, kTagTabLayer = 21, kTagClose = 30, kTagShow = 31, kTagUpperHint = 41,
                         kTagLowerHint = 42;
    static constexpr int kTabs = 6;
    // Where a tab's red dot stands on its button.
    static constexpr float kDotX = 115, kDotY = 70;

    static engine::RefPtr<kqEquipForgeBagWnd> create();
    const char* kindName() const override { return "kqEquipForgeBagWnd"; }
    ~kqEquipForgeBagWnd() override;

    // Marks every tab; while the bag is shown and in sight, rebuilds the current tab and the dots.
    void refresh();
    void refreshNotify();
    void doSelectTab() override;
    // The catalogue over the bag, which steps aside until it closes.
    void onEquipShow();
    // Runs once, when the bag next hides.
    void setCloseWndCallBack(std::function<void()> f) { m_closeFunc = std::move(f); }
    void doDestroy() override;

    kqEquipForgeBagList* list(int tab) const { return tab >= 1 && tab <= kTabs ? m_module[tab - 1].get() : nullptr; }
    bool refreshTag(int tab) const { return tab >= 1 && tab <= kTabs && m_refreshTag[tab - 1]; }
    engine::Sprite* tabDot(int tab) const { return tab >= 1 && tab <= kTabs ? m_dots[tab - 1].get() : nullptr; }
    engine::ControlButton* tabButton(int tab) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::ControlButton* btnShow() const { return m_btnShow; }

private:
    bool init();
    void onShown();
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::RefPtr<kqEquipForgeBagList>, kTabs> m_module;
    std::array<bool, kTabs> m_refreshTag{};
    std::array<engine::RefPtr<engine::Sprite>, kTabs> m_dots;
    engine::ControlButton* m_btnClose = nullptr;
    engine::ControlButton* m_btnShow = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    std::function<void()> m_closeFunc;
};
