// The stamina order popup over the shipped layout and common configuration: each option's item,
// gain and price, buy or use by what the bag holds, the day's uses left with the default limit,
// and what its button does: use, the VIP-limit pop-up with none left, a purchase, the gold
// bubble or the diamond prompt when short.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/shop/kqBuyTiliWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
// The bag finds the two items by these template ids, one for each option.
constexpr int kGoldItem = 4005001, kDiamondItem = 4005002;

// Fixture for the stamina popup. Its setters change only g_GameData: a press decides by the data
// as it is at that moment, but the texts and colours on screen need refresh() or a new opening.
class BuyTiliWndTest : public roletest::RoleTest {
protected:
    // The money is exactly the two prices, 20000 gold and 50 diamonds, so one less of either is
    // the first amount that falls short. The bag is empty and each option has one use left.
    BuyTiliWndTest() {
        // The recorder takes the place of the global bubble and keeps the messages for the tests
        // to read.
        bubble = gametest::RecordingBubble::install();
        wealth(20000, 50);
        hold(0, 0);
        left(1, 1);
    }
    // Released through the global, so the recorder does not stay installed for the next test; the
    // bubble member is only a pointer to it.
    ~BuyTiliWndTest() override { kqBubble::releaseBubble(g_Bubble); }
    void wealth(int gold, int diamonds) {
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = gold;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = diamonds;
    }
    // The bag holding `first` of the gold option's item and `second` of the diamond option's.
    void hold(int first, int second) {
        // Builds the list anew each time. A count of 0 leaves the entry out altogether, as in a
        // bag that never held the item.
        Json list = Json::array();
        if (first) list.push_back({{"ItemId", 1}, {"TemplateId", kGoldItem}, {"Count", first}});
        if (second) list.push_back({{"ItemId", 2}, {"TemplateId", kDiamondItem}, {"Count", second}});
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = list;
    }
    void left(int first, int second) {
        (*g_GameData)["BaseInfo"]["JunLingItem"]["JunLingItemList"] =
            Json::array({{{"LeftCount", first}}, {{"LeftCount", second}}});
    }
    // Also sets the wnd member. It may be called again after the popup has closed.
    kqBuyTiliWnd& open() {
        kqWnd::showBuyTili(*scene);
        h.stepFrames(1);
        wnd = scene->getWnd<kqBuyTiliWnd>(kqWnd::BuyTili);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    bool shown(kqWndId id) const {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    static std::string title(engine::ControlButton* b) { return b ? b->getTitleForState(engine::ControlState::Normal) : "<none>"; }

    gametest::RecordingBubble* bubble = nullptr;
    kqBuyTiliWnd* wnd = nullptr;
};

// The static queries come first since they need no window; the rest compares what is painted
// against the same data.
TEST_F(BuyTiliWndTest, EachOptionShowsBuyWithItsPriceWhenNoneIsHeldAndUseWithoutAPriceWhenOneIs) {
    EXPECT_EQ(kqBuyTiliWnd::priceOf(EBuyTiliType::Type_1), 20000);
    EXPECT_EQ(kqBuyTiliWnd::priceOf(EBuyTiliType::Type_2), 50);
    EXPECT_EQ(kqBuyTiliWnd::dailyLimit(EBuyTiliType::Type_1), 2) << "the VIP rows hold no stamina limit";
    kqBuyTiliWnd& w = open();
    for (int option : {EBuyTiliType::Type_1, EBuyTiliType::Type_2}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(title(w.btnAction(option)), getStringTable(kqBuyTiliWnd::kStrBuy));
        EXPECT_TRUE(onScreen(w.lbPrice(option)));
        EXPECT_EQ(w.lbPrice(option)->getColor(), FONT_COLOR_WHITE) << "exactly the price is enough";
        // The 1 is the LeftCount of the option's entry, the 2 is the default limit.
        EXPECT_EQ(text(w.lbLeft(option)), getStringTable(kqBuyTiliWnd::kStrUsableToday) + "1/2" +
                                              getStringTable(kqBuyTiliWnd::kStrTimes));
    }
    EXPECT_EQ(text(w.lbPrice(EBuyTiliType::Type_1)), "20000");
    EXPECT_EQ(text(w.lbPrice(EBuyTiliType::Type_2)), "50");

    // Only the first option's item is held, and both kinds of money are one short. The first
    // option must still offer its use and hide the price, so the shortage shows only on the
    // second.
    hold(3, 0);
    wealth(19999, 49);
    // The popup is already open, so the new data appears only after this call.
    w.refresh();
    EXPECT_EQ(title(w.btnAction(EBuyTiliType::Type_1)), getStringTable(kqBuyTiliWnd::kStrUse));
    EXPECT_FALSE(onScreen(w.lbPrice(EBuyTiliType::Type_1)));
    EXPECT_EQ(text(w.lbOwned(EBuyTiliType::Type_1)), getStringTable(kqBuyTiliWnd::kStrOwned) + "3");
    EXPECT_EQ(title(w.btnAction(EBuyTiliType::Type_2)), getStringTable(kqBuyTiliWnd::kStrBuy));
    EXPECT_EQ(w.lbPrice(EBuyTiliType::Type_2)->getColor(), FONT_COLOR_RED);
}

TEST_F(BuyTiliWndTest, AHeldItemIsUsedWhileUsesAreLeftAndWithNoneLeftTheVipLimitPopupTakesItsPlace) {
    using A = kqBuyTiliWnd::Action;
    hold(2, 0);
    kqBuyTiliWnd& w = open();
    // onOpt returns the branch it took, which lets the test tell a use from a purchase without a
    // message.
    EXPECT_EQ(w.onOpt(EBuyTiliType::Type_1), A::Use);
    EXPECT_TRUE(w.isShow());
    EXPECT_TRUE(sentIds().empty()) << "the server has no such request";

    // The item is still in the bag, so this shows that the day's limit is checked before the use.
    left(0, 1);
    h.tapNode(w.btnAction(EBuyTiliType::Type_1));
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_TRUE(shown(kqWnd::LimitVipPop));
}

// The two shortages end differently: lacking gold leaves the popup open under a bubble, lacking
// diamonds closes it in favour of the prompt.
TEST_F(BuyTiliWndTest, BuyingShortOfGoldBubblesShortOfDiamondsOpensThePromptAndEnoughBuys) {
    using A = kqBuyTiliWnd::Action;
    kqBuyTiliWnd& w = open();
    // Set after opening and without a refresh: the press itself must read the money again.
    wealth(19999, 49);
    h.tapNode(w.btnAction(EBuyTiliType::Type_1));
    h.stepFrames(1);
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(kqBuyTiliWnd::kStrNoGold));
    EXPECT_TRUE(w.isShow());
    h.tapNode(w.btnAction(EBuyTiliType::Type_2));
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_TRUE(shown(kqWnd::TipBuyDiamondWnd));

    scene->getWnd(kqWnd::TipBuyDiamondWnd)->hide();
    wealth(20000, 50);
    // w is used again below, so the test relies on the scene reopening the same window object.
    open();
    EXPECT_EQ(w.onOpt(EBuyTiliType::Type_1), A::Buy);
    EXPECT_EQ(w.onOpt(EBuyTiliType::Type_2), A::Buy);
    // 3 is outside the two options and must do nothing.
    EXPECT_EQ(w.onOpt(3), A::None);
    // Both items are held, but only the first option has a use left: the first is used, the second
    // meets its limit.
    hold(1, 1);
    left(1, 0);
    EXPECT_EQ(w.onOpt(EBuyTiliType::Type_1), A::Use);
    EXPECT_EQ(w.onOpt(EBuyTiliType::Type_2), A::VipLimit) << "each option counts its own uses";
}

}  // namespace
