#pragma once
// A gem hole cell over a node of the layout "tb_equip_forge_gem": the hole's frame, the gem's
// icon, a name label and a button. The tip shows the gem of a hole with it (refreshTip); the
// forge's own fill of a hole, and its button's gem actions, are the forge's.
#include <nlohmann/json_fwd.hpp>

#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqEquipForgeDetail_Gem_Item : public engine::Node {
public:
    static constexpr int kFrameTag = 1, kIconTag = 2, kNameTag = 3, kButtonTag = 4;

    // Adds the layout node as its child and takes its outlets; null without a node. `index` is
    // the hole's number for the forge's fill.
    static engine::RefPtr<kqEquipForgeDetail_Gem_Item> create(engine::Node* layoutNode, int index = 0);
    const char* kindName() const override { return "kqEquipForgeDetail_Gem_Item"; }

    // The gem of a hole entry {TemplateId, HoleShape}: icon masked by the shape's mark, the
    // frame of shape and quality, no name, no button. A gem without an item record leaves
    // the cell as it was.
    void refreshTip(const nlohmann::ordered_json& gemEntry);

    // The frame prefix and mark picture of a hole shape (EGemShape 1..5); empty for others.
    static const char* framePrefix(int holeShape);
    static const char* markImage(int holeShape);

    engine::Sprite* spriteFrame() const { return m_spriteFrame; }
    engine::Label* lbName() const { return m_lbName; }
    engine::ControlButton* btn() const { return m_btn; }

private:
    int m_index = 0;
    engine::Sprite* m_spriteFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::ControlButton* m_btn = nullptr;
};
