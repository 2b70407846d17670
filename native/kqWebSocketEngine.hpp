#pragma once
// The transport under kqWebSocketUtil: it carries one connection at a time and reports what
// happens through kqws::post, from any thread. The network library (native/net/, Boost.Beast
// with OpenSSL) gives the real one; a program with no network (the headless battle runner)
// links native/nonet/, whose connections fail at once.
#include <cstdint>
#include <memory>
#include <string>

#include "native/kqWebSocketUtil.hpp"

struct kqWebSocketUtil::Engine {
    virtual ~Engine() = default;
    // Opens connection `number` to a URL; a URL it cannot use reports error and close.
    virtual void connect(uint64_t number, const std::string& url) = 0;
    // Drops connection `number` without reporting anything more.
    virtual void close(uint64_t number) = 0;
    virtual void send(uint64_t number, std::string text) = 0;

    // The transport this program links, started.
    static std::unique_ptr<Engine> start();
};

namespace kqws {

// Hands one event of connection number `connection` to the game thread.
void post(uint64_t connection, kqWebSocketUtil::Event event, std::string text = {});

}  // namespace kqws
