// Whole battles played headless, as kq-battle plays them: five against five, HP high enough that
// both sides stand for the whole 30 rounds, over 100 seeds; battles per second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamemain/kqGame.hpp"

namespace {

constexpr int kSeeds = 100;

void BM_Battle5v5(benchmark::State& state) {
    engine::setLogOutput(false);
    v_PutoutLog = false;
    engine::testing::Harness h;
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    for (const char* path : game::kResourceSearchPaths) files->addSearchPath(path);
    loadStringTable();
    g_DataConfig = createDataConfig();
    g_GameEventMgr = createGameEventMgr();
    auto scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene.get());
    g_CombatSystem = kqCombatSystem::create();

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

    delete g_CombatSystem;
    g_CombatSystem = nullptr;
    delete g_GameEventMgr;
    g_GameEventMgr = nullptr;
    delete g_DataConfig;
    g_DataConfig = nullptr;
    v_PutoutLog.reset();
}
BENCHMARK(BM_Battle5v5)->Iterations(kSeeds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
