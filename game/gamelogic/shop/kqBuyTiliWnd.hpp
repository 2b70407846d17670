#pragma once
// The stamina order popup: two stamina items side by side, each used when the player holds one
// and bought when he holds none, the first for gold, the second for diamonds, each a number of
// times a day. Nothing in the city opens it yet: the server has no request to use or buy a
// stamina item and keeps no daily count of them, so the two requests the buttons lead to are
// named and logged, not sent.
#include <array>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

namespace EBuyTiliType {
inline constexpr int Type_1 = 1, Type_2 = 2;
}

class kqBuyTiliWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "buy_tili";
    static constexpr int kOptions = 2;
    // Tags: the full-screen button, the panel, its close button; the option panels; in each the
    // background, name, gain, uses left, owned count, action button, price icon and value, and
    // the item cell's frame, icon and count.
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagClose = 31, kTagOptionFirst = 10;
    static constexpr int kTagBg = 1, kTagName = 2, kTagGain = 3, kTagLeft = 4, kTagOwned = 5, kTagAction = 6,
                         kTagPriceIcon = 7, kTagPrice = 8, kTagFrame = 9, kTagIcon = 10, kTagCount = 11;
    static constexpr int kStrBuy = 600690, kStrUse = 600691, kStrUsableToday = 600692, kStrTimes = 600693,
                         kStrNoGold = 600694, kStrOwned = 600695;
    static constexpr int kItems[kOptions] = {4005001, 4005002};
    static constexpr const char* kGains[kOptions] = {"+60", "+120"};

    static engine::RefPtr<kqBuyTiliWnd> create();
    const char* kindName() const override { return "kqBuyTiliWnd"; }

    // The owned counts, buy or use, the day's uses left and the prices' colours.
    void refresh();
    // What an option's button came to.
    enum class Action { None, Use, Buy, VipLimit, NoGold, NoDiamonds };
    // The action button of an option (EBuyTiliType).
    Action onOpt(int option);
    void doDestroy() override;

    // An option's price (the common configuration's junlingItem) and its day's limit at the
    // player's VIP level (the configuration's default: the VIP rows hold no stamina columns).
    static double priceOf(int option);
    static double dailyLimit(int option);
    // Uses left today of an option, as the server last said (0 without a record).
    static double leftCount(int option);

    engine::ControlButton* btnAction(int option) const;
    engine::Label* lbLeft(int option) const;
    engine::Label* lbOwned(int option) const;
    engine::Label* lbPrice(int option) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    struct Option {
        engine::Node* panel = nullptr;
        engine::Label* lbName = nullptr;
        engine::LabelAtlas* lbGain = nullptr;
        engine::Label* lbLeft = nullptr;
        engine::Label* lbOwned = nullptr;
        engine::ControlButton* btnAction = nullptr;
        engine::Sprite* priceIcon = nullptr;
        engine::Label* lbPrice = nullptr;
        engine::ControlButton* frame = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Label* lbCount = nullptr;
    };
    bool init();
    const Option* option(int option) const;

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<Option, kOptions> m_options{};
    engine::ControlButton* m_btnClose = nullptr;
};
