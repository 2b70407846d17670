#pragma once
// The whole client in the lord's city, as a player runs it, for the target that hands it
// answers: the game started as the host starts it, its requests answered by the stand-in
// server's own code in this process (no socket, no thread: each request's answer comes back
// at the next frame, as the native client hands answers over once a frame, and the channel's
// frames likewise), and the login road walked as a player walks it (quick play, the server
// notice, enter, the entry's picture page closed), with the tutorial off.
//
// With KQ_FUZZ_SEEDS=FOLDER set, every answer the stand-in gives on the way and one answer to
// each request of the catalogue asked with an empty body are written there as seeds.
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/Node.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqGameStateIds.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/login/kqAccountWnd.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWnd.hpp"
#include "game/gamelogic/login/kqServerNoticeWnd.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/widgets/story/kqSpecialSubjectWnd.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "game/gamemain/kqGame.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqNetUtil.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerClock.hpp"
#include "tests/fuzz/support/FuzzEngine.hpp"
#include "tests/fuzz/support/FuzzServer.hpp"

namespace kqfuzz {

// What the native clients would do, done by the stand-in's code at once: each answer and
// channel frame queued until deliver() hands it over, in order.
class StandInTransport : public kqNetMsgHandler::Transport {
public:
    explicit StandInTransport(kqserver::GameServer& server) : m_server(server) {
        if (const char* folder = std::getenv("KQ_FUZZ_SEEDS")) m_seeds = folder;
    }

    kqNetMsgHandler::RequestId send(const std::string& url, kqNetMsgHandler::Carry) override {
        // The path and query as they leave the client; the host is the stand-in's whatever it says.
        std::string target = kqNetUtil::encodeDataParameter(url);
        if (const size_t scheme = target.find("://"); scheme != std::string::npos) {
            const size_t path = target.find('/', scheme + 3);
            target = path == std::string::npos ? "/" : target.substr(path);
        }
        kqserver::GameServer::HttpReply reply = m_server.answerRequest(target, m_session);
        if (!reply.session.empty()) m_session = reply.session;
        const kqNetMsgHandler::RequestId id = ++m_sent;
        // A request the stand-in cannot read fails as a refused HTTP request does.
        m_http.emplace_back(id, reply.badRequest ? std::string(kqNetUtil::kFailureText) : reply.body);
        return id;
    }
    kqNetMsgHandler::RequestId sendPost(const std::string&, const std::string&) override { return ++m_sent; }
    void wsFree() override { m_channelOpen = false; }
    void wsInit() override {}
    void wsConnect(const std::string&) override { m_opening = true; }
    void wsSend(const std::string& text) override {
        if (std::optional<std::string> answer = m_server.answerFrame(text)) m_frames.push_back(std::move(*answer));
    }

    // Hands the queued answers and frames to the game, as the native layer does between frames.
    void deliver(kqNetMsgHandler& net) {
        if (m_opening) {
            m_opening = false;
            m_channelOpen = true;
            net.wsOnOpen();
        }
        while (!m_http.empty()) {
            auto [id, text] = std::move(m_http.front());
            m_http.pop_front();
            keepSeed(text);
            net.onAnswer(id, text);
        }
        while (m_channelOpen && !m_frames.empty()) {
            std::string text = std::move(m_frames.front());
            m_frames.pop_front();
            net.wsOnMessage(text);
        }
    }
    // Nothing of a road walked before stays queued for the next.
    void forget() {
        m_http.clear();
        m_frames.clear();
    }

    // One answer of the stand-in to each request of the catalogue with an empty body, kept as
    // a seed; nothing of them reaches the game (the role's state they change is the stand-in's).
    void askEveryRequest() {
        if (m_seeds.empty()) return;
        for (const kqMessageEntry& entry : kMessageCatalogue) {
            // A logout would end the session every later request needs.
            if (!entry.name.ends_with("_Req") || entry.id == MSG_ID::Login_Out_Req) continue;
            const nlohmann::ordered_json envelope = {{"Header", {{"MsgID", entry.id}}}, {"Msg", nlohmann::ordered_json::object()}};
            keepSeed(m_server.answerRequest(kqNetUtil::encodeDataParameter("/index.php?data=" + envelope.dump()), m_session).body);
        }
    }

private:
    void keepSeed(const std::string& text) {
        if (m_seeds.empty() || text.empty() || text == kqNetUtil::kFailureText) return;
        std::filesystem::create_directories(m_seeds);
        std::ofstream(std::filesystem::path(m_seeds) / ("answer-" + std::to_string(++m_kept) + ".json"), std::ios::binary)
            << text;
    }

    kqserver::GameServer& m_server;
    std::string m_session;
    kqNetMsgHandler::RequestId m_sent = 0;
    std::deque<std::pair<kqNetMsgHandler::RequestId, std::string>> m_http;
    std::deque<std::string> m_frames;
    bool m_opening = false;
    bool m_channelOpen = false;
    std::string m_seeds;
    int m_kept = 0;
};

// The game, made once a process: the first call of city() walks into the city, each later
// one walks back in only when an answer took the game out of it.
class Game {
public:
    static Game& instance() {
        static Game* game = new Game();  // never freed: the process ends with it in use
        return *game;
    }

    // Runs frames, each followed by the answers the stand-in gave meanwhile.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_harness.stepFrames(1);
            if (g_NetMsgHandler) m_transport->deliver(*g_NetMsgHandler);
        }
    }
    // In the city, the game's requests all answered; false when the road failed.
    bool city() {
        if (inCity()) return true;
        m_transport->forget();
        if (g_NetMsgHandler) g_NetMsgHandler->abandonRequests();
        if (!enter()) return false;
        if (g_Guide) g_Guide->setPowerOff();
        auto notice = []() -> kqSpecialSubjectWnd* {
            return g_MainScene ? g_MainScene->getWnd<kqSpecialSubjectWnd>(kqWnd::SpecialSubject) : nullptr;
        };
        if (!until([&] { return notice() && shown(notice()->btnKnow()); })) return false;
        for (int i = 0; i < 10 && notice()->isShow(); ++i) {
            m_harness.tapNode(notice()->btnKnow());
            frames(10);
        }
        m_transport->askEveryRequest();
        return inCity();
    }

    kqserver::GameServer& server() { return m_server; }

private:
    Game() : m_server(options()) {
        quietLog();
        kqWnd::registerScreens();
        kqGameCore& store = kqGameCore::Instance();
        store.setStoreFolder("");
        store.loadConfig();
        // The login and area servers are the stand-in's, whatever the address says.
        store.setConfigValue(kqLogin::kLoginServerKey, "http://127.0.0.1:1");
        store.setConfigValue(kqLogin::kAreaServerKey, "http://127.0.0.1:1");
        store.saveConfig();
        store.setAutopatchEnabled(true);  // straight into the Login state
        m_transport = std::make_shared<StandInTransport>(m_server);
        game::entry();
        g_NetMsgHandler->setTransport(m_transport);
        // The game outlives every input; its folder goes when the process that made it ends
        // (not when a replay's child, which shares it, does).
        static std::string folder;
        static pid_t maker = 0;
        folder = m_harness.writableFolder();
        maker = ::getpid();
        std::atexit([] {
            std::error_code ec;
            if (::getpid() == maker) std::filesystem::remove_all(folder, ec);
        });
    }
    static kqserver::GameServer::Options options() {
        kqserver::GameServer::Options o = serverOptions();
        o.lifetime = std::chrono::seconds(0);
        // Noon of a fixed day: the features closed at night are open.
        o.clockAt = kqserver::ServerClock::parseGameTime("2027-01-05 12:00:00");
        return o;
    }
    static bool inCity() {
        return g_GameStateMachine && g_GameStateMachine->getCurrStateId() == GameState_Scene && g_MainScene;
    }
    static bool shown(const engine::Node* node) {
        for (; node; node = node->getParent()) {
            if (!node->isVisible()) return false;
            if (!node->getParent()) return node->isRunning();
        }
        return false;
    }
    template <class Done>
    bool until(Done done) {
        for (int i = 0; i < 400; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    template <class Control>
    bool tapWhenShown(Control control) {
        if (!until([&] { return shown(control()); })) return false;
        m_harness.tapNode(control());
        return true;
    }
    bool enter() {
        if (!until([] { return g_LoginScene && g_LoginScene->wndAccount(); })) return false;
        if (!tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); })) return false;
        if (!tapWhenShown([]() -> engine::Node* {
                return g_LoginScene->wndServerNotice() ? g_LoginScene->wndServerNotice()->btnOk() : nullptr;
            }))
            return false;
        if (!tapWhenShown([] { return g_LoginScene->wndLogin()->btnLogin(); })) return false;
        return until([] { return inCity(); });
    }

    engine::testing::Harness m_harness;
    kqserver::GameServer m_server;
    std::shared_ptr<StandInTransport> m_transport;
};

}  // namespace kqfuzz
