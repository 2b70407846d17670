#pragma once
// One stack of gems of the bag, as the gem picker of a hole shows it: the gem's framed icon cut
// to its shape, its name and count. A tap puts the gem into the hole the pick names (or in
// place of its gem), when its shape fits the hole; the hole's own gem is greyed in a change.
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// What the picker was opened for: the hole (its entry {HoleShape, TemplateId}), the piece, its
// wearer (or none) and the hole's number; status 2 inserts into an empty hole, 1 changes a gem.
struct kqGemPick {
    nlohmann::ordered_json gemAttribute;
    nlohmann::ordered_json hero;
    nlohmann::ordered_json equip;
    int holeIndex = 0;
    int status = 2;
};

class kqGemsCard : public engine::Node {
public:
    static constexpr int kTagTouch = 1, kTagHead = 2, kTagCount = 3, kTagName = 4;
    // In the head group.
    static constexpr int kTagFrame = 1, kTagIcon = 2;
    static constexpr float kNameFontSize = 15, kNameSmallestFontSize = 11;
    static constexpr int kStrShapeMismatch = 500099, kStrShapeMismatch2 = 500100;

    // Takes the layout node (layout "gemsSelCard") and the size of its first child.
    static engine::RefPtr<kqGemsCard> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqGemsCard"; }

    // The picker's pick the card acts for, and what closes the picker once a gem is sent.
    void setPick(const kqGemPick* pick, std::function<void()> onPicked);
    // A bag entry of a gem stack; null hides the card.
    void refresh(const nlohmann::ordered_json* gem);
    void setGrayAndEnabled(bool flag);
    void btnTouchCallback();

    engine::ControlButton* btnTouch() const { return m_btn; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbCount() const { return m_lbCount; }
    engine::Sprite* spriteIcon() const { return m_icon; }

private:
    nlohmann::ordered_json m_gemStone;
    const kqGemPick* m_pick = nullptr;
    std::function<void()> m_onPicked;
    engine::ControlButton* m_btn = nullptr;
    engine::Node* m_head = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_lbCount = nullptr;
    engine::Label* m_lbName = nullptr;
};
