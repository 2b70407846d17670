// Whole battles played headless, as kq-battle plays them: five against five, HP high enough that
// both sides stand for the whole 30 rounds, over 100 seeds; battles per second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "game/gamemain/kqBattleHost.hpp"

namespace {

constexpr int kSeeds = 100;

void BM_Battle5v5(benchmark::State& state) {
    engine::setLogOutput(false);
    v_PutoutLog = false;
    engine::testing::Harness h;
    kqBattleHost host;

    std::ifstream in(std::string(KQ_SOURCE_ROOT) + "/tests/fixtures/battle/five_against_five.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto input = kqCombatRunner::parseInput(nlohmann::ordered_json::parse(text.str()), error);
    if (!input) {
        state.SkipWithError(error.c_str());
        return;
    }
    int seed = 0;
    for (auto _ : state) {
        input->battleInfo["RandomSeed"] = 1 + seed++ % kSeeds;
        kqCombatRunner runner;
        const auto outcome = runner.play(*input);
        if (outcome.contains("error") || outcome["rounds"] != 31) state.SkipWithError("the battle did not last 30 rounds");
    }
    state.SetItemsProcessed(state.iterations());
    v_PutoutLog.reset();
}
BENCHMARK(BM_Battle5v5)->Iterations(kSeeds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
