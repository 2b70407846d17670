// The network's windows: the response-failed window, which gives up a battle result the
// server never took, and the wait window of a pending store purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/net/kqNetWindows.hpp"
#include "game/gamelogic/net/kqTipNetResponseFailedWnd.hpp"
#include "game/gamelogic/net/kqWaitMomentWnd.hpp"
#include "native/kqGlobalUtil.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

class NetWindowsTest : public nettest::NetTest {};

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
    combat->combatResult->breqCombatResult = true;
    windows().popupNetResponseFailed();
    kqTipNetResponseFailedWnd* wnd = windows().responseFailedWnd();
    ASSERT_NE(wnd->closeButton(), nullptr);
    wnd->closeButton()->sendActionsForControlEvents(engine::eventMask(engine::ControlEvent::TouchUpInside));
    EXPECT_FALSE(wnd->isShow());
    EXPECT_FALSE(combat->combatResult->breqCombatResult);
    EXPECT_EQ(journal, (std::vector<std::string>{"resume", "finish"}));
    // Without a pending result the close only hides the window.
    windows().popupNetResponseFailed();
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
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->msgIdOf(0), MSG_ID::LegionInfo_Req);
}

TEST_F(NetWindowsTest, OnIosTheWaitWindowFollowsThePaymentState) {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    util.setPayOrderState(kqGlobalUtil::kPayOrderPending);
    net().update();
    EXPECT_FALSE(windows().waitWnd());  // not on the desktop
    util.setTargetPlatform("ios");
    net().update();
    ASSERT_TRUE(windows().waitWnd());
    EXPECT_TRUE(windows().waitWnd()->isShow());
    EXPECT_GT(windows().waitWnd()->getChildrenCount(), 0u);  // its layout
    util.setPayOrderState(0);
    net().update();
    EXPECT_FALSE(windows().waitWnd()->isShow());
}

}  // namespace
