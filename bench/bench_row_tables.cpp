// The three big translating tables (skills, items, heroes) loaded alone, on one thread and
// spread over several: what each costs the load's critical path.
#include <benchmark/benchmark.h>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqStringTable.hpp"

namespace {

// Built on the first call and kept until the process ends, so the three benchmarks share one
// translation table and its load stays outside their timed loops. The resource roots and search
// paths are set before the load.
const kqTranslationTable& shippedTranslations() {
    static const kqTranslationTable* table = [] {
        engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
        files->setResourceRoots({KQ_SOURCE_ROOT});
        files->setSearchPaths({"config"});
        auto* t = new kqTranslationTable();
        t->setLanguageType(LanguageType);
        t->load("config/traslation_yn");
        return t;
    }();
    return *table;
}

template <class Table>
void loadAlone(benchmark::State& state, const char* module) {
    const kqTranslationTable& translation = shippedTranslations();
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        clearDataModuleCache();  // the file read every time, as start-up does
        // A fresh table each time, so every load fills an empty one. Its destruction falls inside
        // the timed iteration too.
        Table table;
        table.load(module, translation, threads);
        // Using the record count keeps the optimiser from dropping the load as unused work.
        benchmark::DoNotOptimize(table.records.size());
    }
}

void BM_SkillTableLoad(benchmark::State& state) { loadAlone<kqSkillTable>(state, "config/skill"); }
void BM_ItemTableLoad(benchmark::State& state) { loadAlone<kqItemTable>(state, "config.item"); }
void BM_HeroTableLoad(benchmark::State& state) { loadAlone<kqHeroTable>(state, "config/hero"); }
// The argument is the thread count. The CPU column counts the benchmark's own thread only, so
// judge the spread loads by wall time.
BENCHMARK(BM_SkillTableLoad)->Arg(1)->Arg(2)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemTableLoad)->Arg(1)->Arg(2)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeroTableLoad)->Arg(1)->Arg(2)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
