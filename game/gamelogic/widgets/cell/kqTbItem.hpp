#pragma once
// A reward cell with the count written out in full, the fragment marks and a double-drop mark,
// for the rows of the campaign level window, the activities, sign-in, the legion welfare and
// lucky-cat windows and the bag preview.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqTbItem : public kqAwardCell {
public:
    // `ownerTouchPriority`: the touch priority of the list that holds the cell, which the
    // frame button then takes. Null without a layout.
    static engine::RefPtr<kqTbItem> create(engine::Node* layoutNode,
                                           std::optional<int> ownerTouchPriority = std::nullopt);
    const char* kindName() const override { return "kqTbItem"; }

    // An absent award type hides the cell. `dropInfo`: the current double-drop record, whose
    // list "DropTypeInfo" names the award types that drop double now.
    void refresh(std::optional<int> awardType, int awardId, std::optional<double> count,
                 const nlohmann::ordered_json* dropInfo = nullptr);
    // A gold cell, shown only for an amount above 0.
    void refreshGold(double amount, const nlohmann::ordered_json* dropInfo = nullptr);
    // Experience is not shown by this cell.
    void refreshExp(double) {}

    engine::ControlButton* btnFrame() const { return m_frame.button; }
    engine::Label* lbNum() const { return m_frame.count; }
    engine::Node* spriteDouble() const { return m_spriteDouble; }
    // The award's picture and the node holding the cell's parts, for pages that dim or pulse a
    // cell.
    engine::Sprite* icon() const { return m_frame.icon; }
    engine::Node* content() const { return m_frame.content; }


private:
    FrameControls m_frame;
    void refreshDouble(int type, const nlohmann::ordered_json* dropInfo);
    int m_itemTemplateId = -1;
    engine::Node* m_spriteDouble = nullptr;
};
