// The sale count window over the shipped layouts, tables and texts: the count and the bar by
// the owned count (rounded up), the count buttons' bounds, the hold-to-repeat of plus and minus
// by the clock, the sale it sends, and how it hides for an item it cannot sell.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/bag/kqBagWnds.hpp"
#include "game/gamelogic/bag/kqItemCountSelectWnd.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

constexpr int kBlueBook = 1005003;  // sells at 1000 a piece

class ItemCountSelectWndTest : public roletest::RoleTest {
protected:
    void setBag(Json bag) { (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = std::move(bag); }
    kqItemCountSelectWnd& open(int templateId) {
        onWndStack([&](kqWndStack& stack) { kqWnd::showItemCountSelcetWnd(stack, templateId, std::nullopt, 1); });
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqItemCountSelectWnd>(kqWnd::ItemCountSelect);
        EXPECT_NE(wnd, nullptr);
        return *wnd;
    }
    kqItemCountSelectWnd& openOwning(int count) {
        setBag(Json::array({{{"ItemId", 31}, {"TemplateId", 4001001}, {"Count", count}},
                            {{"ItemId", 32}, {"TemplateId", 4001001}, {"Count", 50}}}));
        return open(4001001);
    }
    // Frames as the running game has them: the clock moves, then the scene updates its windows.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.stepFrames(1);
            scene->updateWnds(1.0 / 30);
        }
    }
    static std::string shown(const kqItemCountSelectWnd& wnd) {
        return wnd.lbCount()->getString() + " " + std::to_string(static_cast<int>(wnd.bar()->getPercentage())) + "%";
    }
};

TEST_F(ItemCountSelectWndTest, TheCountAndItsShareFollowTheFirstEntryAndTheButtonsStopAtTheBounds) {
    struct Case {
        int owned;
        void (kqItemCountSelectWnd::*press)();
        int times;
        const char* shown;
    } cases[] = {
        {7, nullptr, 0, "1/7 15%"},
        {7, &kqItemCountSelectWnd::onMax, 1, "7/7 100%"},
        {7, &kqItemCountSelectWnd::onAdd, 9, "7/7 100%"},
        {3, nullptr, 0, "1/3 34%"},
        {3, &kqItemCountSelectWnd::onAdd, 1, "2/3 67%"},
        {200, &kqItemCountSelectWnd::onAdd, 198, "199/200 100%"},
        {7, &kqItemCountSelectWnd::onDec, 3, "1/7 15%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        kqItemCountSelectWnd& wnd = openOwning(c.owned);
        ASSERT_TRUE(wnd.isShow());
        for (int i = 0; i < c.times; ++i) (wnd.*c.press)();
        EXPECT_EQ(shown(wnd), c.shown);
        wnd.onMin();
        EXPECT_EQ(wnd.numSell(), 1);
        wnd.hide();
    }
}

// A button with nothing to do at the count shown is drawn grey: min and minus at 1, plus and
// max at the owned count (both at once when one is owned).
TEST_F(ItemCountSelectWndTest, TheButtonsTowardsAnEndOfTheCountLookGreyAtThatEnd) {
    using W = kqItemCountSelectWnd;
    struct Case {
        int owned;
        void (W::*press)();
        bool lowGrey, highGrey;
    } cases[] = {
        {7, nullptr, true, false},
        {7, &W::onAdd, false, false},
        {7, &W::onMax, false, true},
        {1, nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + (c.press ? " pressed" : ""));
        W& wnd = openOwning(c.owned);
        ASSERT_TRUE(wnd.isShow());
        if (c.press) (wnd.*c.press)();
        for (int tag : {W::kTagMin, W::kTagDec}) EXPECT_EQ(kqNodeKit::isGray(wnd.countButton(tag)), c.lowGrey) << tag;
        for (int tag : {W::kTagAdd, W::kTagMax}) EXPECT_EQ(kqNodeKit::isGray(wnd.countButton(tag)), c.highGrey) << tag;
        for (int tag : {W::kTagMin, W::kTagDec, W::kTagAdd, W::kTagMax}) EXPECT_TRUE(wnd.countButton(tag)->isEnabled()) << tag;
        wnd.hide();
    }
}

TEST_F(ItemCountSelectWndTest, HoldingPlusRepeatsAfterItsDelayOneStepAFrameUntilTheOwnedCount) {
    kqItemCountSelectWnd& wnd = openOwning(20);
    wnd.onTouchDownAdd();
    frames(8);  // 0.27 s
    EXPECT_EQ(wnd.numSell(), 1) << "nothing before 0.3 s";
    frames(6);
    EXPECT_TRUE(wnd.touchAddDown());
    const int climbed = wnd.numSell();
    EXPECT_GT(climbed, 1);
    frames(3);
    EXPECT_EQ(wnd.numSell(), climbed + 3) << "one step a frame";
    // Minus pressed while plus repeats turns plus off.
    wnd.onTouchDownDec();
    EXPECT_FALSE(wnd.touchAddDown());
    wnd.onTouchEnd();
    frames(30);
    EXPECT_EQ(wnd.numSell(), climbed + 3);
    // Sliding off plus stops its repeat; the release outside adds nothing.
    wnd.onTouchDownAdd();
    frames(12);
    wnd.onTouchMoveAdd();
    const int left = wnd.numSell();
    frames(30);
    wnd.onTouchEnd();
    EXPECT_EQ(wnd.numSell(), left);
    wnd.onTouchDownAdd();
    frames(60);
    EXPECT_EQ(wnd.numSell(), 20) << "never above the owned count";
    wnd.onAdd();  // the release inside, at the top
    wnd.onTouchEnd();
    EXPECT_EQ(shown(wnd), "20/20 100%");
}

TEST_F(ItemCountSelectWndTest, ConfirmSellsTheCountOfTheFirstEntryAtItsPrice) {
    setBag(Json::array({{{"ItemId", 41}, {"TemplateId", kBlueBook}, {"Count", 9}}}));
    kqItemCountSelectWnd& wnd = open(kBlueBook);
    ASSERT_EQ(wnd.singlePrice(), kqModelTables::item(kBlueBook)->sellPrice.value_or(0));
    ASSERT_EQ(wnd.singlePrice(), 1000);
    for (int i = 0; i < 4; ++i) wnd.onAdd();
    EXPECT_EQ(wnd.lbPrice(1)->getString(), "1000");
    EXPECT_EQ(wnd.lbPrice(2)->getString(), "5000");
    wnd.onConfirm();
    ASSERT_EQ(sentIds().back(), MSG_ID::SaleItem_Req);
    EXPECT_EQ(lastSentMsg()["SaleItemListInfo"], Json::parse(R"([[41, 1005003, 5]])"));
    EXPECT_FALSE(wnd.isShow());
}

TEST_F(ItemCountSelectWndTest, AnItemWithoutRecordOrBagEntryHidesTheWindowAndSendsNothing) {
    setBag(Json::array({{{"ItemId", 51}, {"TemplateId", 4001001}, {"Count", 0}}}));
    const size_t sent = sentIds().size();
    for (int templateId : {123, kBlueBook, 4001001}) {
        SCOPED_TRACE(templateId);
        EXPECT_FALSE(open(templateId).isShow());
    }
    EXPECT_EQ(sentIds().size(), sent);
    // The sale's answer closes a showing window.
    kqItemCountSelectWnd& wnd = openOwning(4);
    ASSERT_TRUE(wnd.isShow());
    sendGameEvent(kqGameEvent::Event_SaleItem_Ack);
    EXPECT_FALSE(wnd.isShow());
}

}  // namespace
