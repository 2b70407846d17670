// The expedition as a player meets it against the stand-in server: into the city at role level
// 30, the expedition's link followed, its window filled from the server's expedition answer with
// floor 1's clue on its right gate; that gate's rival opened and handed to the lineup window,
// the battle fought and checked by the server, the result window's way back onto the expedition
// with the right-gate bubble, and the floor's chest claimed from the chest button, after which
// floor 2 is current; its rank button then shows the server's ranking.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/award/kqItemAwardCommonWnd.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengEnemyWnd.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengJiFenWnd.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengRankWnd.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengWnd.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerClock.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

using kqserver::Json;

// A level-30 role at ten in the morning: the expedition is open.
kqserver::GameServer::Options expeditionDay() {
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    options.roleLevel = 30;
    options.clockAt = kqserver::ServerClock::parseGameTime("2027-01-02 10:00:00");
    return options;
}

class ExpeditionWindowTest : public e2etest::ClientServerTest {
protected:
    ExpeditionWindowTest() : e2etest::ClientServerTest(expeditionDay()) {}
    ~ExpeditionWindowTest() override { kqserver::ServerClock::shared().reset(); }
    static kqYuanZhengWnd* expedition() { return g_MainScene ? g_MainScene->getWnd<kqYuanZhengWnd>(kqWnd::YuanZheng) : nullptr; }
    // A battle plays for longer than one pump allows.
    bool pumpLongUntil(const std::function<bool()>& done) {
        for (int round = 0; round < 12; ++round)
            if (pumpUntil(done)) return true;
        return false;
    }
};

TEST_F(ExpeditionWindowTest, TheRightGateIsFoughtAndItsChestClaimed) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(g_QuickLink);
    ASSERT_TRUE(g_QuickLink->execLink("BaGuaZhen")) << lastBubble();
    kqYuanZhengHandler& yz = *g_Self->kYuanZhengHandler;
    ASSERT_TRUE(pumpUntil([&] { return expedition() && expedition()->isShow() && yz.levelListInfo(); })) << lastBubble();
    kqYuanZhengWnd& w = *expedition();
    EXPECT_EQ(w.nCurStep(), 1);
    EXPECT_EQ(w.lbFloor()->getString(), "1");
    // The fixture's first clue task is done: floor 1's right gate is gate 3.
    EXPECT_TRUE(onScreen(w.gate(3).arrow()));

    h.tapNode(w.gateButton(3));
    auto* rival = g_MainScene->getWnd<kqYuanZhengEnemyWnd>(kqWnd::YuanZhengEnemy);
    ASSERT_TRUE(pumpUntil([&] { return (rival = g_MainScene->getWnd<kqYuanZhengEnemyWnd>(kqWnd::YuanZhengEnemy)) && rival->isShow(); }))
        << lastBubble();
    EXPECT_EQ(rival->lbCount()->getString(), "( 3/8 )");
    EXPECT_EQ(rival->lbTitle()->getString(), getStringTable(600477) + getStringTable(400655));
    ASSERT_TRUE(onScreen(rival->card(1)));

    // The player has put Guan Yu into the expedition lineup.
    yz.curEditFormation()->replace(5, 1001);
    yz.curEditFormation()->save();
    h.tapNode(rival->btnEnter());
    auto* embattle = g_MainScene->getWnd<kqEmbattleWnd>(kqWnd::Embattle);
    ASSERT_TRUE(pumpUntil([&] { return (embattle = g_MainScene->getWnd<kqEmbattleWnd>(kqWnd::Embattle)) && embattle->isShow(); }));
    EXPECT_FALSE(rival->isShow());
    EXPECT_FALSE(w.isShow());
    h.tapNode(embattle->btnFight());
    auto* win = g_MainScene->getWnd<kqBalanceWinWnd>(kqWnd::BalanceWin);
    ASSERT_TRUE(pumpLongUntil([&] { return (win = g_MainScene->getWnd<kqBalanceWinWnd>(kqWnd::BalanceWin)) && onScreen(win->btnReturn()); }))
        << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::YuanZhengLevelFight_Req), 1u);
    EXPECT_EQ(requestsOf(MSG_ID::YuanZhengFightResultSyn_Req), 1u);

    // Back onto the expedition: the right gate says so, its chest waits.
    h.tapNode(win->btnReturn());
    ASSERT_TRUE(pumpUntil([&] { return w.isShow() && lastBubble() == getStringTable(500238); })) << lastBubble();
    EXPECT_EQ(w.gate(3).state(), kqYuanzhengItem::kChestWaiting);
    EXPECT_TRUE(onScreen(w.chestLight()));

    h.tapNode(w.btnChest());
    kqItemAwardCommonWnd* box = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        box = dynamic_cast<kqItemAwardCommonWnd*>(g_MainScene->getWnd(kqWnd::CommonAward));
        return box && onScreen(box->btnGet());
    }));
    h.tapNode(box->btnGet());
    ASSERT_TRUE(pumpUntil([&] { return w.nCurStep() == 2; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::YuanZhengLevelBoxAward_Req), 1u);
    EXPECT_FALSE(onScreen(w.gate(3).node()));
    EXPECT_EQ(w.lbFloor()->getString(), "2");

    // The rank button, once the chest's award toast has gone: the server's ten, the role's 500
    // outside them.
    h.stepSeconds(3);
    h.tapNode(w.btnRank());
    kqYuanZhengRankWnd* rank = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (rank = g_MainScene->getWnd<kqYuanZhengRankWnd>(kqWnd::YuanZhengRank)) && rank->isShow(); }));
    EXPECT_EQ(rank->linesShown(), 10u);
    EXPECT_TRUE(onScreen(rank->lbNotRanked()));
    EXPECT_TRUE(onScreen(rank->cells()[0]->medal()));
}

// A role with 9500 expedition points: the score button's window offers the first threshold, and
// its claim answer takes the card out and adds its awards to the claimed sum.
kqserver::GameServer::Options scoredDay() {
    Json fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
    fixture["YuanZheng"]["Info"]["ScoreInfo"]["TotalScore"] = 9500;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "kq-expedition-score-fixture.json";
    std::ofstream(path) << fixture.dump();
    kqserver::GameServer::Options options = expeditionDay();
    options.fixturePath = path.string();
    return options;
}

class ExpeditionScoreTest : public e2etest::ClientServerTest {
protected:
    ExpeditionScoreTest() : e2etest::ClientServerTest(scoredDay()) {}
    ~ExpeditionScoreTest() override { kqserver::ServerClock::shared().reset(); }
};

TEST_F(ExpeditionScoreTest, TheScoreButtonsFirstThresholdIsClaimed) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    ASSERT_TRUE(g_QuickLink->execLink("BaGuaZhen")) << lastBubble();
    kqYuanZhengWnd* w = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        w = g_MainScene->getWnd<kqYuanZhengWnd>(kqWnd::YuanZheng);
        return w && w->isShow() && g_Self->kYuanZhengHandler->scoreInfo();
    }));
    EXPECT_TRUE(onScreen(w->scoreNotify()));
    h.tapNode(w->btnJiFen());
    kqYuanZhengJiFenWnd* awards = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (awards = g_MainScene->getWnd<kqYuanZhengJiFenWnd>(kqWnd::YuanZhengJiFen)) && awards->isShow(); }));
    ASSERT_GE(awards->cardsListed(), 2u);
    const kqYuanZhengJiFenLine& first = *awards->cards()[0];
    EXPECT_EQ(first.score(), 9000);
    ASSERT_TRUE(first.canGet());
    EXPECT_FALSE(awards->cards()[1]->canGet());
    h.tapNode(first.btnClaim());
    ASSERT_TRUE(pumpUntil([&] { return awards->cards()[0]->score() == 11000; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::YuanZhengScoreAward_Req), 1u);
    EXPECT_TRUE(onScreen(awards->sumSlot(4)));
    EXPECT_DOUBLE_EQ(awards->sumCell(3)->awardNum(), 20000);
    EXPECT_FALSE(onScreen(w->scoreNotify()));
}

}  // namespace
