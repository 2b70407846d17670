#pragma once
// A wish-wheel award cell: the award of one wheel slot with its fragment marks and count, and
// the won mark for a slot already won. Pressing it shows the award's tip while the finger is
// down.
#include <nlohmann/json_fwd.hpp>

#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqSignDesireItem : public kqAwardCell {
public:
    // The day cell's layout, whose content (1) holds the touch area (1), the frame button (2), icon (3), hero and
    // equipment fragment marks (4, 5), count (6), VIP mark (7), won mark (8) and finger (9).
    static constexpr const char* kLayout = "tb_signitem";
    static constexpr int kTagContent = 1, kTagArea = 1, kTagFrame = 2, kTagIcon = 3, kTagHeroFrag = 4, kTagEquipFrag = 5, kTagNum = 6,
                         kTagVip = 7, kTagWon = 8, kTagFinger = 9;

    // Over a fresh copy of the layout; the frame takes the priority button's touch priority.
    // Null without a layout.
    static engine::RefPtr<kqSignDesireItem> create(engine::Node* layoutNode, engine::ControlButton* priorityButton);
    const char* kindName() const override { return "kqSignDesireItem"; }

    // Fills the cell from a slot entry ({SlotItem, SoltState}).
    void refresh(const nlohmann::ordered_json& entry);

    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Label* lbNum() const { return m_lbNum; }
    engine::Node* spriteVip() const { return m_spriteVip; }
    engine::Node* spriteWon() const { return m_spriteWon; }
    engine::Node* spriteFinger() const { return m_spriteFinger; }

private:
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Node* m_spriteHeroFrag = nullptr;
    engine::Node* m_spriteEquipFrag = nullptr;
    engine::Label* m_lbNum = nullptr;
    engine::Node* m_spriteVip = nullptr;
    engine::Node* m_spriteWon = nullptr;
    engine::Node* m_spriteFinger = nullptr;
};
