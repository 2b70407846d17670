#pragma once
// Two self-contained components of the city's screens that no window makes today: the head
// panel (the player's name, level, stamina, VIP level and purses, blinking each amount that
// changed) and the guide tip panel (a layer that fades in and out under its parent).
#include <optional>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"

// The head panel over an existing layout node.
class kqHeadPanel : public engine::Ref {
public:
    // Tags inside the layout node: the name, level, stamina text, stamina bar, VIP label, gold,
    // silver and food amounts, and the head, gold, silver and food buttons.
    static constexpr int kTagName = 1, kTagLevel = 2, kTagStamina = 3, kTagStaminaBar = 4, kTagVip = 5, kTagGold = 6,
                         kTagSilver = 7, kTagFood = 8, kTagHead = 9, kTagGoldButton = 10, kTagSilverButton = 11,
                         kTagFoodButton = 12;
    // The stamina the bar and its text are measured against, and the bar's full size.
    static constexpr double kStaminaScale = 256;
    static constexpr float kBarWidth = 96, kBarHeight = 24;

    // Binds the node's parts (number texts become bitmap digits in their place) and listens to
    // the base-info, wealth and rename events. Null without a node.
    static engine::RefPtr<kqHeadPanel> create(engine::Node* layoutNode);
    ~kqHeadPanel() override;

    // Redraws everything, then blinks each amount that changed since the last update (none on
    // the first).
    void update();
    // Fades in over 0.3 s, or out over 0.3 s and then hides.
    void show();
    void hide();
    // The touch priority of the head button.
    void setPriority(int priority);
    // A lower amount flashes green, a higher one red: eight flashes in 3.2 s.
    static void blink(engine::Node* label, double oldAmount, double newAmount);

    engine::Label* lbName() const { return m_lbName; }
    const engine::RefPtr<engine::LabelAtlas>& lbLevel() const { return m_lbLevel; }
    const engine::RefPtr<engine::LabelAtlas>& lbGold() const { return m_lbGold; }
    engine::Sprite* spriteStaminaBar() const { return m_spriteStaminaBar; }

private:
    void redrawName();
    std::optional<double> m_gold, m_silver, m_food, m_stamina;
    engine::Node* m_node = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_lbLevel;
    engine::RefPtr<engine::LabelAtlas> m_lbVip;
    engine::RefPtr<engine::LabelAtlas> m_lbGold;
    engine::RefPtr<engine::LabelAtlas> m_lbSilver;
    engine::RefPtr<engine::LabelAtlas> m_lbFood;
    engine::Sprite* m_spriteStaminaBar = nullptr;
    engine::ControlButton* m_btnHead = nullptr;
};

// The guide tip panel: a layout layer (a tip text button, a view button, a touch button) taken
// out of its parent at creation and put back while shown.
class kqLeftGuidePanel : public engine::Ref {
public:
    static constexpr int kTagTip = 1, kTagView = 2, kTagTouch = 3;

    static engine::RefPtr<kqLeftGuidePanel> create(engine::Node* layer);
    // Back under the parent, fading in over 0.2 s.
    void show();
    // Fades out over 0.2 s, then out of the parent again.
    void hide();

private:
    engine::RefPtr<engine::Node> m_layer;
    engine::Node* m_parent = nullptr;
};
