/*
 * Fills one award cell from the player's login-award list and hides it when the asked award
 * doesn't exist. refresh sets the award type that both touch handlers test, so a cell emptied by
 * refresh, with type -1, ignores touches.
 */
#include "game/gamelogic/activity/kqSignAccumItem.hpp"

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqRecord::Json;

engine::RefPtr<kqSignAccumItem> kqSignAccumItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqSignAccumItem>();
    cell->m_frame = cell->bindFrameLayout(layoutNode);
    return cell;
}

void kqSignAccumItem::refresh(int day, int k) {
    const Json* award = nullptr;
    if (g_GameData) {
        const Json* entry = kqRecord::entryWith(kqRecord::at(*g_GameData, {"LoginAwardInfo", "LoginAwardList"}), "AwardDays", day);
        const Json& list = entry ? kqRecord::at(*entry, "AwardItemList") : kqRecord::none();
        // k counts from 1, so k = 2 reads list[1]. Testing k >= 1 first keeps a negative k from
        // turning into a huge size in the cast.
        if (list.is_array() && k >= 1 && static_cast<size_t>(k) <= list.size() && list[k - 1].is_object()) award = &list[k - 1];
    }
    setVisible(award != nullptr);
    if (!award) {
        // Forgets the previous award, or a reused cell could still raise its tip.
        m_awardType = m_awardId = -1;
        return;
    }
    // Clears the old count, so it can't linger if the icon call leaves the label untouched.
    if (m_frame.count) m_frame.count->setString("");
    m_awardType = kqRecord::intNumber(*award, "AwardType");
    m_awardId = kqRecord::intNumber(*award, "AwardId");
    kqAwardHelper::refreshAwardIcon(m_awardType, m_awardId, m_frame.button, m_frame.icon, nullptr, nullptr, nullptr,
                                    kqRecord::number(*award, "AwardCount"), m_frame.heroFrag, m_frame.equipFrag,
                                    m_frame.count);
    if (m_frame.last) m_frame.last->setVisible(false);
}

void kqSignAccumItem::onTouchDown() {
    if (m_awardType >= 0) kqAwardCell::onTouchDown();
}

void kqSignAccumItem::onTouchEnd() {
    if (m_awardType >= 0) kqAwardCell::onTouchEnd();
}
