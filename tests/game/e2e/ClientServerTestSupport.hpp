#pragma once
// The whole client against the stand-in login, area and game server on loopback, through the
// real native HTTP and WebSocket clients: the server started, the endpoint settings pointed at
// it as a person running a server of their own would set them, and the game started straight
// into the Login state.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/Backend.hpp"
#include "engine/Director.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/login/kqAccountWnd.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWnd.hpp"
#include "game/gamelogic/login/kqServerNoticeWnd.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/widgets/story/kqSpecialSubjectWnd.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMissingMembers.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamemain/kqGame.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqNetUtil.hpp"
#include "native/kqWebSocketUtil.hpp"
#include "server/kqGameServer.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "tests/game/GameTestSupport.hpp"
#include "tests/support/StandInLacks.hpp"
#include "tests/support/StandInShutdown.hpp"

namespace e2etest {

class ClientServerTest : public gametest::GameTest {
public:
    // The stand-in's options of every test: a lifetime that outlasts it.
    static kqserver::GameServer::Options defaultOptions() {
        kqserver::GameServer::Options options;
        options.lifetime = std::chrono::seconds(60);
        return options;
    }

protected:
    ClientServerTest() : ClientServerTest(defaultOptions()) {}
    // A server of other options: a stage, a clock.
    // A frame of another size: the screens a player of a smaller or squarer display sees.
    explicit ClientServerTest(kqserver::GameServer::Options options, engine::Size frame = {1136, 640})
        : gametest::GameTest(frame) {
        server = std::make_unique<kqserver::GameServer>(options);
        server->start();
        const std::string address = "http://127.0.0.1:" + std::to_string(server->port());
        kqGameCore& store = kqGameCore::Instance();
        store.setConfigValue(kqLogin::kLoginServerKey, address);
        store.setConfigValue(kqLogin::kAreaServerKey, address);
        store.saveConfig();
        kqGameCore::Instance().setAutopatchEnabled(true);  // straight into the Login state
        kqMissingMembers::start();
        game::entry();
    }
    // Every member the client read relying on it and an answer of the stand-in lacked fails
    // the test, by message and member.
    void TearDown() override {
        const std::string lacked = kqtest::unexpectedLacks(kqMissingMembers::describe());
        kqMissingMembers::stop();
        EXPECT_TRUE(lacked.empty()) << "the stand-in's answers lack what the client reads (message, member):\n"
                                    << lacked;
    }
    ~ClientServerTest() override {
        // Nothing of this test may reach the next one's handlers.
        kqtest::stopClientAndStandIn(*server);
    }

    // A picture of the screen as drawn now, written as NAME.png into the folder KQ_TEST_SHOTS
    // names (on SDL's offscreen driver), for a person to look at what a test judged; nothing
    // when the variable is unset.
    static void shoot(const std::string& name) {
        const char* folder = std::getenv("KQ_TEST_SHOTS");
        if (!folder || !*folder) return;
        std::unique_ptr<engine::Backend> camera = engine::createWindowBackend();
        if (!camera->init(engine::Director::getInstance()->getWinSize())) return;
        camera->present();
        camera->saveScreenshot(std::string(folder) + "/" + name + ".png");
    }

    // Runs frames until `done`, giving the server a little real time each frame. At most 400
    // frames: below the 15 s request time-out of the game's clock, so a missing answer fails
    // here rather than in a window. An answer awaited past a few frames is awaited at the game's
    // own rate, as the scripted host does, so a server slowed by a busy machine has the real
    // time the game's clock gives it rather than a second of frames back to back.
    bool pumpUntil(const std::function<bool()>& done) {
        int awaited = 0;  // frames in a row with a request awaiting its answer
        for (int i = 0; i < 400; ++i) {
            if (done()) return true;
            const auto start = std::chrono::steady_clock::now();
            h.stepFrames(1);
            awaited = g_NetMsgHandler && g_NetMsgHandler->awaitsAnswers() ? awaited + 1 : 0;
            if (awaited > kQuickAnswerFrames) waitOutFrame(start);
            else std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return done();
    }
    // Runs frames at the game's own rate until `done`, for at most `seconds` of the game's
    // time: for an answer the stand-in owes past the client's wait for it (a late one the game
    // no longer awaits), given as much real time as the game's clock moves, however slowly a
    // loaded machine runs each frame.
    bool pumpAtGameRateUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / engine::Director::getInstance()->getAnimationInterval()) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            const auto start = std::chrono::steady_clock::now();
            h.stepFrames(1);
            waitOutFrame(start);
        }
        return done();
    }
    // The rest of a frame begun at `start`, at the game's own rate.
    static void waitOutFrame(std::chrono::steady_clock::time_point start) {
        std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(
                                                      engine::Director::getInstance()->getAnimationInterval())));
    }
    static constexpr int kQuickAnswerFrames = 10;

public:
    // Shown on the running scene: it and every parent visible, up to a running root.
    static bool onScreen(const engine::Node* node) {
        for (; node; node = node->getParent()) {
            if (!node->isVisible()) return false;
            if (!node->getParent()) return node->isRunning();
        }
        return false;
    }

protected:
    // Taps a control as a person does, once it shows.
    bool tapWhenShown(const std::function<engine::Node*()>& control) {
        if (!pumpUntil([&] { return onScreen(control()); })) return false;
        h.tapNode(control());
        return true;
    }
    // Quick play, the server notice, enter: until the game data has come.
    bool enter() {
        if (!pumpUntil([&] { return g_LoginScene && g_LoginScene->wndAccount(); })) return false;
        if (!tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); })) return false;
        if (!tapWhenShown([]() -> engine::Node* {
                return g_LoginScene->wndServerNotice() ? g_LoginScene->wndServerNotice()->btnOk() : nullptr;
            }))
            return false;
        if (!tapWhenShown([] { return g_LoginScene->wndLogin()->btnLogin(); })) return false;
        return pumpUntil([&] { return g_GameStateMachine->getCurrStateId() == GameState_Scene; });
    }
    // Quick play into the city, the entry's picture page closed: the road a player takes to
    // every city screen. The stand-in's player has had the lessons of its level unless the test
    // asks for the tutorial: without it, no guide starts over the screens under test.
    void enterCityByQuickPlay(bool withTutorial = false) {
        ASSERT_NO_FATAL_FAILURE(enterCityToPicturePage(withTutorial));
        ASSERT_NO_FATAL_FAILURE(closePicturePage());
    }
    // The city's entry picture page, as the way in shows it to a role with a name.
    static kqSpecialSubjectWnd* picturePage() {
        return g_MainScene ? g_MainScene->getWnd<kqSpecialSubjectWnd>(kqWnd::SpecialSubject) : nullptr;
    }
    // Quick play into the city, until the entry's picture page stands with its button in view.
    void enterCityToPicturePage(bool withTutorial = false) {
        ASSERT_TRUE(enter()) << lastBubble();
        if (!withTutorial && g_Guide) g_Guide->setPowerOff();
        // Its button answers once the page has come in.
        ASSERT_TRUE(pumpUntil([&] { return picturePage() && onScreen(picturePage()->btnKnow()); }));
    }
    // The page's one button pressed until it has closed (one page: one press).
    void closePicturePage() {
        kqSpecialSubjectWnd* page = picturePage();
        ASSERT_TRUE(page);
        for (int i = 0; i < 10 && page->isShow(); ++i) {
            // While a request of the way in waits, the spinner takes every touch.
            pumpUntil([] { return !g_NetMsgHandler || !g_NetMsgHandler->awaitsAnswers(); });
            h.tapNode(page->btnKnow());
            h.stepFrames(10);
        }
        ASSERT_FALSE(page->isShow());
    }
    size_t requestsOf(int msgId) const {
        size_t n = 0;
        for (const auto& r : server->requests())
            if (r.msgId == msgId) ++n;
        return n;
    }
    // Waits, without a frame of the game, until the stand-in has read a request of `msgId` that
    // the client has already sent: each arrival is awaited for up to half the stand-in's
    // lifetime, so only a request that never comes fails, never a slow machine.
    bool awaitRequestOf(int msgId) const {
        for (size_t seen = server->requestCount(); requestsOf(msgId) == 0; seen = server->requestCount())
            if (!server->waitForRequests(seen + 1, std::chrono::seconds(30))) return false;
        return true;
    }
    std::string lastBubble() const { return g_Bubble ? g_Bubble->lastBubbleText() : ""; }

    std::unique_ptr<kqserver::GameServer> server;
};

}  // namespace e2etest
