#pragma once
// The stand-in server's own answers, from the fixture of one player's state. Only the
// messages the tests and the demo need are answered; any other request is refused with
// EErrorCode_InvalidRequest.
#include <vector>

#include "server/kqServerFormat.hpp"

namespace kqserver {

class PlayerState {
public:
    // The fixture: {"EnterGame": <the enter-game answer's RetData>, "Players": {<id>: profile}}.
    explicit PlayerState(Json fixture);

    // The answer envelope to a game-server request; `notices` go into its header.
    Json answerHttp(int msgId, const Json& msg, const std::vector<int>& notices);
    // The answer to a channel message, or null when the message gets none.
    Json answerWebSocket(int msgId, const Json& msg);

    const Json& fixture() const { return m_fixture; }

private:
    Json m_fixture;
};

// Reads a fixture file; throws std::runtime_error naming the path when it cannot.
Json loadFixture(const std::string& path);

}  // namespace kqserver
