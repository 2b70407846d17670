// Ends a client run against the stand-in server in the one safe order: the client's network
// peers first, then the server, then whatever their threads still queued for the game's thread,
// so nothing in flight reaches a freed game nor the next run's handlers.
#pragma once

#include <chrono>
#include <thread>

#include "engine/Director.hpp"
#include "native/kqNetUtil.hpp"
#include "native/kqWebSocketUtil.hpp"
#include "server/kqGameServer.hpp"

namespace kqtest {

inline void stopClientAndStandIn(kqserver::GameServer& server) {
    using namespace std::chrono_literals;
    kqNetUtil::Instance().Init();
    kqWebSocketUtil::Instance().Free();
    server.stop();
    const auto end = std::chrono::steady_clock::now() + 100ms;
    while (std::chrono::steady_clock::now() < end) {
        engine::Director::drainGameThreadQueue();
        std::this_thread::sleep_for(2ms);
    }
}

}  // namespace kqtest
