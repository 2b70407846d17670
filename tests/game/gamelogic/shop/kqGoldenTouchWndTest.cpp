// Gold touch over the shipped layout and common configuration: the price by the day's count,
// the limit of the VIP level (or its default), the count line, the exchange sent or refused
// for diamonds, and the VIP-limit pop-up that takes its place when none is left.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/shop/kqGoldenTouchWnd.hpp"
#include "game/gamelogic/shop/kqLimitVipPopWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Fixture for gold touch. One window serves all four kinds; open() picks the kind, and the counts
// and the money come from g_GameData.
class GoldenTouchWndTest : public roletest::RoleTest {
protected:
    // VIP 3 has a row in the table and gives the limit of 7 that the count line shows; 500
    // diamonds cover each price tested here.
    GoldenTouchWndTest() {
        (*g_GameData)["BaseInfo"]["VipLevel"] = 3;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 500;
        counts(3, 0);
    }
    // Every kind: `left` exchanges left, `made` made today.
    void counts(int left, int made) {
        // Each kind has two keys built from its name, such as GoldCount for what is left and
        // TodayGoldCount for what was made. The price depends on the second, the limit pop-up on
        // the first.
        Json& touch = (*g_GameData)["BaseInfo"]["GoldTouch"];
        for (const char* k : {"Gold", "Food", "SkillBook", "Junling"}) {
            touch[std::string(k) + "Count"] = left;
            touch[std::string("Today") + k + "Count"] = made;
        }
    }
    kqGoldenTouchWnd& open(int kind) {
        kqWnd::showGoldenTouch(*scene, kind);
        h.stepFrames(1);
        wnd = scene->getWnd<kqGoldenTouchWnd>(kqWnd::GoldenTouch);
        // Checks only that the window exists, not that it is shown, because with no exchange left
        // the pop-up takes its place.
        EXPECT_NE(wnd, nullptr);
        return *wnd;
    }
    bool shown(kqWndId id) const {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    size_t sent(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }

    kqGoldenTouchWnd* wnd = nullptr;
};

// The exchanges already made pick the place in the price list: 0 gives 10 and 1 gives 20 for gold.
// Past the end the last price holds, so 10 and 30 made both cost 100.
TEST_F(GoldenTouchWndTest, ThePriceRisesWithTheDaysExchangesAndTheLastHoldsPastTheList) {
    struct Case {
        int kind, made;
        double price;
    };
    const Case cases[] = {
        {EGoldTouchType::Gold, 0, 10},     {EGoldTouchType::Gold, 1, 20},     {EGoldTouchType::Gold, 10, 100},
        {EGoldTouchType::Gold, 30, 100},   {EGoldTouchType::Junling, 9, 400}, {EGoldTouchType::Junling, 12, 400},
        {EGoldTouchType::SkillBook, 4, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " after " + std::to_string(c.made));
        EXPECT_EQ(kqGoldenTouchWnd::priceOf(c.kind, c.made), c.price);
        // Two left keeps the limit pop-up away, so that the panel opens and its price can be read.
        counts(2, c.made);
        // The price is a double, but the label prints it without decimals, hence the cast.
        EXPECT_EQ(text(open(c.kind).lbSrcValue()), std::to_string(static_cast<int>(c.price)));
    }
}

TEST_F(GoldenTouchWndTest, TheLimitIsTheVipLevelsAndWithoutARowTheDefaultAndTheLineShowsWhatIsLeft) {
    EXPECT_EQ(kqGoldenTouchWnd::dailyLimit(EGoldTouchType::Gold), 7);
    EXPECT_EQ(kqGoldenTouchWnd::dailyLimit(EGoldTouchType::Junling), 3);
    kqGoldenTouchWnd& w = open(EGoldTouchType::Food);
    // counts(3, 0) leaves three, so the line gives what is left over the limit, not what was used.
    EXPECT_EQ(text(w.lbUsedCount()), getStringTable(400380) + "3/7)");
    EXPECT_EQ(text(w.lbOperateDesc()), getStringTable(400381));
    EXPECT_EQ(text(w.lbDstValue()), "20000");

    (*g_GameData)["BaseInfo"]["VipLevel"] = 16;  // no row in the table
    // Indexed by the distance from Gold, which works because the kinds follow one another from
    // Gold to Junling. Junling, the last, has a default of its own.
    const double limits[] = {5, 5, 5, 1};
    for (int kind = EGoldTouchType::Gold; kind <= EGoldTouchType::Junling; ++kind)
        EXPECT_EQ(kqGoldenTouchWnd::dailyLimit(kind), limits[kind - EGoldTouchType::Gold]) << kind;
    // The window must be opened again to show the new VIP level's limit.
    open(EGoldTouchType::Gold);
    EXPECT_EQ(text(w.lbUsedCount()), getStringTable(400380) + "3/5)");
}

// With none made today the price is 10, so 9 diamonds fall one short and 10 are exactly enough.
TEST_F(GoldenTouchWndTest, OneDiamondShortOpensTheDiamondPromptAndExactlyThePriceSends) {
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 9;
    kqGoldenTouchWnd& w = open(EGoldTouchType::Gold);
    EXPECT_EQ(w.lbSrcValue()->getColor(), FONT_COLOR_RED);
    h.tapNode(w.btnUse());
    h.stepFrames(1);
    EXPECT_EQ(sent(MSG_ID::GoldTouch_Req), 0u);
    ASSERT_TRUE(shown(kqWnd::TipBuyDiamondWnd));
    EXPECT_TRUE(w.isShow()) << "gold touch stays under the prompt";
    scene->getWnd(kqWnd::TipBuyDiamondWnd)->hide();
    h.stepFrames(1);

    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 10;
    // Repaints the open panel after the change of money; without it the price would keep its red.
    w.setOptType();
    EXPECT_EQ(w.lbSrcValue()->getColor(), FONT_COLOR_WHITE);
    h.tapNode(w.btnUse());
    ASSERT_EQ(sent(MSG_ID::GoldTouch_Req), 1u);
    EXPECT_EQ(lastSentMsg()["Type"], EGoldTouchType::Gold);
}

TEST_F(GoldenTouchWndTest, NoneLeftNeverShowsThePanelAndTheAnswerToTheLastOneGivesWayToTheVipPopup) {
    // With nothing left, opening must lead straight to the pop-up. The reference is still good for
    // the check, since the window exists without being shown.
    counts(0, 7);
    kqGoldenTouchWnd& w = open(EGoldTouchType::Gold);
    EXPECT_FALSE(w.isShow());
    ASSERT_TRUE(shown(kqWnd::LimitVipPop));
    scene->getWnd(kqWnd::LimitVipPop)->hide();

    counts(1, 6);
    // Opens another kind in the same window, which is why w can be checked right after.
    open(EGoldTouchType::Junling);
    ASSERT_TRUE(w.isShow());
    h.tapNode(w.btnUse());
    ASSERT_EQ(sent(MSG_ID::GoldTouch_Req), 1u);
    // A copy, not a reference: the live data keeps its one exchange until the answer brings the
    // zero.
    Json touch = (*g_GameData)["BaseInfo"]["GoldTouch"];
    touch["JunlingCount"] = 0;
    touch["TodayJunlingCount"] = 7;
    answer(MSG_ID::GoldTouch_Ack, Json{{"Ret", 0},
                                       {"RetData",
                                        {{"GoldTouch", touch},
                                         {"Wealth", (*g_GameData)["BaseInfo"]["Wealth"]},
                                         {"DataChange", Json::object()},
                                         {"CritRate", 1}}}});
    h.stepFrames(1);
    // No press leads here: the answer itself makes the panel give way once its kind has none left.
    EXPECT_FALSE(w.isShow());
    EXPECT_TRUE(shown(kqWnd::LimitVipPop));
}

}  // namespace
