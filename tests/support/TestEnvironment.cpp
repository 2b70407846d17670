// Every test binary runs without a display or a sound card: SDL's offscreen video driver and
// dummy audio driver, unless the caller chose others.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} g_testEnvironment;
}  // namespace
