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

    engine::Node* layer = nullptr;
    Json equip, hero;
    int itemSubType = 0;
    float height = 0;
    engine::Sprite* background = nullptr;
    engine::ControlButton* frame = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Label* name = nullptr;
    engine::Label* fate = nullptr;
    engine::Label* desc = nullptr;
    engine::Label* mainAttr = nullptr;
    engine::Label* subAttr = nullptr;
    std::array<engine::Label*, 5> gems{};
    std::array<engine::Label*, 3> setCaptions{};
    std::array<engine::Label*, 3> setEffects{};
    engine::ControlButton* btnChange = nullptr;
    engine::ControlButton* btnForge = nullptr;
    engine::ControlButton* btnTakeOff = nullptr;
    engine::Sprite* forgeArrow = nullptr;
    engine::Sprite* forgeDot = nullptr;
    engine::Sprite* changeMark = nullptr;

private:
    void onChange();
    void onForge();
    void onTakeOff();
    kqHeroDetailWnd* m_host = nullptr;
};
