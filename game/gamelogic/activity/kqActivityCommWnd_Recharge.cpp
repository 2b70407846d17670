/*
 * Fills a page with one line per login-award entry and gives each line the number of its entry,
 * from which its three cells draw their awards. The page keeps the period and amount texts it was
 * last given, so the refresh without arguments can repeat the drawing. Lines are made through the
 * page's line list, and their content is written separately afterwards.
 */
#include "game/gamelogic/activity/kqActivityCommWnd_Recharge.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActivityRows.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::setText;

namespace {

size_t loginAwardEntries() {
    const kqActivityComm::Json& list =
        g_GameData ? kqRecord::at(*g_GameData, {"LoginAwardInfo", "LoginAwardList"}) : kqRecord::none();
    // The array test matters because size() on a JSON object counts its members and on a single
    // value gives 1, which would produce false lines.
    return list.is_array() ? list.size() : 0;
}

}  // namespace

// ---- kqActRechargeLine -------------------------------------------------------------------------

engine::RefPtr<kqActRechargeLine> kqActRechargeLine::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqActRechargeLine>();
    const engine::Size size = layoutNode->getContentSize();
    line->addChild(layoutNode);
    line->setContentSize({size.width, kHeight});
    // Centres the layout in the taller line: for a height of 108 the offset is (138 - 108) / 2 =
    // 15.
    layoutNode->setPosition({0, (kHeight - size.height) / 2});
    line->m_btnGet = child<engine::ControlButton>(layoutNode, kTagGet);
    kqActivityComm::styleListButton(line->m_btnGet);
    kqActivityRows::placeCells(layoutNode, line->m_cells, kqSignAccumItem::kLayout,
                               [](engine::Node* node) { return kqSignAccumItem::create(node); });
    // A place may have been left without a cell, hence the test before scaling.
    for (auto& cell : line->m_cells)
        if (cell) cell->setScale(kqActivityComm::kAwardScale);
    return line;
}

kqSignAccumItem* kqActRechargeLine::cell(int k) const {
    // Numbers run from 1 to 3 while the array starts at 0; anything else gives null instead of
    // reading outside it.
    return k >= 1 && k <= 3 ? m_cells[static_cast<size_t>(k - 1)].get() : nullptr;
}

void kqActRechargeLine::refresh(int k) {
    m_index = k;
    for (int n = 1; n <= 3; ++n)
        if (kqSignAccumItem* c = cell(n)) c->refresh(k, n);
}

// ---- kqActivityCommWnd_Recharge ----------------------------------------------------------------

engine::RefPtr<kqActivityCommWnd_Recharge> kqActivityCommWnd_Recharge::create(engine::Node* layer,
                                                                              engine::ControlButton* priorityControl) {
    auto page = engine::make<kqActivityCommWnd_Recharge>();
    page->m_priority = kqActivityComm::priorityOf(priorityControl);
    kqActivityComm::CommonLayer common;
    common.bind(layer);
    page->m_content = common.content;
    page->m_lbTime = common.time;
    page->m_lbDesc = common.desc;
    return page;
}

// Stores the texts first, because the refresh it ends with reads them from the members.
void kqActivityCommWnd_Recharge::refresh(const std::string& periodText, const std::string& amount) {
    m_periodText = periodText;
    m_amount = amount;
    refresh();
}

void kqActivityCommWnd_Recharge::refresh() {
    setText(m_lbTime, m_periodText);
    setText(m_lbDesc, getStringTable(kStrTotal) + m_amount);
    m_lines.rebuild(m_content, loginAwardEntries(), kqActRechargeLine::kLayout,
                    [](engine::Node* node) { return kqActRechargeLine::create(node); }, m_priority,
                    kqActRechargeLine::kHeight);
    // Must follow the rebuild, and covers every line because lines kept from before may hold old
    // awards. Position 0 becomes entry 1.
    for (size_t k = 0; k < m_lines.lines().size(); ++k) m_lines.lines()[k]->refresh(static_cast<int>(k) + 1);
}

void kqActivityCommWnd_Recharge::free() {
    // Each line is freed while the list still holds it; clearing then drops the references.
    for (auto& line : m_lines.lines()) line->free();
    m_lines.clear();
}
