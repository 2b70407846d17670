// The city's shortcut bar against the stand-in at the early stage, a new server's eighth day at
// most with the first purchase not made: besides the bounty and activeness buttons it shows the
// welfare, recharge, timed activities, seven-day and first-recharge buttons, and a tap on each
// opens its window.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "game/gamelogic/activity/kqActSevenWnds.hpp"
#include "game/gamelogic/activity/kqActivityCommWnds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class ShortcutBarTest : public e2etest::ClientServerTest {
protected:
    ShortcutBarTest() = default;
    explicit ShortcutBarTest(kqserver::GameServer::Options options) : ClientServerTest(std::move(options)) {}
    static engine::Node* named(engine::Node* node, const std::string& name) {
        if (!node) return nullptr;
        if (node->getName() == name) return node;
        for (const auto& c : node->getChildren())
            if (engine::Node* found = named(c.get(), name)) return found;
        return nullptr;
    }
};

TEST_F(ShortcutBarTest, TheBarShowsTheWelfareRechargeActivitiesSevenDayAndFirstRechargeButtonsAndEachOpensItsWindow) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    h.stepFrames(30);
    struct Case {
        const char* button;
        kqWndId window;
    };
    const Case cases[] = {
        {"btnActivity", kqWnd::Activity}, {"btnRecharge", kqWnd::VipRecharge}, {"btnReward", kqWnd::ActivityComm},
        {"btnSeven", kqWnd::ActSeven},    {"btnFiRecharge", kqWnd::FirstRecharge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::Node* button = named(g_MainScene->mainWnd(), c.button);
        ASSERT_TRUE(dynamic_cast<engine::ControlButton*>(button));
        ASSERT_TRUE(onScreen(button));
        // While a request waits for its answer, the spinner takes every touch.
        ASSERT_TRUE(pumpUntil([] { return !g_NetMsgHandler->awaitsAnswers(); }));
        h.tapNode(button);
        EXPECT_TRUE(pumpUntil([&] {
            const kqBaseWnd* wnd = g_MainScene->getWnd(c.window);
            return wnd && wnd->isShow();
        })) << lastBubble();
        g_MainScene->hideAll();
        h.stepFrames(30);
    }
}

// Past the server's eighth day the seven-day activity is over: its button goes, the others stay.
class ShortcutBarAfterTheFirstWeekTest : public ShortcutBarTest {
protected:
    static kqserver::GameServer::Options ninthDay() {
        kqserver::GameServer::Options options = defaultOptions();
        options.openDay = 9;
        return options;
    }
    ShortcutBarAfterTheFirstWeekTest() : ShortcutBarTest(ninthDay()) {}
};

TEST_F(ShortcutBarAfterTheFirstWeekTest, TheSevenDayButtonIsGoneOnTheNinthDay) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    h.stepFrames(30);
    EXPECT_FALSE(onScreen(named(g_MainScene->mainWnd(), "btnSeven")));
    for (const char* stays : {"btnActivity", "btnRecharge", "btnReward", "btnFiRecharge"})
        EXPECT_TRUE(onScreen(named(g_MainScene->mainWnd(), stays))) << stays;
}

}  // namespace
