/*
 * Fills single award cells and lets a touch through to the base award cell only while an award is
 * held. A cell is made by create, which binds the layout's controls, and can then be refreshed
 * again and again with new awards. The inherited award type links the two halves: refresh sets it
 * to -1 when there is no award, and the touch handlers ignore a negative type.
 */
#include "game/gamelogic/activity/kqActSevenCells.hpp"

#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

// ---- kqActSevLevelItem -------------------------------------------------------------------------

engine::RefPtr<kqActSevLevelItem> kqActSevLevelItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqActSevLevelItem>();
    cell->m_frame = cell->bindFrameLayout(layoutNode);
    return cell;
}

// Needs its own create although it inherits the drawing, since the base's would build a
// kqActSevLevelItem with the wrong kindName.
engine::RefPtr<kqActSevExpenseItem> kqActSevExpenseItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqActSevExpenseItem>();
    cell->m_frame = cell->bindFrameLayout(layoutNode);
    return cell;
}

void kqActSevLevelItem::refresh(const nlohmann::ordered_json* award) {
    if (!award || !award->is_object()) {
        setVisible(false);
        // Hiding alone would leave the previous award's type and id behind for the touch handlers.
        m_awardType = m_awardId = -1;
        return;
    }
    m_awardType = kqRecord::intNumber(*award, "AwardType");
    m_awardId = kqRecord::intNumber(*award, "AwardId");
    // The cell is reused, so the old count is emptied before the helper gets the label. The layout
    // may lack the label, hence the test.
    if (m_frame.count) m_frame.count->setString("");
    kqAwardHelper::refreshAwardIcon(m_awardType, m_awardId, m_frame.button, m_frame.icon, nullptr, nullptr, nullptr,
                                    kqRecord::number(*award, "AwardCount"), m_frame.heroFrag, m_frame.equipFrag,
                                    m_frame.count);
    kqNodeKit::setShown(m_frame.last, false);
    setVisible(true);
}

void kqActSevLevelItem::onTouchDown() {
    if (m_awardType >= 0) kqAwardCell::onTouchDown();
}
void kqActSevLevelItem::onTouchEnd() {
    if (m_awardType >= 0) kqAwardCell::onTouchEnd();
}

// ---- kqActSevPowerItem -------------------------------------------------------------------------

engine::RefPtr<kqActSevPowerItem> kqActSevPowerItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqActSevPowerItem>();
    cell->m_frame = cell->bindFrameLayout(layoutNode);
    return cell;
}

void kqActSevPowerItem::refresh(const kqAwardEntry* award) {
    // Hidden first, so the early return below leaves the cell hidden; it is shown again once the
    // new award is drawn.
    setVisible(false);
    if (!award) {
        m_awardType = m_awardId = -1;
        return;
    }
    // A type that does not read as an integer becomes 0 and such an id becomes -1. The touch
    // handlers test the type alone, so a cell with id -1 still reacts to a finger.
    m_awardType = kqIntOf(award->type).value_or(0);
    m_awardId = kqIntOf(award->value).value_or(-1);
    if (m_frame.count) m_frame.count->setString("");
    kqAwardHelper::refreshAwardIcon(m_awardType, m_awardId, m_frame.button, m_frame.icon, nullptr, nullptr, nullptr,
                                    award->number, m_frame.heroFrag, m_frame.equipFrag, m_frame.count);
    setVisible(true);
    kqNodeKit::setShown(m_frame.last, false);
}

void kqActSevPowerItem::onTouchDown() {
    if (m_awardType >= 0) kqAwardCell::onTouchDown();
}
void kqActSevPowerItem::onTouchEnd() {
    if (m_awardType >= 0) kqAwardCell::onTouchEnd();
}
