#pragma once
// The legion emblem widget, drawn wherever a legion is shown (the legion window, the legion
// scene, the rows of the legion list): on a layout node holding a frame sprite, an icon sprite
// and an add button. Index 0 shows a legion's emblem by its LegionIconId (0 counts as 1); an id
// without a legionhead row keeps the picture. Any other index shows the head of the member of
// that player id, with a pulsing add button while there is none.
#include <nlohmann/json_fwd.hpp>

#include "engine/Ref.hpp"

namespace engine {
class ControlButton;
class Node;
class Sprite;
}  // namespace engine

class kqLegion_LegionInfo_Item : public engine::Ref {
public:
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagAdd = 3;
    // The add button's pulse: to full opacity in 1 s, to half in 0.8 s, for ever.
    static constexpr float kPulseUp = 1.0f, kPulseDown = 0.8f;

    // Nothing without the node.
    static engine::RefPtr<kqLegion_LegionInfo_Item> create(engine::Node* node, int index);
    void refresh(const nlohmann::ordered_json& id);

    engine::Sprite* icon() const { return m_icon; }
    engine::ControlButton* btnAdd() const { return m_btnAdd; }

private:
    int m_index = 0;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::ControlButton* m_btnAdd = nullptr;
};
