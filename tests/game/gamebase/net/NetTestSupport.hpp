#pragma once
// The network object on a fresh game, with every feature's registrations as start-up makes
// them: a player object, the bubble, the event bus and a running scene, with a transport that
// records what would leave the client instead of sending it. Tests that talk to the stand-in
// server put the native clients back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/net/kqNetTitle.hpp"
#include "game/gamelogic/net/kqNetWindows.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamemain/kqGame.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqNetUtil.hpp"
#include "server/kqGameServer.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace nettest {

using Json = nlohmann::ordered_json;

// What would have gone to the native HTTP and WebSocket clients, with the director's time.
// Requests are numbered from 1 in the order sent, as the native client numbers them.
struct RecordingTransport : kqNetMsgHandler::Transport {
    struct Sent {
        std::string url;
        double at = 0;
        kqNetUtil::Carry carry = kqNetUtil::Carry::InQuery;
    };
    std::vector<Sent> sent;
    std::vector<std::string> posts;
    std::vector<std::string> wsSent;
    std::vector<std::string> wsCalls;  // "free", "init", "connect <url>"

    kqNetUtil::RequestId send(const std::string& url, kqNetUtil::Carry carry) override {
        sent.push_back({url, engine::Director::getInstance()->getTotalTime(), carry});
        return sent.size();
    }
    // Posts are numbered apart from the requests, from kFirstPost on.
    static constexpr kqNetUtil::RequestId kFirstPost = 1000001;
    kqNetUtil::RequestId sendPost(const std::string& url, const std::string& form) override {
        posts.push_back(url + " " + form);
        return kFirstPost - 1 + posts.size();
    }
    void wsFree() override { wsCalls.push_back("free"); }
    void wsInit() override { wsCalls.push_back("init"); }
    void wsConnect(const std::string& url) override { wsCalls.push_back("connect " + url); }
    void wsSend(const std::string& text) override { wsSent.push_back(text); }

    // The JSON text after "?data=" of a recorded URL, as the client wrote it.
    static std::string dataOf(const std::string& url) {
        size_t at = url.find("?data=");
        return at == std::string::npos ? std::string() : url.substr(at + 6);
    }
    Json envelope(size_t i) const { return Json::parse(dataOf(sent.at(i).url)); }
    int msgIdOf(size_t i) const { return envelope(i)["Header"]["MsgID"].get<int>(); }
};

// A login object whose selected server is the one a test names.
struct FixedLogin : kqLogin {
    std::string gameUrl;
    std::string wsUrl;
    std::string getGameServerUrl() const override { return gameUrl; }
    std::string getWSGameServerUrl() const override { return wsUrl; }
};

// A result sender that sends a campaign result request each time, as the battle does.
struct SendingResult : kqCombatResult {
    int sends = 0;
    void sendServerResult() override {
        breqCombatResult = true;
        awaitAnswer(MSG_ID::LevelBattleResultSyn_Ack);
        ++sends;
        Json body = Json::object();
        body["Result"] = 1;
        g_NetMsgHandler->PackMsg(body, MSG_ID::LevelBattleResultSyn_Req);
    }
};

// The session ticket a test logs in with: the battle answers' checks are signed with it.
inline constexpr const char* kLoginTicket = "9f2c41d0-login";
// The upper-case hex digest the server's tickets and checks are made of.
inline std::string upperMd5(const std::string& text) { return kqGlobalUtil::getMd5(text, false); }

// The network object as start-up makes it: made, then every feature registered with it.
inline kqNetMsgHandler* createRegisteredNetMsgHandler() {
    kqNetMsgHandler* net = createNetMsgHandler();
    game::registerNetMessages(*net);
    return net;
}

// The answer envelope a server would send.
inline std::string answerText(int msgId, Json msg, std::vector<int> notices = {}) {
    Json a = Json::object();
    a["Header"]["MsgID"] = msgId;
    a["Header"]["ProtoVersion"] = 1454470775;
    if (!notices.empty()) a["Header"]["NoticeEventList"] = notices;
    a["Msg"] = std::move(msg);
    return a.dump();
}

// Lists nested `depth` deep, as the text a broken or hostile peer sends.
inline std::string nestedLists(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The same built in memory, one list in the next, without a recursive step.
inline Json nestedValue(size_t depth) {
    Json v = Json::array();
    for (size_t i = 1; i < depth; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(v));
        v = std::move(outer);
    }
    return v;
}

inline Json retMsg(int ret, Json retData = Json::object()) {
    Json m = Json::object();
    m["Ret"] = ret;
    m["RetData"] = std::move(retData);
    return m;
}

// A channel message body that tells itself apart by its text.
inline Json contentMsg(const std::string& text) {
    Json m = Json::object();
    m["Content"] = text;
    return m;
}
inline std::string contentOf(const std::string& frame) { return Json::parse(frame)["Msg"].value("Content", ""); }
inline int idOf(const std::string& frame) { return Json::parse(frame)["Header"]["MsgID"].get<int>(); }

class NetTest : public gametest::GameTest {
protected:
    explicit NetTest(engine::Size frame = {1136, 640}) : GameTest(frame) {
        resetMsgTemplates();
        director()->runWithScene(engine::Scene::create().get());
        g_GameData = std::make_shared<Json>(Json::parse(R"({
            "Ticket": "T-0001",
            "BaseInfo": {"PlayerId": 100001, "RoleName": "Lưu Bị", "Level": 12, "HeadIconId": 1001,
                         "Wealth": {"MoneyDiamond": 100, "MoneyGold": 1000, "Food": 500, "Junling": 3600}},
            "BagInfo": {}, "HeroList": {"HeroDataList": {}}
        })"));
        g_NetMsgHandler = createRegisteredNetMsgHandler();
        transport = std::make_shared<RecordingTransport>();
        g_NetMsgHandler->setTransport(transport);
        g_NetMsgHandler->setGameServerUrl("http://game.test/index.php?data=");
        g_Self = createSelfRole();
        g_Bubble = kqBubble::create();
        g_GameEventMgr = createGameEventMgr();
        login = new FixedLogin();
        login->wsUrl = "ws://chat.test:9000";
        g_Login = login;
        // The state machine's part of every frame.
        director()->setFrameHandler([](double) {
            if (g_NetMsgHandler) g_NetMsgHandler->update();
        });
    }
    ~NetTest() override {
        delete g_CombatSystem;
        g_CombatSystem = nullptr;
        kqBubble::releaseBubble(g_Bubble);
        kqGlobalUtil::Instance().setPayOrderState(0);
        resetMsgTemplates();
    }

    kqNetMsgHandler& net() { return *g_NetMsgHandler; }
    // The city's window polls the notices when it is made: the server answers, and the poll
    // leaves the record of what was sent, so a test sees only what came after it.
    void answerNoticePoll() {
        ASSERT_EQ(transport->sent.size(), 1u);
        ASSERT_EQ(transport->msgIdOf(0), MSG_ID::GetNotice_Req);
        transport->sent.clear();
        net().HandlerMsg(answerText(MSG_ID::GetNotice_Ack, retMsg(0)));
    }
    // The windows start-up lends the network.
    kqNetWindows& windows() { return dynamic_cast<kqNetWindows&>(*g_NetMsgHandler->screen()); }
    bool spinnerShows() const { return g_NetMsgHandler->connectTitle()->isShow(); }
    bool flag(int notice) const { return g_Self->kNotifyHandler->getEvent(notice); }
    std::string lastBubble() const { return g_Bubble->lastBubbleText(); }
    // The native layer reports the channel open, then the server the channel login.
    void openAndLogIn() {
        net().wsOnOpen();
        net().wsOnMessage(answerText(MSG_ID::WS_LoginIn_Ack, retMsg(0)));
    }

    // A battle system whose result is pending and is sent by `result`.
    SendingResult* startPendingResult() {
        g_CombatSystem = kqCombatSystem::create();
        auto r = std::make_unique<SendingResult>();
        SendingResult* raw = r.get();
        g_CombatSystem->combatResult = std::move(r);
        raw->sendServerResult();
        return raw;
    }

    std::shared_ptr<RecordingTransport> transport;
    FixedLogin* login = nullptr;
};

// Steps frames, giving the native clients' worker threads a moment between them, until the
// condition holds or the real time is up.
inline bool stepUntil(engine::testing::Harness& h, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        h.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A new guest of the stand-in enters through the native client, as the login road ends: the
// client keeps the session the answer sets for every later request, and the game data holds
// the entered player's id and channel ticket. False when the entry was not answered.
inline bool enterStandIn(engine::testing::Harness& h, kqserver::GameServer& server) {
    const size_t before = server.requestCount();
    const Json guest = server.quickPlayAccount();
    Json enter = Json::object();
    enter["ServerId"] = 1;
    for (const char* key : {"AccountId", "Account", "Ticket"}) enter[key] = guest[key];
    g_NetMsgHandler->PackMsg(enter, MSG_ID::Enter_Game_Req);
    if (!stepUntil(h, [&] { return server.requestCount() > before && !g_NetMsgHandler->connectTitle()->isShow(); }))
        return false;
    const Json role = server.player()["EnterGame"];
    (*g_GameData)["Ticket"] = role["Ticket"];
    (*g_GameData)["BaseInfo"]["PlayerId"] = role["BaseInfo"]["PlayerId"];
    return true;
}

}  // namespace nettest
