// Campaign battles fought one after another in one client run against the stand-in, each left
// through its result window as a player leaves it: what a battle kept for reuse is let go once
// the window closes, and the engine holds after every battle what it held after the first.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battleview/kqFightSkeleton.hpp"
#include "game/gamelogic/battle/kqBalanceLoseWnd.hpp"
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqLevelBattleEntry.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

// The shipped fixture with its lord at level 19, which takes 160 experience to rise: ten wins
// of stage 10001 (15 each) bring no new level, whose card and newly opened functions would stand
// between the battles.
kqserver::GameServer::Options noLevelRise() {
    kqserver::Json fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
    fixture["EnterGame"]["BaseInfo"]["Level"] = 19;
    fixture["EnterGame"]["BaseInfo"]["Exp"] = 0;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kq-battle-after-battle-" + std::to_string(getpid()) + ".json");
    std::ofstream(path) << fixture.dump();
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    options.fixturePath = path.string();
    return options;
}

class BattleAfterBattleTest : public e2etest::ClientServerTest {
protected:
    BattleAfterBattleTest() : e2etest::ClientServerTest(noLevelRise()) {}
    template <class W>
    static W* wnd(const kqWndId& id) {
        return g_MainScene ? g_MainScene->getWnd<W>(id) : nullptr;
    }
    static kqBaseWnd* resultWnd() {
        for (kqBaseWnd* w : {static_cast<kqBaseWnd*>(wnd<kqBalanceWinWnd>(kqWnd::BalanceWin)),
                             static_cast<kqBaseWnd*>(wnd<kqBalanceLoseWnd>(kqWnd::BalanceLose))})
            if (w && w->isShow()) return w;
        return nullptr;
    }
    static bool onTheScreen() {
        kqCombatWnd* screen = wnd<kqCombatWnd>(kqWnd::Combat);
        return screen && screen->isShow();
    }
    // Taps the talk's line on when one shows, as the player reads it.
    static void readTalk() {
        kqCombatTalkWnd* talk = wnd<kqCombatTalkWnd>(kqWnd::CombatTalk);
        if (talk && talk->talking() != kqCombatTalkWnd::Talk::None) talk->onTouch();
    }
    static bool over() { return g_CombatStateMachine && g_CombatStateMachine->getCurrStateId() == CombatState_Finish; }

    // Level 10001 from the city, as the host's level-battle entry fights it: the talks' lines
    // tapped on, the battle left to play itself, then the result window's return button.
    void fightAndLeave(int battle) {
        kqLevelBattleEntry::requestOnCity(10001);
        ASSERT_TRUE(pumpUntil([] {
            kqLevelBattleEntry::update();  // as the host calls it each frame
            return onTheScreen() && !over();
        })) << "battle " << battle << ": " << lastBubble();
        // The fight itself needs no server: its frames run back to back.
        for (int frame = 0; frame < 30 * 1200 && !over(); ++frame) {
            readTalk();
            h.stepFrames(1);
        }
        ASSERT_TRUE(over()) << "battle " << battle;
        // The closing talk, and the server runs the battle again before it answers.
        ASSERT_TRUE(pumpUntil([] {
            readTalk();
            return resultWnd() != nullptr;
        })) << "battle " << battle << ": " << lastBubble();
        kqBaseWnd* result = resultWnd();
        auto* won = dynamic_cast<kqBalanceWinWnd*>(result);
        h.tapNode(won ? won->btnReturn() : static_cast<kqBalanceLoseWnd*>(result)->btnReturn());
        h.stepFrames(30);
        ASSERT_FALSE(resultWnd()) << "battle " << battle;
    }
};

TEST_F(BattleAfterBattleTest, TenCampaignBattlesInOneRunLeaveNothingBehind) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    // The server's notice comes over the chat channel some time after the way in, and its
    // first showing makes the ticker's line for good: it is let in before the first battle, so
    // that a late notice does not count as something a battle left behind.
    ASSERT_TRUE(pumpUntil([] { return g_BubbleBroadcast && !g_BubbleBroadcast->items().empty(); }));
    battletest::Held afterFirst{};
    for (int battle = 1; battle <= 10; ++battle) {
        ASSERT_NO_FATAL_FAILURE(fightAndLeave(battle));
        EXPECT_TRUE(g_FightAnimTable.empty()) << "battle " << battle;
        battletest::Held after = battletest::heldNow();
        if (battle == 1) afterFirst = after;
        // The city's own animations come and go on its clock; a node kept with its actions
        // would count among the nodes.
        after.actionTargets = afterFirst.actionTargets;
        after.runningActions = afterFirst.runningActions;
        EXPECT_EQ(after, afterFirst) << "after battle " << battle << ": " << battletest::describe(after)
                                     << ", after the first: " << battletest::describe(afterFirst);
    }
}

}  // namespace
