// A stand-in slowed by a busy machine: its answer comes seconds of real time late, well
// within the game's 15 s request time-out. The client waits for it as a player's does, and so
// do the tests' frames: they wait at the game's own rate, never giving up after a second of
// frames run back to back, nor sending the request again.
#include <gtest/gtest.h>

#include <chrono>

#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

using namespace std::chrono_literals;

class SlowStandInTest : public e2etest::ClientServerTest {};

TEST_F(SlowStandInTest, AnEnterGameAnswerSecondsLateStillEntersOnce) {
    server->script(kqserver::Step::answer(MSG_ID::Enter_Game_Req, nullptr).after(4s));
    ASSERT_TRUE(enter()) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::Enter_Game_Req), 1u);
}

}  // namespace
