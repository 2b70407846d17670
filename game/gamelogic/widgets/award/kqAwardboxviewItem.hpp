#pragma once
// A cell of the award box preview: one award drawn like the reward cells, with the award's name
// under it and, when switched on, the glow of a precious award. An empty cell shows nothing and
// takes no touches; a filled one shows the award tip while a finger is down on it.
#include <optional>
#include <string>

#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

struct kqAwardboxInfo {
    int awardType = 0;
    int awardId = 0;
    std::optional<double> awardCount;
};

class kqAwardboxviewItem : public kqAwardCell {
public:
    // Null without a layout.
    static engine::RefPtr<kqAwardboxviewItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqAwardboxviewItem"; }

    // Shows one award, or with no info an empty cell.
    void refresh(const std::optional<kqAwardboxInfo>& info);
    void setTexiaoVisible(bool flag) { m_texiaoVisible = flag; }
    void onTouchDown() override;
    // No award shown: never given one, or refreshed without one since.
    bool isEmpty() const;

    // The award's name, and whether it glows: heroes of purple or better, god-equipment parts
    // of gold or better, other items of purple or better. Currencies and unknown ids: no name,
    // no glow.
    struct NameGlow {
        std::string name;
        bool glow = false;
    };
    static NameGlow nameAndGlow(int awardType, int awardId);

    const std::optional<kqAwardboxInfo>& awardInfo() const { return m_awardInfo; }
    const engine::RefPtr<engine::Node>& texiao() const { return m_texiao; }
    engine::Node* layerContent() const { return m_layerContent; }
    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Node* spriteHeroFrag() const { return m_spriteHeroFrag; }
    engine::Node* spriteEquipFrag() const { return m_spriteEquipFrag; }
    engine::Label* lbCount() const { return m_lbCount; }
    engine::Label* lbName() const { return m_lbName; }


    static constexpr float kWidth = 130, kHeight = 130;

private:
    // The last award given; an empty cell keeps it (hidden).
    std::optional<kqAwardboxInfo> m_awardInfo;
    bool m_texiaoVisible = false;
    engine::RefPtr<engine::Node> m_texiao;
    engine::Node* m_layerContent = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Node* m_spriteHeroFrag = nullptr;
    engine::Node* m_spriteEquipFrag = nullptr;
    engine::Label* m_lbCount = nullptr;
    engine::Label* m_lbName = nullptr;
};
