#pragma once
// The small cards of another player's hero (the ranked hero detail, the god equipment windows):
// one of its five skills with its level, and one of its six equipment slots with the piece worn
// there and its level. Both are drawn from the hero record as the server sends it, not from the
// player's own heroes; pressing a card shows the skill's or the piece's tip while it is pressed.
//
// Card layout tb_hero_equipslot2: the frame (tag 1), the icon (2), the level plate (5) with its
// number (1) and the touch button (6).
#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "engine/Ref.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqHeroLevelCard : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_hero_equipslot2";
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagPlate = 5, kTagPlateLabel = 1, kTagButton = 6;
    // The equipment tip stands this far above the touch.
    static constexpr float kTipAbove = 200;

    engine::Sprite* frame() const { return m_frame; }
    engine::Sprite* icon() const { return m_icon; }
    engine::Node* plate() const { return m_plate; }
    engine::Label* level() const { return m_level; }
    engine::ControlButton* button() const { return m_button; }

protected:
    void bind(engine::Node* node);
    virtual void onPress() = 0;
    void onRelease();

    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Node* m_plate = nullptr;
    engine::Label* m_level = nullptr;
    engine::ControlButton* m_button = nullptr;
};

// Skill slot 1 to 5: Skill0Id / Skill0Level to Skill4Id / Skill4Level of the hero record.
class kqHeroSkillLevelCard : public kqHeroLevelCard {
public:
    static engine::RefPtr<kqHeroSkillLevelCard> create(engine::Node* node, int slot);
    const char* kindName() const override { return "kqHeroSkillLevelCard"; }
    // Hidden when the slot's id is 0 or less.
    void refresh(const nlohmann::ordered_json& hero);
    int skillId() const { return m_skillId; }
    int skillLevel() const { return m_skillLevel; }

private:
    void onPress() override;
    int m_slot = 1;
    int m_skillId = 0;
    int m_skillLevel = 0;
    int m_heroLevel = 0;
};

// Equipment kind 1 to 6: the EquipDatas entry whose ItemSubType is the kind, or the kind's
// empty-slot picture.
class kqHeroEquipLevelCard : public kqHeroLevelCard {
public:
    static engine::RefPtr<kqHeroEquipLevelCard> create(engine::Node* node, int kind);
    const char* kindName() const override { return "kqHeroEquipLevelCard"; }
    void refresh(const nlohmann::ordered_json& hero);
    const nlohmann::ordered_json& equip() const { return m_equip; }
    // The empty-slot picture of a kind, "" for another value.
    static std::string emptySlotImage(int kind);

private:
    void onPress() override;
    int m_kind = 1;
    nlohmann::ordered_json m_equip;
};
