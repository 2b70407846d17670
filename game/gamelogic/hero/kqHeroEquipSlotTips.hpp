#pragma once
// The equipment tip of the detail window: a worn piece's icon, name, fate line, description,
// main and extra attributes, fitted gems and set bonuses, with its change, forge and take-off
// buttons. A touch on a worn slot fills and places it; a tap outside it hides it.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"

class kqHeroDetailWnd;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqHeroEquipSlotTips {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagBackground = 1, kTagFrame = 2, kTagIcon = 3, kTagName = 4, kTagFate = 5, kTagDesc = 6,
                         kTagMain = 7, kTagSub = 8, kTagGem = 11, kTagSetCaption = 21, kTagSetEffect = 24,
                         kTagChange = 31, kTagForge = 32, kTagTakeOff = 33;
    static constexpr float kWidth = 350;

    kqHeroEquipSlotTips(engine::Node* node, kqHeroDetailWnd* host);
    // Fills and shows the panel; nothing without a hero.
    void refreshEquip(const Json& equip, const Json& hero, int itemSubType);
    // At a point of the window's layer: 10 to the right and 450 below it, never below 20.
    void resetPosition(engine::Vec2 point);
    // Hides the panel when the world point lies outside it.
    void onTouchTest(engine::Vec2 worldPoint);
    void hide();
    bool isShown() const;
    // 265 + 25 for each two fitted gems or part (from one), 110 more with the set block.
    static float panelHeight(int gems, bool withSet);
    engine::ControlButton* btnTakeOff() const { return m_btnTakeOff; }
    engine::ControlButton* frameButton() const { return m_frame; }
    const std::array<engine::Label*, 5>& gems() const { return m_gems; }
    float height() const { return m_height; }
    engine::Node* layer() const { return m_layer; }
    engine::Label* mainAttr() const { return m_mainAttr; }
    const std::array<engine::Label*, 3>& setCaptions() const { return m_setCaptions; }
    const std::array<engine::Label*, 3>& setEffects() const { return m_setEffects; }

private:
    engine::Node* m_layer = nullptr;
    Json m_equip, m_hero;
    int m_itemSubType = 0;
    float m_height = 0;
    engine::Sprite* m_background = nullptr;
    engine::ControlButton* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_fate = nullptr;
    engine::Label* m_desc = nullptr;
    engine::Label* m_mainAttr = nullptr;
    engine::Label* m_subAttr = nullptr;
    std::array<engine::Label*, 5> m_gems{};
    std::array<engine::Label*, 3> m_setCaptions{};
    std::array<engine::Label*, 3> m_setEffects{};
    engine::ControlButton* m_btnChange = nullptr;
    engine::ControlButton* m_btnForge = nullptr;
    engine::ControlButton* m_btnTakeOff = nullptr;
    engine::Sprite* m_forgeArrow = nullptr;
    engine::Sprite* m_forgeDot = nullptr;
    engine::Sprite* m_changeMark = nullptr;

    void onChange();
    void onForge();
    void onTakeOff();
    kqHeroDetailWnd* m_host = nullptr;
};
