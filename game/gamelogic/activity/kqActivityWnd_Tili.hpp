#pragma once
// The stamina meals page: three meals a day, each giving stamina once within its hours of the
// server clock. Each card shows its hours, whether it can be eaten now, was eaten or missed.
// The cards are drawn at each switch to the tab and on the meal answer only: an hour passing
// while the page shows changes nothing until then.
#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Node.hpp"
#include "game/gamelogic/activity/kqActivityPage.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqTilitem : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_tili";
    // In the layout's content (1): the picture (1), the hours (2), the tip (3), the eat button
    // (4), the missed mark (5), the eaten mark (6), the touch area (7), three labels (8 to 10,
    // the second the stamina amount).
    static constexpr int kTagContent = 1, kTagIcon = 1, kTagEatTime = 2, kTagEatTip = 3, kTagEat = 4, kTagOutdate = 5,
                         kTagGeted = 6, kTagTouch = 7, kTagTemp1 = 8, kTagTemp2 = 9, kTagTemp3 = 10;
    // The stamina a card shows without a row of the common configuration's meals.
    static constexpr int kDefaultStamina = 40;

    static engine::RefPtr<kqTilitem> create(engine::Node* layoutNode, int index, engine::ControlButton* priorityButton);
    const char* kindName() const override { return "kqTilitem"; }
    void refresh();
    void free();
    void onTouch();
    void onEat();
    void onEatAck() { refresh(); }

    engine::Label* lbEatTime() const { return m_lbEatTime; }
    engine::ControlButton* btnEat() const { return m_btnEat; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    engine::Node* spriteOutdate() const { return m_spriteOutdate; }
    engine::Node* spriteGeted() const { return m_spriteGeted; }
    engine::Label* lbStamina() const { return m_lbTemp2; }

private:
    // "%02d:00" of the meal's hours joined by "-".
    std::string hours() const;

    int m_index = 0;
    const nlohmann::ordered_json* m_meishi = nullptr;
    engine::Node* m_content = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Label* m_lbEatTime = nullptr;
    engine::Node* m_lbEatTip = nullptr;
    engine::ControlButton* m_btnEat = nullptr;
    engine::Node* m_spriteOutdate = nullptr;
    engine::Node* m_spriteGeted = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::Label* m_lbTemp2 = nullptr;
};

class kqActivityWnd_Tili : public kqActivityPage {
public:
    // In the page layer: the title (10) and the three card places (1 to 3).
    static constexpr int kTagTitle = 10;

    void create(engine::Node* layer, engine::ControlButton* priorityButton) override;
    void refresh() override;
    void free() override;

    // Card i from 1.
    kqTilitem* item(int i) const;

private:
    std::array<engine::RefPtr<kqTilitem>, 3> m_items;
    engine::ControlButton* m_btnPriority = nullptr;
    engine::Label* m_lbTitle = nullptr;
};
