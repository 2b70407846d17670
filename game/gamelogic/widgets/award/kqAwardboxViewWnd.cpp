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
constexpr int kBoxPanelTag = 1, kListAreaTag = 16, kTitlePlateTag = 501, kBoxTitleTag = 1, kScrollNodeTag = 401,
              kBoxCloseTag = 31;
}

engine::RefPtr<kqAwardboxViewWnd> kqAwardboxViewWnd::create() {
    auto wnd = engine::make<kqAwardboxViewWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqAwardboxViewWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* panel = layout.root->getChildByTag(kBoxPanelTag);
    if (panel) {
        layerItem = panel->getChildByTag(kListAreaTag);
        if (engine::Node* plate = panel->getChildByTag(kTitlePlateTag))
            title = dynamic_cast<engine::Label*>(plate->getChildByTag(kBoxTitleTag));
        scrollNode = panel->getChildByTag(kScrollNodeTag);
        btnClose = dynamic_cast<engine::ControlButton*>(panel->getChildByTag(kBoxCloseTag));
    }
    if (!layerItem) {
        echo("kqAwardboxViewWnd: the layout lacks the list area");
        return false;
    }
    if (title) ui::setTTFStroke(title);
    if (scrollNode) scrollNode->setVisible(false);
    if (btnClose)
        btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) { doHide(); });
    addChild(layout.root.get());
    useBackground();
    return true;
}

void kqAwardboxViewWnd::refresh(int nodeId) {
    engine::RefPtr<kqAwardboxViewWnd> hold(this);
    // The rows are kept for the next list.
    for (auto& line : lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (tableView) tableView->removeFromParentAndCleanup(true);
    tableView = nullptr;
    tableViewHelper.reset();
    scrollBar.reset();

    const engine::Size area = layerItem->getContentSize();
    tableViewHelper = kqTableViewHelper::create();
    tableView = tableViewHelper->createTableView(area, area, 1, this);
    tableView->setAnchorPoint({0, 0});
    tableView->setPosition({0, 0});
    tableViewHelper->createListView(kRowLayout);
    layerItem->addChild(tableView);
    scrollBar = ui::createScrollBarView(tableView, scrollNode, kScrollBarHeight);

    const std::vector<rvWorldCityRewardRecord> rewards = kqWorldCityRewardTable::fromDataConfig().getAwardByNodeId(nodeId);
    const size_t rows = (rewards.size() + kCellsPerRow - 1) / kCellsPerRow;
    for (size_t r = 0; r < std::min(rows, lines.size()); ++r) tableViewHelper->addCell(lines[r].get());
    if (rows > lines.size()) {
        auto cells = kqTableViewHelper::create();
        if (cells->loadLayoutFile(kCellLayout)) {
            while (lines.size() < rows) {
                engine::RefPtr<engine::Node> line = tableViewHelper->addListItem();
                if (!line) break;
                line->setAnchorPoint({0, 0});
                line->setContentSize({EquipCard_WidthSel * kCellsPerRow, EquipCard_HeightSel});
                tableViewHelper->addCell(line.get());
                lines.push_back(line);
                for (int c = 0; c < kCellsPerRow; ++c) {
                    auto cell = kqAwardboxviewItem::create(cells->readLayoutNode().get());
                    if (!cell) continue;
                    cell->setAnchorPoint({0, 0});
                    cell->setPosition({EquipCard_WidthSel * static_cast<float>(c), 0});
                    line->addChild(cell.get());
                    items.push_back(cell);
                }
            }
        }
    }
    for (size_t k = 0; k < items.size(); ++k) {
        if (k < rewards.size())
            items[k]->refresh(kqAwardboxInfo{rewards[k].awardType, rewards[k].awardId, rewards[k].num});
        else
            items[k]->refresh(std::nullopt);
    }
    tableViewHelper->refreshTabelView();
    if (scrollBar) scrollBar->refreshViewSize();
    if (btnClose) tableViewHelper->setTouchPriority(btnClose->getTouchPriority());
}

void kqAwardboxViewWnd::onFrameUpdate(double) {
    if (scrollBar) scrollBar->update();
}

void kqAwardboxViewWnd::doDestroy() { scrollBar.reset(); }
