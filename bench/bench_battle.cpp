// Whole battles played headless, as kq-battle plays them: five against five, HP high enough that
// both sides stand for the whole 30 rounds.
//
//   BM_Battle5v5            goal: under 30 ms. Over 100 seeds in one process; battles per second.
//   BM_Battle5v5First       goal: under 30 ms. The fight alone, the first in its process: this
//                           program run again for each, which times its one fight and reports it.
//   BM_Battle5v5Hundredth   goal: under 30 ms, as the first. The hundredth battle of a hundred in
//                           one process (and the next few, one a round): nothing a battle makes
//                           may slow the ones after it.
//   BM_Battle5v5PeakMemory  150 battles in one process: the process's peak memory after 10 and
//                           after 150 (goal: within 5 MB of each other).
//   BM_Battle5v5AgainstThreeWaves  goal: under 20 ms. Five against three waves of five, which
//                           the five clear one after another, over 20 seeds in one process.
//   BM_BattleProgram5v5     goal: under 30 ms of CPU. The whole kq-battle program built beside
//                           this one, on the five-against-five file: its start, its tables, its
//                           fight and its exit, as a player's tool runs it.
//   BM_StandInCheck5v5      goal: under 15 ms. The stand-in server's check of a claimed result:
//                           the battle program run on the record, its outcome read back.
//   BM_ActionManagerStep    one step of the action manager with 1,000 actions on 200 targets.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/Log.hpp"
#include "engine/Node.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "game/gamecore/battle/kqBattleHost.hpp"
#include "server/kqServerBattle.hpp"

namespace {

constexpr int kSeeds = 100;
constexpr double kFightGoalMs = 30;
constexpr const char* kFirstFightArg = "--first-fight";

std::string battleFile(const char* name) { return std::string(KQ_SOURCE_ROOT) + "/tests/fixtures/battle/" + name; }

nlohmann::ordered_json battleRecord(const char* name) {
    std::ifstream in(battleFile(name));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::ordered_json::parse(text.str(), nullptr, false);
}

std::optional<kqCombatRunner::Input> fiveAgainstFive(std::string& error) {
    return kqCombatRunner::parseInput(battleRecord("five_against_five.json"), error);
}

// The kq-battle program built beside this one.
std::string battleProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kq-battle").string();
}

// Plays the fight with the seed; false when it did not last its 30 rounds.
bool playFight(kqCombatRunner::Input& input, int seed) {
    input.battleInfo["RandomSeed"] = seed;
    kqCombatRunner runner;
    const auto outcome = runner.play(input);
    return !outcome.contains("error") && outcome["rounds"] == 30;
}

// What a battle needs around it, quiet.
struct Quiet {
    Quiet() {
        engine::setLogOutput(false);
        v_PutoutLog = false;
    }
    ~Quiet() { v_PutoutLog.reset(); }
};

// Everything a benchmark's fights stand on, made in the order they need one another: the quiet
// log, the engine, the battle host, and the five-against-five record (empty, with `error`, when
// it cannot be read).
struct FightSetUp {
    Quiet quiet;
    engine::testing::Harness harness;
    kqBattleHost host;
    std::string error;
    std::optional<kqCombatRunner::Input> input = fiveAgainstFive(error);
};

void BM_Battle5v5(benchmark::State& state) {
    FightSetUp fight;
    auto& input = fight.input;
    if (!input) return state.SkipWithError(fight.error.c_str());
    int seed = 0;
    for (auto _ : state)
        if (!playFight(*input, 1 + seed++ % kSeeds)) state.SkipWithError("the battle did not last 30 rounds");
    state.SetItemsProcessed(state.iterations());
    state.counters["goal_ms"] = kFightGoalMs;
}
BENCHMARK(BM_Battle5v5)->Iterations(kSeeds)->Unit(benchmark::kMillisecond);

// The child's side: one fight, timed, the milliseconds printed; -1 when it failed.
int firstFight() {
    FightSetUp fight;
    auto& input = fight.input;
    double ms = -1;
    if (input) {
        const auto start = std::chrono::steady_clock::now();
        const bool lasted = playFight(*input, 1);
        const auto end = std::chrono::steady_clock::now();
        if (lasted) ms = std::chrono::duration<double, std::milli>(end - start).count();
    }
    std::printf("%.6f\n", ms);
    return ms < 0 ? 1 : 0;
}

void BM_Battle5v5First(benchmark::State& state) {
    const std::string command =
        std::filesystem::read_symlink("/proc/self/exe").string() + " " + kFirstFightArg + " 2>/dev/null";
    for (auto _ : state) {
        FILE* child = ::popen(command.c_str(), "r");
        double ms = -1;
        if (child) {
            if (std::fscanf(child, "%lf", &ms) != 1) ms = -1;
            ::pclose(child);
        }
        if (ms < 0) {
            state.SkipWithError("the fight did not run in its own process");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
    state.counters["goal_ms"] = kFightGoalMs;
}
BENCHMARK(BM_Battle5v5First)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Battle5v5Hundredth(benchmark::State& state) {
    FightSetUp fight;
    auto& input = fight.input;
    if (!input) return state.SkipWithError(fight.error.c_str());
    int seed = 1;
    for (; seed < kSeeds; ++seed)
        if (!playFight(*input, seed)) return state.SkipWithError("the battle did not last 30 rounds");
    for (auto _ : state)
        if (!playFight(*input, seed++)) state.SkipWithError("the battle did not last 30 rounds");
    state.counters["goal_ms"] = kFightGoalMs;
    state.counters["first_timed"] = kSeeds;
}
BENCHMARK(BM_Battle5v5Hundredth)->Iterations(5)->Unit(benchmark::kMillisecond);

// A new battle host for every fight in one process, as a tool that checks fights one after
// another makes them: the fight (with its host's set-up) after a hundred hosts before it.
void BM_Battle5v5HundredthHost(benchmark::State& state) {
    Quiet quiet;
    engine::testing::Harness harness;
    std::string error;
    std::optional<kqCombatRunner::Input> input;
    const auto fightWithNewHost = [&](int seed) {
        kqBattleHost host;
        if (!input) input = fiveAgainstFive(error);
        return input && playFight(*input, seed);
    };
    int seed = 1;
    for (; seed <= 100; ++seed)
        if (!fightWithNewHost(seed)) return state.SkipWithError(error.empty() ? "the battle did not last 30 rounds" : error.c_str());
    for (auto _ : state)
        if (!fightWithNewHost(seed++)) state.SkipWithError("the battle did not last 30 rounds");
    state.counters["goal_ms"] = kFightGoalMs;
    state.counters["hosts_before"] = 100;
}
BENCHMARK(BM_Battle5v5HundredthHost)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Battle5v5AgainstThreeWaves(benchmark::State& state) {
    FightSetUp fight;
    std::string error;
    auto input = kqCombatRunner::parseInput(battleRecord("five_against_three_waves.json"), error);
    if (!input) return state.SkipWithError(error.c_str());
    int seed = 0;
    for (auto _ : state) {
        input->battleInfo["RandomSeed"] = 1 + seed++;
        kqCombatRunner runner;
        const auto outcome = runner.play(*input);
        // All three waves fall: the five win.
        if (outcome.contains("error") || outcome["winSide"] != 1) state.SkipWithError("the five did not clear the waves");
    }
    state.counters["goal_ms"] = 20;
}
BENCHMARK(BM_Battle5v5AgainstThreeWaves)->Iterations(20)->Unit(benchmark::kMillisecond);

// The whole program, once an iteration; the time reported is the CPU the child process spent.
void BM_BattleProgram5v5(benchmark::State& state) {
    const std::string program = battleProgram();
    const std::string file = battleFile("five_against_five.json");
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (!std::freopen("/dev/null", "w", stdout)) ::_exit(127);
            ::execl(program.c_str(), program.c_str(), "--root", KQ_SOURCE_ROOT, file.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("kq-battle did not play the fight");
            break;
        }
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    }
    state.counters["goal_ms"] = 30;
}
BENCHMARK(BM_BattleProgram5v5)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_StandInCheck5v5(benchmark::State& state) {
    const std::string program = battleProgram();
    const auto record = battleRecord("five_against_five.json");
    for (auto _ : state) {
        const auto run = kqserver::runBattleProgram(program, record);
        if (!run.outcome) {
            state.SkipWithError(run.error.c_str());
            break;
        }
    }
    state.counters["goal_ms"] = 15;
}
BENCHMARK(BM_StandInCheck5v5)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

void BM_Battle5v5PeakMemory(benchmark::State& state) {
    FightSetUp fight;
    auto& input = fight.input;
    if (!input) return state.SkipWithError(fight.error.c_str());
    double after10 = 0, after150 = 0;
    for (auto _ : state) {
        for (int battle = 1; battle <= 150; ++battle) {
            if (!playFight(*input, battle)) return state.SkipWithError("the battle did not last 30 rounds");
            if (battle == 10) after10 = peakMegabytes();
        }
        after150 = peakMegabytes();
    }
    state.counters["peak_mb_after_10"] = after10;
    state.counters["peak_mb_after_150"] = after150;
    state.counters["growth_mb"] = after150 - after10;
}
BENCHMARK(BM_Battle5v5PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// An action that never ends, doing no more than keeping time.
struct Endless : engine::Action {
    float elapsed = 0;
    void step(float dt) override { elapsed += dt; }
    bool isDone() const override { return false; }
};

void BM_ActionManagerStep(benchmark::State& state) {
    engine::testing::Harness h;
    engine::ActionManager manager;
    std::vector<engine::RefPtr<engine::Node>> targets;
    for (int t = 0; t < 200; ++t) {
        targets.push_back(engine::Node::create());
        for (int a = 0; a < 5; ++a) manager.addAction(engine::make<Endless>().get(), targets.back().get(), false);
    }
    for (auto _ : state) manager.update(1.0f / 32);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(manager.getNumberOfRunningActions()));
    state.counters["actions"] = static_cast<double>(manager.getNumberOfRunningActions());
    state.counters["targets"] = static_cast<double>(manager.targetCount());
    manager.removeAllActions();
}
BENCHMARK(BM_ActionManagerStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kFirstFightArg) == 0) return firstFight();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
