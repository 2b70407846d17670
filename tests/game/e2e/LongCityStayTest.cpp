// A player who leaves the game open in the city: an hour of the game's clock later, across the
// day's change with its refresh and the notice polls of every few minutes, the city is still on
// screen. Frames run back to back, as a benchmark runs them; the stand-in gets real time only
// while an answer is awaited.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Director.hpp"
#include "game/gamelogic/battle/kqLevelBattleEntry.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerClock.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

class LongCityStayTest : public e2etest::ClientServerTest {
protected:
    // Half an hour before midnight on the stand-in's clock, which outlives the test.
    static kqserver::GameServer::Options beforeMidnight() {
        kqserver::GameServer::Options o = defaultOptions();
        o.lifetime = std::chrono::seconds(0);
        o.clockAt = kqserver::ServerClock::parseGameTime("2027-01-03 23:30:00");
        return o;
    }
    LongCityStayTest() : e2etest::ClientServerTest(beforeMidnight()) {}

    static std::string shownWindows() {
        std::string names;
        if (g_MainScene)
            for (const kqBaseWnd* w : g_MainScene->watchWndList()) names += std::string(w->kindName()) + " ";
        return names;
    }
};

TEST_F(LongCityStayTest, AnHourLeftOpenInTheCityEndsInTheCity) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    engine::Director* director = engine::Director::getInstance();
    const double start = director->getTotalTime();
    while (director->getTotalTime() - start < 3600) {
        kqLevelBattleEntry::update();  // as the host calls it each frame
        h.stepFrames(1);
        if (g_NetMsgHandler && g_NetMsgHandler->awaitsAnswers()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!g_MainScene || !g_MainScene->mainWnd() || !g_MainScene->mainWnd()->isShow()) {
            FAIL() << "the city left the screen after " << director->getTotalTime() - start
                   << " s of the game's clock; state " << g_GameStateMachine->getCurrStateId() << ", windows shown: "
                   << shownWindows() << "; last bubble: " << lastBubble();
        }
    }
    EXPECT_GE(requestsOf(MSG_ID::GetNotice_Req), 10u) << "the notices were polled all the while";
    EXPECT_EQ(requestsOf(MSG_ID::DailyRefresh_Req), 1u) << "the day changed once";
}

}  // namespace
