#pragma once
// What a successful answer of the publisher's account service does, by the type of the post
// it answers: the token or the guest name goes into the login state first, the bubble of a
// sent code, a registration or a reset shows, and the event the account windows wait for is
// sent last (for a reset the bubble comes before the token). A success that lacks the token
// or the name its type reads is logged and changes nothing: a window waiting for it would
// otherwise go on with an empty token.
#include <nlohmann/json_fwd.hpp>

class kqNetMsgHandler;

namespace kqNetMsgOvanta {

void onPostAnswer(int type, const nlohmann::ordered_json& answer);

// Lends the message core the table above (start-up).
void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgOvanta
