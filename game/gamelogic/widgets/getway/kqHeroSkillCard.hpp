#pragma once
// A skill icon card for one skill slot (1 to 5) of a hero, over a loaded icon layout (the
// reward-cell layout: content tag 1 with the frame button 1 and the icon 2). Holding a finger
// on it shows the skill description tip; lifting it hides the tip.
#include <optional>

#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class kqHeroSkillCard : public engine::Node {
public:
    // Null without a node. The card becomes the node's parent.
    static engine::RefPtr<kqHeroSkillCard> create(engine::Node* node, int slot);
    const char* kindName() const override { return "kqHeroSkillCard"; }

    // Shows the icon of that hero's skill in the card's slot, or hides the layout when the
    // hero (or its template) has none there.
    void refresh(int heroTemplateId);

    const std::optional<int>& skillId() const { return m_skillId; }
    engine::Node* layout() const { return m_layout; }
    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Sprite* spriteIcon() const { return m_spriteIcon; }

private:
    void onTouchDown();
    void onTouchEnd();
    int m_slot = 1;
    // The skill shown; absent while the layout is hidden.
    std::optional<int> m_skillId;
    engine::Node* m_layout = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
};
