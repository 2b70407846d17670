#pragma once
// The reward cell of the battle result windows and of the award list popups: frame, icon,
// fragment marks and one name line (the name, then " X" and the count when the count is
// above 1 and the award is no hero). Pressing it shows the award tip until the touch ends.
#include <optional>
#include <vector>

#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqBalanceItem : public kqAwardCell {
public:
    // The name's size in the cell's layout (tb_balance_item).
    static constexpr float kNameFontSize = 18, kSmallestNameFontSize = 9;
    // What a name leaves between itself and the next cell's name along a row.
    static constexpr float kNameGap = 6;
    // Over a copy of the layout "tb_balance_item" (its child tagged 1 holds the controls);
    // null without a layout.
    static engine::RefPtr<kqBalanceItem> create(engine::Node* layoutNode);
    // One cell per placeholder of `parent` tagged 1..count (hidden, or removed when
    // `removePlaceholders`), each at its placeholder's position, hidden, its name no wider than
    // the step to the nearest cell of its row less kNameGap. False when the cell layout cannot
    // be read.
    static bool placeOnPlaceholders(engine::Node* parent, int count, bool removePlaceholders,
                                    std::vector<kqBalanceItem*>& out);
    const char* kindName() const override { return "kqBalanceItem"; }

    // Draws the award and shows the cell.
    void refresh(int awardType, int awardId, std::optional<double> count);

    engine::ControlButton* btnFrame() const { return m_frame.button; }
    engine::Node* spriteEquipFrag() const { return m_frame.equipFrag; }
    engine::Label* lbName() const { return m_lbName; }

private:
    FrameControls m_frame;
    engine::Label* m_lbName = nullptr;
    // The width the name takes at most: its box in the layout, or less where the cells stand
    // closer.
    float m_nameWidth = 0;
};
