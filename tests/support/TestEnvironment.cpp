// Every test binary runs without a display or a sound card: SDL's offscreen video driver and
// dummy audio driver, unless the caller chose others. Mesa's software rasteriser starts one
// drawing thread per core in every process that opens a window, and the suite runs a process
// per core: one drawing thread each keeps the suite's own load to its processes (the programs
// the tests start inherit it), and draws the same pixels. The stand-in's clock starts at one
// game time in every test (a Tuesday noon, within every event the stand-in serves and far from
// the daily refresh at 05:00), whatever hour or weekday the machine runs the suite at; a test
// that needs another sets its own.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LP_NUM_THREADS", "1", 0);
        setenv("KQ_SERVER_CLOCK", "2027-01-05 12:00:00", 0);
    }
} g_testEnvironment;
}  // namespace
