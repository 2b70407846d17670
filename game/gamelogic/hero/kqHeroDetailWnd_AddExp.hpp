#pragma once
// Feeding experience items to the hero of the detail window: five items with the count owned;
// a tap feeds one, holding one feeds another every 0.2 s after half a second while the detail
// window previews the level and experience, and letting go sends one request for all of them.
// A hero never rises above the player's level; an item not owned opens where it is found.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqHeroDetailWnd_AddExp : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "hero_detailAddexp";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagItem = 11, kTagClose = 31;
    // Inside an item view.
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagCount = 3, kTagName = 4, kTagContains = 5, kTagButton = 6;
    static constexpr int kItems[5] = {4004000, 4004001, 4004002, 4004003, 4004004};
    static constexpr float kFrameScale = 0.8f;
    static constexpr int kStrCapped = 500177, kStrRunOut = 500178, kStrNoStack = 500170;

    struct Item {
        int templateId = 0;
        double contains = 0;
        double count = 0;
        engine::Sprite* frame = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Label* countLabel = nullptr;
        engine::Label* name = nullptr;
        engine::Label* plus = nullptr;
        engine::ControlButton* button = nullptr;
    };

    static engine::RefPtr<kqHeroDetailWnd_AddExp> create();
    ~kqHeroDetailWnd_AddExp() override;
    const char* kindName() const override { return "kqHeroDetailWnd_AddExp"; }

    bool init();
    void refresh(const Json& hero);
    // The owned counts, the icons of items not owned greyed.
    void refreshAct();
    void onTouchDown(int n);
    void onTouchEnd(int n);
    // A release inside or outside the item (before its touch-end).
    void onTouch(int n);
    void onLevelUp(int n);
    // How many items the next feeding sends (a tap's one, or a hold's count).
    void setSelItemCount(int count) { m_selItemCount = count; }
    void doDestroy() override;
    const std::array<Item, 5>& items() const { return m_items; }

private:
    Json m_hero;
    std::array<Item, 5> m_items;
    int m_selItemCount = 0;
    bool m_touchFlag = false;  // true: the touch-down refused
    int m_currLevel = 0;
    double m_currExp = 0;

    void startHold(int n);
    void feedStep(int n);
    void endHold(int n);
    int m_steps = 0;
    engine::RefPtr<engine::LayoutReader> m_reader;
};
