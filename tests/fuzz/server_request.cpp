// A request's target as the stand-in server's HTTP connection reads it ("<path>?data=<envelope>",
// percent-encoded or not), answered by a fresh server that is never started, in the session of
// a guest that entered.
// fuzz-links: kqserver
#include "tests/fuzz/support/FuzzInput.hpp"
#include "tests/fuzz/support/FuzzServer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kqserver::GameServer server(kqfuzz::serverOptions());
    (void)server.answerRequest(kqfuzz::textOf(data, size), kqfuzz::enteredSession(server));
    return 0;
}
