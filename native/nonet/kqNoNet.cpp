// The network library of a program with no network (the headless battle runner): it links
// no HTTP, WebSocket or TLS library. Every request and every connection fails at once, as an
// unreachable server's would.
#include "native/kqNetWorker.hpp"
#include "native/kqWebSocketEngine.hpp"

namespace {

class NoNetWorker : public kqNetUtil::Worker {
public:
    void add(Request r) override { post(r, kqNetUtil::kFailureText, "this program has no network"); }
    void restart() override {}
};

class NoNetEngine : public kqWebSocketUtil::Engine {
public:
    void connect(uint64_t number, const std::string&) override {
        kqws::post(number, kqWebSocketUtil::Event::Error, "this program has no network");
        kqws::post(number, kqWebSocketUtil::Event::Close, std::string());
    }
    void close(uint64_t) override {}
    void send(uint64_t, std::string) override {}
};

}  // namespace

std::unique_ptr<kqNetUtil::Worker> kqNetUtil::Worker::start() { return std::make_unique<NoNetWorker>(); }
std::unique_ptr<kqWebSocketUtil::Engine> kqWebSocketUtil::Engine::start() { return std::make_unique<NoNetEngine>(); }
