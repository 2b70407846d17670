#pragma once
// A message core whose requests never leave the client: each envelope is kept for the test.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamemain/kqGame.hpp"

namespace senttest {

struct SentRequests : kqNetMsgHandler::Transport {
    std::vector<nlohmann::ordered_json> envelopes;
    kqNetUtil::RequestId send(const std::string& url, kqNetUtil::Carry) override {
        envelopes.push_back(nlohmann::ordered_json::parse(url.substr(url.find("?data=") + 6)));
        return envelopes.size();
    }
};

// A fresh g_NetMsgHandler with the game's answers registered, sending into the returned keeper.
inline std::shared_ptr<SentRequests> installSentRequests() {
    resetMsgTemplates();
    g_NetMsgHandler = createNetMsgHandler();
    game::registerNetMessages(*g_NetMsgHandler);
    auto sent = std::make_shared<SentRequests>();
    g_NetMsgHandler->setTransport(sent);
    g_NetMsgHandler->setGameServerUrl("http://game.test/index.php?data=");
    return sent;
}

}  // namespace senttest
