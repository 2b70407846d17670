// The VIP and recharge window against the stand-in, reached as a player reaches it: the city
// money bar's diamond "+", a goods of the recharge side paid and confirmed, the diamonds shown
// and the VIP level-up window opened for the new level; then the privilege side, browsed to a
// reached level whose gift is bought. Gold touch from the money bar's gold "+".
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/shop/kqGoldenTouchWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/shop/kqVipLevelUpWnd.hpp"
#include "game/gamelogic/shop/kqVipRechargeWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/money/kqMoneyItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class VipWindowTest : public e2etest::ClientServerTest {
protected:
    // The city, then the money bar's diamond "+", until the VIP window shows.
    kqVipRechargeWnd* openFromTheMoneyBar() {
        enterCityByQuickPlay();
        if (::testing::Test::HasFatalFailure()) return nullptr;
        kqMoneyItem* diamonds = nullptr;
        for (const auto& item : g_MainScene->mainWnd()->moneyPanel()->moneyItemList())
            if (item && item->moneyType() == EResIconType::Diamond) diamonds = item.get();
        if (!diamonds || !tapWhenShown([&] { return diamonds->moneyAddBtn(); })) return nullptr;
        auto wnd = [] { return g_MainScene->getWnd<kqVipRechargeWnd>(kqWnd::VipRecharge); };
        if (!pumpUntil([&] { return wnd() && wnd()->isShow(); })) return nullptr;
        return wnd();
    }
    static double vipLevel() {
        return kqRecord::number(kqRecord::at(*g_GameData, {"VipInfo", "VipBaseInfo"}), "VipLevel");
    }
};

TEST_F(VipWindowTest, APaidGoodsBringsItsDiamondsAndTheLevelUpWindowAndTheNewLevelsGiftIsBought) {
    kqVipRechargeWnd* wnd = openFromTheMoneyBar();
    ASSERT_NE(wnd, nullptr) << lastBubble();
    EXPECT_FALSE(wnd->vipSpecialShown()) << "the diamond \"+\" opens the recharge side";
    EXPECT_EQ(wnd->nodeHead().lbCurLevel()->getString(), "0");
    EXPECT_EQ(wnd->nodeHead().lbCostBar()->getString(), "0/10");

    // 680 diamonds for 68: growth 68, VIP 1 (10) reached, VIP 2 (100) not.
    engine::ControlButton* goods = nullptr;
    for (const auto& [id, button] : wnd->nodeVipShop().goodsButtons())
        if (id == 68) goods = button;
    ASSERT_TRUE(tapWhenShown([&] { return goods; }));
    ASSERT_TRUE(pumpUntil([] { return vipLevel() == 1; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::CreateOrder_Req), 1u);
    EXPECT_EQ(requestsOf(MSG_ID::PaySuccess_Req), 1u) << "one confirmation after the notice";
    EXPECT_EQ(kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond"), 500 + 680 + 680);
    ASSERT_TRUE(pumpUntil([&] { return wnd->nodeHead().lbCostBar()->getString() == "68/100"; }));
    EXPECT_EQ(wnd->nodeHead().lbCurLevel()->getString(), "1");
    auto* levelUp = g_MainScene->getWnd<kqVipLevelUpWnd>(kqWnd::VipLevelUp);
    ASSERT_TRUE(levelUp && levelUp->isShow()) << "the rise opens the level-up window";
    EXPECT_EQ(levelUp->level(), 1);
    EXPECT_EQ(levelUp->lblGiftNewPrice()->getString(), "10");
    // The diamonds' toast goes by itself; then OK closes the level-up window.
    ASSERT_TRUE(pumpUntil([] {
        kqBaseWnd* toast = g_MainScene->getWnd(kqWnd::CommonAwardShow);
        return toast && !toast->isShow();
    }));
    ASSERT_TRUE(tapWhenShown([&] { return levelUp->btnSure(); }));
    EXPECT_FALSE(levelUp->isShow());

    // The privilege side keeps what it drew at the opening (level 1 out of reach) until the
    // player browses; back at level 1, reached now, its gift is on sale and bought on
    // touch-down.
    ASSERT_TRUE(tapWhenShown([&] { return wnd->nodeHead().btnSpecial(); }));
    kqVipRechargeWnd_VipDesc& desc = wnd->nodeVipDesc();
    ASSERT_EQ(desc.levelVip(), 1);
    EXPECT_FALSE(desc.btnGetBox()->isEnabled());
    ASSERT_TRUE(tapWhenShown([&] { return desc.btnRight(); }));
    ASSERT_TRUE(tapWhenShown([&] { return desc.btnLeft(); }));
    ASSERT_EQ(desc.levelVip(), 1);
    EXPECT_EQ(desc.lblGiftNewPrice()->getString(), "10");
    EXPECT_EQ(desc.lblGiftOldPrice()->getString(), "1280");
    ASSERT_TRUE(desc.btnGetBox()->isEnabled());
    h.touchDown(desc.btnGetBox()->convertToWorldSpace({10, 10}));
    h.touchUp(desc.btnGetBox()->convertToWorldSpace({10, 10}));
    ASSERT_TRUE(pumpUntil([&] { return desc.lbGetCondition()->getString() == getStringTable(500090); })) << lastBubble();
    EXPECT_FALSE(desc.btnGetBox()->isEnabled());
    EXPECT_EQ(requestsOf(MSG_ID::VipGift_Req), 1u);
}

TEST_F(VipWindowTest, TheMoneyBarsGoldPlusOpensGoldTouchWhoseExchangeTheServerCounts) {
    enterCityByQuickPlay();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    kqMoneyItem* gold = nullptr;
    for (const auto& item : g_MainScene->mainWnd()->moneyPanel()->moneyItemList())
        if (item && item->moneyType() == EResIconType::Gold) gold = item.get();
    ASSERT_NE(gold, nullptr);
    ASSERT_TRUE(tapWhenShown([&] { return gold->moneyAddBtn(); }));
    auto touch = [] { return g_MainScene->getWnd<kqGoldenTouchWnd>(kqWnd::GoldenTouch); };
    ASSERT_TRUE(pumpUntil([&] { return touch() && touch()->isShow(); }));
    EXPECT_EQ(touch()->optType(), EGoldTouchType::Gold);
    EXPECT_EQ(touch()->lbSrcValue()->getString(), "10");
    const double before = kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyGold");
    ASSERT_TRUE(tapWhenShown([&] { return touch()->btnUse(); }));
    ASSERT_TRUE(pumpUntil([&] { return touch()->lbSrcValue()->getString() == "20"; })) << lastBubble();
    EXPECT_GT(kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyGold"), before);
    EXPECT_EQ(requestsOf(MSG_ID::GoldTouch_Req), 1u);
}

}  // namespace
