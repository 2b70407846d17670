// Start-up cost of the data: g_DataConfig's init on the shipped data set, beside the same
// files read the naive way (one generic CSV parse into maps of strings, JSON parsed whole) and
// beside the floor of any reader: each file read whole and split into lines and cells of
// strings, nothing more. The loader's goal is a fifth of that floor. What is timed is the
// reading: the loader's tables and the floor's cells are freed outside the timed part, since
// start-up never frees them and each side would otherwise pay its own freeing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/city/kqCityTables.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"

namespace {

void useShippedData() {
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    files->setResourceRoots({KQ_SOURCE_ROOT});
    files->setSearchPaths({"config"});
}

// One load on `threads` threads a round, the module cache emptied before each (start-up reads
// the files), the config made and freed outside the timing.
void timeInit(benchmark::State& state, unsigned threads) {
    useShippedData();
    loadStringTable();
    for (auto _ : state) {
        state.PauseTiming();
        clearDataModuleCache();
        auto config = std::make_unique<kqDataConfig>();
        state.ResumeTiming();
        config->init(threads);
        benchmark::DoNotOptimize(config->find<kqRoleLevelTable>());
        state.PauseTiming();
        config.reset();
        state.ResumeTiming();
    }
}

void BM_DataConfigInit(benchmark::State& state) { timeInit(state, kqDefaultLoadThreads()); }
BENCHMARK(BM_DataConfigInit)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The same on one thread: what the tables cost to read, without the spread over cores.
void BM_DataConfigInitOneThread(benchmark::State& state) { timeInit(state, 1); }
BENCHMARK(BM_DataConfigInitOneThread)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The spread against the number of threads: where more threads stop paying.
void BM_DataConfigInitThreads(benchmark::State& state) { timeInit(state, static_cast<unsigned>(state.range(0))); }
BENCHMARK(BM_DataConfigInitThreads)->Arg(2)->Arg(4)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Every row a map from column name to cell text, every lookup a string search later on.
using NaiveTable = std::vector<std::map<std::string, std::string>>;

NaiveTable naiveCsv(const std::string& raw) {
    std::string text = raw.rfind("\xEF\xBB\xBF", 0) == 0 ? raw.substr(3) : gbkToUtf8(raw);
    std::vector<std::vector<std::string>> rows;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto cells = LoadCsvLine(line)) rows.push_back(std::move(*cells));
        pos = end + 1;
    }
    NaiveTable out;
    for (size_t r = 2; r < rows.size(); ++r) {
        std::map<std::string, std::string> record;
        for (size_t c = 0; c < rows[r].size() && c < rows[1].size(); ++c) record[rows[1][c]] = rows[r][c];
        out.push_back(std::move(record));
    }
    return out;
}

void BM_NaiveLoad(benchmark::State& state) {
    useShippedData();
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    std::vector<std::string> names;
    for (const auto& module : kqDataConfig::loadList()) names.push_back(normalizeModuleName(module));
    for (auto _ : state) {
        std::map<std::string, NaiveTable> tables;
        std::map<std::string, nlohmann::json> structured;
        for (const auto& name : names) {
            if (auto csv = files->getStringFromFile(name + ".csv")) {
                tables[name] = naiveCsv(*csv);
            } else if (auto json = files->getStringFromFile(name + ".json")) {
                structured[name] = nlohmann::json::parse(*json);
            }
        }
        benchmark::DoNotOptimize(tables.size() + structured.size());
    }
}
BENCHMARK(BM_NaiveLoad)->Unit(benchmark::kMillisecond);

// Each file the loader reads, read whole and cut into lines and comma-separated cells held as
// strings; no quoting, no numbers, no records.
void BM_SplitBaseline(benchmark::State& state) {
    useShippedData();
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    std::vector<std::string> paths;
    for (const auto& module : kqDataConfig::loadList()) {
        const std::string name = normalizeModuleName(module);
        if (auto csv = files->fullPathForFilename(name + ".csv")) paths.push_back(*csv);
        else if (auto json = files->fullPathForFilename(name + ".json")) paths.push_back(*json);
    }
    for (auto _ : state) {
        size_t cells = 0;
        std::vector<std::vector<std::vector<std::string>>> files;  // freed outside the timing
        files.reserve(paths.size());
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::vector<std::vector<std::string>> rows;
            size_t pos = 0;
            while (pos < text.size()) {
                size_t end = text.find('\n', pos);
                if (end == std::string::npos) end = text.size();
                std::vector<std::string> row;
                size_t cell = pos;
                for (size_t i = pos; i <= end; ++i) {
                    if (i == end || text[i] == ',') {
                        row.emplace_back(text, cell, i - cell);
                        cell = i + 1;
                    }
                }
                rows.push_back(std::move(row));
                pos = end + 1;
            }
            for (const auto& row : rows) cells += row.size();
            files.push_back(std::move(rows));
        }
        benchmark::DoNotOptimize(cells);
        state.PauseTiming();
        files.clear();
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_SplitBaseline)->Unit(benchmark::kMillisecond);

// The translation list alone, on one thread and spread: the first step every translating
// table waits for.
void BM_TranslationLoad(benchmark::State& state) {
    useShippedData();
    for (auto _ : state) {
        clearDataModuleCache();
        kqTranslationTable table;
        table.load("config/traslation_yn", static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(table.records.size());
    }
}
BENCHMARK(BM_TranslationLoad)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// What the translating tables pay per text: every listed text looked up once.
void BM_TranslationLookup(benchmark::State& state) {
    useShippedData();
    clearDataModuleCache();
    kqTranslationTable table;
    table.load("config/traslation_yn");
    std::vector<std::string> texts;
    for (const auto& [ch, yn] : table.records) texts.emplace_back(ch);
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(table.getRecord(text));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_TranslationLookup);

// What a window pays per lookup afterwards: a typed record against a map of strings.
void BM_LookupTyped(benchmark::State& state) {
    useShippedData();
    loadStringTable();
    clearDataModuleCache();
    kqDataConfig config;
    config.init();
    int level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(config.get<kqRoleLevelTable>().getExpNeed(level));
        level = level % 100 + 1;
    }
}
BENCHMARK(BM_LookupTyped);

void BM_LookupNaive(benchmark::State& state) {
    useShippedData();
    auto raw = engine::Director::getInstance()->getFileUtils()->getStringFromFile("config/roleLevel.csv");
    NaiveTable table = naiveCsv(*raw);
    int level = 1;
    for (auto _ : state) {
        const std::string key = std::to_string(level);
        double exp = 0;
        for (const auto& row : table)
            if (row.at("level") == key) exp = std::stod(row.at("exp"));
        benchmark::DoNotOptimize(exp);
        level = level % 100 + 1;
    }
}
BENCHMARK(BM_LookupNaive);

}  // namespace

BENCHMARK_MAIN();
