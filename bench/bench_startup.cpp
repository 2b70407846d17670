// Start-up and the city, headless.
//
//   BM_StartUpToLogin           goal: under 150 ms. The built kq-client program (beside this one),
//                               headless, from its spawn to its exit: start-up, then the frames the
//                               logo and the fade take until the login scene shows, then exit.
//                               kept_data:0 gives every run an empty data folder (a first start,
//                               which makes the settings store and its key and saves them to disk),
//                               kept_data:1 one folder for all, made by a start before the timing.
//   BM_StartUpToLoginInProcess  the same steps inside this process, as the host's main takes them:
//                               a fresh director, the headless backend, the game's start-up with
//                               its data read anew, the frames until the login scene shows; the
//                               data folder as above. The exit after each is not timed, and what a
//                               process does once (loading its libraries, opening the fonts) is done
//                               by then: the gap to BM_StartUpToLogin is the program's own loading
//                               and exit. cpu_ms: the processor time of the whole process over
//                               the same steps, every thread's; load_wall_ms and load_cpu_ms: the
//                               data load alone, as start-up runs it (the module cache empty), timed
//                               apart after each run.
//   BM_CityFrame                goal: under 2 ms. One headless frame step of the city: the client
//                               started as above against the stand-in server on loopback (its player
//                               fixture), logged in by quick play, entered, the notice closed.
//   BM_BattleScreenFrame        no slower than before: the frames of the battle screen, in that city,
//                               of the fourth campaign level (one without talk) fought on automatic
//                               with the strongest heroes, from the fight's first frame to its last,
//                               each timed alone on the game thread's processor clock: median_ms and
//                               worst_ms.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Backend.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Geometry.hpp"
#include "engine/Log.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/Touch.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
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
#include "native/kqNetUtil.hpp"
#include "native/kqWebSocketUtil.hpp"
#include "server/kqGameServer.hpp"
#include "tests/support/StandInShutdown.hpp"
#include "bench/BenchGame.hpp"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using benchgame::City;
using benchgame::freshFolder;
using benchgame::GameRun;
using benchgame::loginShown;

constexpr double kStartUpGoalMs = 150;
constexpr double kCityFrameGoalMs = 2;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The data load as start-up runs it, the files read anew: its wall and processor seconds.
std::pair<double, double> timeDataLoad() {
    engine::Director::destroyInstance();
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    files->setResourceRoots({KQ_SOURCE_ROOT});
    for (const char* path : game::kResourceSearchPaths) files->addSearchPath(path);
    loadStringTable();
    clearDataModuleCache();
    const double cpu = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<kqDataConfig> config(createDataConfig());
    const auto end = std::chrono::steady_clock::now();
    const double cpuEnd = processCpuSeconds();
    config.reset();
    engine::Director::destroyInstance();
    clearDataModuleCache();
    return {std::chrono::duration<double>(end - start).count(), cpuEnd - cpu};
}

// The frames the host runs until the login scene shows (the logo and the fades, on the game's
// clock): the same in every run. 0 when it never shows.
long framesToLogin() {
    static long frames = -1;
    if (frames < 0) {
        const fs::path dir = freshFolder("frames");
        {
            GameRun run(dir);
            frames = run.frameUntil(loginShown, 3000) ? run.frames : 0;
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    return frames;
}

fs::path clientProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "kq-client"; }

// Runs the program with the arguments, its output dropped; its exit code, -1 when it did not run
// or did not exit by itself.
int runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartUpToLogin(benchmark::State& state) {
    const bool keptData = state.range(0) != 0;
    const fs::path client = clientProgram();
    if (!fs::exists(client)) return state.SkipWithError(("no kq-client beside the benchmark at " + client.string()).c_str());
    engine::setLogOutput(false);
    const long frames = framesToLogin();
    if (frames == 0) return state.SkipWithError("the login scene never showed in the process");
    const fs::path base = freshFolder("startup");
    const fs::path kept = base / "data";
    const std::vector<std::string> args = {client.string(), "--headless", "--frames", std::to_string(frames), "--data-dir"};
    auto runClient = [&](const fs::path& data) {
        std::vector<std::string> a = args;
        a.push_back(data.string());
        return runProgram(a);
    };
    // The kept folder is made before the timing, by a first start of its own.
    if (keptData && runClient(kept) != 0) return state.SkipWithError("kq-client did not start");
    int run = 0;
    for (auto _ : state) {
        const fs::path data = keptData ? kept : base / ("data-" + std::to_string(run++));
        const auto start = std::chrono::steady_clock::now();
        const int rc = runClient(data);
        const auto end = std::chrono::steady_clock::now();
        if (rc != 0) {
            state.SkipWithError(("kq-client exited with " + std::to_string(rc)).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!keptData) {
            std::error_code ec;
            fs::remove_all(data, ec);
        }
    }
    std::error_code ec;
    fs::remove_all(base, ec);
    state.counters["goal_ms"] = kStartUpGoalMs;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_StartUpToLogin)->ArgName("kept_data")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpToLoginInProcess(benchmark::State& state) {
    const bool keptData = state.range(0) != 0;
    engine::setLogOutput(false);
    const fs::path base = freshFolder("startup-in-process");
    const fs::path kept = base / "data";
    if (keptData) {
        GameRun first(kept);
        if (!first.frameUntil(loginShown, 3000)) return state.SkipWithError("the login scene never showed");
    }
    int run = 0;
    long frames = 0;
    double cpu = 0, loadWall = 0, loadCpu = 0;
    for (auto _ : state) {
        const fs::path data = keptData ? kept : base / ("data-" + std::to_string(run++));
        const double cpuStart = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        auto game = std::make_unique<GameRun>(data);
        const bool shown = game->frameUntil(loginShown, 3000);
        const auto end = std::chrono::steady_clock::now();
        cpu += processCpuSeconds() - cpuStart;
        frames = game->frames;
        game.reset();
        if (!shown) {
            state.SkipWithError("the login scene never showed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.PauseTiming();
        const auto [wall, loadCpuSeconds] = timeDataLoad();
        loadWall += wall;
        loadCpu += loadCpuSeconds;
        state.ResumeTiming();
    }
    const double runs = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["cpu_ms"] = cpu * 1000 / runs;
    state.counters["load_wall_ms"] = loadWall * 1000 / runs;
    state.counters["load_cpu_ms"] = loadCpu * 1000 / runs;
    std::error_code ec;
    fs::remove_all(base, ec);
    state.counters["goal_ms"] = kStartUpGoalMs;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_StartUpToLoginInProcess)->ArgName("kept_data")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

std::unique_ptr<City> g_city;

void BM_CityFrame(benchmark::State& state) {
    engine::setLogOutput(false);
    if (!g_city) g_city = std::make_unique<City>();
    if (!g_city->error.empty()) return state.SkipWithError(("no city: " + g_city->error).c_str());
    GameRun& run = *g_city->run;
    for (auto _ : state) run.frame();
    if (!g_MainScene || !g_MainScene->mainWnd() || !g_MainScene->mainWnd()->isShow())
        return state.SkipWithError("the city left the screen while it was timed");
    state.counters["goal_ms"] = kCityFrameGoalMs;
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond);

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_BattleScreenFrame(benchmark::State& state) {
    engine::setLogOutput(false);
    if (!g_city) g_city = std::make_unique<City>();
    if (!g_city->error.empty()) return state.SkipWithError(("no city: " + g_city->error).c_str());
    GameRun& run = *g_city->run;
    std::vector<double> frames;
    for (auto _ : state) {
        kqLevelBattleEntry::requestOnCity(10004);
        if (!run.frameUntil([] { return g_CombatSystem && g_CombatSystem->isFightState(); }, 400, 3ms))
            return state.SkipWithError("the battle did not start");
        // A fight of 30 rounds at most ends well within this many frames.
        for (int i = 0; i < 100000 && g_CombatSystem && g_CombatSystem->isFightState(); ++i) {
            const double before = threadCpuSeconds();
            run.frame();
            frames.push_back(threadCpuSeconds() - before);
        }
    }
    if (g_CombatSystem && g_CombatSystem->isFightState()) return state.SkipWithError("the battle did not end");
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = frames[frames.size() / 2] * 1000;
    state.counters["worst_ms"] = frames.back() * 1000;
}
BENCHMARK(BM_BattleScreenFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_city.reset();
    benchmark::Shutdown();
    return 0;
}
