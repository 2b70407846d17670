#pragma once
// The game as the benchmarks run it in their own process: a run as the host's main makes it, and
// the city reached through the stand-in server by taps, as a player reaches it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/Backend.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Node.hpp"
#include "engine/Touch.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamelogic/battle/kqLevelBattleEntry.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/login/kqAccountWnd.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginScene.hpp"
#include "game/gamelogic/login/kqLoginWnd.hpp"
#include "game/gamelogic/login/kqServerNoticeWnd.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/widgets/story/kqSpecialSubjectWnd.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "game/gamemain/kqGame.hpp"
#include "native/kqGameCore.hpp"
#include "server/kqGameServer.hpp"
#include "tests/support/StandInShutdown.hpp"

namespace benchgame {

namespace fs = std::filesystem;

inline fs::path freshFolder(const char* what) {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("kq-bench-" + std::string(what) + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

// Shown on the running scene, the fade into it over: it and every parent visible, up to the
// running scene itself.
inline bool onScreen(const engine::Node* node) {
    const engine::Director* director = engine::Director::getInstance();
    if (!node || director->isInTransition() || !node->isVisibleInTree()) return false;
    while (node->getParent()) node = node->getParent();
    return node == director->getRunningScene();
}

// The login scene shows once the fade into it is over and its account window is up.
inline bool loginShown() { return g_LoginScene && g_LoginScene->wndAccount() && onScreen(g_LoginScene->wndAccount()->btnFastLogin()); }

// One run of the game in this process, as the host's main makes it: a fresh director, the source
// tree's data, a writable folder of its own, the headless backend, the run settings, start-up.
// Its end frees what start-up made and forgets the data read, so the next run reads it anew.
class GameRun {
public:
    explicit GameRun(const fs::path& dataDir) {
        engine::Director::destroyInstance();
        engine::Director* director = engine::Director::getInstance();
        director->getFileUtils()->setResourceRoots({KQ_SOURCE_ROOT});
        director->getFileUtils()->setWritablePath(dataDir.string());
        backend.init({1136, 640});
        kqLogin::useRunSettings({"", "", ""});
        game::entry();
    }
    ~GameRun() {
        game::exit();
        game::releaseLongLivedGlobals();
        kqGameCore::Instance().shutdown();
        engine::Director::destroyInstance();
        clearDataModuleCache();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // One frame as the host's loop runs it headless.
    void frame() {
        kqLevelBattleEntry::update();
        engine::Director::getInstance()->stepFrame();
        ++frames;
    }
    // Frames until `done`, at most `limit`; `pause` of real time after each lets the servers'
    // answers arrive, as the host's scripted runs do.
    bool frameUntil(const std::function<bool()>& done, int limit, std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
            if (pause.count()) std::this_thread::sleep_for(pause);
        }
        return done();
    }

    engine::HeadlessBackend backend;
    long frames = 0;
};

// The city after a login against the stand-in server (its player fixture, or the options given),
// made by a benchmark on first use and kept for its runs.
class City {
public:
    explicit City(kqserver::GameServer::Options options = {}) : dataDir(freshFolder("city")) {
        options.lifetime = std::chrono::seconds(0);  // stopped with the city
        server = std::make_unique<kqserver::GameServer>(options);
        server->start();
        run = std::make_unique<GameRun>(dataDir);
        const std::string address = "http://127.0.0.1:" + std::to_string(server->port());
        // As the host does with --server: this run's addresses, the stored settings untouched.
        if (g_Login) g_Login->useServers(address, address);
        error = logIn();
    }
    ~City() {
        // Nothing in flight may reach a freed game, nor the server outlive its peers.
        kqtest::stopClientAndStandIn(*server);
        run.reset();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    std::string error;  // empty once the city shows
    std::unique_ptr<GameRun> run;

private:
    // Taps a control as a person does, once it shows. Each step gives the server 400 frames of
    // 3 ms real time at most: below the request time-out of the game's clock.
    bool tapWhenShown(const std::function<engine::Node*()>& control) {
        if (!run->frameUntil([&] { return onScreen(control()); }, 400, std::chrono::milliseconds(3))) return false;
        const engine::Vec2 at = engine::testing::Harness::centerOf(control());
        engine::TouchDispatcher* touch = engine::Director::getInstance()->getTouchDispatcher();
        touch->touchBegan(at);
        touch->touchEnded(at);
        return true;
    }
    std::string logIn() {
        if (!run->frameUntil(loginShown, 3000)) return "the login scene never showed";
        if (!tapWhenShown([] { return g_LoginScene->wndAccount()->btnFastLogin(); })) return "no quick play";
        if (!tapWhenShown([]() -> engine::Node* {
                return g_LoginScene->wndServerNotice() ? g_LoginScene->wndServerNotice()->btnOk() : nullptr;
            }))
            return "no server notice after quick play";
        if (!tapWhenShown([]() -> engine::Node* { return g_LoginScene->wndLogin() ? g_LoginScene->wndLogin()->btnLogin() : nullptr; }))
            return "no enter button";
        if (!run->frameUntil([] { return g_GameStateMachine->getCurrStateId() == GameState_Scene; }, 400, std::chrono::milliseconds(3)))
            return "the game was not entered";
        // The notice over the city, closed as a player closes it.
        auto notice = []() -> kqSpecialSubjectWnd* {
            return g_MainScene ? g_MainScene->getWnd<kqSpecialSubjectWnd>(kqWnd::SpecialSubject) : nullptr;
        };
        if (!tapWhenShown([&]() -> engine::Node* { return notice() ? notice()->btnKnow() : nullptr; })) return "no notice in the city";
        for (int i = 0; i < 10 && notice()->isShow(); ++i) {
            run->frameUntil([] { return false; }, 10, std::chrono::milliseconds(3));
            if (notice()->isShow()) tapWhenShown([&] { return notice()->btnKnow(); });
        }
        if (notice()->isShow()) return "the notice did not close";
        // What the city asks for on entering is answered before the timing starts.
        run->frameUntil([] { return false; }, 300, std::chrono::milliseconds(3));
        if (!g_MainScene || !g_MainScene->mainWnd()) return "no city";
        return "";
    }

    fs::path dataDir;
    std::unique_ptr<kqserver::GameServer> server;
};

}  // namespace benchgame
