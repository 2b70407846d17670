/*
 * Shows the emblems of the legionhead table as tappable cells in a scrolling list and hands the id
 * of the tapped one to a callback. Each refresh builds a new list view but puts the kept row nodes
 * back into it, making further rows and cells when the table has outgrown them. A tap runs from
 * the cell's button through the cell's own callback to onPick, which calls the window's callback
 * and then hides. The opener therefore sets that callback before it refreshes.
 */
#include "game/gamelogic/legion/kqLegionHeadIconWnd.hpp"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;

// ---- the emblem cell -------------------------------------------------------------------------------

engine::RefPtr<kqLegion_HeadIcon_Item> kqLegion_HeadIcon_Item::create(engine::Node* node, std::function<void(int)> pick) {
    if (!node) return nullptr;
    auto item = engine::make<kqLegion_HeadIcon_Item>();
    item->m_node = node;
    item->m_pick = std::move(pick);
    item->m_icon = child<engine::Sprite>(node, kTagIcon);
    item->m_frame = node->getChildByTag(kTagFrame);
    item->m_btnTouch = child<engine::ControlButton>(node, kTagTouch);
    if (item->m_btnTouch) {
        // A drag over the cell scrolls the list.
        item->m_btnTouch->setSwallowsTouches(false);
        item->m_btnTouch->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
    }
    // The handler takes a plain pointer because a counted one would close a loop: the item holds
    // the node, the node its button, and the button the handler. The item must therefore outlive
    // its button's taps; m_cells keeps it.
    kqLegion_HeadIcon_Item* self = item.get();
    onClick(item->m_btnTouch, [self] {
        // An id of 0 marks a cell without an emblem, so a tap on it goes nowhere.
        if (self->m_id > 0 && self->m_pick) self->m_pick(self->m_id);
    });
    return item;
}

// The entry is read during the call and its pointer is not kept, so the caller may pass one from a
// local vector.
void kqLegion_HeadIcon_Item::refresh(const kqLegionHeadIcon* entry) {
    setShown(m_node.get(), entry != nullptr);
    m_id = entry ? entry->id : 0;
    if (!entry) return;
    setShown(m_frame, false);
    // The mask is set after the texture, and only when the texture was set and a mask texture
    // exists.
    if (m_icon && m_icon->setTexture(kqLegionBattleLooks::kEmblemFolder + entry->icon) && MASK_NOMRML_TEX)
        m_icon->setMaskTexture(MASK_NOMRML_TEX);
}

// ---- the picker ------------------------------------------------------------------------------------

engine::RefPtr<kqLegionHeadIconWnd> kqLegionHeadIconWnd::create() {
    auto wnd = engine::make<kqLegionHeadIconWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionHeadIconWnd::init() {
    engine::Node* panel = kqLegionBattleLooks::loadPopup(*this, kLayout, m_reader, m_btnClose);
    if (!panel) return false;
    m_listArea = panel->getChildByTag(kTagList);
    return true;
}

std::vector<kqLegionHeadIcon> kqLegionHeadIconWnd::getHeadIconList() {
    std::vector<kqLegionHeadIcon> out;
    const Json* base = kqTables::json<kqLegionBaseCfg>();
    if (!base) return out;
    kqRecord::forEach(kqRecord::at(*base, "legionhead"), [&](const Json& row) {
        // A row whose icon is not text still takes its place in the list, with an empty name, so
        // table order and cell order stay in step.
        const Json& icon = kqRecord::at(row, "icon");
        out.push_back({kqRecord::intNumber(row, "id"), icon.is_string() ? icon.get<std::string>() : std::string()});
    });
    return out;
}

// The callback runs before the window hides, and m_pick stays set until setPick replaces it.
void kqLegionHeadIconWnd::onPick(int id) {
    if (m_pick) m_pick(id);
    hide();
}

// With the rows and cells dropped, the next refresh finds none to reuse and makes them all anew.
void kqLegionHeadIconWnd::doDestroy() {
    if (m_list) m_list->clear();
    m_rows.clear();
    m_cells.clear();
}

void kqLegionHeadIconWnd::refresh() {
    // The kept rows come out of the old list, which goes; a new list takes them back.
    if (m_list) m_list->clear();
    // The rows leave without cleanup because they are added again below, and they leave before the
    // view that holds them is itself removed with cleanup.
    for (const auto& row : m_rows)
        if (row->getParent()) row->removeFromParentAndCleanup(false);
    if (m_listView) m_listView->removeFromParentAndCleanup(true);
    // Nulled before the early return below, so listView() does not hand out the removed view.
    m_listView = nullptr;
    m_list.reset();
    if (!m_listArea) return;
    const engine::Size area = m_listArea->getContentSize();
    m_list = kqTableViewHelper::create();
    m_listView = m_list->createTableView(area, area, 1, this);
    if (!m_listView) return;
    m_listView->setPosition({0, 0});
    m_list->createListView(kRowLayout);
    m_listArea->addChild(m_listView);

    const std::vector<kqLegionHeadIcon> emblems = getHeadIconList();
    // Rounds up to whole rows: 8 emblems give (8 + 3) / 4 = 2 rows, 9 give 12 / 4 = 3, and none
    // give 0.
    const size_t rows = (emblems.size() + kPerRow - 1) / kPerRow;
    // When the table needs fewer rows than are kept, the surplus ones stay in m_rows but out of
    // the list.
    for (size_t r = 0; r < rows && r < m_rows.size(); ++r) m_list->addCell(m_rows[r].get());
    if (rows > m_rows.size()) {
        // A second helper reads the cell layout, as m_list already has the row layout loaded.
        auto cells = kqTableViewHelper::create();
        if (cells->loadLayoutFile(kqLegion_HeadIcon_Item::kLayout)) {
            while (m_rows.size() < rows) {
                engine::RefPtr<engine::Node> row = m_list->addListItem();
                // Without this exit the loop would not end, since m_rows grows only when a row was
                // made.
                if (!row) break;
                row->setAnchorPoint({0, 0});
                row->setContentSize({kRowWidth, kRowHeight});
                m_list->addCell(row.get());
                m_rows.push_back(row);
                for (int c = 0; c < kPerRow; ++c) {
                    auto cell = kqLegion_HeadIcon_Item::create(cells->readLayoutNode().get(), [this](int id) { onPick(id); });
                    if (!cell) continue;
                    cell->node()->setAnchorPoint({0, 0});
                    // The columns start at 0, 130, 260 and 390, which fills the row's width of
                    // 520.
                    cell->node()->setPosition({kCellWidth * static_cast<float>(c), 0});
                    row->addChild(cell->node());
                    m_cells.push_back(cell);
                }
            }
        }
    }
    // Cells are matched to emblems by index, and those past the last emblem get null and hide: 9
    // emblems in 3 rows of 4 leave the last 3 cells hidden.
    for (size_t k = 0; k < m_cells.size(); ++k) m_cells[k]->refresh(k < emblems.size() ? &emblems[k] : nullptr);
    m_list->refreshTabelView();
    if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
}

namespace kqWnd {

void registerLegionHeadIconWnds(kqWndTable& table) {
    table.add({{LegionHeadIcon, "kqLegionHeadIconWnd", kqMadeBy<kqLegionHeadIconWnd>, {}}});
}

void showLegionHeadIconWnd(kqWndStack& stack, std::function<void(int)> pick) {
    // Holds the stack's holder, and below the window too, until the opening is done. If no window
    // opens, the callback is simply dropped.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionHeadIconWnd>(LegionHeadIcon)) {
        engine::RefPtr<kqLegionHeadIconWnd> keep(wnd);
        keep->setPick(std::move(pick));
        keep->refresh();
    }
}

}  // namespace kqWnd
