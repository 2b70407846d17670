// The legion boss fight's result window over the shipped layouts: the damage the answer names,
// the gains it applies in at most three cells, and the return through the lineup screen to the
// boss list with the fight's own outcome.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/legion/kqLegionBossBalanceWnd.hpp"
#include "game/gamelogic/legion/kqLegionBossWnd.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

class LegionBossBalanceWndTest : public roletest::RoleTest {
protected:
    LegionBossBalanceWndTest() {
        gametest::RecordingBubble::install();
        g_Self->kLegionHandler->updateLegionReqData(Json{{"LegionInfo", {{"LegionId", 7}, {"LegionLvl", 18}}}});
    }
    // The handlers registered by a test write to a list local to its body, so they must not
    // outlive it. They are removed under the same key, `this`, that they were registered with. The
    // manager is checked first because it may be gone by now.
    ~LegionBossBalanceWndTest() override {
        if (g_GameEventMgr) {
            g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_BalanceOver_Win);
            g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_BalanceOver_Lose);
        }
    }
    // The answer gives the player's new total and not the gain, so this copies the held wealth and
    // adds to it. A wealth without gold counts as 0.
    Json richerWealth(double gold) const {
        Json wealth = (*g_GameData)["BaseInfo"]["Wealth"];
        wealth["MoneyGold"] = wealth.value("MoneyGold", 0.0) + gold;
        return wealth;
    }
    // The window is looked up by its Lose id, so the answers passed in here all have Result 0.
    kqLegionBossBalanceWnd& show(const Json& answer) {
        kqWnd::showLegionBossBalance(*scene, answer);
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqLegionBossBalanceWnd>(kqWnd::LegionBossBalanceLose);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // The cells exist whether or not they are filled; only a visible one stands for a gain.
    int cellsShown(const kqLegionBossBalanceWnd& w) const {
        int n = 0;
        for (kqRewardSingleItem* cell : w.rewardCells()) n += cell && cell->isVisible();
        return n;
    }
};

TEST_F(LegionBossBalanceWndTest, TheAnswersDamageShowsAndGoldAloneFillsOneCell) {
    // Read before the window opens, because showing the answer replaces the held wealth.
    const double gold = (*g_GameData)["BaseInfo"]["Wealth"].value("MoneyGold", 0.0);
    // The request sent 1234; the answer's figure is the one shown.
    kqLegionBossBalanceWnd& w = show(Json{{"Result", 0}, {"HpValue", 1200}, {"Wealth", richerWealth(5000)}});
    ASSERT_TRUE(w.damageLabel());
    EXPECT_EQ(w.damageLabel()->getString(), "1200");
    EXPECT_EQ(cellsShown(w), 1);
    // The cell shows the difference between the new total and the one held before, 5000, and not
    // the total.
    EXPECT_EQ(w.rewardCells()[0]->awardNum(), 5000);
    // Showing the result also stores the new wealth, so the gold is not only drawn.
    EXPECT_EQ((*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"], gold + 5000);
    // A missing answer leaves the window as it was.
    w.refreshResultData(Json());
    EXPECT_EQ(w.damageLabel()->getString(), "1200");
    EXPECT_EQ(cellsShown(w), 1);
}

TEST_F(LegionBossBalanceWndTest, ReturningFromALostFightSendsTheLossAndAsksForTheBossListAgain) {
    // A fight started from the boss window: the lineup screen in its boss mode.
    g_Self->kLegionBossHandler->updateLegionBossInfo(
        Json{{"LegionBossBaseInfo", {{"LeftCount", 3}}}, {"LegionBossList", {{{"BossId", 1}, {"State", 0}, {"LeftHP", 50}}}}});
    h.stepFrames(1);
    auto* boss = scene->getWnd<kqLegionBoss>(kqWnd::LegionBoss);
    ASSERT_TRUE(boss);
    // Going through the boss window puts the lineup screen in its boss mode, which the return from
    // the result depends on.
    boss->onFight();
    h.stepFrames(1);
    auto* lineup = scene->getWnd<kqEmbattleWnd>(kqWnd::Embattle);
    ASSERT_TRUE(lineup && lineup->battleMode() == EMBATTLE_TYPE_LEGIOND_BOSS);
    std::vector<std::string> outcomes;
    // Both outcomes are recorded in one list, so the check below catches a wrong event as well as
    // one sent twice.
    g_GameEventMgr->registerEvent(this, [&] { outcomes.push_back("win"); }, kqGameEvent::Event_BalanceOver_Win);
    g_GameEventMgr->registerEvent(this, [&] { outcomes.push_back("lose"); }, kqGameEvent::Event_BalanceOver_Lose);
    // This answer has no Wealth: a fight without gains must still show its result and lead back.
    kqLegionBossBalanceWnd& w = show(Json{{"Result", 0}, {"HpValue", 300}});
    transport->sent.clear();
    h.tapNode(w.btnReturn());
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
    EXPECT_EQ(outcomes, std::vector<std::string>{"lose"});
    // This must stop the test on failure, since the next line reads the first message sent. That
    // has to be the boss list request, made anew so the list shows the boss as the fight left it.
    ASSERT_FALSE(transport->sent.empty());
    EXPECT_EQ(transport->msgIdOf(0), MSG_ID::LegionBossList_Req);
}

}  // namespace
