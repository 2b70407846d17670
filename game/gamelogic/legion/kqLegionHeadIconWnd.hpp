#pragma once
// The legion emblem picker (the main scene's wndLegionHeadIcon): the founder of a new legion
// picks one of the legion base table's emblems, four to a row. The creation panel opens it
// with what to do with the picked emblem's id (it keeps the id and draws that emblem); a pick
// hands the id over and hides the picker. Made on first use and kept, with its rows and cells.
//
// Layout legion_icon: the touch button (tag 0), the panel (1) with the title (2), the list
// area (3) and the close button (31). Cell layout legion_headicon_item: the emblem (1), its
// selection frame (2) and the touch button over the cell (3).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "engine/Ref.hpp"
#include "native/kqTableViewHelper.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

class kqWndStack;

// A row of the legion base table's legionhead list.
struct kqLegionHeadIcon {
    int id = 0;
    std::string icon;
};

// One emblem of the picker.
class kqLegion_HeadIcon_Item : public engine::Ref {
public:
    static constexpr const char* kLayout = "legion_headicon_item";
    static constexpr int kTagIcon = 1, kTagFrame = 2, kTagTouch = 3;

    // `pick` runs with the emblem's id on a tap that did not move.
    static engine::RefPtr<kqLegion_HeadIcon_Item> create(engine::Node* node, std::function<void(int)> pick);
    // Without an emblem the cell hides.
    void refresh(const kqLegionHeadIcon* entry);

    engine::Node* node() const { return m_node.get(); }
    engine::Sprite* icon() const { return m_icon; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    int headId() const { return m_id; }

private:
    engine::RefPtr<engine::Node> m_node;
    engine::Sprite* m_icon = nullptr;
    engine::Node* m_frame = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
    std::function<void(int)> m_pick;
    int m_id = 0;
};

class kqLegionHeadIconWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "legion_icon";
    static constexpr const char* kRowLayout = "tb_line";
    static constexpr int kTagTitle = 2, kTagList = 3;
    static constexpr int kPerRow = 4;
    static constexpr float kCellWidth = 130, kRowWidth = 520, kRowHeight = 120;

    static engine::RefPtr<kqLegionHeadIconWnd> create();
    const char* kindName() const override { return "kqLegionHeadIconWnd"; }

    // Where a pick goes until the next opening.
    void setPick(std::function<void(int)> pick) { m_pick = std::move(pick); }
    void refresh();
    void doDestroy() override;

    // The legionhead rows in table order.
    static std::vector<kqLegionHeadIcon> getHeadIconList();

    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::ScrollView* listView() const { return m_listView; }
    size_t rowCount() const { return m_rows.size(); }
    size_t cellCount() const { return m_cells.size(); }
    kqLegion_HeadIcon_Item* cell(size_t k) const { return k < m_cells.size() ? m_cells[k].get() : nullptr; }

private:
    bool init();
    void onPick(int id);

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_listArea = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::ScrollView* m_listView = nullptr;
    std::vector<engine::RefPtr<engine::Node>> m_rows;
    std::vector<engine::RefPtr<kqLegion_HeadIcon_Item>> m_cells;
    std::function<void(int)> m_pick;
};

namespace kqWnd {

inline constexpr kqWndId LegionHeadIcon{"wndLegionHeadIcon"};

// The emblem picker; `pick` gets the id of the emblem picked.
void showLegionHeadIconWnd(kqWndStack& stack, std::function<void(int)> pick);

}  // namespace kqWnd
