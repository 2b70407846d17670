#pragma once
// The transport under kqNetUtil: it carries the requests and hands each answer back through
// post(), from any thread. The network library (native/net/, libcurl) gives the real one; a
// program with no network (the headless battle runner) links native/nonet/, whose worker
// answers every request "response failed" at once.
#include <cstdint>
#include <memory>
#include <string>

#include "native/kqNetUtil.hpp"

struct kqNetUtil::Worker {
    struct Request {
        bool post = false;        // a SendPost: its answer goes to the post handler
        bool postMethod = false;  // a POST with `body`, else a GET
        RequestId id = 0;
        std::string url;
        std::string body;
        long timeoutMs = 0;
        uint64_t epoch = 0;
    };

    virtual ~Worker() = default;
    virtual void add(Request r) = 0;
    // What was added before is given up: each such request fails.
    virtual void restart() = 0;

    // The transport this program links, started.
    static std::unique_ptr<Worker> start();
    // Hands a request's answer (or kFailureText with why in `failure`) to the game thread.
    static void post(const Request& r, std::string text, std::string failure);
};
