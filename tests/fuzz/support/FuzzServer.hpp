#pragma once
// The stand-in server under the server targets, never started: a fresh one per input, or one
// made once and brought back to its mark after each (GameServer::markRoles).
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"

namespace kqfuzz {

// The fixture named by its place in the source tree: the server's own default is found from
// the folder the program runs in, and a fuzzer runs wherever it is started.
inline kqserver::GameServer::Options serverOptions() {
    kqserver::GameServer::Options options;
    options.fixturePath = KQ_SOURCE_ROOT "/server/fixtures/player.json";
    return options;
}

// A new guest entered on the server: the session its requests go in, so that an input reaches
// the role's handlers rather than the refusal of a request of no session.
inline std::string enteredSession(kqserver::GameServer& server) {
    const kqserver::Json guest = server.quickPlayAccount();
    kqserver::Json enter = {{"Header", {{"MsgID", MSG_ID::Enter_Game_Req}}},
                            {"Msg", {{"ServerId", 1}, {"AccountId", guest["AccountId"]}, {"Account", guest["Account"]},
                                     {"Ticket", guest["Ticket"]}}}};
    return server.answerRequest("/index.php?data=" + enter.dump()).session;
}

}  // namespace kqfuzz
