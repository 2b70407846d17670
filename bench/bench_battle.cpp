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
//   BM_ActionManagerStep    one step of the action manager with 1,000 actions on 200 targets.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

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

namespace {

constexpr int kSeeds = 100;
constexpr double kFightGoalMs = 30;
constexpr const char* kFirstFightArg = "--first-fight";

std::optional<kqCombatRunner::Input> fiveAgainstFive(std::string& error) {
    std::ifstream in(std::string(KQ_SOURCE_ROOT) + "/tests/fixtures/battle/five_against_five.json");
    std::stringstream text;
    text << in.rdbuf();
    return kqCombatRunner::parseInput(nlohmann::ordered_json::parse(text.str()), error);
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
