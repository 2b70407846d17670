#pragma once
// Holds the stand-in's one clock for a test's lifetime, from before anything the test makes
// reads it (a fixture's first base, or a test's first local): what is stamped as it is made
// and the answers read later carry the same moment, however long a loaded machine takes in
// between, and only the test's own setting, moving or resetting steps it.
#include "server/kqServerClock.hpp"

namespace kqtest {

struct HeldServerClock {
    HeldServerClock() { kqserver::ServerClock::shared().hold(); }
    ~HeldServerClock() {
        kqserver::ServerClock::shared().release();
        kqserver::ServerClock::shared().reset();
    }
    HeldServerClock(const HeldServerClock&) = delete;
    HeldServerClock& operator=(const HeldServerClock&) = delete;
};

}  // namespace kqtest
