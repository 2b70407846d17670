#pragma once
// The seven-day window's half-price page, the tab every opening shows: one discounted pack for
// each of the new server's first seven days, one day at a time, browsed with two arrows. A day
// shows its number, up to four awards, the full and the sale price, a state line (bought, or
// the VIP level it needs) and the buy button. A pack is bought once; a later day than the
// server's can be looked at, not bought, and earlier days stay on sale. The day shown starts
// at the server's day and is kept for the window's life.
//
// kqActSevenWnd_Meeting is a page no window makes: one picture.
#include <array>

#include "engine/Node.hpp"
#include "game/gamelogic/activity/kqActSevenPage.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"

namespace engine {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqActSevenWnd_HalfPrice : public kqActSevenPage {
public:
    static constexpr int kDays = 7, kAwards = 4;
    // In the tab layer: the title node (1: picture 1, captions 2 and 3) and the pack panel (2),
    // which holds the state line (1), the buy button (2), the arrows (3 left, 4 right) and their
    // pictures (5, 6), the day (7), the award area (8: places 1 to 4) and the price area (9:
    // captions 1 and 2, full price 3, sale price 4).
    static constexpr int kTagShow = 1, kTagContent = 2, kTagBuyed = 1, kTagBuy = 2, kTagLeft = 3, kTagRight = 4,
                         kTagSpriteLeft = 5, kTagSpriteRight = 6, kTagDays = 7, kTagAward = 8, kTagMoney = 9;
    static constexpr const char* kBuyPicture = "image/activity_seven/halfprice/btn_Buy.png";
    static constexpr float kDaysScale = 0.7f, kAwardScale = 0.8f;
    static constexpr int kStrBought = 400266, kStrVipSuffix = 400267, kStrNeedVip = 400397, kStrNotYet = 500091,
                         kStrNeedVipSuffix = 500093;

    static engine::RefPtr<kqActSevenWnd_HalfPrice> create(engine::Node* layer, engine::ControlButton* priorityButton);
    // Draws the day shown, kept within 1 to 7.
    void refresh() override;
    void free() override;
    void onLeft();
    void onRight();
    // Tests in order: bought (400266), a later day (500091), the VIP level (400397), the
    // diamonds (the not-enough-diamonds prompt); then the purchase of the day. A day without a
    // pack sends nothing.
    void onBuy();

    int currDay() const { return m_currDay; }
    engine::ControlButton* btnBuy() const { return m_btnBuy; }
    engine::ControlButton* btnLeft() const { return m_btnLeft; }
    engine::ControlButton* btnRight() const { return m_btnRight; }
    engine::Label* lbBuyed() const { return m_lbBuyed; }
    engine::LabelAtlas* lbDays() const { return m_lbDays; }
    engine::Label* lbPreMoney() const { return m_lbPreMoney; }
    engine::Label* lbCurMoney() const { return m_lbCurMoney; }
    kqTbItem* item(int k) const;

private:
    // The pack of the day shown, or null.
    const nlohmann::ordered_json* pack() const;

    int m_currDay = 1;
    engine::ControlButton* m_btnPriority = nullptr;
    engine::Node* m_nodeShow = nullptr;
    engine::Node* m_layerContent = nullptr;
    engine::Label* m_lbBuyed = nullptr;
    engine::ControlButton* m_btnBuy = nullptr;
    engine::ControlButton* m_btnLeft = nullptr;
    engine::ControlButton* m_btnRight = nullptr;
    engine::Node* m_spriteLeft = nullptr;
    engine::Node* m_spriteRight = nullptr;
    engine::LabelAtlas* m_lbDays = nullptr;
    engine::Label* m_lbPreMoney = nullptr;
    engine::Label* m_lbCurMoney = nullptr;
    std::array<engine::RefPtr<kqTbItem>, kAwards> m_items;
};

class kqActSevenWnd_Meeting : public kqActSevenPage {
public:
    // The picture of its layer (1), and the frame an iOS build shows in it.
    static constexpr int kTagPicture = 1;
    static constexpr const char* kIosFrame = "special_ios_4.jpg";
    static engine::RefPtr<kqActSevenWnd_Meeting> create(engine::Node* layer, engine::ControlButton* priorityButton);
    void refresh() override {}
    engine::Node* node() const { return m_node; }
    engine::Sprite* picture() const { return m_picture; }

private:
    engine::Node* m_node = nullptr;
    engine::Sprite* m_picture = nullptr;
};
