// The desktop host: a window where one can be opened (or --headless), the fixed-step clock
// and the command line.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/InputScript.hpp"
#include "app/Options.hpp"
#include "app/ResourceRoot.hpp"
#include "engine/Backend.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Audio.hpp"
#include "engine/Scene.hpp"
#include "native/kqHostHooks.hpp"
#include "game/gamelogic/login/kqChannelPostUtil.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqPlatformBridge.hpp"
#include "protocol/kqStandInSdkUsers.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMissingMembers.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamelogic/battle/kqLevelBattleEntry.hpp"
#include "game/gamemain/kqGame.hpp"

namespace {

// The game's start-up. A resource root without the game's data stops the run with one line
// naming what is missing, after what start-up made is freed again.
bool startGame(const std::string& root) {
    try {
        game::entry();
        return true;
    } catch (const kqMissingDataModule& e) {
        std::fprintf(stderr, "kq-client: the resource root %s holds no game data: %s\n", root.c_str(), e.what());
        return false;
    }
}

// The window backend as the host and its input script use it, counting the frames it draws
// (--log-debug tells them at the end of the run).
class CountedBackend : public engine::Backend {
public:
    explicit CountedBackend(std::unique_ptr<engine::Backend> inner) : m_inner(std::move(inner)) {}
    bool init(engine::Size frame) override { return m_inner->init(frame); }
    bool pollInput() override { return m_inner->pollInput(); }
    void present() override {
        m_inner->present();
        ++m_presents;
    }
    bool saveScreenshot(const std::string& path) override { return m_inner->saveScreenshot(path); }
    bool isHeadless() const override { return m_inner->isHeadless(); }
    long presents() const { return m_presents; }

private:
    std::unique_ptr<engine::Backend> m_inner;
    long m_presents = 0;
};

// A window nobody sees: SDL's offscreen driver, as the tests and scripted runs without a
// display use it.
bool unseenWindow() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string(driver) == "offscreen";
}

void shutDown() {
    game::exit();
    // Before the process's own static clean-up, whose order would leave scenes outliving what
    // their nodes unregister from.
    game::releaseLongLivedGlobals();
    engine::Director::destroyInstance();
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit fails (EFBIG) rather than killing the client: the store
    // and every file writer then log it and keep the old file.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    const std::string defaultRoot = app::defaultResourceRoot(app::runningProgram(argv[0]));
    auto opts = app::parseOptions(argc, argv, error);
    if (!opts) {
        std::fprintf(stderr, "kq-client: %s\n%s", error.c_str(), app::usageText(defaultRoot).c_str());
        return 2;
    }
    if (opts->help) {
        std::fputs(app::usageText(defaultRoot).c_str(), stdout);
        return 0;
    }
    if (std::string refusal = app::screenshotRefusal(*opts); !refusal.empty()) {
        std::fprintf(stderr, "kq-client: %s\n", refusal.c_str());
        return 2;
    }
    if (std::string note = app::screenshotNote(*opts); !note.empty()) std::printf("kq-client: %s\n", note.c_str());

    engine::setLogDebug(opts->logDebug);
    // The tests' check of what the answers lack, named in no option of the player's: each
    // member a read relies on and an answer lacked, a line of that file.
    if (const char* report = std::getenv("KQ_REPORT_MISSING_MEMBERS"); report && *report)
        kqMissingMembers::start(report);
    engine::Director* director = engine::Director::getInstance();
    engine::FileUtils* files = director->getFileUtils();
    std::string root = opts->root.empty() ? defaultRoot : opts->root;
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "kq-client: the resource root %s is not a folder\n", root.c_str());
        return 2;
    }
    files->setResourceRoots({root});
    files->setWritablePath(opts->dataDir.empty() ? engine::defaultWritableFolder() : opts->dataDir);

    std::optional<app::InputScript> script;
    if (!opts->input.empty()) {
        std::ifstream in(opts->input, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "kq-client: cannot read the input file %s\n", opts->input.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto commands = app::parseInputScript(text.str(), opts->size, error);
        if (!commands) {
            std::fprintf(stderr, "kq-client: %s: %s\n", opts->input.c_str(), error.c_str());
            return 2;
        }
        script.emplace(std::move(*commands), opts->size);
    }

    std::unique_ptr<engine::Backend> backend;
    if (!opts->headless) {
        backend = engine::createWindowBackend();
        if (!backend || !backend->init(opts->size)) {
            std::fprintf(stderr, "kq-client: no window could be opened; running headless\n");
            backend.reset();
        }
    }
    if (!backend) {
        backend = std::make_unique<engine::HeadlessBackend>();
        backend->init(opts->size);
    } else {
        backend = std::make_unique<CountedBackend>(std::move(backend));
        // Real sound only where a person is there to hear it; headless runs record it.
        director->getAudio()->useMixer();
    }
    // The player's yes to leaving the game ends the run as closing the window does.
    bool quitAsked = false;
    engine::setQuitHandler([&quitAsked] { quitAsked = true; });
    engine::setAppStateHandler([](bool foreground) {
        if (foreground) kqHost::enterForeground();
        else kqHost::enterBackground();
    });

    if (!opts->channel.empty()) {
        // Before start-up, which reads the channel: the stand-in platform plays that build.
        kqGlobalUtil& util = kqGlobalUtil::Instance();
        util.setTargetPlatform(opts->channel == "Other300001" ? "ios" : "android");
        if (auto* standIn = dynamic_cast<kqStandInPlatform*>(&util.platformBridge())) {
            standIn->channel = opts->channel;
            // The SDK's login window logs in the stand-in SDK's first user, whom the stand-in
            // login server knows.
            const kqStandInSdkUsers::User& first = kqStandInSdkUsers::kUsers[0];
            standIn->pendingLogin = kqStandInPlatform::User{
                std::string(first.id), first.idEx.empty() ? std::nullopt : std::optional<std::string>(first.idEx),
                std::string(first.token)};
            // The publisher's orders go to its payment service (the stand-in server's, with
            // --publisher), as its payment page would post them.
            standIn->paysPublisherOrders = true;
        }
    }
    {
        // The publisher application and services of this run, before start-up sends its first
        // report. The secret comes in the environment, so that it shows in no process list.
        const char* appId = std::getenv("KQ_PUBLISHER_APP_ID");
        const char* secret = std::getenv("KQ_PUBLISHER_SECRET");
        kqLogin::useRunSettings({appId ? appId : "", secret ? secret : "", opts->publisher});
        if (!opts->publisher.empty()) kqChannelPostUtil::setStatisticsEndpoint(opts->publisher);
    }
    if (!startGame(root)) {
        shutDown();
        return 2;
    }
    if (!opts->server.empty() && g_Login) {
        // For this run only: the login state's base addresses, as its start-up makes them
        // from the stored address settings, which stay untouched.
        g_Login->useServers(opts->server, opts->server);
        std::printf("kq-client: login and area server %s\n", opts->server.c_str());
        std::fflush(stdout);
    }

    kqLevelBattleEntry::requestOnCity(opts->levelBattle);
    long frame = 0;
    auto last = std::chrono::steady_clock::now();
    double owed = 0;
    long presented = -1;
    // A window draws only what is looked at: a person's window each frame its clock moved (and
    // once at the start); a scripted run of --frames, or a window nobody sees, only its
    // pictures: a `shot` line draws before it saves, the --screenshot the last frame. Drawing
    // moves nothing in the game, so the frames between run as the headless ones do.
    const bool drawsEachFrame = !backend->isHeadless() && !opts->frames && !unseenWindow();
    // A scripted run back to back (headless, or a window with --frames) gives the servers a
    // little real time per frame: their answers arrive in real time while the game's clock runs
    // back to back. While a request waits for its answer the frames keep to the game's own rate,
    // so that the 15 s request time-out is 15 s of the server's time too: a server slowed by a
    // busy machine (a battle result checked by running the battle again) is not taken for a
    // lost one and sent the request again.
    auto lastScripted = std::chrono::steady_clock::now();
    bool scriptOver = false;
    auto runFrame = [&] {
        if (script && !scriptOver) {
            scriptOver = !script->beforeFrame(*backend);
            if (scriptOver && script->quitRequested()) return false;
        }
        kqLevelBattleEntry::update();
        director->stepFrame();
        ++frame;
        return !quitAsked;
    };
    while (!opts->frames || frame < *opts->frames) {
        if (!backend->pollInput()) break;
        // A headless run ends with its script.
        if (scriptOver && (backend->isHeadless() || script->quitRequested())) break;
        if (backend->isHeadless() || opts->frames) {
            if (script) {
                const bool awaiting = g_NetMsgHandler && g_NetMsgHandler->awaitsAnswers();
                const auto step = awaiting ? std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(director->getAnimationInterval()))
                                           : std::chrono::steady_clock::duration(std::chrono::milliseconds(2));
                std::this_thread::sleep_until(lastScripted + step);
                lastScripted = std::chrono::steady_clock::now();
            }
            // Back to back: the clock is the director's, not the wall's.
            if (!runFrame()) break;
        } else {
            auto now = std::chrono::steady_clock::now();
            // The step rate (the battle's speed) runs more fixed steps per second of real time.
            owed += std::chrono::duration<double>(now - last).count() * director->getStepRate();
            last = now;
            // Catch up at most a few frames after a stall rather than spiral.
            if (owed > 0.25 * director->getStepRate()) owed = 0.25 * director->getStepRate();
            bool quit = false;
            while (!quit && owed >= director->getAnimationInterval()) {
                owed -= director->getAnimationInterval();
                quit = !runFrame();
            }
            if (quit) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Headless records only the last frame, for a test reading it.
        const bool draw = drawsEachFrame ? frame != presented
                                         : backend->isHeadless() && opts->frames && frame == *opts->frames;
        if (draw) {
            backend->present();
            presented = frame;
        }
    }
    int rc = 0;
    if (!opts->screenshot.empty()) {
        // The frame the run ended on, whichever drew last (a `shot` line, an earlier frame).
        if (presented != frame) backend->present();
        if (!backend->saveScreenshot(opts->screenshot)) {
            std::fprintf(stderr, "kq-client: could not write the screenshot %s\n", opts->screenshot.c_str());
            rc = 1;
        }
    }
    if (opts->logDebug)
        if (const auto* counted = dynamic_cast<const CountedBackend*>(backend.get()))
            std::printf("kq-client: %ld frames run, %ld drawn\n", frame, counted->presents());
    engine::setQuitHandler(nullptr);
    shutDown();
    return rc;
}
