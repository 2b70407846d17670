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
    void setTexiaoVisible(bool flag) { texiaoVisible = flag; }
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

    // The last award given; an empty cell keeps it (hidden).
    std::optional<kqAwardboxInfo> awardInfo;
    bool texiaoVisible = false;
    engine::RefPtr<engine::Node> texiao;

    engine::Node* layerContent = nullptr;
    engine::ControlButton* btnFrame = nullptr;
    engine::Sprite* spriteIcon = nullptr;
    engine::Node* spriteHeroFrag = nullptr;
    engine::Node* spriteEquipFrag = nullptr;
    engine::Label* lbCount = nullptr;
    engine::Label* lbName = nullptr;

    static constexpr float kWidth = 130, kHeight = 130;
};
