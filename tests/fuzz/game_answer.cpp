// An answer of the game server as the running client receives it in the lord's city: read by
// the message core and dispatched to the handler every feature of the game registered for it,
// which changes the player's state, opens and refreshes windows and sends its own requests;
// then a few frames run, in which the stand-in answers those requests and the windows draw.
//
// Unlike the other targets, the game is not made anew for each input: it is made once a
// process and walked into the city (again only when an answer took it out), so an input meets
// the city as the answers before it left it, as a player's client meets each answer. The seeds
// are the stand-in's own answers on the way in and to each request of the catalogue
// (KQ_FUZZ_SEEDS, tests/fuzz/support/FuzzGame.hpp).
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/support/FuzzGame.hpp"

namespace {
// Enough for a window the answer opened to lay itself out and for the stand-in's answers to
// the requests it sent to come back and be read.
constexpr int kFramesAfter = 4;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!kqfuzz::Game::instance().city()) {
        std::fprintf(stderr, "fuzz_game_answer: the client did not reach the city\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kqfuzz::Game& game = kqfuzz::Game::instance();
    if (!game.city()) return 0;
    g_NetMsgHandler->HandlerMsg(kqfuzz::textOf(data, size));
    game.frames(kFramesAfter);
    return 0;
}
