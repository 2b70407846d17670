// The first-recharge gift window over the shipped layouts and VIP goods table: the gift's cells
// and the button of each first-purchase state, the claim that closes it and remembers the gift's
// hero before the bare request, the way to the recharge side, and the touch beside the picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamelogic/activity/kqActivityWnds.hpp"
#include "game/gamelogic/activity/kqFirstRechargeWnd.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

class FirstRechargeWndTest : public roletest::RoleTest {
protected:
    // The state is written before the window is shown, so each opening draws the buttons for the
    // state given. The pointer is fetched again on every call.
    kqFirstRechargeWnd& open(int state) {
        (*g_GameData)["VipInfo"]["VipBuyRecord"]["FirstBuyState"] = state;
        kqWnd::showFirstRecharge(*scene);
        h.stepFrames(1);
        wnd = scene->getWnd<kqFirstRechargeWnd>(kqWnd::FirstRecharge);
        return *wnd;
    }
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    kqFirstRechargeWnd* wnd = nullptr;
};

TEST_F(FirstRechargeWndTest, TheGiftShowsInFourCellsWithTheButtonOfTheFirstPurchaseState) {
    // State 0 offers the way to recharge and state 1 the claim. State 2 shows neither button, and
    // an unlisted value such as 7 is treated the same way.
    for (const auto& [state, go, get] : {std::tuple{0, true, false}, std::tuple{1, false, true}, std::tuple{2, false, false},
                                         std::tuple{7, false, false}}) {
        SCOPED_TRACE(state);
        open(state);
        ASSERT_TRUE(wnd->isShow());
        EXPECT_EQ(shown(wnd->btnGoto()), go);
        EXPECT_EQ(shown(wnd->btnGet()), get);
        // The size is asserted first because the next line indexes the fourth cell.
        ASSERT_EQ(wnd->items().size(), 4u);
        EXPECT_DOUBLE_EQ(wnd->items()[3]->awardNum(), 100000) << "the table's gold, the last entry";
        // Closing the window lets the next state go through a full opening.
        wnd->hide();
    }
    EXPECT_FLOAT_EQ(wnd->items()[0]->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(wnd->items()[1]->getScale(), 0.7f);
}

TEST_F(FirstRechargeWndTest, TheClaimClosesTheWindowAndSendsTheBareRequestWithTheGiftsHeroHeld) {
    open(1);
    wnd->onGet();
    EXPECT_FALSE(wnd->isShow());
    ASSERT_EQ(sentIds().back(), MSG_ID::FirstConsumeGift_Req);
    // The request carries no body, so its envelope has no "Msg" key at all.
    EXPECT_FALSE(transport->envelope(transport->sent.size() - 1).contains("Msg"));
    // Since nothing in the request names the hero, the handler keeps it on the client: one entry,
    // a whole hero and not fragments, with at least one star.
    const Json& heroes = g_Self->kGiftHandler->lastReqAwardHeroList();
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]["TemplateId"], 1003);
    EXPECT_EQ(heroes[0]["IsFrag"], false);
    EXPECT_GE(heroes[0]["Star"].get<int>(), 1);
}

TEST_F(FirstRechargeWndTest, GoLeadsToTheRechargeSideAndATouchBesideThePictureCloses) {
    open(0);
    wnd->onGoto();
    EXPECT_FALSE(wnd->isShow());
    kqBaseWnd* vip = scene->getWnd(kqWnd::VipRecharge);
    ASSERT_TRUE(vip && vip->isShow());
    // The recharge window is closed so that it cannot lie over the gift window in the taps below.
    vip->hide();

    // In state 2 neither button shows, so a tap on the picture's centre cannot land on one of
    // them.
    open(2);
    h.tap(engine::testing::Harness::centerOf(wnd->sprite()));
    EXPECT_TRUE(wnd->isShow()) << "a touch on the picture";
    h.tap({10, 10});
    EXPECT_FALSE(wnd->isShow());
}

}  // namespace
