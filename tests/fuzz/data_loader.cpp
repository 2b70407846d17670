// A data-table file: the same bytes as a row table (the comma-separated reader, the cell
// conversion, the GBK decoding), as a structured table, and as the bracketed-list and
// award-list notation of a cell.
// fuzz-read-seed: arenaBestRankAward.csv
// fuzz-links: gamebase
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "game/gamebase/kqDataLoader.hpp"
#include "tests/fuzz/support/FuzzEngine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = kqfuzz::textOf(data, size);
    {
        kqfuzz::Engine engine;
        engine.putFile("kq-fuzz-table.csv", text);
        engine.putFile("kq-fuzz-structured.json", text);
        // A module that is there but unreadable as its kind is refused with this error, by
        // design; anything else escaping is a fault.
        try {
            for (const kqCsvRecord& record : LoadCsvData("kq-fuzz-table")) {
                ++kqfuzz::readCount();
                for (const auto& [name, value] : record.fields())
                    if (const auto* cell = std::get_if<std::string>(&value)) (void)readAwardList(*cell);
            }
        } catch (const std::runtime_error&) {
        }
        try {
            (void)loadStructuredModule("kq-fuzz-structured");
        } catch (const std::runtime_error&) {
        }
        (void)LoadCsv("kq-fuzz-table.csv");
        clearDataModuleCache();
    }
    (void)parseBracketList(text);
    (void)readAwardList(text);
    // A number read into a field that held one must be the number read on its own.
    const std::optional<double> number = kqToNumber(text);
    std::optional<double> field = 1;
    kqReadNumber(field, text);
    if (field != number) std::abort();
    (void)convertCsvCell(text);
    (void)gbkToUtf8(text);
    return 0;
}
