/*
 * Draws one slot of a legion, either its emblem or a member's head, on sprites and a button that
 * belong to a layout node. The index given at creation picks the kind of slot for good, and
 * refresh then redraws it from an id.
 */
#include "game/gamelogic/legion/kqLegion_LegionInfo_Item.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

// The pulse carries a tag so that a later refresh can find and stop it.
constexpr int kEmblemIndex = 0, kUnmaskedIndex = 6, kPulseTag = 0x1e9;

}  // namespace

engine::RefPtr<kqLegion_LegionInfo_Item> kqLegion_LegionInfo_Item::create(engine::Node* node, int index) {
    if (!node) return nullptr;
    auto item = engine::make<kqLegion_LegionInfo_Item>();
    // The item keeps plain pointers to the node's children and holds no reference to them, so it
    // must not be refreshed once the node is gone.
    item->m_index = index;
    item->m_frame = child<engine::Sprite>(node, kTagFrame);
    item->m_icon = child<engine::Sprite>(node, kTagIcon);
    item->m_btnAdd = child<engine::ControlButton>(node, kTagAdd);
    if (item->m_icon && index != kUnmaskedIndex && MASK_NOMRML_TEX) item->m_icon->setMaskTexture(MASK_NOMRML_TEX);
    return item;
}

void kqLegion_LegionInfo_Item::refresh(const Json& id) {
    // A missing id, a value that is no number and 0 all count as an empty slot.
    const bool none = !id.is_number() || id.get<double>() == 0;
    // Stopped before anything else, or a second refresh of an empty slot would run two fades on
    // one button.
    if (m_btnAdd) m_btnAdd->stopActionByTag(kPulseTag);
    if (none) {
        if (m_btnAdd && m_index != kEmblemIndex) {
            setShown(m_btnAdd, true);
            auto pulse = engine::RepeatForever::create(engine::Sequence::create(
                {engine::FadeTo::create(kPulseUp, 255), engine::FadeTo::create(kPulseDown, 128)}));
            pulse->setTag(kPulseTag);
            m_btnAdd->runAction(pulse.get());
        }
        setShown(m_icon, m_index == kEmblemIndex);
        // An empty member slot ends here with its button showing; an empty emblem slot goes on, to
        // be drawn as emblem 1.
        if (m_index != kEmblemIndex) return;
    }
    setShown(m_btnAdd, false);
    setShown(m_icon, true);
    if (m_index == kEmblemIndex) {
        // An id of 0 is the first emblem; an id without a row keeps the picture shown.
        kqLegionBattleLooks::setEmblem(m_icon, none ? Json(1) : id);
        return;
    }
    if (!g_Self || !g_Self->kLegionHandler) return;
    // The id is read as a double and rounded to a whole player id. If no member is found the
    // picture stays as it was.
    if (const Json* member = g_Self->kLegionHandler->getMemberInfo(std::llround(id.get<double>())))
        kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(*member, "HeadIconId"), m_frame, m_icon);
}
