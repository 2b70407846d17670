// The tower as a player meets it against the stand-in server: into the city at role level 30,
// the tower's link followed (as a task's or a where-to-obtain link does), its window filled from
// the server's tower answer, and a floor swept with a token, after which the window shows the
// floors passed and the result window opens in its sweep form, where two of its cards are
// turned, the second for diamonds, before it closes onto the tower.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/pata/kqPataBalanceWinWnd.hpp"
#include "game/gamelogic/pata/kqPataWnd.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerClock.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

using kqserver::Json;

// The shipped fixture with two sweep tokens in the bag, at ten in the morning (the tower open).
kqserver::GameServer::Options towerDay() {
    Json fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
    fixture["EnterGame"]["BagInfo"]["BagItemInfo"] = {
        {"BagEquipListLen", 1},
        {"BagEquipList", Json::array({{{"Id", 990001}, {"TemplateId", EResIconType::SaoDang}, {"Count", 2}}})}};
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "kq-tower-day-fixture.json";
    std::ofstream(path) << fixture.dump();
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    options.fixturePath = path.string();
    options.roleLevel = 30;
    options.clockAt = kqserver::ServerClock::parseGameTime("2027-01-02 10:00:00");
    return options;
}

class TowerWindowTest : public e2etest::ClientServerTest {
protected:
    TowerWindowTest() : e2etest::ClientServerTest(towerDay()) {}
    ~TowerWindowTest() override { kqserver::ServerClock::shared().reset(); }
    static kqPataWnd* tower() { return g_MainScene ? g_MainScene->getWnd<kqPataWnd>(kqWnd::Pata) : nullptr; }
};

TEST_F(TowerWindowTest, TheLinkOpensTheFloorAndASweepPassesIt) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(g_QuickLink);
    ASSERT_TRUE(g_QuickLink->execLink("PataFuben")) << lastBubble();
    ASSERT_TRUE(pumpUntil([] { return tower() && tower()->isShow(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::PataInfo_Req), 1u);

    // Floor 1 of 2, sweepable: both doors offer the sweep and the fight, each with its award.
    kqPataWnd& w = *tower();
    EXPECT_EQ(w.lbFloor()->getString(), "1/2");
    EXPECT_FALSE(w.spritePassed()->isVisible());
    const int counts[] = {500, 800};
    for (size_t d = 0; d < w.doors().size(); ++d) {
        SCOPED_TRACE(d);
        const kqPataWnd::Door& door = w.doors()[d];
        EXPECT_TRUE(onScreen(door.btnSweep));
        EXPECT_TRUE(onScreen(door.btnFight));
        EXPECT_FALSE(door.btnFightSingle->isVisible());
        ASSERT_TRUE(onScreen(door.awardRow->getChildByTag(1)));
        EXPECT_DOUBLE_EQ(door.cells[0]->awardNum(), counts[d]);
        EXPECT_FALSE(door.awardRow->getChildByTag(2)->isVisible());
    }

    // The right door swept: floors 1 and 2 pass, the result window comes in its sweep form.
    h.tapNode(w.doors()[1].btnSweep);
    auto result = [] { return g_MainScene->getWnd(kqWnd::PataBalanceWin); };
    ASSERT_TRUE(pumpUntil([&] { return result() && result()->isShow(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::PataSaoDang_Req), 1u);
    EXPECT_TRUE(w.isShow());
    EXPECT_TRUE(w.spritePassed()->isVisible());
    EXPECT_EQ(w.lbFloor()->getString(), "2/2");
    for (const kqPataWnd::Door& door : w.doors()) {
        EXPECT_FALSE(door.btnSweep->isVisible());
        EXPECT_FALSE(door.btnFight->isVisible());
        EXPECT_FALSE(door.btnFightSingle->isVisible());
    }

    // The sweep's three cards: the first free, the second for 10 of the role's diamonds; each
    // shows what the server drew once it has turned. Return closes onto the tower.
    auto* cards = g_MainScene->getWnd<kqPataBalanceWinWnd>(kqWnd::PataBalanceWin);
    ASSERT_NE(cards, nullptr);
    EXPECT_FALSE(cards->btnDamage()->isVisible());
    EXPECT_FALSE(cards->btnReturn()->isVisible());
    const double diamonds = (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"].get<double>();
    int turned = 0;
    for (int card : {2, 3}) {
        SCOPED_TRACE(card);
        h.tapNode(cards->btnPick(card));
        ++turned;
        ASSERT_TRUE(pumpUntil([&] { return cards->takenCards().size() == static_cast<size_t>(turned); })) << lastBubble();
        h.stepSeconds(0.6);
        EXPECT_TRUE(onScreen(cards->rewardCell(card)));
        EXPECT_FALSE(cards->btnPick(card)->isEnabled());
        kqBaseWnd* popup = g_MainScene->getWnd(kqWnd::CommonAwardShow);
        ASSERT_TRUE(popup && popup->isShow());  // the award popup comes with the turn
        popup->hide();
    }
    EXPECT_EQ(requestsOf(MSG_ID::PataRandAward_Req), 2u);
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"].get<double>(), diamonds - 10);
    EXPECT_EQ(cards->priceLabel(1)->getString(), "20");
    ASSERT_TRUE(onScreen(cards->btnReturn()));
    h.tapNode(cards->btnReturn());
    h.stepFrames(2);
    EXPECT_FALSE(cards->isShow());
    EXPECT_TRUE(w.isShow());
}

}  // namespace
