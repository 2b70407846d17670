#pragma once
// One of a hero's six equipment slots on the detail window's base panel: the worn piece with
// its level, or the position's empty-slot picture, and what the player can improve there (a red
// dot for a gem or a better piece, a bobbing arrow for a forge level, a can-equip hint on an
// empty slot, a glow for a set worn two pieces or more). Touching a worn slot opens the
// equipment tip; releasing an empty one opens the equipment selector.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class LabelAtlas;
class Sprite;
}  // namespace engine
class kqUIAnimation2;

class kqHeroEquipSlot : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "tb_hero_equipslot2";
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagHint = 3, kTagArrow = 4, kTagBadge = 5, kTagBadgeLabel = 1,
                         kTagButton = 6;

    // Over a fresh copy of the slot layout.
    static engine::RefPtr<kqHeroEquipSlot> create(engine::Node* layoutNode, int itemSubType);
    const char* kindName() const override { return "kqHeroEquipSlot"; }

    void refresh(int heroTemplateId);
    // The empty-slot picture of a position; "" for another value.
    static std::string getEquipSlotBg(int itemSubType);

    // What a touch asks of the detail window: the tip for the worn piece at a point of the
    // screen, and the equipment selector for this slot.
    using ShowTips = std::function<void(kqHeroEquipSlot&, engine::Vec2 worldPoint)>;
    using Select = std::function<void(kqHeroEquipSlot&)>;
    void setTouchHandlers(ShowTips showTips, Select select) {
        m_onShowTips = std::move(showTips);
        m_onSelect = std::move(select);
    }
    int ItemSubType() const { return m_ItemSubType; }
    int ItemTempalteId() const { return m_ItemTempalteId; }
    engine::Sprite* arrow() const { return m_arrow; }
    engine::Node* badge() const { return m_badge; }
    engine::ControlButton* button() const { return m_button; }
    const Json& equip() const { return m_equip; }
    const Json& hero() const { return m_hero; }
    engine::Sprite* hint() const { return m_hint; }
    engine::Sprite* icon() const { return m_icon; }
    engine::LabelAtlas* level() const { return m_level; }
    const engine::RefPtr<kqUIAnimation2>& setGlow() const { return m_setGlow; }

private:
    ShowTips m_onShowTips;
    Select m_onSelect;
    int m_ItemSubType = 0;
    int m_heroTemplateId = -1;
    Json m_hero;
    Json m_equip;  // the worn record, or null
    int m_ItemTempalteId = -1;
    bool m_showTips = false;

    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Sprite* m_hint = nullptr;
    engine::Sprite* m_arrow = nullptr;
    engine::Node* m_badge = nullptr;
    engine::LabelAtlas* m_level = nullptr;
    engine::Sprite* m_redDot = nullptr;
    engine::ControlButton* m_button = nullptr;
    engine::RefPtr<kqUIAnimation2> m_setGlow;

    engine::Vec2 m_downPoint;
};
