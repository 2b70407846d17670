/*
 * Shows one of two hero pools in a strip of two-cell columns. A pool button calls setTitleBytype,
 * which swaps the button pictures, hands the type to the list and refreshes it. The list's refresh
 * makes a new table view each time but keeps the columns and cells it has built in m_lines and
 * m_items, adding more only when a pool needs them, and then fills the cells from the pool's ids.
 */
#include "game/gamelogic/hero/kqHeroPreviewWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/widgets/cell/kqHeroItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;

namespace {

constexpr const char* kCommonOn = "image/pub/heropreview/btn_lanse_nor.png";
constexpr const char* kCommonOff = "image/pub/heropreview/btn_lanse_dis.png";
constexpr const char* kAdvanceOn = "image/pub/heropreview/btn_zise_nor.png";
constexpr const char* kAdvanceOff = "image/pub/heropreview/btn_zise_dis.png";

void setPicture(engine::ControlButton* button, const std::string& picture) {
    ui::setButtonPic(button, picture, picture, picture);
}

}  // namespace

// ---- the strip -----------------------------------------------------------------------------

kqHeroPreviewList::kqHeroPreviewList(engine::Node* layer, engine::ControlButton* btnClose)
    : m_layer(layer), m_btnClose(btnClose) {}

// Defined here because the header only forward-declares the classes held by the RefPtr members,
// whose release needs the full types.
kqHeroPreviewList::~kqHeroPreviewList() = default;

const rvHeroRecord* kqHeroPreviewList::getHeroDataById(int id) { return kqHeroKit::record(id); }

engine::ScrollView* kqHeroPreviewList::tableView() const {
    return m_tableViewHelper ? m_tableViewHelper->getTableView() : nullptr;
}

size_t kqHeroPreviewList::columnsShown() const {
    return m_tableViewHelper ? m_tableViewHelper->getCellCount() : 0;
}

void kqHeroPreviewList::refresh() {
    if (!m_layer) return;
    // The cached columns leave the old view before it is removed with cleanup, so they can be
    // added to the new one intact.
    for (const auto& line : m_lines) line->removeFromParent();
    if (engine::ScrollView* old = tableView()) old->removeFromParentAndCleanup(true);
    m_tableViewHelper = kqTableViewHelper::create();
    const engine::Size size = m_layer->getContentSize();
    if (engine::ScrollView* view = m_tableViewHelper->createTableView(size, size, 0)) m_layer->addChild(view);

    const std::vector<int>& pool = getPreviewHerosByType(m_type);
    // Rounds up, so 5 heroes take (5 + 1) / 2 = 3 columns and an empty pool takes none.
    const size_t columns = (pool.size() + kCellsPerColumn - 1) / kCellsPerColumn;
    engine::RefPtr<kqTableViewHelper> rows, cells;
    for (size_t c = 0; c < columns; ++c) {
        if (c < m_lines.size()) {
            m_tableViewHelper->addCell(m_lines[c].get());
            continue;
        }
        // The two layouts are read only when a column has to be built; switching to a pool no
        // larger than one already shown loads nothing. If a layout fails to load, a bare node
        // stands in for the row, or the cell is created without a layout.
        if (!rows) {
            rows = kqTableViewHelper::create();
            if (!rows->loadLayoutFile(kRowLayout)) rows = nullptr;
            cells = kqTableViewHelper::create();
            if (!cells->loadLayoutFile(kCellLayout)) cells = nullptr;
        }
        engine::RefPtr<engine::Node> line = rows ? rows->readLayoutNode() : engine::Node::create();
        line->setContentSize({kColumnWidth, kCellHeight * kCellsPerColumn});
        for (int k = 0; k < kCellsPerColumn; ++k) {
            engine::RefPtr<engine::Node> layout = cells ? cells->readLayoutNode() : nullptr;
            engine::RefPtr<kqHeroCell> cell = kqHeroCell::create(layout.get());
            if (!cell) continue;
            // The first cell of a pair goes on top, at y 150, and the second below it at 0.
            cell->setPosition({0, k == 0 ? kCellHeight : 0});
            line->addChild(cell.get());
            m_items.push_back(cell);
        }
        m_lines.push_back(line);
        m_tableViewHelper->addCell(line.get());
    }
    // Runs over every cached cell, not just those of this pool. With 5 heroes the sixth cell gets
    // null, as do cells left from a larger pool, so none keeps an earlier hero.
    for (size_t k = 0; k < m_items.size(); ++k)
        m_items[k]->refresh(k < pool.size() ? getHeroDataById(pool[k]) : nullptr);
    m_tableViewHelper->refreshTabelView();
    if (m_btnClose) m_tableViewHelper->setTouchPriority(m_btnClose->getTouchPriority());
}

// ---- the window ----------------------------------------------------------------------------

engine::RefPtr<kqHeroPreviewWnd> kqHeroPreviewWnd::create() {
    auto wnd = engine::make<kqHeroPreviewWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqHeroPreviewWnd::init() {
    engine::Node* layout = LoadWndLayout(*this, kLayout, m_reader);
    if (!layout) return false;
    engine::Node* root = layout->getChildByTag(kTagPanel);
    if (!root) return false;
    m_common = child<engine::ControlButton>(root, kTagCommon);
    m_advance = child<engine::ControlButton>(root, kTagAdvance);
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    kqHeroKit::glowForever(root->getChildByTag(kTagLeftArrow));
    kqHeroKit::glowForever(root->getChildByTag(kTagRightArrow));
    // Made after the close button is looked up, since the list keeps that pointer and reads its
    // touch priority at each refresh.
    m_list = std::make_unique<kqHeroPreviewList>(root->getChildByTag(kTagList), m_btnClose);
    kqNodeKit::onClick(m_common, [this] { onCommonTouch(); });
    kqNodeKit::onClick(m_advance, [this] { onAdvanceTouch(); });
    kqNodeKit::onClick(m_btnClose, [this] {
        // Keeps the window alive until hide returns, even if hiding it drops the last other
        // reference.
        engine::RefPtr<kqHeroPreviewWnd> hold(this);
        hide();
    });
    // Has to follow the creation of m_list: without a list this call sets only the button pictures
    // and the strip stays empty.
    setTitleBytype(kCommon);
    useBackground(false, false);
    return true;
}

// A type other than the two pools leaves both pictures as they are but is still passed to the
// list.
void kqHeroPreviewWnd::setTitleBytype(int type) {
    if (type == kCommon) {
        setPicture(m_common, kCommonOn);
        setPicture(m_advance, kAdvanceOff);
    } else if (type == kAdvance) {
        setPicture(m_advance, kAdvanceOn);
        setPicture(m_common, kCommonOff);
    }
    if (!m_list) return;
    m_list->setType(type);
    m_list->refresh();
}

// Rebuilds the strip for the type the list already holds, so the chosen pool does not change.
void kqHeroPreviewWnd::refresh() {
    if (m_list) m_list->refresh();
}
