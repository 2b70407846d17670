#pragma once
// The game server's error answer, and the way back to the login that every server's errors
// share. The login and area servers' error answers are the login feature's
// (kqNetMsgLogin), which come back here for the way back.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgError {

// The RetCode of an error answer's Msg; 0 when it has none.
int retCodeOf(const nlohmann::ordered_json& msg);

// Returns to the login state when the code says the player is not logged in.
void checkErrorCode(kqNetMsgHandler& net, int code);

// ErrorCode_Ack.
void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgError
