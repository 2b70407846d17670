#pragma once
// A gem hole cell over a node of the layout "tb_equip_forge_gem": the hole's frame, the gem's
// icon, a name label and a button. The forge's gem tab shows each hole of a piece with it and
// acts on a tap (open the next hole, fill an empty one, show a filled one's gem); the equipment
// bag shows the holes read-only; the tips show a filled hole's gem alone.
#include <nlohmann/json.hpp>

#include "engine/Node.hpp"

struct rvItemRecord;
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

    // Hole `index` of a piece: gem is its hole entry {HoleShape, TemplateId} or null when the
    // hole is not open. Filled, empty, next to open, later, or locked by the piece's level.
    void refresh(const nlohmann::ordered_json* gem, const rvItemRecord* equipRecord,
                 const nlohmann::ordered_json* hero, const nlohmann::ordered_json& equip);
    // The same, read-only: no button, no name.
    void refreshBagItem(const nlohmann::ordered_json* gem, const nlohmann::ordered_json& equip);
    // A tap: the level and order checks, then opening the hole, the gem picker or the gem tip.
    void btnGemOpt();

    // The shape's name (strings 600410 to 600414); "" for others.
    static std::string shapeName(int holeShape);
    // The frame prefix and mark picture of a hole shape (EGemShape 1..5); empty for others.
    static const char* framePrefix(int holeShape);
    static const char* markImage(int holeShape);

    engine::Sprite* spriteFrame() const { return m_spriteFrame; }
    engine::Label* lbName() const { return m_lbName; }
    engine::ControlButton* btn() const { return m_btn; }

    int index() const { return m_index; }
    engine::Sprite* spriteIcon() const { return m_spriteIcon; }

    static constexpr int kStrNoPiece = 500103, kStrLevelLocked = 500101, kStrOutOfOrder = 500102,
                         kStrOpenTitle = 400315, kStrOpenAsk = 400314, kStrMaterialShort = 30013,
                         kStrEmpty = 400310, kStrNext = 400311, kStrLater = 400312, kStrLevelNeed = 400313;

private:
    void show(const nlohmann::ordered_json* gem, const nlohmann::ordered_json& equip, bool interactive);
    int m_index = 0;
    bool m_hasGem = false;
    nlohmann::ordered_json m_gem;
    nlohmann::ordered_json m_hero;
    nlohmann::ordered_json m_equip;
    const rvItemRecord* m_equipRecord = nullptr;
    engine::Sprite* m_spriteFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::ControlButton* m_btn = nullptr;
};
