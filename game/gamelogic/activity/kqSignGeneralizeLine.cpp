/*
 * Shows one invitation tier as a row: its invite count, up to two awards and a claim button.
 * create binds the shared activity row and leaves its cells hidden until refresh draws a tier.
 * stateOf compares a tier's count with the player's InviteData, and both the drawing and the click
 * rely on it, so the click judges current data and not what was last drawn.
 */
#include "game/gamelogic/activity/kqSignGeneralizeLine.hpp"

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/activity/kqActivityRows.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

engine::RefPtr<kqSignGeneralizeItem> kqSignGeneralizeItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqSignGeneralizeItem>();
    cell->bind(layoutNode);
    return cell;
}

engine::RefPtr<kqSignGeneralizeLine> kqSignGeneralizeLine::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqSignGeneralizeLine>();
    // The handler holds a bare pointer; a counted one, kept by a button inside the line's own
    // tree, would form a cycle and the line would never be freed.
    const kqActivityRows::RowParts parts = kqActivityRows::bindRow(line.get(), layoutNode, [raw = line.get()] { raw->onGet(); });
    line->setContentSize({kWidth, kHeight});
    line->m_lbCount = parts.number;
    if (line->m_lbCount) line->m_lbCount->setScale(kCountScale);
    line->m_spriteGeted = parts.geted;
    line->m_btnGet = parts.get;
    // The row layout's login and level-gift titles are not this row's.
    setShown(parts.accumTitle, false);
    setShown(parts.upgradeTitle, false);
    // A row without content still works, but has no cells; this is why the code below checks each
    // cell for null.
    if (!parts.content) return line;
    for (int k = 0; k < 3; ++k) {
        engine::Node* place = parts.content->getChildByTag(kqActivityRows::kFirstCellTag + k);
        setShown(place, false);
        // The layout has three places and this row uses two: all three are hidden, and k = 2 stops
        // here without a cell. A used place passes on its position and drawing order.
        if (!place || k >= 2) continue;
        engine::RefPtr<engine::Node> layout = engine::LayoutReader::create()->readNodeGraphFromFile("tb_item");
        engine::RefPtr<kqTbItem> cell = kqTbItem::create(layout.get());
        if (!cell) continue;
        cell->setPosition(place->getPosition());
        cell->setScale(kCellScale);
        cell->setVisible(false);
        parts.content->addChild(cell.get(), place->getLocalZOrder());
        line->m_cells[static_cast<size_t>(k)] = cell;
    }
    return line;
}

// Counts from 1: cell(1) is m_cells[0], while cell(0) and cell(3) give null. The result is also
// null where no cell could be made.
kqTbItem* kqSignGeneralizeLine::cell(int k) const { return k >= 1 && k <= 2 ? m_cells[static_cast<size_t>(k - 1)].get() : nullptr; }

// Claimed is tested before the invite number, since a claimed tier also meets its count. With
// InviteNum 5 and InviteAwardState [1, 3], count 3 is Claimed, 5 is Claimable and 10 is Locked.
// Without invite data every tier is Locked.
kqSignGeneralizeLine::State kqSignGeneralizeLine::stateOf(int count) {
    const Json& invite = g_GameData ? kqRecord::at(*g_GameData, "InviteData") : kqRecord::none();
    if (!invite.is_object()) return State::Locked;
    const Json& claimed = kqRecord::at(invite, "InviteAwardState");
    if (claimed.is_array())
        for (const Json& c : claimed)
            if (c.is_number() && c.get<double>() == count) return State::Claimed;
    return kqRecord::number(invite, "InviteNum") >= count ? State::Claimable : State::Locked;
}

void kqSignGeneralizeLine::refresh(const Json* tier) {
    // A null or non-object tier hides the line but leaves the old m_count in place, so onGet has
    // to test m_shown too.
    m_shown = tier && tier->is_object();
    setVisible(m_shown);
    if (!m_shown) return;
    // Hides both cells first, so a tier with fewer awards, or a malformed one, doesn't show those
    // of the tier before.
    for (auto& c : m_cells)
        if (c) c->setVisible(false);
    const Json& awards = kqRecord::at(*tier, "awardList");
    for (size_t k = 0; k < m_cells.size() && awards.is_array() && k < awards.size(); ++k) {
        const Json& t = awards[k];
        if (!m_cells[k] || !t.is_array() || t.size() < 3 || !t[0].is_number() || !t[1].is_number() || !t[2].is_number()) continue;
        m_cells[k]->refresh(kqRecord::whole(t[0]), kqRecord::whole(t[1]), t[2].get<double>());
        m_cells[k]->setVisible(true);
    }
    m_count = kqRecord::intNumber(*tier, "count");
    kqRankDigits::show(m_lbCount, m_count);
    const State state = stateOf(m_count);
    setShown(m_spriteGeted, state == State::Claimed);
    // A locked tier keeps its button in view, greyed; only a claimed one swaps it for the claimed
    // mark.
    setShown(m_btnGet, state != State::Claimed);
    kqNodeKit::setGray(m_btnGet, state == State::Locked);
}

void kqSignGeneralizeLine::onGet() {
    // The state is worked out again at the click, so a press on a locked or already claimed tier
    // sends no request.
    if (m_shown && stateOf(m_count) == State::Claimable) kqNetMsgActivity::InviteCodeAward_Req(m_count);
}
