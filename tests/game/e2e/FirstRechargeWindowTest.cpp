// The first-recharge gift window against the stand-in, reached as the hidden shortcut button
// would reach it (run onFiRecharge): before any payment its go button leads to the recharge
// side, where a goods is paid; the window then claims the gift, which reveals its hero and pays
// the VIP goods table's gift, and after the claim it shows the gift without a button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/activity/kqFirstRechargeWnd.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/shop/kqVipRechargeWnd.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class FirstRechargeWindowTest : public e2etest::ClientServerTest {
protected:
    kqFirstRechargeWnd* wnd() const { return g_MainScene ? g_MainScene->getWnd<kqFirstRechargeWnd>(kqWnd::FirstRecharge) : nullptr; }
    static double firstBuyState() {
        return kqRecord::number(kqRecord::at(*g_GameData, {"VipInfo", "VipBuyRecord"}), "FirstBuyState", -1);
    }
    bool open() {
        return kqWnd::runOperation(*g_MainScene, "onFiRecharge") && pumpUntil([&] { return wnd() && wnd()->isShow(); });
    }
    // Closes every window but the city.
    bool closeOthers() {
        int quiet = 0;
        return pumpUntil([&] {
            for (kqBaseWnd* shown : std::vector<kqBaseWnd*>(g_MainScene->watchWndList()))
                if (shown != g_MainScene->mainWnd() && shown->isShow()) shown->hide();
            quiet = g_MainScene->watchWndList().size() <= 1 ? quiet + 1 : 0;
            return quiet > 30;
        });
    }
};

TEST_F(FirstRechargeWindowTest, TheGiftLeadsToRechargeThenIsClaimedOnceAndShowsWithoutAButtonAfter) {
    enterCityByQuickPlay();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(firstBuyState(), 0);
    ASSERT_TRUE(open());
    EXPECT_FALSE(wnd()->btnGet()->isVisible());
    ASSERT_TRUE(tapWhenShown([&] { return wnd()->btnGoto(); }));
    auto* vip = g_MainScene->getWnd<kqVipRechargeWnd>(kqWnd::VipRecharge);
    ASSERT_TRUE(pumpUntil([&] { return vip && vip->isShow(); }));
    EXPECT_FALSE(wnd()->isShow());
    EXPECT_FALSE(vip->vipSpecialShown()) << "the recharge side";

    engine::ControlButton* goods = nullptr;
    for (const auto& [id, button] : vip->nodeVipShop().goodsButtons())
        if (id == 68) goods = button;
    ASSERT_TRUE(tapWhenShown([&] { return goods; }));
    ASSERT_TRUE(pumpUntil([] { return firstBuyState() == 1; })) << lastBubble();
    ASSERT_TRUE(closeOthers());

    ASSERT_TRUE(open());
    EXPECT_FALSE(wnd()->btnGoto()->isVisible());
    const double gold = kqRecord::number((*g_GameData)["BaseInfo"]["Wealth"], "MoneyGold");
    ASSERT_TRUE(tapWhenShown([&] { return wnd()->btnGet(); }));
    EXPECT_FALSE(wnd()->isShow()) << "closed before the answer";
    ASSERT_TRUE(pumpUntil([] { return firstBuyState() == 2; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::FirstConsumeGift_Req), 1u);
    ASSERT_TRUE(closeOthers());
    EXPECT_EQ(kqRecord::number((*g_GameData)["BaseInfo"]["Wealth"], "MoneyGold"), gold + 100000);

    ASSERT_TRUE(open());
    EXPECT_FALSE(wnd()->btnGoto()->isVisible());
    EXPECT_FALSE(wnd()->btnGet()->isVisible());
}

}  // namespace
