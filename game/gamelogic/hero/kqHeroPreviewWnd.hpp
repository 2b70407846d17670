#pragma once
// The heroes the tavern's two draws can give: the common pool and the advanced pool, switched by
// two buttons, in a horizontal strip of columns of two hero cells (kqHeroCell: name and start
// stars; a press shows the hero's tip). The window keeps the pool last chosen between openings.
//
// Layout "hero_preview": in its panel (10), the common pool button (1), the advanced pool button (2), the two
// blinking arrows (3, 4), the strip's layer (5) and the close button (31). A column is the row
// layout "tb_line" holding two cells of the layout "tb_heropreview".
#include <memory>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqHeroCell;
class kqTableViewHelper;
struct rvHeroRecord;
namespace engine {
class ControlButton;
class ScrollView;
}  // namespace engine

// The strip of one pool's heroes, two to a column, top cell first.
class kqHeroPreviewList {
public:
    static constexpr const char* kRowLayout = "tb_line";
    static constexpr const char* kCellLayout = "tb_heropreview";
    static constexpr int kCellsPerColumn = 2;
    static constexpr float kColumnWidth = 140, kCellHeight = 150;

    // Over the strip's layer; the close button gives the list its touch priority.
    kqHeroPreviewList(engine::Node* layer, engine::ControlButton* btnClose);
    ~kqHeroPreviewList();
    void setType(int type) { m_type = type; }
    int type() const { return m_type; }
    void refresh();
    static const rvHeroRecord* getHeroDataById(int id);

    size_t columnsShown() const;
    const std::vector<engine::RefPtr<kqHeroCell>>& items() const { return m_items; }
    engine::ScrollView* tableView() const;

private:
    engine::Node* m_layer = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    int m_type = 1;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqHeroCell>> m_items;
};

class kqHeroPreviewWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "hero_preview";
    static constexpr int kTagPanel = 10, kTagCommon = 1, kTagAdvance = 2, kTagLeftArrow = 3, kTagRightArrow = 4, kTagList = 5,
                         kTagClose = 31;
    // The pools as the window passes them to the data (EBarGameType).
    static constexpr int kCommon = 1, kAdvance = 2;

    static engine::RefPtr<kqHeroPreviewWnd> create();
    const char* kindName() const override { return "kqHeroPreviewWnd"; }
    bool init();
    void setTitleBytype(int type);
    void onCommonTouch() { setTitleBytype(kCommon); }
    void onAdvanceTouch() { setTitleBytype(kAdvance); }
    void refresh();

    kqHeroPreviewList* list() const { return m_list.get(); }
    engine::ControlButton* btnCommon() const { return m_common; }
    engine::ControlButton* btnAdvance() const { return m_advance; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::ControlButton* m_common = nullptr;
    engine::ControlButton* m_advance = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    std::unique_ptr<kqHeroPreviewList> m_list;
};
