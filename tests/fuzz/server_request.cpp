// A request's target as the stand-in server's HTTP connection reads it ("<path>?data=<envelope>",
// percent-encoded or not), answered by a server that is never started, in the session of a
// guest that entered. The server and the guest are made once (entering costs a password
// digest); each input is answered from the role as the guest entered, which the server is
// brought back to after it.
// fuzz-links: kqserver
#include "tests/fuzz/support/FuzzInput.hpp"
#include "tests/fuzz/support/FuzzServer.hpp"

namespace {

struct EnteredServer {
    kqserver::GameServer server{kqfuzz::serverOptions()};
    std::string session = kqfuzz::enteredSession(server);
    EnteredServer() { server.markRoles(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static EnteredServer entered;
    (void)entered.server.answerRequest(kqfuzz::textOf(data, size), entered.session);
    entered.server.backToMark();
    return 0;
}
