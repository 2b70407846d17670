#pragma once
// A reward cell with a count label and the fragment marks, for the reward lists of the tower,
// expedition, legion battles, world tasks, recharge, bounty tasks and hero rebirth.
#include <optional>

#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqRewardSingleItem : public kqAwardCell {
public:
    // `type` is a kind of the creator's own that the cell keeps for it. Null without a layout.
    static engine::RefPtr<kqRewardSingleItem> create(engine::Node* layoutNode, int type = 0);
    const char* kindName() const override { return "kqRewardSingleItem"; }

    void refresh(int awardType, int awardId, std::optional<double> count);

    double awardNum() const { return m_awardNum; }
    int type() const { return m_type; }
    engine::ControlButton* btnFrame() const { return m_frame.button; }
    engine::Node* spriteFragHeroTag() const { return m_frame.heroFrag; }
    engine::Node* spriteFragEquipTag() const { return m_frame.equipFrag; }
    engine::Label* lbCount() const { return m_frame.count; }


private:
    FrameControls m_frame;
    double m_awardNum = 0;
    int m_type = 0;
};
