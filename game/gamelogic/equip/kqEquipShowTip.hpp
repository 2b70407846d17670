#pragma once
// The tip of a catalogue piece beside the touch: its frame, icon, name and description, its
// main and sub attributes at level 1, its set's bonuses, the heroes whose fates name it, and
// the way to where it is obtained. A tap outside its panel hides it.
#include <string>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

struct rvItemRecord;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class kqEquipShowTip : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "equip_showDetail";
    static constexpr int kTagTouchTest = 0, kTagContent = 1;
    // In the content node; the set block holds its three lines, the fate block its line.
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagName = 3, kTagDesc = 4, kTagMain = 5, kTagSub = 6,
                         kTagEquipBlock = 7, kTagGet = 8;
    static constexpr int kTagSet = 1, kTagFate = 2, kTagFateLine = 1;
    static constexpr int kSetLines = 3;
    // Where the panel goes beside the touch, in the tip root's space.
    static constexpr float kLeftOf = 565, kRightShift = 500, kLeftShift = 70, kHighFrom = 240, kHighShift = 40,
                           kLowShift = 80;

    static engine::RefPtr<kqEquipShowTip> create();
    const char* kindName() const override { return "kqEquipShowTip"; }

    void refresh(const rvItemRecord* record);
    // A touch point of the screen (the touched cell's top-most ancestor's space).
    void refreshPos(engine::Vec2 point);
    void refreshAtrribute();
    void clickOnbtnGet();

    engine::Node* content() const { return m_content; }
    engine::Sprite* frame() const { return m_frame; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbMain() const { return m_lbMain; }
    engine::Label* lbSub() const { return m_lbSub; }
    engine::Node* setBlock() const { return m_setBlock; }
    engine::Label* setLine(int i) const { return i >= 0 && i < kSetLines ? m_setLines[i] : nullptr; }
    engine::Label* lbFate() const { return m_lbFate; }
    engine::ControlButton* btnGet() const { return m_btnGet; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    const rvItemRecord* m_record = nullptr;
    float m_rootSizeWidth = 0, m_rootSizeHeight = 0;
    engine::Node* m_content = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::Label* m_lbMain = nullptr;
    engine::Label* m_lbSub = nullptr;
    engine::Node* m_equipBlock = nullptr;
    engine::Node* m_setBlock = nullptr;
    engine::Label* m_setLines[kSetLines] = {};
    engine::Label* m_lbFate = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
};
