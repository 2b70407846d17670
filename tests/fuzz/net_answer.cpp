// An HTTP answer of the game server, as the native client hands it to the message core.
// fuzz-links: gamebase
#include "tests/fuzz/support/FuzzEngine.hpp"
#include "tests/fuzz/support/FuzzNet.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kqfuzz::quietLog();
    auto net = kqfuzz::makeFuzzNet();
    net->HandlerMsg(kqfuzz::textOf(data, size));
    return 0;
}
