#pragma once
// The stand-in server under the server targets: a fresh one per input, never started.
#include "server/kqGameServer.hpp"

namespace kqfuzz {

// The fixture named by its place in the source tree: the server's own default is found from
// the folder the program runs in, and a fuzzer runs wherever it is started.
inline kqserver::GameServer::Options serverOptions() {
    kqserver::GameServer::Options options;
    options.fixturePath = KQ_SOURCE_ROOT "/server/fixtures/player.json";
    return options;
}

}  // namespace kqfuzz
