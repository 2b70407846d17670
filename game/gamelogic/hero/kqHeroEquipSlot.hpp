#pragma once
// One of a hero's six equipment slots on the detail window's base panel: the worn piece with
// its level, or the position's empty-slot picture, and what the player can improve there (a red
// dot for a gem or a better piece, a bobbing arrow for a forge level, a can-equip hint on an
// empty slot, a glow for a set worn two pieces or more). Touching a worn slot opens the
// equipment tip; releasing an empty one opens the equipment selector.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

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
    std::function<void(kqHeroEquipSlot&, engine::Vec2 worldPoint)> onShowTips;
    std::function<void(kqHeroEquipSlot&)> onSelect;

    int ItemSubType = 0;
    int heroTemplateId = -1;
    Json hero;
    Json equip;  // the worn record, or null
    int ItemTempalteId = -1;
    bool showTips = false;

    engine::Sprite* frame = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Sprite* hint = nullptr;
    engine::Sprite* arrow = nullptr;
    engine::Node* badge = nullptr;
    engine::LabelAtlas* level = nullptr;
    engine::Sprite* redDot = nullptr;
    engine::ControlButton* button = nullptr;
    engine::RefPtr<kqUIAnimation2> setGlow;

private:
    engine::Vec2 m_downPoint;
};
