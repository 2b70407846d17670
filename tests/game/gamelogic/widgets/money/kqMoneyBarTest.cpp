// The money bar as a window shows it: counters by the window's list, their amounts kept
// current by the game events, the long-press tip, the taps and the placing.
#include <gtest/gtest.h>

#include "game/gamecore/kqConstants.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/widgets/money/kqMoneyEmitter.hpp"
#include "game/gamelogic/widgets/money/kqMoneyItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "game/gamelogic/shop/kqLimitVipPopWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"

using namespace engine;

namespace {

using playertest::Json;

// Amounts live in the role data that data() returns; a bar takes them over when it is made and
// again on the matching event. So a test writes the data first, then calls makeBar or sends the
// event, and reads the labels through shown().
class MoneyBarTest : public playertest::PlayerTest {
protected:
    // The scene has to run before the window is shown on it. Gold starts at 1000 and diamonds at
    // 50, the figures from which the tests count their rises and falls.
    MoneyBarTest() {
        // The real texts: other tests may leave a table of their own loaded.
        loadStringTable();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        setWealth(1000, 50);
        data()["BaseInfo"]["Level"] = 30;
        wnd = make<kqBaseWnd>();
        wnd->initBase();
        wnd->show(scene.get());
        g_Bubble = kqBubble::create();
    }
    // The null check covers a test that made no bar. A test may have freed its bar already, as
    // FreedBarNoLongerFollowsTheEvents does, so free() has to bear a second call.
    ~MoneyBarTest() override {
        if (panel) panel->free();
        kqBubble::releaseBubble(g_Bubble);
    }
    void setWealth(long long gold, long long diamond) {
        data()["BaseInfo"]["Wealth"]["MoneyGold"] = gold;
        data()["BaseInfo"]["Wealth"]["MoneyDiamond"] = diamond;
    }
    // Both amounts are written before the one event goes out, so a currency that is to stay as it
    // was is passed with its old amount.
    void changeWealth(long long gold, long long diamond) {
        setWealth(gold, diamond);
        g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_Wealth);
    }
    // Makes the bar of `kinds` on the test window.
    void makeBar(std::vector<int> kinds, std::function<void()> onClose = nullptr) {
        panel = createMoneyPanel(std::move(kinds), std::move(onClose));
        ASSERT_TRUE(panel);
        wnd->addChild(panel->node().get());
        h.stepFrames(1);
    }
    kqMoneyItem& item(int i) { return *panel->moneyItemList()[i]; }
    std::string shown(int i) { return item(i).lbmoneyNum()->getString(); }
    static Vec2 centreOf(const Node* n) {
        const Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }

    RefPtr<kqBaseWnd> wnd;
    RefPtr<kqMoneyPanel> panel;
};

// A 0 keeps its place in the list instead of closing the gap: diamonds, third in the list, land on
// item(2) and not on item(1). Counters past the end of the list, here item(3), are hidden in the
// same way.
TEST_F(MoneyBarTest, EmptyPositionIsSkippedAndItsCounterHidden) {
    makeBar({EResIconType::Gold, 0, EResIconType::Diamond});
    EXPECT_TRUE(item(0).node()->isVisible());
    EXPECT_FALSE(item(1).node()->isVisible());
    EXPECT_TRUE(item(2).node()->isVisible());
    EXPECT_FALSE(item(3).node()->isVisible());
    EXPECT_EQ(shown(0), "1,000");
    EXPECT_EQ(shown(2), "50");
    EXPECT_EQ(item(2).moneyType(), EResIconType::Diamond);
    EXPECT_TRUE(item(0).moneyAddBtn()->isVisible());
}

// Twenty is the smallest rise that counts up. From 50 to 70 the step is ceil(20/20) = 1, so the
// label passes through each amount in between.
TEST_F(MoneyBarTest, RiseOfTwentyCountsUpInTwentyStepsOfOne) {
    makeBar({EResIconType::Gold, EResIconType::Diamond});
    changeWealth(1000, 70);
    EXPECT_EQ(shown(1), "50");
    std::vector<std::string> seen;
    for (int f = 0; f < 60; ++f) {
        h.stepFrames(1);
        // A text is noted once per change, so the list doesn't depend on how many frames each
        // figure stays.
        if (seen.empty() || seen.back() != shown(1)) seen.push_back(shown(1));
    }
    std::vector<std::string> expected;
    for (int n = 50; n <= 70; ++n) expected.push_back(std::to_string(n));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(item(1).moneyNum(), 70);
}

// A rise below 20 and any fall skip the count-up. The second round starts from the 69 of the
// first, so 5 is a fall of 64.
TEST_F(MoneyBarTest, SmallRiseOrFallIsWrittenAtOnceWithAPulse) {
    makeBar({EResIconType::Gold, EResIconType::Diamond});
    for (long long diamond : {69LL, 5LL}) {  // a rise of 19, then a fall
        changeWealth(1000, diamond);
        EXPECT_EQ(shown(1), std::to_string(diamond));
        h.stepSeconds(0.2);
        EXPECT_GT(item(1).lbmoneyNum()->getScale(), 1.2f) << diamond;
        h.stepSeconds(0.5);
        EXPECT_EQ(item(1).lbmoneyNum()->getScale(), 1.0f);
    }
}

// Gold rises by 4000, which in a visible window would count up in steps of 200. The wait after
// show() gives a late count-up or pulse the time to appear.
TEST_F(MoneyBarTest, ChangeWhileTheWindowIsHiddenShowsWithoutCountUp) {
    makeBar({EResIconType::Gold, EResIconType::Diamond});
    wnd->hide();
    changeWealth(5000, 50);
    EXPECT_EQ(shown(0), "5,000");
    wnd->show(scene.get());
    h.stepSeconds(0.3);
    EXPECT_EQ(shown(0), "5,000");
    EXPECT_EQ(item(0).lbmoneyNum()->getScale(), 1.0f);
}

// A figure of any width stands between the counter's icon and its "+": up to millions in the
// counter's own type, ten million and more in a smaller one, and a short figure after a long
// one in the counter's own type again; so also at the end of a count-up.
TEST_F(MoneyBarTest, AFigureOfAnyWidthStaysBetweenTheIconAndThePlus) {
    makeBar({EResIconType::Gold, EResIconType::Diamond});
    auto check = [this](const std::string& text, bool ownType) {
        const Label* label = item(0).lbmoneyNum();
        EXPECT_EQ(label->getString(), text);
        EXPECT_EQ(label->getFontSize() == kqMoneyRules::kAmountFontSize, ownType) << text;
        EXPECT_GE(label->getFontSize(), kqMoneyRules::kAmountSmallestFontSize) << text;
        // The label's box needn't be as wide as its text, so the edges are worked out from the
        // measured text width, half to each side of the box's middle. This relies on the text
        // being centred in the label.
        const float width = label->getTxtBound(0).width, middle = label->getWorldBoundingBox().midX();
        EXPECT_GE(middle - width / 2, item(0).moneyIcon()->getWorldBoundingBox().maxX()) << text;
        EXPECT_LE(middle + width / 2, item(0).moneyAddBtn()->getWorldBoundingBox().minX()) << text;
    };
    struct Case {
        long long gold;
        const char* text;
        bool ownType;
    };
    // The order matters: 1,000 comes right after 99,999,999 to show that the smaller type is given
    // up again.
    for (const Case& c : {Case{50, "50", true}, Case{5000000, "5,000,000", true}, Case{99999999, "99,999,999", false},
                          Case{1000, "1,000", true}}) {
        // A change made while the window is hidden is written at once, so check() needs no wait
        // for a count-up.
        wnd->hide();
        changeWealth(c.gold, 50);
        wnd->show(scene.get());
        check(c.text, c.ownType);
    }
    // Made with the window in view, so it counts up from 1,000 in steps of 6,172,790. The
    // twentieth step passes the goal at 123,456,800 and the exact amount follows; two seconds
    // cover the whole count.
    changeWealth(123456789, 50);
    h.stepSeconds(2);
    check("123,456,789", false);
}

// The data holds stamina in units of ONE_JUNLING_TIME, and the label shows whole units. The rise
// of 90 is well over the 20 from which gold or diamonds count up, yet it is written at once.
TEST_F(MoneyBarTest, StaminaShowsCurrentOverMaximumAndNeverCountsUp) {
    data()["BaseInfo"]["Wealth"]["Junling"] = 10 * ONE_JUNLING_TIME;
    data()["BaseInfo"]["BaseResInfo"]["MaxJunling"] = 120 * ONE_JUNLING_TIME;
    makeBar({EResIconType::Tili});
    EXPECT_EQ(shown(0), "10/120");
    data()["BaseInfo"]["Wealth"]["Junling"] = 100 * ONE_JUNLING_TIME;
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Junling_Changed);
    EXPECT_EQ(shown(0), "100/120");
    h.stepSeconds(0.5);
    EXPECT_EQ(shown(0), "100/120");
}

// The amount comes from the Count of the bag item, not from the wealth data. A rise of 3 is too
// small to count up, so the new figure can be read right after the event.
TEST_F(MoneyBarTest, BagKindsCountTheBagAndFollowItsEvent) {
    data()["BagInfo"]["BagItemInfo"]["BagEquipList"] = Json::array({{{"ItemId", 1}, {"TemplateId", 9000001}, {"Count", 4}}});
    makeBar({EResIconType::SaoDang});
    EXPECT_EQ(shown(0), "4");
    EXPECT_FALSE(item(0).moneyAddBtn()->isVisible());
    data()["BagInfo"]["BagItemInfo"]["BagEquipList"][0]["Count"] = 7;
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_Bag);
    EXPECT_EQ(shown(0), "7");
}

// Level 10 is below the 23 that Soal needs. The exchange counts differ so that gold and food part
// ways: none left leads to the VIP limit popup, two left to the exchange window. Food is tapped on
// the counter itself and gold on its plus, as both run the action.
TEST_F(MoneyBarTest, TapsLeadWhereTheKindSays) {
    data()["BaseInfo"]["GoldTouch"]["GoldCount"] = 0;
    data()["BaseInfo"]["GoldTouch"]["FoodCount"] = 2;
    data()["BaseInfo"]["Level"] = 10;
    makeBar({EResIconType::Gold, EResIconType::Food, EResIconType::Rank, EResIconType::Soal});

    const size_t before = scene->watchWndList().size();
    h.tapNode(item(2).moneyBtn());  // no "+": nothing
    EXPECT_EQ(scene->watchWndList().size(), before);

    h.tapNode(item(0).moneyAddBtn());
    ASSERT_TRUE(scene->getWnd(kqWnd::LimitVipPop)) << "no exchanges left: the VIP limit popup";
    EXPECT_FALSE(scene->getWnd(kqWnd::GoldenTouch));
    scene->getWnd(kqWnd::LimitVipPop)->hide();

    h.tapNode(item(1).moneyBtn());
    ASSERT_TRUE(scene->getWnd(kqWnd::GoldenTouch));
    scene->getWnd(kqWnd::GoldenTouch)->hide();

    h.tapNode(item(3).moneyAddBtn());
    EXPECT_FALSE(scene->getWnd(kqWnd::HeroDecompose));
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(400193) + "23" + getStringTable(500204));
}

TEST_F(MoneyBarTest, LongPressShowsTheTipAndDoesNotRunTheAction) {
    makeBar({EResIconType::Diamond});
    const Vec2 p = centreOf(item(0).moneyBtn());
    h.touchDown(p);
    h.stepSeconds(0.4);
    EXPECT_TRUE(item(0).showTips());
    EXPECT_TRUE(panel->moneyTips()->isVisible());
    EXPECT_EQ(panel->moneyName()->getString(), getStringTable(400041));
    EXPECT_EQ(panel->moneyDesc()->getString(), getStringTable(400042));
    EXPECT_EQ(panel->moneyTips()->getPosition(), item(0).node()->getPosition());
    h.touchUp(p);
    EXPECT_FALSE(panel->moneyTips()->isVisible());
    EXPECT_FALSE(scene->getWnd(kqWnd::VipRecharge)) << "a press that showed the tip runs no action";

    h.touchDown(p);
    h.stepSeconds(0.1);
    h.touchUp(p);
    // Runs to 0.5 s after the touch began, past the 0.4 s by which the first press had its tip, so
    // a tip still pending would show itself here.
    h.stepSeconds(0.4);
    EXPECT_FALSE(panel->moneyTips()->isVisible()) << "a short press cancels the tip";
    EXPECT_TRUE(scene->getWnd(kqWnd::VipRecharge));
}

TEST_F(MoneyBarTest, StaminaTipNameCarriesItsSuffix) {
    makeBar({EResIconType::Tili});
    item(0).onShowTips();
    EXPECT_EQ(panel->moneyName()->getString(), getStringTable(400053) + getStringTable(400606));
}

// A hidden counter's button still has a place and a size, so the point over item(2) can be worked
// out and must be refused. Setting a new list with 0 in front hides gold, and the same point drops
// out of the panel.
TEST_F(MoneyBarTest, HiddenCountersAreNotInThePanel) {
    makeBar({EResIconType::Gold, EResIconType::Diamond});
    const Vec2 onGold = centreOf(item(0).moneyBtn());
    const Vec2 onSlot3 = centreOf(item(2).moneyBtn());
    EXPECT_TRUE(panel->isInPanel(onGold.x, onGold.y));
    EXPECT_FALSE(panel->isInPanel(onSlot3.x, onSlot3.y));
    panel->setMoneyTypeList({0, EResIconType::Diamond});
    EXPECT_FALSE(panel->isInPanel(onGold.x, onGold.y));
}

TEST_F(MoneyBarTest, PlacedTopRightWithCloseButtonOnlyWithACallback) {
    int closed = 0;
    makeBar({EResIconType::Gold}, [&] { ++closed; });
    EXPECT_EQ(panel->node()->getPosition(), Vec2(1136, 640 - 30));
    ASSERT_TRUE(panel->btnClose());
    EXPECT_TRUE(panel->btnClose()->isVisible());
    h.tapNode(panel->btnClose());
    EXPECT_EQ(closed, 1);

    auto plain = createMoneyPanel({EResIconType::Gold});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->node()->getPosition(), Vec2(1136 + 80, 640 - 25));
    EXPECT_FALSE(plain->btnClose()->isVisible());
    // A frame wider than 960: counter i moves 15·i to the left of its designed place.
    auto design = LayoutLoader("moneypanel", LayoutReader::create().get(), true, "", true, true);
    // The layout's tags count from 1 and the list from 0: index 0 is tag 1 and moves 15, index 1
    // is tag 2 and moves 30.
    for (int i = 0; i < kqMoneyPanel::kSlots; ++i)
        EXPECT_FLOAT_EQ(plain->moneyItemList()[i]->node()->getPosition().x,
                        design.root->getChildByTag(i + 1)->getPosition().x - 15.0f * (i + 1));
    plain->free();
}

// EMIT_MONEY_GOLD belongs to diamonds, so its flight ends at item(1) and not at the gold counter.
// Without a counter for the currency there is no end point, and emit() leaves that emitter out of
// the window.
TEST_F(MoneyBarTest, FlyingMoneyGoesToTheCounterOfItsCurrency) {
    makeBar({EResIconType::Gold, EResIconType::Diamond});
    const Node* icon = item(1).moneyIcon();
    const auto end = panel->getEmitterEndPos(wnd.get(), EMIT_MONEY_GOLD);
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, icon->getParent()->convertToWorldSpace(icon->getPosition()));
    EXPECT_FALSE(panel->getEmitterEndPos(wnd.get(), EMIT_MONEY_FOOD)) << "no food counter";

    panel->emit(wnd.get(), EMIT_MONEY_GOLD, {100.2f, 100.7f}, 3);
    EXPECT_EQ(panel->emitterGold()->getParent(), wnd.get());
    // Both coordinates are rounded up: 100.2 becomes 101, not 100.
    EXPECT_EQ(panel->emitterGold()->srcPos(), Vec2(101, 101));
    EXPECT_EQ(panel->emitterGold()->count(), 3);
    panel->emit(wnd.get(), EMIT_MONEY_FOOD, {0, 0}, 3);
    EXPECT_FALSE(panel->emitterFood()->getParent());
}

TEST_F(MoneyBarTest, IconShineIsMadeOnceAndComesBackEveryCycle) {
    makeBar({EResIconType::Gold});
    SkeletonAnimation* shine = item(0).fxIcon().get();
    ASSERT_TRUE(shine);
    EXPECT_EQ(shine->getParent(), item(0).moneyIcon());
    EXPECT_EQ(shine->getPosition(), Vec2(21, 25));
    panel->setMoneyTypeList({EResIconType::Diamond});
    EXPECT_EQ(item(0).fxIcon().get(), shine) << "kept from the first set-up";
    // Shown for 1.5 s, hidden for 1.8 s, again and again.
    h.stepSeconds(1.0);
    // At 1 s the shine is in its first 1.5 s; at 2 s it is in the pause that lasts until 3.3 s; at
    // 3.5 s the second cycle has begun.
    EXPECT_TRUE(shine->isVisible());
    h.stepSeconds(1.0);
    EXPECT_FALSE(shine->isVisible());
    h.stepSeconds(1.5);
    EXPECT_TRUE(shine->isVisible());
}

TEST_F(MoneyBarTest, FreedBarNoLongerFollowsTheEvents) {
    makeBar({EResIconType::Gold});
    panel->free();
    changeWealth(9999, 50);
    EXPECT_EQ(shown(0), "1,000");
    EXPECT_FALSE(panel->emitterGold());
}

}  // namespace
