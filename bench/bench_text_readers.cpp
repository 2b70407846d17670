// The readers of texts that come from outside (server notices, chat, stored tables) over
// inputs of up to a mebibyte built to hurt a reader that searches again from every position:
// markup whose tags are never closed, closing tags with nothing open, and long literal
// tables. Each is timed at several sizes: a linear reader keeps the same bytes per second at
// every size.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "protocol/kqJsonLimit.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"

namespace {

// `piece` repeated up to `bytes`.
std::string repeated(const std::string& piece, size_t bytes) {
    std::string out;
    out.reserve(bytes + piece.size());
    while (out.size() + piece.size() <= bytes) out += piece;
    return out;
}

constexpr int64_t kSmall = 64 << 10;
constexpr int64_t kLarge = 1 << 20;

// Opening tags without a closing one, closing tags without an opening one, and tag
// prefixes that never become a tag.
const char* const kMarkup[] = {"[color=0xF0B331]a", "[/color]a", "[color=0x", "[face=12"};

void BM_StripColorTags(benchmark::State& state) {
    const std::string text = repeated(kMarkup[state.range(1)], static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(stripColorTags(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StripColorTags)
    ->ArgsProduct({benchmark::CreateRange(kSmall, kLarge, 4), {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

void BM_RichLabelParse(benchmark::State& state) {
    const std::string text = repeated(kMarkup[state.range(1)], static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(RichLabelTTF::parseString(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RichLabelParse)
    ->ArgsProduct({benchmark::CreateRange(kSmall, kLarge, 4), {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// A list of numbers, a table of distinct names, and a table that sets its keys twice, each
// just inside the reader's size bound.
void BM_RvUnserialize(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0)) - 2;
    std::string body;
    switch (state.range(1)) {
        case 0: body = repeated("7,", bytes); break;
        case 1:
            for (int i = 0; body.size() + 16 < bytes; ++i) body += "k" + std::to_string(i) + "=1,";
            break;
        default:
            for (int i = 0; body.size() + 32 < bytes; ++i) body += "[" + std::to_string(i % 20000 + 1) + "]=1,";
    }
    const std::string text = "{" + body + "}";
    for (auto _ : state) benchmark::DoNotOptimize(rvUnserialize(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RvUnserialize)
    ->ArgsProduct({benchmark::CreateRange(kSmall, static_cast<int64_t>(kUnserializeMaxBytes), 4), {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// Structured data modules as the loader parses them, under the nesting limit, beside the
// plain parser with no limit: the limit should cost next to nothing.
const char* const kStructuredModules[] = {"config/scene.json", "config/heroRefreshAttr.json", "config/game_common.json"};

std::string sourceFile(const char* relative) {
    std::ifstream in(std::string(KQ_SOURCE_ROOT) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_ParseStructuredModule(benchmark::State& state) {
    const std::string text = sourceFile(kStructuredModules[state.range(0)]);
    state.SetLabel(kStructuredModules[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(kqParseJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseStructuredModule)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_ParseStructuredModulePlain(benchmark::State& state) {
    const std::string text = sourceFile(kStructuredModules[state.range(0)]);
    state.SetLabel(kStructuredModules[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text, nullptr, false));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseStructuredModulePlain)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
