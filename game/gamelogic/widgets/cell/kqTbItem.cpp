/*
 * Binds a reward cell to a layout and fills it either with any award or with gold, and both ways
 * end in the same check for the double-drop mark. The icon comes from kqAwardHelper, while the
 * count text is written here by fullCount and then fitted to the icon's corner. A cell can be
 * refilled any number of times, since each fill that shows it sets text and mark afresh.
 */
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqAwardHelper.hpp"

namespace {
// Whole numbers below 1e15 in size fit a long long exactly and print without a decimal point, so
// 1234567.0 gives "1234567". Anything else goes through the JSON writer, which gives "2.5" where
// std::to_string would give "2.500000".
std::string fullCount(double n) {
    if (std::floor(n) == n && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    return nlohmann::ordered_json(n).dump();
}
}  // namespace

engine::RefPtr<kqTbItem> kqTbItem::create(engine::Node* layoutNode, std::optional<int> ownerTouchPriority) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqTbItem>();
    cell->m_frame = cell->bindFrameLayout(layoutNode);
    cell->m_spriteDouble = cell->m_frame.last;
    if (cell->m_frame.count) ui::setTTFStroke(cell->m_frame.count);
    if (ownerTouchPriority && cell->m_frame.button) cell->m_frame.button->setTouchPriority(*ownerTouchPriority);
    return cell;
}

void kqTbItem::refresh(std::optional<int> type, int id, std::optional<double> count,
                       const nlohmann::ordered_json* dropInfo) {
    // Without a type only the visibility changes: the stored award, the icon and the count keep
    // their last values.
    if (!type) {
        setVisible(false);
        return;
    }
    m_awardType = *type;
    m_awardId = id;
    kqAwardHelper::refreshAwardIcon(*type, id, m_frame.button, m_frame.icon, nullptr, nullptr, nullptr, count, m_frame.heroFrag,
                                    m_frame.equipFrag);
    setVisible(true);
    // The count label is not among the helper's arguments above, so the text is written here, and
    // an absent count reads "0".
    if (m_frame.count) m_frame.count->setString(fullCount(count.value_or(0)));
    kqAwardHelper::fitCountToCorner(m_frame.count, m_frame.icon);
    refreshDouble(*type, dropInfo);
}

void kqTbItem::refreshGold(double amount, const nlohmann::ordered_json* dropInfo) {
    m_awardType = EAwardType_Gold;
    m_awardId = 0;
    kqAwardHelper::refreshAwardIcon(EAwardType_Gold, -1, m_frame.button, m_frame.icon, nullptr, nullptr, nullptr, amount,
                                    m_frame.heroFrag, m_frame.equipFrag);
    setVisible(amount > 0);
    if (m_frame.count) m_frame.count->setString(fullCount(amount));
    kqAwardHelper::fitCountToCorner(m_frame.count, m_frame.icon);
    refreshDouble(EAwardType_Gold, dropInfo);
}

void kqTbItem::refreshDouble(int type, const nlohmann::ordered_json* dropInfo) {
    if (!m_spriteDouble) return;
    // The mark is hidden before any early return, so a reused cell cannot keep it from its
    // previous award. With type 3 and the list [1, 3] the second element turns it on again.
    m_spriteDouble->setVisible(false);
    if (!dropInfo || !dropInfo->is_object()) return;
    auto list = dropInfo->find("DropTypeInfo");
    if (list == dropInfo->end() || !list->is_array()) return;
    for (const auto& v : *list)
        if (v.is_number() && v.get<double>() == type) {
            m_spriteDouble->setVisible(true);
            return;
        }
}
