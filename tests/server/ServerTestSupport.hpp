#pragma once
// What the stand-in server's tests share: the envelope a request travels in and the ticket a
// test's player enters the game with.
#include <string>
#include <utility>

#include "server/kqServerFormat.hpp"

namespace kqserver::test {

// The ticket a test's player enters the game with (Enter_Game_Req).
inline constexpr const char* kLoginTicket = "LOGIN-TICKET";

// A request's envelope as the client sends it: the message id in the header, the body when
// there is one.
inline std::string envelopeOf(int msgId, Json msg = nullptr) {
    Json e = Json::object();
    e["Header"]["MsgID"] = msgId;
    if (!msg.is_null()) e["Msg"] = std::move(msg);
    return e.dump();
}

}  // namespace kqserver::test
