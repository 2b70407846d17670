// The VIP and recharge window over the shipped layout and tables: the side each opener shows,
// the head's level and growth, the browsed level's arrows, swipe, gift and privilege lines,
// the gift bought on touch-down or refused above the VIP level, and the goods the recharge side
// orders without a channel and on the publisher's.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/Touch.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/shop/kqBuyDiamondWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/shop/kqVipRechargeWnd.hpp"
#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqPlatformBridge.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Opens the VIP and recharge window over a VIP record written straight into g_GameData and checks
// its three parts: the head, the panel of the browsed level and the recharge goods. setVip only
// changes data, so a test follows it with refresh() or another opening to have it drawn. The
// browsed level belongs to the window and outlives its closing, which is why browse walks there
// from wherever the arrows stand. Touches go through the harness, and orders and gift requests are
// read back from the sent messages.
class VipRechargeWndTest : public roletest::RoleTest {
protected:
    VipRechargeWndTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        (*g_GameData)["BaseInfo"]["VipLevel"] = 3;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 500;
        // The VIP level is held twice, in BaseInfo and in VipBaseInfo. The constructor sets both
        // to 3, but setVip writes only the second.
        setVip(3, 300, 500);
    }
    ~VipRechargeWndTest() override { kqBubble::releaseBubble(g_Bubble); }

    // The VIP record: its level and growth, and a gift of each level 1 to 15 (State 1 up to
    // the level, 0 above), each of two awards unless `gifts` says otherwise.
    void setVip(int level, int cur, int next, Json gifts = Json()) {
        // A reference into the live data: the base info and the gift list are replaced, and
        // whatever else VipInfo holds stays.
        Json& vip = (*g_GameData)["VipInfo"];
        vip["VipBaseInfo"] = {{"VipLevel", level}, {"CurVipTotalValue", cur}, {"NextVipTotalValue", next}};
        // Only a null Json asks for the default gifts. An empty array is not null and would leave
        // the list without a gift.
        if (gifts.is_null()) {
            gifts = Json::array();
            // The prices carry their level, 1004 and 104 for level 4, so each level's gift can be
            // told from its neighbours'.
            for (int l = 1; l <= 15; ++l)
                gifts.push_back({{"VipLevel", l},
                                 {"AwardItemList", Json::array({{{"AwardType", 1}, {"AwardId", -1}, {"AwardCount", 5000}},
                                                                {{"AwardType", 2}, {"AwardId", -1}, {"AwardCount", 50}}})},
                                 {"InitPrice", 1000 + l},
                                 {"Price", 100 + l},
                                 {"State", l <= level ? 1 : 0}});
        }
        vip["VipGiftListInfo"]["VipGiftList"] = gifts;
    }
    // true opens the side with the privileges, false the one with the goods. The window is reused,
    // so a reference from an earlier call still names it.
    kqVipRechargeWnd& open(bool privileges) {
        if (privileges) kqWnd::showVipSpecial(*scene);
        else kqWnd::showVipRecharge(*scene);
        h.stepFrames(1);
        wnd = scene->getWnd<kqVipRechargeWnd>(kqWnd::VipRecharge);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // Calls the arrows' handlers directly, each moving one level at once with no slide to wait
    // for. The level must lie between 1 and 15: the arrows stop at both ends, and a loop with a
    // target beyond them would not finish.
    kqVipRechargeWnd_VipDesc& browse(int level) {
        kqVipRechargeWnd_VipDesc& d = open(true).nodeVipDesc();
        while (d.levelVip() < level) d.onRight();
        while (d.levelVip() > level) d.onLeft();
        return d;
    }
    size_t sent(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }
    // A touch on the swipe button from x to x + dx, at one height.
    void swipe(kqVipRechargeWnd_VipDesc& d, float dx) {
        // The button spans the panel, and other controls lie over parts of it, so the touch has to
        // start at a spot where it reaches this one.
        engine::ControlButton* b = d.btntouch();
        // Near the right edge, clear of the privilege list, the gift cells and its button.
        const engine::Vec2 at = b->convertToWorldSpace({b->getContentSize().width * 0.95f, 200});
        h.touchDown(at);
        // A move to half the distance comes before the lift at the full one: a swipe of -101
        // passes -50.5 on its way.
        h.touchMove({at.x + dx / 2, at.y});
        h.touchUp({at.x + dx, at.y});
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }

    std::string lastBubble() const { return bubble->infos.empty() ? "<none>" : bubble->infos.back(); }

    gametest::RecordingBubble* bubble = nullptr;
    // Null until open() has run, and set again by each call.
    kqVipRechargeWnd* wnd = nullptr;
};

TEST_F(VipRechargeWndTest, EachOpenerShowsItsSideAndTheHeadOffersTheOther) {
    kqVipRechargeWnd& w = open(false);
    EXPECT_FALSE(w.vipSpecialShown());
    EXPECT_TRUE(onScreen(w.nodeHead().btnSpecial()));
    EXPECT_FALSE(onScreen(w.nodeHead().btnRecharge()));
    // The head's button switches sides inside the shown window, after which the head offers the
    // way back in its place.
    h.tapNode(w.nodeHead().btnSpecial());
    EXPECT_TRUE(w.vipSpecialShown());
    EXPECT_TRUE(onScreen(w.nodeHead().btnRecharge()));
    w.hide();
    h.stepFrames(1);

    // The same window object opens on the other side this time, so the side is set by the opener
    // and not left over from before.
    open(true);
    EXPECT_TRUE(w.vipSpecialShown());
    EXPECT_FALSE(onScreen(w.nodeHead().btnSpecial()));
    EXPECT_TRUE(onScreen(w.nodeHead().btnRecharge()));
}

TEST_F(VipRechargeWndTest, TheHeadShowsTheLevelTheGrowthAndWhatIsLeftToPayExceptAtTheTop) {
    kqVipRechargeWnd& w = open(true);
    const kqVipRechargeWnd_Head& head = w.nodeHead();
    // From the record of 300 out of 500 at level 3 follow the next level 4, the 200 still to pay
    // and a bar at 300 / 500 = 60 percent.
    EXPECT_EQ(head.lbCurLevel()->getString(), "3");
    EXPECT_EQ(head.lbNextLevel()->getString(), "4");
    EXPECT_EQ(head.lbCostMoney()->getString(), "200");
    EXPECT_EQ(text(head.lbCostBar()), "300/500");
    // The bar is given ten frames to reach its value before the percentage is read.
    h.stepFrames(10);
    EXPECT_FLOAT_EQ(head.progressCost()->getPercentage(), 60);
    EXPECT_TRUE(onScreen(head.nextVipInfoNode()));

    // At level 15 the two totals are equal and there is no next level to describe. BaseInfo still
    // says 3 here, so the 15 in the head must come from VipBaseInfo.
    setVip(15, 250000, 250000);
    w.refresh();
    EXPECT_FALSE(head.nextVipInfoNode()->isVisible());
    EXPECT_EQ(head.lbCurLevel()->getString(), "15");
}

TEST_F(VipRechargeWndTest, TheArrowsAndNeighbourLabelsStopAtLevelsOneAndFifteen) {
    kqVipRechargeWnd_VipDesc& d = open(true).nodeVipDesc();
    // Browsing starts at level 1, not at the player's own level 3.
    ASSERT_EQ(d.levelVip(), 1);
    EXPECT_FALSE(d.btnLeft()->isVisible());
    EXPECT_FALSE(d.lblLeftVipLv()->isVisible());
    EXPECT_TRUE(d.btnRight()->isVisible());
    EXPECT_EQ(text(d.lblRightVipLv()), "VIP2");
    d.onLeft();
    EXPECT_EQ(d.levelVip(), 1) << "never below 1";
    // Fourteen steps lead from 1 to 15; the six left over press against the upper end and must
    // change nothing.
    for (int i = 0; i < 20; ++i) d.onRight();
    EXPECT_EQ(d.levelVip(), 15) << "never above 15";
    EXPECT_TRUE(d.btnLeft()->isVisible());
    EXPECT_EQ(text(d.lblLeftVipLv()), "VIP14");
    EXPECT_FALSE(d.btnRight()->isVisible());
    EXPECT_FALSE(d.lblRightVipLv()->isVisible());
    EXPECT_EQ(d.lbVipSpecialLevel()->getString(), "15");
}

TEST_F(VipRechargeWndTest, ASwipeOfMoreThanAHundredPointsSlidesOneLevelAndNothingElseDoes) {
    kqVipRechargeWnd_VipDesc& d = open(true).nodeVipDesc();
    // The container is what slides, so its resting place is noted to check that it returns there.
    const engine::Vec2 home = d.container()->getPosition();
    swipe(d, 100);
    // This is the stroke that matters: leftwards leads to the next level, so level 2 would show if
    // exactly 100 points were enough.
    swipe(d, -100);
    h.stepFrames(30);
    EXPECT_EQ(d.levelVip(), 1) << "100 points either way is no swipe";
    swipe(d, 150);
    h.stepFrames(30);
    EXPECT_EQ(d.levelVip(), 1) << "nothing left of level 1";

    // One point over the limit starts the slide. Until it has ended actionEnd() is false and
    // further swipes are dropped; were the next one counted, the level would end at 3.
    swipe(d, -101);
    EXPECT_FALSE(d.actionEnd());
    swipe(d, -150);  // during the slide: ignored
    h.stepFrames(30);
    EXPECT_TRUE(d.actionEnd());
    EXPECT_EQ(d.levelVip(), 2);
    EXPECT_EQ(d.container()->getPosition(), home) << "the new level ends where the old one stood";
    // A stroke to the right goes back a level, with the same limit as the other way.
    swipe(d, 101);
    h.stepFrames(30);
    EXPECT_EQ(d.levelVip(), 1);
}

TEST_F(VipRechargeWndTest, TheGiftsStateSetsItsButtonAndConditionAndTwoAwardsSitLower) {
    Json gifts = Json::array({
        {{"VipLevel", 1}, {"AwardItemList", Json::array({{{"AwardType", 1}, {"AwardId", -1}, {"AwardCount", 9}}})},
         {"InitPrice", 1280}, {"Price", 10}, {"State", 1}},
        {{"VipLevel", 2}, {"AwardItemList", Json::array()}, {"InitPrice", 1280}, {"Price", 30}, {"State", 2}},
        {{"VipLevel", 3}, {"AwardItemList", Json::array()}, {"InitPrice", 1280}, {"Price", 80}, {"State", 0}},
    });
    // The player has VIP 3, so level 2's button is off because State 2 means bought, not because
    // the level is out of reach; State 0 also turns it off but keeps the condition's text.
    setVip(3, 300, 500, gifts);
    struct Case {
        int level;
        bool enabled;
        std::string condition;
    };
    const Case cases[] = {
        {1, true, "(Vip1" + getStringTable(400362)},
        {2, false, getStringTable(500090)},
        {3, false, "(Vip3" + getStringTable(400362)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        kqVipRechargeWnd_VipDesc& d = browse(c.level);
        EXPECT_EQ(d.btnGetBox()->isEnabled(), c.enabled);
        // The grey look and the enabled flag are kept apart on the button and have to change
        // together.
        EXPECT_EQ(kqNodeKit::isGray(d.btnGetBox()), !c.enabled);
        EXPECT_EQ(text(d.lbGetCondition()), c.condition);
    }
    // Going back to level 1 must redraw it in full, after two levels whose gifts have no awards.
    kqVipRechargeWnd_VipDesc& one = browse(1);
    EXPECT_EQ(text(one.lblGiftOldPrice()), "1280");
    EXPECT_EQ(text(one.lblGiftNewPrice()), "10");
    ASSERT_TRUE(one.giftCells().cell(0)->isVisible());
    EXPECT_FALSE(one.giftCells().cell(1)->isVisible());
    EXPECT_EQ(one.giftCells().cell(0)->getPosition(), engine::Vec2(-45, -75)) << "one award in the middle";

    // The default gifts have two awards each: both cells stand on the row at -75 and the third
    // stays hidden.
    setVip(3, 300, 500);
    kqVipRechargeWnd_VipDesc& two = browse(4);
    EXPECT_FLOAT_EQ(two.giftCells().cell(0)->getPositionY(), -75);
    EXPECT_FLOAT_EQ(two.giftCells().cell(1)->getPositionY(), -75);
    EXPECT_FALSE(two.giftCells().cell(2)->isVisible());
}

TEST_F(VipRechargeWndTest, TheGiftIsBoughtOnTouchDownAndAboveTheVipLevelOnlyBubbles) {
    // A level above the player's whose gift is not listed keeps the button enabled; its touch
    // is refused by the level test (a listed one in State 0 is disabled).
    Json gifts = (*g_GameData)["VipInfo"]["VipGiftListInfo"]["VipGiftList"];
    // The index counts from 0, so this removes the gift of level 4 and leaves those of levels 1 to
    // 3 at their places.
    gifts.erase(3);
    (*g_GameData)["VipInfo"]["VipGiftListInfo"]["VipGiftList"] = gifts;
    kqVipRechargeWnd_VipDesc& d = browse(4);
    ASSERT_TRUE(d.btnGetBox()->isEnabled());
    // Only the press is sent. The bubble has to come from it alone, and the finger is lifted
    // afterwards so that the next touch starts anew.
    h.touchDown(d.btnGetBox()->convertToWorldSpace({10, 10}));
    EXPECT_EQ(lastBubble(), "VIP4" + getStringTable(400363));
    EXPECT_EQ(sent(MSG_ID::VipGift_Req), 0u);
    h.touchUp(d.btnGetBox()->convertToWorldSpace({10, 10}));

    // One step down is level 3, the player's own, whose gift is in State 1 and can be bought.
    d.onLeft();
    h.touchDown(d.btnGetBox()->convertToWorldSpace({10, 10}));
    ASSERT_EQ(sent(MSG_ID::VipGift_Req), 1u) << "before the finger lifts";
    EXPECT_EQ(lastSentMsg()["VipLevel"], 3);
    h.touchUp(d.btnGetBox()->convertToWorldSpace({10, 10}));

    // The answer marks it bought; the panel redraws on its event.
    gifts[2]["State"] = 2;
    // gifts[2] is level 3's gift, now in State 2. The panel is not told to refresh: storing the
    // answer must be enough to change its text and button.
    answer(MSG_ID::VipGift_Ack,
           Json{{"Ret", 0},
                {"RetData",
                 {{"Wealth", (*g_GameData)["BaseInfo"]["Wealth"]},
                  {"VipBaseInfo", (*g_GameData)["VipInfo"]["VipBaseInfo"]},
                  {"VipGiftListInfo", {{"VipGiftList", gifts}}}}}});
    EXPECT_EQ(text(d.lbGetCondition()), getStringTable(500090));
    EXPECT_FALSE(d.btnGetBox()->isEnabled());
}

TEST_F(VipRechargeWndTest, TheBrowsedLevelShowsItsNumberedPrivilegeLinesAndKeepsAcrossOpenings) {
    kqVipRechargeWnd_VipDesc& d = browse(3);
    const std::vector<std::string> lines = d.privileges().shownTexts();
    // lines[1] is the second line and begins with its number 2, so the numbering starts at 1.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[1], "2" + getStringTable(600018));
    wnd->hide();
    h.stepFrames(1);
    EXPECT_EQ(open(true).nodeVipDesc().levelVip(), 3) << "the level browsed last, not the player's";
}

TEST_F(VipRechargeWndTest, WithoutAChannelTheRechargeSideOrdersTheGoodsTapped) {
    kqVipRechargeWnd& w = open(false);
    // Pairs of goods id and button in the order shown, read by position below: 9999 stands first
    // and 30 seventh.
    const auto& goods = w.nodeVipShop().goodsButtons();
    ASSERT_EQ(goods.size(), 8u);
    EXPECT_FALSE(w.nodeVipShop().btnRecharge()->isVisible());
    EXPECT_EQ(goods[0].first, 9999);
    EXPECT_EQ(goods[6].first, 30);
    h.tapNode(goods[6].second);
    // Without a channel the tap itself creates the order, naming the goods tapped and a GoodsType
    // of 2.
    ASSERT_EQ(sent(MSG_ID::CreateOrder_Req), 1u);
    EXPECT_EQ(lastSentMsg()["GoodsId"], 30);
    EXPECT_EQ(lastSentMsg()["GoodsType"], 2);
}

TEST_F(VipRechargeWndTest, EveryGoodsShowsAPictureAndItsPriceWithItsMoney) {
    // The cards have no picture in the table: they show pictures of their own, not an empty cell.
    kqVipRechargeWnd& w = open(false);
    const auto& goods = w.nodeVipShop().goodsButtons();
    ASSERT_EQ(goods.size(), 8u);
    // Each button's children are searched by type: a sprite whose texture is not the common
    // background counts as the picture, and a label that begins with the price prefix as the
    // price. rfind with position 0 tests for a prefix.
    for (const auto& [id, button] : goods) {
        std::string picture, price;
        for (const auto& kept : button->getChildren()) {
            engine::Node* child = kept.get();
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && sprite->getTexture() && sprite->getTexture()->getKey() != "image/vip/goods_bg.png")
                picture = sprite->getTexture()->getKey();
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString().rfind("Giá: ", 0) == 0)
                price = label->getString();
        }
        // Both strings start empty for each goods, so a missing picture or price is reported with
        // the id it belongs to.
        EXPECT_FALSE(picture.empty()) << "goods " << id;
        EXPECT_NE(price.find(" ¥"), std::string::npos) << "goods " << id << ": " << price;
    }
    EXPECT_EQ(goods[0].first, 9999);
}

// A channel's SDK picks the goods itself; the publisher's channel, whose payment service takes
// an order of one goods, picks them here as a build without a channel does.
class VipRechargeOnAChannelTest : public VipRechargeWndTest, public ::testing::WithParamInterface<std::pair<const char*, bool>> {
protected:
    // The platform member is created before this body runs, and the window opens only in the test
    // body, so the channel is in place by the time the recharge side is built.
    VipRechargeOnAChannelTest() {
        platform->channel = GetParam().first;
        kqGlobalUtil::Instance().setPlatformBridge(platform);
    }
    // The bridge is held by a global object and would reach later tests. This destructor runs
    // before the base fixture's, so it is cleared first.
    ~VipRechargeOnAChannelTest() override { kqGlobalUtil::Instance().setPlatformBridge(nullptr); }
    std::shared_ptr<kqStandInPlatform> platform = std::make_shared<kqStandInPlatform>();
};

TEST_P(VipRechargeOnAChannelTest, OnlyAChannelWithAnSdkOfItsOwnHidesTheGoods) {
    const bool picked = GetParam().second;
    kqVipRechargeWnd& w = open(false);
    // Either the eight goods or the single recharge button is shown, never both, and the channel
    // decides which.
    EXPECT_EQ(w.nodeVipShop().goodsButtons().size(), picked ? 8u : 0u);
    EXPECT_EQ(w.nodeVipShop().btnRecharge()->isVisible(), !picked);
}

// The flag tells whether the goods are picked in this window: true for the publisher's channel,
// false for the two whose SDK does it.
INSTANTIATE_TEST_SUITE_P(Channels, VipRechargeOnAChannelTest,
                         ::testing::Values(std::pair<const char*, bool>{"Android100000", true},
                                           std::pair<const char*, bool>{"Android100025", false},
                                           std::pair<const char*, bool>{"Android100324", false}));

TEST_F(VipRechargeWndTest, TheDiamondPromptsYesClosesItThenOpensTheRechargeSideAndNoOnlyCloses) {
    kqWnd::popupTipBuyDiamond(*scene);
    h.stepFrames(1);
    auto* prompt = scene->getWnd<kqBuyDiamondWnd>(kqWnd::TipBuyDiamondWnd);
    ASSERT_TRUE(prompt && prompt->isShow());
    h.tapNode(prompt->btnNo());
    EXPECT_FALSE(prompt->isShow());
    // No has to leave the recharge window not merely hidden but never created, hence the lookup
    // gives null.
    EXPECT_EQ(scene->getWnd(kqWnd::VipRecharge), nullptr);

    kqWnd::popupTipBuyDiamond(*scene);
    h.stepFrames(1);
    EXPECT_EQ(scene->getWnd<kqBuyDiamondWnd>(kqWnd::TipBuyDiamondWnd), prompt) << "one prompt, reused";
    h.tapNode(prompt->btnYes());
    h.stepFrames(1);
    EXPECT_FALSE(prompt->isShow());
    auto* vip = scene->getWnd<kqVipRechargeWnd>(kqWnd::VipRecharge);
    ASSERT_TRUE(vip && vip->isShow());
    // The window opens on the goods, not on the privileges, since the player came here to buy
    // diamonds.
    EXPECT_FALSE(vip->vipSpecialShown());
}

}  // namespace
