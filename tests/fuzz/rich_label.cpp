// A marked-up text of the game ("[color=0x..]..[/color]", "[face=N]"): parsed into runs, the
// colour tags stripped as plain labels show it, then drawn by a label both ways: as one
// wrapped block and, for its first characters, as the typewriter draws them.
// fuzz-links: gamelogic
#include <algorithm>

#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "tests/fuzz/support/FuzzEngine.hpp"

namespace {
// The typewriter draws one picture per character; a few show whether it follows its runs.
constexpr int kPrintedCharacters = 8;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = kqfuzz::textOf(data, size);
    for (const RichTextRun& run : RichLabelTTF::parseString(text)) {
        (void)RichLabelTTF::decodeColor(run.color);
        (void)RichLabelTTF::_calStringLength(run.string);
    }
    (void)stripColorTags(text);

    kqfuzz::Engine engine;
    engine::RefPtr<RichLabelTTF> label = RichLabelTTF::create(300, 120, 20);
    label->setRichString(text);
    auto [runs, count] = label->setRichStringBegin(text);
    for (int n = 1; n <= std::min(count, kPrintedCharacters); ++n) label->setRichStringPrinter(runs, n);
    return 0;
}
