// The desktop host: a window where one can be opened (or --headless), the fixed-step clock
// and the command line.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/Options.hpp"
#include "engine/Backend.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Audio.hpp"
#include "engine/Scene.hpp"
#include "native/kqHostHooks.hpp"
#include "game/gamemain/kqGame.hpp"

int main(int argc, char** argv) {
    std::string error;
    auto opts = app::parseOptions(argc, argv, error);
    if (!opts) {
        std::fprintf(stderr, "kq-client: %s\n%s", error.c_str(), app::usageText().c_str());
        return 2;
    }
    if (opts->help) {
        std::fputs(app::usageText().c_str(), stdout);
        return 0;
    }

    engine::Director* director = engine::Director::getInstance();
    engine::FileUtils* files = director->getFileUtils();
    std::string root = opts->root.empty() ? std::string(KQ_SOURCE_ROOT) : opts->root;
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "kq-client: the resource root %s is not a folder\n", root.c_str());
        return 2;
    }
    files->setResourceRoots({root});
    files->setWritablePath(opts->dataDir.empty() ? engine::defaultWritableFolder() : opts->dataDir);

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
        // Real sound only where a person is there to hear it; headless runs record it.
        director->getAudio()->useMixer();
    }
    engine::setAppStateHandler([](bool foreground) {
        if (foreground) kqHost::enterForeground();
        else kqHost::enterBackground();
    });

    game::entry();

    long frame = 0;
    auto last = std::chrono::steady_clock::now();
    double owed = 0;
    long presented = -1;
    while (!opts->frames || frame < *opts->frames) {
        if (!backend->pollInput()) break;
        if (backend->isHeadless() || opts->frames) {
            // Back to back: the clock is the director's, not the wall's.
            director->stepFrame();
            ++frame;
        } else {
            auto now = std::chrono::steady_clock::now();
            owed += std::chrono::duration<double>(now - last).count();
            last = now;
            // Catch up at most a few frames after a stall rather than spiral.
            if (owed > 0.25) owed = 0.25;
            while (owed >= director->getAnimationInterval()) {
                owed -= director->getAnimationInterval();
                director->stepFrame();
                ++frame;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A window redraws when the clock moved (and once at the start); headless draws only
        // the last frame, for a test reading it.
        bool draw = backend->isHeadless() ? (opts->frames && frame == *opts->frames) : frame != presented;
        if (draw) {
            backend->present();
            presented = frame;
        }
    }
    int rc = 0;
    if (!opts->screenshot.empty()) {
        if (!backend->saveScreenshot(opts->screenshot)) {
            std::fprintf(stderr, "kq-client: could not write the screenshot %s\n", opts->screenshot.c_str());
            rc = 1;
        }
    }
    game::exit();
    engine::Director::destroyInstance();
    return rc;
}
