/*
 * Shows the rewards of one city node as a scrolling grid. create loads the layout and binds its
 * controls once; refresh then remakes the list view, its helper and the scroll bar, and puts the
 * kept rows back into the new list. m_items holds the cells in row order, so reward k is drawn by
 * cell k. The frame update only drives the scroll bar, which exists from the first refresh until
 * doDestroy.
 */
#include "game/gamelogic/widgets/award/kqAwardboxViewWnd.hpp"

#include <algorithm>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqWorldCityRewardTable.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
// Tags are looked up among the children of one parent, so the panel under the root and the title
// under its plate can both use 1.
constexpr int kBoxPanelTag = 1, kListAreaTag = 16, kTitlePlateTag = 501, kBoxTitleTag = 1, kScrollNodeTag = 401,
              kBoxCloseTag = 31;
}

engine::RefPtr<kqAwardboxViewWnd> kqAwardboxViewWnd::create() {
    auto wnd = engine::make<kqAwardboxViewWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Only the list area is required, because refresh uses it without a check. The title, scroll node
// and close button may each be absent, and the code that uses them tests for that.
bool kqAwardboxViewWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* panel = layout.root->getChildByTag(kBoxPanelTag);
    if (panel) {
        m_layerItem = panel->getChildByTag(kListAreaTag);
        if (engine::Node* plate = panel->getChildByTag(kTitlePlateTag))
            m_title = dynamic_cast<engine::Label*>(plate->getChildByTag(kBoxTitleTag));
        m_scrollNode = panel->getChildByTag(kScrollNodeTag);
        m_btnClose = dynamic_cast<engine::ControlButton*>(panel->getChildByTag(kBoxCloseTag));
    }
    if (!m_layerItem) {
        echo("kqAwardboxViewWnd: the layout lacks the list area");
        return false;
    }
    if (m_title) ui::setTTFStroke(m_title);
    if (m_scrollNode) m_scrollNode->setVisible(false);
    if (m_btnClose)
        m_btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) { doHide(); });
    addChild(layout.root.get());
    useBackground();
    return true;
}

void kqAwardboxViewWnd::refresh(int nodeId) {
    // Keeps the window alive to the end of the rebuild, whatever is released on the way.
    engine::RefPtr<kqAwardboxViewWnd> hold(this);
    // The rows are kept for the next list.
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    // The rows have already been taken off without cleanup, so removing the old list with cleanup
    // does not reach them. The helper and scroll bar served that list and are dropped with it.
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    m_tableView = nullptr;
    m_tableViewHelper.reset();
    m_scrollBar.reset();

    const engine::Size area = m_layerItem->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    m_tableView = m_tableViewHelper->createTableView(area, area, 1, this);
    m_tableView->setAnchorPoint({0, 0});
    m_tableView->setPosition({0, 0});
    m_tableViewHelper->createListView(kRowLayout);
    m_layerItem->addChild(m_tableView);
    m_scrollBar = ui::createScrollBarView(m_tableView, m_scrollNode, kScrollBarHeight);

    const std::vector<rvWorldCityRewardRecord> rewards = kqWorldCityRewardTable::fromDataConfig().getAwardByNodeId(nodeId);
    // Rounds up to whole rows: 13 rewards give (13 + 5) / 6 = 3 rows, and no rewards give 0.
    const size_t rows = (rewards.size() + kCellsPerRow - 1) / kCellsPerRow;
    // Puts back only as many kept rows as this list needs; surplus rows stay detached in m_lines
    // for a longer list.
    for (size_t r = 0; r < std::min(rows, m_lines.size()); ++r) m_tableViewHelper->addCell(m_lines[r].get());
    // Makes just the missing rows. After a list of 3 rows, one of 20 rewards needs 4, so a single
    // row is added. The cells come from a second helper because the list's own helper is loaded
    // with the row layout.
    if (rows > m_lines.size()) {
        auto cells = kqTableViewHelper::create();
        if (cells->loadLayoutFile(kCellLayout)) {
            while (m_lines.size() < rows) {
                engine::RefPtr<engine::Node> line = m_tableViewHelper->addListItem();
                // m_lines would not grow without a row, so the loop has to stop here or it would
                // never end.
                if (!line) break;
                line->setAnchorPoint({0, 0});
                line->setContentSize({EquipCard_WidthSel * kCellsPerRow, EquipCard_HeightSel});
                m_tableViewHelper->addCell(line.get());
                m_lines.push_back(line);
                for (int c = 0; c < kCellsPerRow; ++c) {
                    auto cell = kqAwardboxviewItem::create(cells->readLayoutNode().get());
                    if (!cell) continue;
                    cell->setAnchorPoint({0, 0});
                    cell->setPosition({EquipCard_WidthSel * static_cast<float>(c), 0});
                    line->addChild(cell.get());
                    m_items.push_back(cell);
                }
            }
        }
    }
    // Goes through the cells of detached rows too. With 13 rewards in 3 rows, cells 0 to 12 are
    // filled and 13 to 17 become empty, so no award of an earlier list stays visible.
    for (size_t k = 0; k < m_items.size(); ++k) {
        if (k < rewards.size())
            m_items[k]->refresh(kqAwardboxInfo{rewards[k].awardType, rewards[k].awardId, rewards[k].num});
        else
            m_items[k]->refresh(std::nullopt);
    }
    m_tableViewHelper->refreshTabelView();
    if (m_scrollBar) m_scrollBar->refreshViewSize();
    // The helper is new on each refresh, so the priority has to be set on it again.
    if (m_btnClose) m_tableViewHelper->setTouchPriority(m_btnClose->getTouchPriority());
}

void kqAwardboxViewWnd::onFrameUpdate(double) {
    if (m_scrollBar) m_scrollBar->update();
}

// Releases the scroll bar together with the window whose list view and scroll node it was built
// on; a later frame update then finds none and does nothing.
void kqAwardboxViewWnd::doDestroy() { m_scrollBar.reset(); }
