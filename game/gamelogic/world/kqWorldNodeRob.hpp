#pragma once
// A rob point on the map: another player's resources that the server placed in an area, with
// the holder's name on a plate coloured by the first item's kind and a bobbing level pop. A tap
// asks for the point's holder and team, whose answer opens the rob window.
#include <nlohmann/json.hpp>

#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqWorldNodeRob : public engine::Node {
public:
    static constexpr const char* kLayoutName = "ccbi/world_node_rob.ccbi";
    // A marker over the rob layout's view layer (its child of tag 1); nullptr without it.
    static engine::RefPtr<kqWorldNodeRob> create();
    const char* kindName() const override { return "kqWorldNodeRob"; }

    // Nothing for a missing entry.
    void refresh(const nlohmann::ordered_json* entry);
    bool showInfo();

    engine::Node* layer() const { return m_layer.get(); }
    const nlohmann::ordered_json& info() const { return m_info; }
    engine::Label* nameLabel() const { return m_name; }
    engine::Label* levelLabel() const { return m_level; }
    engine::Sprite* namePlate() const { return m_plate; }
    engine::ControlButton* button() const { return m_button; }

private:
    bool init();

    engine::RefPtr<engine::Node> m_layer;
    nlohmann::ordered_json m_info;
    engine::Sprite* m_plate = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::Node* m_pop = nullptr;
    engine::ControlButton* m_button = nullptr;
};
