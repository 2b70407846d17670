#pragma once
// The material picker of equipment decomposition: two tabs (god parts, equipment) of cards five
// to a row over the bag's whole pieces, then their fragments, unsorted and unfiltered; a tap
// picks a thing (through the count picker when more than one is held: it is marked and added
// only once the count picker confirms) or lets a marked one go, at most five. The bottom row
// shows the picks; OK hands them to the decomposition window. Built once and kept; every
// opening starts on the equipment tab with a copy of the window's list.
//
// Layout equip_decompose_mat: the panel (tag 1) with the title (2), the scroll bar node (3),
// the tab buttons (11 god parts, 12 equipment), the tab layers (21, 22), the counter (4), the
// bottom row's five placeholders (5: tags 0 to 4), OK (6) and the close button (31). Card
// layout equipcheck_card: the touch button (1), frame (2), icon (3), level (4), name (5) and
// check mark (6).
#include <functional>
#include <memory>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/growth/kqEquipDecomposeWnd.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class Scrollbar;
class kqEquipDecomposeSelectWnd;
class kqTableViewHelper;
class kqWndStack;
namespace engine {
class ControlButton;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

// One card of a picker list.
class kqEquipDecomposeCard {
public:
    static constexpr const char* kLayout = "equipcheck_card";
    static constexpr int kTagButton = 1, kTagFrame = 2, kTagIcon = 3, kTagLevel = 4, kTagName = 5, kTagCheck = 6;
    static constexpr float kNameWidth = 128, kNameFontSize = 16, kNameSmallestFontSize = 12;

    static std::unique_ptr<kqEquipDecomposeCard> create(engine::Node* node, kqEquipDecomposeSelectWnd* picker);
    // A missing pick hides the card.
    void refresh(std::shared_ptr<kqEquipDecomposePick> pick);
    void btnTouchCallback();
    void onSelect(bool marked);

    bool marked() const;
    bool visible() const;
    engine::Node* node() const { return m_node; }
    engine::ControlButton* button() const { return m_button; }
    engine::Label* nameLabel() const { return m_name; }
    engine::Label* levelLabel() const { return m_level; }
    const std::shared_ptr<kqEquipDecomposePick>& pick() const { return m_pick; }

private:
    kqEquipDecomposeSelectWnd* m_picker = nullptr;
    engine::Node* m_node = nullptr;
    engine::ControlButton* m_button = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_name = nullptr;
    engine::Node* m_check = nullptr;
    std::shared_ptr<kqEquipDecomposePick> m_pick;
};

// The card table of one tab.
class kqEquipDecomposeList {
public:
    static constexpr int kPerRow = 5;
    static constexpr float kPitch = 130, kRowWidth = 650, kRowHeight = 150, kBarLength = 330;

    void init(engine::Node* layer, int tabType, engine::Node* scrollNode, kqEquipDecomposeSelectWnd* picker);
    void refresh();
    void frame();
    // The tab's things: whole pieces of the bag, then fragments, of the tab's item class.
    kqEquipDecomposePickList getBagByType() const;
    bool isVisibleByType(const nlohmann::ordered_json& bagRecord, int tabType) const;
    void free();

    size_t cardCount() const { return m_items.size(); }
    kqEquipDecomposeCard* card(size_t k) const { return k < m_items.size() ? m_items[k].get() : nullptr; }
    size_t rowCount() const { return m_shownRows; }

private:
    engine::Node* m_layer = nullptr;
    engine::Node* m_scrollNode = nullptr;
    kqEquipDecomposeSelectWnd* m_picker = nullptr;
    int m_tabType = 0;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::RefPtr<kqTableViewHelper> m_cards;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<Scrollbar> m_scrollBar;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<std::unique_ptr<kqEquipDecomposeCard>> m_items;
    size_t m_shownRows = 0;
};

class kqEquipDecomposeSelectWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "equip_decompose_mat";
    static constexpr int kTagPanel = 1, kTagTitle = 2, kTagScroll = 3, kTagSelectNum = 4, kTagSelected = 5, kTagOk = 6,
                         kTagTabButton = 10, kTagTabLayer = 20, kTagClose = 31;
    static constexpr int kMaxSelect = 5;
    static constexpr float kSlotScale = 0.7f;
    static constexpr const char* kTabEquip1 = "image/decompose/tab_equip1.png";
    static constexpr const char* kTabEquip2 = "image/decompose/tab_equip2.png";
    static constexpr const char* kTabGod1 = "image/decompose/tab_shenbing1.png";
    static constexpr const char* kTabGod2 = "image/decompose/tab_shenbing2.png";

    static engine::RefPtr<kqEquipDecomposeSelectWnd> create();
    ~kqEquipDecomposeSelectWnd() override;
    const char* kindName() const override { return "kqEquipDecomposeSelectWnd"; }

    // The working list becomes a copy of the window's list; the start cell is only kept.
    void setSelectdList(const kqEquipDecomposePickList& list, int startIndex);
    // Appends unless five are held; removes the first pick of the same thing.
    void addEquipSelected(const std::shared_ptr<kqEquipDecomposePick>& pick);
    void removeEquipSelected(const kqEquipDecomposePick& pick);
    size_t getEquipListNum() const { return m_selectIdList.size(); }
    bool isSelect(const kqEquipDecomposePick& pick) const;
    void updateSelectEquip();
    // OK: hides and hands the working list to the decomposition window.
    void onConfirm();
    void doSelectTab() override;
    void onShowCallback();
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    const kqEquipDecomposePickList& selection() const { return m_selectIdList; }
    int startIndex() const { return m_startIndex; }
    const kqEquipDecomposeList& list(int tab) const { return m_module[tab == 1 ? 0 : 1]; }
    engine::ControlButton* tabButton(int tab) const;
    engine::Label* selectNumLabel() const { return m_selectNum; }
    kqEquipDecomposeSlot* selectedSlot(size_t k) const { return k < m_selEquips.size() ? m_selEquips[k].get() : nullptr; }
    engine::ControlButton* okButton() const { return m_btnOk; }
    engine::ControlButton* closeButton() const { return m_btnClose; }

private:
    bool init();
    void refreshLists();

    engine::RefPtr<engine::LayoutReader> m_reader;
    kqEquipDecomposeList m_module[2];
    kqEquipDecomposePickList m_selectIdList;
    std::vector<std::unique_ptr<kqEquipDecomposeSlot>> m_selEquips;
    int m_startIndex = 0;
    engine::Label* m_selectNum = nullptr;
    engine::ControlButton* m_btnOk = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};

namespace kqWnd {
// The picker over the window's list (copied), opened from `cellIndex`; the picker, or nullptr.
kqBaseWnd* showEquipDecomposeSelect(kqWndStack& stack, const kqEquipDecomposePickList& list, int cellIndex);
}  // namespace kqWnd
