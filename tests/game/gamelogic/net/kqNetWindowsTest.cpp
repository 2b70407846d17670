// The network's windows: the response-failed window, which gives up a battle result the
// server never took, and the wait window of a pending store purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/net/kqNetWindows.hpp"
#include "game/gamelogic/net/kqTipNetResponseFailedWnd.hpp"
#include "game/gamelogic/net/kqWaitMomentWnd.hpp"
#include "native/kqGlobalUtil.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

class NetWindowsTest : public nettest::NetTest {};

// Notes the calls in place of running a battle, since neither override calls the base. The journal
// is borrowed and used without a null check, so it has to be set before the window can reach this
// object.
struct RecordingCombat : kqCombatSystem {
    std::vector<std::string>* journal = nullptr;
    void resume() override { journal->push_back("resume"); }
    void finish() override { journal->push_back("finish"); }
};

TEST_F(NetWindowsTest, ClosingTheFailedWindowGivesUpAPendingResult) {
    std::vector<std::string> journal;
    auto* combat = new RecordingCombat();
    combat->journal = &journal;
    g_CombatSystem = combat;
    // This flag marks a result still waiting for the server; closing the window acts on the battle
    // only while it is set.
    combat->combatResult->breqCombatResult = true;
    windows().popupNetResponseFailed();
    kqTipNetResponseFailedWnd* wnd = windows().responseFailedWnd();
    ASSERT_NE(wnd->closeButton(), nullptr);
    // Fires the button's action directly, without a touch at its position.
    wnd->closeButton()->sendActionsForControlEvents(engine::eventMask(engine::ControlEvent::TouchUpInside));
    EXPECT_FALSE(wnd->isShow());
    EXPECT_FALSE(combat->combatResult->breqCombatResult);
    // The order counts: the battle is resumed first and finished after that.
    EXPECT_EQ(journal, (std::vector<std::string>{"resume", "finish"}));
    // Without a pending result the close only hides the window.
    windows().popupNetResponseFailed();
    // The first close cleared the flag, so the journal stays at its two entries.
    wnd->doHide();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(NetWindowsTest, ALegionBattleGivenUpGoesBackToTheLegion) {
    g_CombatSystem = kqCombatSystem::create();
    g_CombatSystem->combatType = COMBAT_TYPE_LEGIONBATTLE;
    g_CombatSystem->combatResult->breqCombatResult = true;
    (*g_GameData)["LegionId"] = 7;
    windows().popupNetResponseFailed();
    windows().responseFailedWnd()->doHide();
    // With LegionId 7 the player has a legion, so its information is asked for; the table below
    // has the case without one.
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->msgIdOf(0), MSG_ID::LegionInfo_Req);
}

// The scene's own windows as the failed window finds them on the window stack.
class GiveUpScene : public kqMainScene {
public:
    // Counts the call in place of opening the window, so the test needs no layout for it.
    void showLegionNoJoinWnd() override { ++noLegion; }
    int noLegion = 0;
};
class RecordingEmbattle : public kqEmbattleWnd {
public:
    void gotoPrevWnd() override { ++backs; }
    int backs = 0;
};
// Stands in for the battle screen, of which only the shown state is looked at.
class ShownWnd : public kqBaseWnd {};

TEST_F(NetWindowsTest, AGivenUpBattleLeavesTheBattleScreenForWhereItWasStarted) {
    struct Case {
        const char* name;
        int combatType;
        double legionId;
        // How often each way out is expected to be taken. At most one of backs, noLegion and sent
        // is 1 in a row, and the replay takes none of them.
        int backs, noLegion;
        size_t sent;
    };
    const Case cases[] = {
        {"an arena battle goes back through the embattle window", COMBAT_TYPE_ARENA, 0, 1, 0, 0},
        {"a replay has no embattle window to go back to", COMBAT_TYPE_ARENARECORD, 0, 0, 0, 0},
        {"a legion battle outside a legion shows the no-legion window", COMBAT_TYPE_LEGIONBATTLE, 0, 0, 1, 0},
        {"a legion battle in a legion asks for the legion", COMBAT_TYPE_LEGIONBATTLE, 7, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = engine::make<GiveUpScene>();
        // Holds a reference to the fixture's scene while g_MainScene points to the row's own; it
        // is put back at the end of the row.
        engine::RefPtr<kqMainScene> before = g_MainScene;
        g_MainScene = scene;
        auto battleScreen = engine::make<ShownWnd>();
        battleScreen->initBase();
        battleScreen->show(scene.get());
        auto embattle = engine::make<RecordingEmbattle>();
        embattle->initBase();
        scene->setWnd(kqWnd::Combat, battleScreen);
        scene->setWnd(kqWnd::Embattle, embattle);
        // Drops the requests of the row before, so that the count below belongs to this row alone.
        transport->sent.clear();
        (*g_GameData)["LegionId"] = c.legionId;
        // g_CombatSystem is a plain pointer, so the old object is deleted by hand before a new one
        // with a fresh result takes its place.
        delete g_CombatSystem;
        g_CombatSystem = kqCombatSystem::create();
        g_CombatSystem->combatType = c.combatType;
        g_CombatSystem->combatResult->breqCombatResult = true;
        windows().popupNetResponseFailed();
        windows().responseFailedWnd()->doHide();
        // The battle screen closes in all four rows, also for the replay, which leads nowhere
        // else.
        EXPECT_FALSE(battleScreen->isShow());
        EXPECT_EQ(embattle->backs, c.backs);
        EXPECT_EQ(scene->noLegion, c.noLegion);
        EXPECT_EQ(transport->sent.size(), c.sent);
        scene->free();
        g_MainScene = before;
    }
}

TEST_F(NetWindowsTest, OnIosTheWaitWindowFollowsThePaymentState) {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    util.setPayOrderState(kqGlobalUtil::kPayOrderPending);
    // The payment state is polled: setting it changes nothing on screen until the next update().
    net().update();
    EXPECT_FALSE(windows().waitWnd());  // not on the desktop
    util.setTargetPlatform("ios");
    net().update();
    ASSERT_TRUE(windows().waitWnd());
    EXPECT_TRUE(windows().waitWnd()->isShow());
    EXPECT_GT(windows().waitWnd()->getChildrenCount(), 0u);  // its layout
    util.setPayOrderState(0);
    net().update();
    // The window is only hidden when the payment is over. It stays registered, which is why
    // waitWnd() can still be used here.
    EXPECT_FALSE(windows().waitWnd()->isShow());
}

}  // namespace
