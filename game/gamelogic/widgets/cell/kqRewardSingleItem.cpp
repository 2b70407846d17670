/*
 * Binds a reward cell to the controls of a layout once, then leaves refresh to redraw icon, count
 * and fragment marks through kqAwardHelper for each new award.
 */
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamebase/GlobalVars.hpp"

engine::RefPtr<kqRewardSingleItem> kqRewardSingleItem::create(engine::Node* layoutNode, int type) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqRewardSingleItem>();
    cell->m_frame = cell->bindFrameLayout(layoutNode);
    // Both fragment marks start hidden, so a cell that has not been refreshed yet shows neither.
    if (cell->m_frame.heroFrag) cell->m_frame.heroFrag->setVisible(false);
    if (cell->m_frame.equipFrag) cell->m_frame.equipFrag->setVisible(false);
    cell->setAnchorPoint({0, 0});
    cell->setPosition({0, 0});
    if (cell->m_frame.count) {
        cell->m_frame.count->setVisible(true);
        ui::setTTFStroke(cell->m_frame.count);
    }
    cell->m_type = type;
    if (cell->m_frame.icon) cell->m_frame.icon->setMaskTexture(MASK_NOMRML_TEX);
    return cell;
}

void kqRewardSingleItem::refresh(int t, int id, std::optional<double> count) {
    m_awardType = t;
    m_awardId = id;
    // An absent count is stored as 0, but the helper below still gets the optional itself, so it
    // can tell "no count" from a count of 0.
    m_awardNum = count.value_or(0);
    kqAwardHelper::refreshAwardIcon(t, id, m_frame.button, m_frame.icon, nullptr, nullptr, nullptr, count, m_frame.heroFrag,
                                    m_frame.equipFrag, m_frame.count);
    if (m_frame.button) m_frame.button->setVisible(true);
}
