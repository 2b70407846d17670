// The values a request builder keeps for its answers belong to the net handler that sent the
// requests: a handler made afresh numbers its requests from the start again, so a value left
// by an earlier handler's unanswered request must not be read as one of the new handler's.
#include <gtest/gtest.h>

#include "game/gamebase/net/kqRequestMemo.hpp"
#include "game/gamecore/kqNetMsgPlayer.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

class RequestMemoTest : public nettest::NetTest {};

TEST_F(RequestMemoTest, AValueOutlivesItsUnansweredRequestOnlyWhileItsHandlerLives) {
    for (bool freshHandler : {false, true}) {
        SCOPED_TRACE(freshHandler ? "a new handler" : "the same handler");
        kqRequestMemo<int> memo;
        kqNetMsgPlayer::PlayerNameChange_Req("Trương Phi");
        memo.remember(7);
        if (freshHandler) {
            delete g_NetMsgHandler;
            g_NetMsgHandler = nettest::createRegisteredNetMsgHandler();
            transport = std::make_shared<nettest::RecordingTransport>();
            g_NetMsgHandler->setTransport(transport);
            g_NetMsgHandler->setGameServerUrl("http://game.test/index.php?data=");
        }
        kqNetMsgPlayer::PlayerNameChange_Req("Quan Vũ");
        memo.remember(8);
        EXPECT_EQ(memo.take(), freshHandler ? 8 : 7);
    }
}

}  // namespace
