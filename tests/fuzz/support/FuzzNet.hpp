#pragma once
// The message core as the answer and channel targets take it: a bare network object (no
// spinner, no native callbacks, a transport that sends nothing) with a handler for every
// message of the catalogue and for the server's notices, each reading its message as a
// handler starts to (the Ret of an object), so that every dispatch path runs. It reads the
// director's clock and nothing else of the engine, so one director serves every input.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "protocol/MsgIds.hpp"

namespace kqfuzz {

struct SilentTransport : kqNetMsgHandler::Transport {
    kqNetMsgHandler::RequestId send(const std::string&, kqNetMsgHandler::Carry) override { return ++sent; }
    kqNetMsgHandler::RequestId sendPost(const std::string&, const std::string&) override { return ++sent; }
    void wsFree() override {}
    void wsInit() override {}
    void wsConnect(const std::string&) override {}
    void wsSend(const std::string&) override {}
    kqNetMsgHandler::RequestId sent = 0;
};

// The highest notice id the server pushes is far below this.
inline constexpr int kFuzzNoticeIds = 64;

inline std::unique_ptr<kqNetMsgHandler> makeFuzzNet() {
    auto net = std::make_unique<kqNetMsgHandler>();
    net->setTransport(std::make_shared<SilentTransport>());
    auto readRet = [](const kqNetMsgHandler::Json& msg) {
        if (msg.is_object() && msg.contains("Ret")) (void)msg["Ret"].is_number();
    };
    for (const auto& entry : kMessageCatalogue) {
        net->registerAck(entry.id, readRet);
        net->registerWsAck(entry.id, readRet);
    }
    for (int id = 1; id <= kFuzzNoticeIds; ++id) net->registerNotice(id, [] {});
    net->setNoticeFlags([](const std::vector<int>&) {});
    return net;
}

}  // namespace kqfuzz
