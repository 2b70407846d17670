#pragma once
// A scrolling list of cells that windows fill, and a factory of cell nodes read from a
// layout. One object serves as a list controller bound to its list node, or as a factory.
//
// Lists: createTableView makes the list node; addCell appends cells, which the window
// keeps and reuses; refreshTabelView lays them out one after another along the direction,
// each taking its own size, the first at the top (or left), the content growing to hold
// them all. The list and its cells take touches at one priority (setTouchPriority); a drag
// that starts on a cell's button scrolls the list and cancels the button's press.
// Grids: createListView names a row layout; addListItem gives a new empty row of it.
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.hpp"
#include "engine/ScrollView.hpp"

class kqTableViewHelper : public engine::Ref {
public:
    static engine::RefPtr<kqTableViewHelper> create();
    // A window may drop its list object and keep the list node on its tree: the node then no
    // longer calls into the object.
    ~kqTableViewHelper() override;

    // --- the list -------------------------------------------------------------------
    // direction 1 vertical, 0 horizontal; fill 0 puts the first cell at the top. The
    // holder is the object the list is bound to (the window's table-view object).
    engine::ScrollView* createTableView(engine::Size contentSize, engine::Size viewSize, int direction,
                                        engine::Ref* holder = nullptr, int fill = 0);
    engine::ScrollView* getTableView() const { return m_view.get(); }
    void addCell(engine::Node* cell);
    // `index` from 0; out of range does nothing.
    void removeCellAtIndex(int index, bool cleanup);
    void clear();
    void refreshTabelView();
    size_t getCellCount() const { return m_cells.size(); }

    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_priority; }
    void setCanMove(bool on);
    void setContentOffset(engine::Vec2 offset);
    // Nodes shown while more content lies beyond that edge; any may be null.
    void setMaskPanel(engine::Node* left, engine::Node* right, engine::Node* up, engine::Node* down);
    // The cells in view slide in one after another to the places the layout gave them. A touch
    // on the list while they slide puts them there at once, so that a tap takes the cell the
    // player aims at where it belongs; an appearance begun again starts from those places.
    void scrollAppear();

    // --- grid rows ------------------------------------------------------------------
    void createListView(const std::string& rowLayout);
    // A new empty row of the row layout, or null when it cannot be read.
    engine::RefPtr<engine::Node> addListItem();

    // --- cell factory ---------------------------------------------------------------
    // Reads a layout once; each readLayoutNode gives a fresh node tree of it.
    bool loadLayoutFile(const std::string& path);
    engine::RefPtr<engine::Node> readLayoutNode();
    bool loadCCBFile(const std::string& path) { return loadLayoutFile(path); }
    engine::RefPtr<engine::Node> readCCBNode() { return readLayoutNode(); }

    static constexpr float kAppearSeconds = 0.2f;
    static constexpr float kAppearStagger = 0.05f;
    static constexpr int kAppearActionTag = 0x6170;

private:
    void applyPriorityTo(engine::Node* node) const;
    // The list node stops calling into this object.
    void detachView();
    // The cells still sliding in stop at their places.
    void settleAppear();
    void updateMasks();

    engine::RefPtr<engine::ScrollView> m_view;
    std::vector<engine::RefPtr<engine::Node>> m_cells;
    // The cells sliding in, each with the place it slides to.
    std::vector<std::pair<engine::RefPtr<engine::Node>, engine::Vec2>> m_appearing;
    int m_direction = 1;
    int m_fill = 0;
    int m_priority = 0;
    bool m_hasPriority = false;
    bool m_laidOut = false;
    engine::RefPtr<engine::Node> m_maskLeft, m_maskRight, m_maskUp, m_maskDown;
    std::string m_layout;
    std::string m_rowLayout;
};
