// The shops against the stand-in, reached as a player reaches them: the city's shop building,
// the chooser's normal shop, its goods from the server, the bag's auto-sale items sold over it,
// one good bought after its confirmation and drawn sold out, and a paid refresh that draws the
// list anew; and the fragments of a hero the shop table sells.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Label.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqBuilding.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "game/gamelogic/shop/kqShopAutoSaleWnd.hpp"
#include "game/gamelogic/shop/kqShopBuyConfirmWnd.hpp"
#include "game/gamelogic/shop/kqShopWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class ShopWindowTest : public e2etest::ClientServerTest {
protected:
    static kqBuilding* shopBuilding() {
        kqMainWnd* city = g_MainScene ? g_MainScene->mainWnd() : nullptr;
        if (!city || !city->mainScene()) return nullptr;
        for (const auto& b : city->mainScene()->buildingHandler()->buildings())
            if (b->buildingType() == EBuildingType_Shop) return b.get();
        return nullptr;
    }
    static double money(const char* field) { return kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), field); }
    static double diamonds() { return money("MoneyDiamond"); }
    // The award toast takes the taps meant for the windows under it while it shows.
    static bool awardToastGone() {
        kqBaseWnd* toast = g_MainScene->getWnd(kqWnd::CommonAwardShow);
        return !toast || !toast->isShow();
    }
    static kqShopWnd* shop() { return g_MainScene->getWnd<kqShopWnd>(kqWnd::Shop); }
    // Into the city, its shop building, the chooser's normal shop: shown with the stand-in's
    // six goods in three columns.
    void openNormalShop() {
        enterCityByQuickPlay();
        ASSERT_NE(shopBuilding(), nullptr);
        shopBuilding()->onTouch();
        auto list = [] { return g_MainScene->getWnd<kqShopListWnd>(kqWnd::ShopList); };
        ASSERT_TRUE(tapWhenShown([&]() -> engine::Node* { return list() ? list()->shopButton(EShopType::EShopType_Normal) : nullptr; }));
        ASSERT_TRUE(pumpUntil([&] { return shop() && shop()->isShow() && shop()->columnsShown() == 3; })) << lastBubble();
    }
};

TEST_F(ShopWindowTest, TheShopBuildingLeadsToTheNormalShopWhoseGoodIsBoughtAndWhoseListIsRefreshed) {
    ASSERT_NO_FATAL_FAILURE(openNormalShop());
    EXPECT_EQ(requestsOf(MSG_ID::GetShopItems_Req), 1u);
    EXPECT_EQ(shop()->lbRefreshCount()->getString(), "10/10");

    // The bag's four auto-sale entries: the first three over the shop, 3 x 20 + 100 + 2 x 20
    // gold, sold in one go.
    auto sale = [] { return g_MainScene->getWnd<kqShopAutoSaleWnd>(kqWnd::ShopAutoSale); };
    ASSERT_TRUE(sale() && sale()->isShow());
    EXPECT_EQ(sale()->lbTotal()->getString(), "200");
    const double gold = money("MoneyGold");
    ASSERT_TRUE(tapWhenShown([&] { return sale()->btnSale(); }));
    ASSERT_TRUE(pumpUntil([&] { return money("MoneyGold") == gold + 200; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::SaleItem_Req), 1u);
    EXPECT_FALSE(sale()->isShow());
    ASSERT_TRUE(pumpUntil(awardToastGone));

    // The fourth good: an item for 100 diamonds.
    kqShopItem* good = shop()->items()[0].get();
    ASSERT_TRUE(tapWhenShown([&] { return good->btnTouch(); }));
    auto confirm = [] { return g_MainScene->getWnd<kqShopBuyConfirmWnd>(kqWnd::ShopBuyConfirm); };
    ASSERT_TRUE(pumpUntil([&] { return confirm() && confirm()->isShow(); }));
    const double before = diamonds();
    ASSERT_TRUE(tapWhenShown([&] { return confirm()->btnBuy(); }));
    ASSERT_TRUE(pumpUntil([&] { return good->soldOut(); })) << lastBubble();
    EXPECT_FALSE(confirm()->isShow());
    EXPECT_EQ(diamonds(), before - 100);
    EXPECT_EQ(requestsOf(MSG_ID::GetShopItems_Req), 1u) << "drawn sold out without fetching the list";

    // A paid refresh: 20 diamonds, the list drawn anew with one refresh fewer left.
    ASSERT_TRUE(pumpUntil(awardToastGone));
    ASSERT_TRUE(tapWhenShown([&] { return shop()->btnRefresh(); }));
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        YesNoMsgBoxInfo* box = g_MessageBox ? g_MessageBox->m_yesnoMsgBox.get() : nullptr;
        engine::Node* frame = box ? box->_baseBoxInfo._frame.get() : nullptr;
        return frame ? frame->getChildByTag(2) : nullptr;
    }));
    ASSERT_TRUE(pumpUntil([&] { return shop()->lbRefreshCount()->getString() == "9/10"; })) << lastBubble();
    EXPECT_EQ(diamonds(), before - 120);
    EXPECT_FALSE(shop()->items()[0]->soldOut());
}

// Sunquan, one of the heroes the shop table sells: his fragments in the normal shop's sixth cell
// under his name, the confirmation with his name and the 20 fragments that compose him at his
// first star (two), and bought into the player's fragments.
TEST_F(ShopWindowTest, ANewHerosFragmentsAreNamedConfirmedWithTheirNeedAndBought) {
    ASSERT_NO_FATAL_FAILURE(openNormalShop());
    auto sale = [] { return g_MainScene->getWnd<kqShopAutoSaleWnd>(kqWnd::ShopAutoSale); };
    // The bag's auto-sale items sold first: their award toast takes taps while it shows.
    const double gold = money("MoneyGold");
    ASSERT_TRUE(tapWhenShown([&] { return sale()->btnSale(); }));
    ASSERT_TRUE(pumpUntil([&] { return money("MoneyGold") > gold; })) << lastBubble();
    ASSERT_TRUE(pumpUntil(awardToastGone));

    kqShopItem* good = shop()->items()[5].get();
    ASSERT_TRUE(onScreen(good));
    EXPECT_EQ(good->lbName()->getString(), "Tôn Quyền");
    ASSERT_TRUE(tapWhenShown([&] { return good->btnTouch(); }));
    auto confirm = [] { return g_MainScene->getWnd<kqShopBuyConfirmWnd>(kqWnd::ShopBuyConfirm); };
    ASSERT_TRUE(pumpUntil([&] { return confirm() && confirm()->isShow(); }));
    EXPECT_EQ(confirm()->lbName()->getString(), "Tôn Quyền");
    EXPECT_EQ(confirm()->lbNeedTitle()->getString(), getStringTable(400365));
    EXPECT_EQ(confirm()->lbNeedCount()->getString(), "20");
    EXPECT_EQ(confirm()->lbPrice()->getString(), "50");

    const double before = diamonds();
    ASSERT_TRUE(tapWhenShown([&] { return confirm()->btnBuy(); }));
    ASSERT_TRUE(pumpUntil([&] { return good->soldOut(); })) << lastBubble();
    EXPECT_EQ(diamonds(), before - 50);
    EXPECT_EQ(g_Self->kFragHandler->getHeroFragCount(1017), 2);
}

}  // namespace

// The channel dropped while a buy waits for its answer: the buy is the game server's, not the
// channel's, so its answer is read once, the good is paid once and drawn sold out, and the
// channel comes back by itself.
TEST_F(ShopWindowTest, AChannelDroppedDuringABuyLeavesTheGoodPaidOnceAndSoldOut) {
    ASSERT_NO_FATAL_FAILURE(openNormalShop());
    ASSERT_TRUE(pumpUntil([] { return g_NetMsgHandler->wsIsLogin(); }));
    auto sale = [] { return g_MainScene->getWnd<kqShopAutoSaleWnd>(kqWnd::ShopAutoSale); };
    if (sale() && sale()->isShow()) sale()->hide();
    ASSERT_TRUE(pumpUntil(awardToastGone));
    const size_t accepted = server->wsConnectionsAccepted();

    kqShopItem* good = shop()->items()[0].get();
    ASSERT_TRUE(tapWhenShown([&] { return good->btnTouch(); }));
    auto confirm = [] { return g_MainScene->getWnd<kqShopBuyConfirmWnd>(kqWnd::ShopBuyConfirm); };
    ASSERT_TRUE(pumpUntil([&] { return confirm() && confirm()->isShow(); }));
    const double before = diamonds();
    server->script(kqserver::Step::answer(MSG_ID::BuyShopItem_Req, kqserver::Json()).after(std::chrono::milliseconds(500)));
    ASSERT_TRUE(tapWhenShown([&] { return confirm()->btnBuy(); }));
    // The buy has left (its answer 0.5 s off): the channel drops now.
    ASSERT_TRUE(awaitRequestOf(MSG_ID::BuyShopItem_Req));
    ASSERT_EQ(requestsOf(MSG_ID::BuyShopItem_Req), 1u);
    server->wsCloseAll();
    ASSERT_TRUE(pumpUntil([&] { return good->soldOut(); })) << lastBubble();
    EXPECT_FALSE(g_NetMsgHandler->wsIsLogin()) << "the answer came while the channel was down";
    EXPECT_EQ(diamonds(), before - 100);
    EXPECT_EQ(server->player()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"].get<double>(), before - 100);

    // A minute of the game on: the channel is back, and nothing is paid or bought twice.
    for (int i = 0; i < 30 * 65; ++i) h.stepFrames(1);
    EXPECT_TRUE(pumpUntil([&] { return server->wsConnectionsAccepted() > accepted && g_NetMsgHandler->wsIsLogin(); }));
    EXPECT_EQ(requestsOf(MSG_ID::BuyShopItem_Req), 1u);
    EXPECT_EQ(diamonds(), before - 100);
    EXPECT_TRUE(good->soldOut());
}
