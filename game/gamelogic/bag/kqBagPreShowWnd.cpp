/*
 * Shows which awards a gift's boxes may give. The caller passes the gift's contents to refresh,
 * which stores them, has getPreItem look up the matching award box rows, and lays the result out
 * as a scrolling grid of cells. Row nodes and cells stay in member vectors and are used again by
 * later refreshes, while the table view, its helper and the scroll bar are made anew each time.
 * init must have found the layout nodes before refresh can draw.
 */
#include "game/gamelogic/bag/kqBagPreShowWnd.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqItemAwardBoxTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace kqNodeKit;

namespace {
constexpr int kStrTitle = 400302;
}  // namespace

engine::RefPtr<kqBagPreShowWnd> kqBagPreShowWnd::create() {
    auto wnd = engine::make<kqBagPreShowWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqBagPreShowWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_layerFrag = root->getChildByName("layerFrag");
    m_title = dynamic_cast<engine::Label*>(root->getChildByName("title"));
    m_scrollNode = root->getChildByName("scrollNode");
    m_btnClose = dynamic_cast<engine::ControlButton*>(root->getChildByName("btnClose"));
    if (m_title) {
        m_title->setString(getStringTable(kStrTitle));
        ui::setTTFStroke(m_title);
    }
    setShown(m_scrollNode, false);
    onClick(m_btnClose, [this] {
        // Keeps the window alive until hide() has returned, in case hiding drops the last other
        // reference.
        engine::RefPtr<kqBagPreShowWnd> hold(this);
        hide();
    });
    return true;
}

std::pair<kqAwardGetList, kqAwardGetList> kqBagPreShowWnd::getPreItem() const {
    std::pair<kqAwardGetList, kqAwardGetList> out;
    const kqItemAwardBoxTable* boxes = kqTables::find<kqItemAwardBoxTable>() ? &kqTables::get<kqItemAwardBoxTable>() : nullptr;
    if (!boxes) return out;
    for (const kqAwardEntry& entry : m_contains) {
        // An entry without a value looks up box 0; a box with no rows adds nothing.
        const auto* rows = boxes->getRecord(static_cast<int>(entry.value.value_or(0)));
        if (!rows) continue;
        for (const kqItemAwardBoxRecord& row : *rows) {
            if (row.preShow.value_or(0) != 1) continue;
            kqAwardGetEntry e;
            e.awardType = static_cast<int>(row.awardType.value_or(0));
            e.awardId = static_cast<long long>(row.templateId.value_or(-1));
            e.awardNum = static_cast<long long>(row.count.value_or(0));
            // Two lists keep table order within each group while letting refresh put all heroes
            // and hero fragments ahead of the rest.
            const bool hero = e.awardType == EAwardType_Hero || e.awardType == EAwardType_HeroFrag;
            (hero ? out.first : out.second).push_back(e);
        }
    }
    return out;
}

void kqBagPreShowWnd::refresh(const kqAwardList& contains) {
    m_contains = contains;
    // The pooled rows are detached without cleanup before the old view is removed with cleanup, so
    // that its teardown does not reach them.
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    // A plain pointer, cleared before the early return below so it cannot point at the removed
    // view.
    m_tableView = nullptr;
    m_scrollBar = nullptr;
    if (!m_layerFrag) return;
    auto [heroes, others] = getPreItem();
    kqAwardGetList entries = heroes;
    entries.insert(entries.end(), others.begin(), others.end());
    // Rounds up: 7 entries give (7 + 4) / 5 = 2 rows, 5 give 1, and none give 0.
    const size_t rows = (entries.size() + kPerRow - 1) / kPerRow;
    const engine::Size area = m_layerFrag->getContentSize();
    m_helper = kqTableViewHelper::create();
    m_tableView = m_helper->createTableView({area.width, kRowHeight * static_cast<float>(rows)}, area, 1, this);
    m_tableView->setPosition({0, 0});
    m_layerFrag->addChild(m_tableView);
    m_scrollBar = ui::createScrollBarView(m_tableView, m_scrollNode, kBarLength, nullptr);
    // The pool only grows. A list shorter than the last one leaves the surplus rows detached.
    while (m_lines.size() < rows) {
        auto line = engine::LayoutReader::create()->readNodeGraphFromFile("tb_line");
        if (!line) line = engine::make<engine::Node>();
        line->setContentSize({kRowWidth, kRowHeight});
        for (int i = 0; i < kPerRow; ++i) {
            engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile("tb_item");
            auto cell = kqTbItem::create(node.get());
            if (!cell) {
                engine::logLine("kqBagPreShowWnd: no cell layout tb_item");
                continue;
            }
            cell->setPosition({kPitch * static_cast<float>(i), 0});
            line->addChild(cell.get());
            m_items.push_back(cell);
        }
        m_lines.push_back(line);
    }
    for (size_t r = 0; r < rows && r < m_lines.size(); ++r) m_helper->addCell(m_lines[r].get());
    m_shownRows = rows;
    // Every pooled cell is refreshed, because one past the end would otherwise keep the award of
    // an earlier gift. With 7 entries and 10 cells, the last three are blanked.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (i < entries.size())
            m_items[i]->refresh(entries[i].awardType, static_cast<int>(entries[i].awardId), static_cast<double>(entries[i].awardNum));
        else
            m_items[i]->refresh(std::nullopt, -1, std::nullopt);
    }
    m_helper->refreshTabelView();
    if (m_scrollBar) m_scrollBar->refreshViewSize();
    // Taken from the close button, so the list follows whatever touch priority the window's own
    // controls have.
    if (m_btnClose) m_helper->setTouchPriority(m_btnClose->getTouchPriority());
}

void kqBagPreShowWnd::onFrameUpdate(double) {
    if (isShow() && m_scrollBar) m_scrollBar->update();
}
