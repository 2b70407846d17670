#pragma once
// What the material slots of equipment decomposition and gem composition share: the slot's
// layout (tb_hero_equipslot: frame button 1, icon 2, hint 3, lock 4, level 5, count 6), a press
// held 0.3 s showing a tip (and spending that press), a short tap acting, and the cells' fill
// animation and the empty cell's pulse.
#include <functional>

#include "engine/Geometry.hpp"
#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqDecomposeSlot {
public:
    static constexpr const char* kLayout = "tb_hero_equipslot";
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagHint = 3, kTagLock = 4, kTagLevel = 5, kTagCount = 6;
    static constexpr float kTipDelay = 0.3f;

    // `onTap` runs on a short tap, `onTip` (with the touch point) once a press was held.
    kqDecomposeSlot(std::function<void()> onTap, std::function<void(engine::Vec2)> onTip);
    ~kqDecomposeSlot();
    kqDecomposeSlot(const kqDecomposeSlot&) = delete;
    kqDecomposeSlot& operator=(const kqDecomposeSlot&) = delete;

    void onTouch();
    void onTouchDown();
    void onTouchEnd();

    engine::Node* node() const { return m_node.get(); }
    engine::ControlButton* frame() const { return m_frame; }
    engine::Sprite* icon() const { return m_icon; }
    engine::Label* levelLabel() const { return m_level; }
    engine::Label* countLabel() const { return m_count; }
    bool tipShown() const { return m_showTipsWnd; }

private:
    std::function<void()> m_onTap;
    std::function<void(engine::Vec2)> m_onTip;
    engine::RefPtr<engine::Node> m_node;
    engine::ControlButton* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_count = nullptr;
    engine::Vec2 m_touchAt;
    bool m_showTipsWnd = false;
};

// Puts the slot's node on the cell's hidden placeholder, hidden itself.
void placeDecomposeSlot(engine::Node* cell, int placeholderTag, engine::Node* slotNode);
// The fill of a cell: after 0.2 s × (order − 1), `show`, a pop to 1.05 and back, then `after`.
void popInDecomposeSlot(engine::Node* slotNode, int order, std::function<void()> show, std::function<void()> after = nullptr);
// The empty cell's add button: opacity to 255 in 1 s, to 128 in 0.8 s, for ever.
void pulseDecomposeAdd(engine::ControlButton* button);
