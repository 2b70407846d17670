#pragma once
// The data-table loader: how data modules under config/ are found and read, the cell
// conversions every table shares, the comma-separated line reader, the bracketed-list
// notation used inside cells ("[[12,-1,60]]") and award-list reading.
//
// A data module is named by its path with "." or "/" between folders ("config.building",
// "config/roleLevel", "config.legion/legion_boss"); a trailing file extension is ignored.
// A row table is the file <path>.csv (UTF-8 with a byte-order mark, or GBK without one);
// a structured table is <path>.json. Files are found through the engine's FileUtils, so
// the resource roots and search paths apply. A module is read once: later loads under the
// same name give the same shared value.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "native/kqParallel.hpp"

// ---- Rows and cells ---------------------------------------------------------------------

using kqCsvRow = std::vector<std::string>;
using kqCsvRows = std::vector<kqCsvRow>;
// A row seen in place: its cells look into the file's text (or into the reader's own copy of
// a cell whose quotes had to be undone), valid only while the row is being read.
using kqCsvView = std::vector<std::string_view>;
using kqRowModulePtr = std::shared_ptr<const kqCsvRows>;
using kqStructuredPtr = std::shared_ptr<const nlohmann::ordered_json>;

// The numeral conversion of the data: blanks around, an optional sign, decimal digits with
// an optional fraction and exponent, or a hexadecimal integer "0x..". Anything else (the
// empty text included) is no number.
inline std::optional<double> kqToNumber(std::string_view text);
// kqToNumber for a text that is no small whole number written plainly.
std::optional<double> kqToNumberWritten(std::string_view text);
// A number of a structured table: a JSON number, or numeric text such as "10" read by the
// numeral conversion; absent for anything else.
std::optional<double> kqJsonNumber(const nlohmann::ordered_json& value);

// ---- Award entries ----------------------------------------------------------------------

// One entry of an award list [[type,id,count],...]; a missing element stays absent.
// Reward cells read the same numbers as awardType / awardId / awardNum.
struct kqAwardEntry {
    std::optional<double> type;    // an EAwardType member
    std::optional<double> value;   // template id, -1 for currencies and points
    std::optional<double> number;  // count

    std::optional<double> awardType() const { return type; }
    std::optional<double> awardId() const { return value; }
    std::optional<double> awardNum() const { return number; }
    bool operator==(const kqAwardEntry&) const = default;
};
using kqAwardList = std::vector<kqAwardEntry>;

// ---- Bracketed lists --------------------------------------------------------------------

// A value of the bracketed-list notation: a number or a list of values.
struct kqBracketValue {
    std::optional<double> number;        // set for a number
    std::vector<kqBracketValue> items;   // the elements of a list

    bool isList() const { return !number.has_value(); }
    bool operator==(const kqBracketValue&) const = default;
};

// Lists nest at most this deep; deeper text reads as not following the grammar.
inline constexpr int kBracketListMaxDepth = 16;

// Reads the notation: a list gives a list value with its elements in the order written; a
// bare number ("0", "-1.5") gives a number value, which is no list; the empty text and text
// that does not follow the grammar (quotes, letters, unbalanced brackets, trailing text,
// nesting beyond the limit) give an empty list. Text is never run as code.
kqBracketValue parseBracketList(std::string_view text);

// Award-list reading: one entry per element of the list, type/value/number taken from the
// element's first three members (further members ignored, a missing or non-number member
// absent). "[]", "", a bare number and unreadable text give an empty list.
kqAwardList readAwardList(std::string_view text);
// The same over a value already read.
kqAwardList readAwardList(const kqBracketValue& value);

// ---- Records made by LoadCsvData --------------------------------------------------------

// A converted cell: a number, a text, or (after a post-step of the data configuration) an
// award list that replaced the text it was read from.
using kqCsvValue = std::variant<double, std::string, kqAwardList>;

// A record whose fields are named by row 2 of its table, in column order.
class kqCsvRecord {
public:
    const kqCsvValue* get(std::string_view name) const;
    bool has(std::string_view name) const { return get(name) != nullptr; }
    // The field as a number; absent when missing or not a number.
    std::optional<double> number(std::string_view name) const;
    // The field as a text; absent when missing or not a text.
    std::optional<std::string> text(std::string_view name) const;
    // The field as an award list; nullptr when missing or not an award list.
    const kqAwardList* awards(std::string_view name) const;
    // Sets a field; an existing field of that name is replaced in place.
    void set(std::string_view name, kqCsvValue value);
    const std::vector<std::pair<std::string, kqCsvValue>>& fields() const { return m_fields; }

private:
    std::vector<std::pair<std::string, kqCsvValue>> m_fields;
};
using kqCsvRecords = std::vector<kqCsvRecord>;

// The cell conversion of LoadCsvData: a cell that reads as a non-zero number becomes that
// number, the exact text "0" becomes 0, every other cell stays text ("", "0.0", "00", "-0").
kqCsvValue convertCsvCell(std::string_view cell);

// ---- The three operations ---------------------------------------------------------------

// Loads a row-table module and returns one record per row from row 3 on (row 3 is entry 0),
// every row kept, fields named by row 2. A cell beyond the last named column is ignored; a
// short row leaves fields absent; when two columns share a name the later one wins. Throws
// std::runtime_error naming the module when it cannot be found or read.
kqCsvRecords LoadCsvData(std::string_view moduleName);

// Splits one line of comma-separated text into trimmed text cells. Quoted runs may hold
// commas; a doubled quote inside quotes gives one quote; quoted and unquoted runs of one
// field join. An unclosed quote gives no value.
std::optional<kqCsvRow> LoadCsvLine(std::string_view line);

// LoadCsvLine without copying: the cells go into `cells` (cleared first) as views into the
// line, or into `unquoted` for a cell whose quotes were undone. False for an unclosed quote.
bool splitCsvLine(std::string_view line, kqCsvView& cells, std::vector<std::string>& unquoted);

// Reads a whole comma-separated file through FileUtils and splits it into rows at every run
// of CR and LF (blank lines vanish). A line with an unclosed quote leaves its place empty.
// A file that cannot be read gives no value.
std::optional<std::vector<std::optional<kqCsvRow>>> LoadCsv(const std::string& path);

// ---- Data modules -----------------------------------------------------------------------

// What the loaders throw for a module that is not there at all: the resource root lacks the
// game's data. Its text names the module and the files looked for.
class kqMissingDataModule : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "config.force/force.csv" -> "config/force/force".
std::string normalizeModuleName(std::string_view moduleName);
// Whether the module exists as a row table or a structured table.
bool dataModuleExists(std::string_view moduleName);
// Adds the game's folders under the resource roots (kResourceSearchPaths) to the search
// paths, in their order; a folder searched already stays where it is, so setting up again
// changes nothing.
void addResourceSearchPaths();
// Whether a resource file (an asset, a data file) is found through the search paths, a path
// found before taken as found without a look at the disk; true where no engine runs to look.
bool resourceFileFound(const std::string& relative);
// The same for a layout by the name a layout is read by (its file is under "ui/", a ".json").
bool layoutFileFound(const std::string& layout);
// The rows of a row-table module, shared. Throws std::runtime_error naming the module when
// it is missing or unreadable.
kqRowModulePtr loadRowModule(std::string_view moduleName);
// The rows of a row-table module as loadRowModule gives them, each seen in place by
// fn(rowIndex, cells) in file order and none kept: a table that turns its rows into records
// reads the file once and copies no cell it does not keep. A module already loaded is read
// from its shared rows. Throws as loadRowModule does.
template <class Fn>
void forEachRowView(std::string_view moduleName, Fn&& fn);
// The same with a plain function and its context, which forEachRowView passes its callable as.
using kqRowViewFn = void (*)(void* context, size_t rowIndex, const kqCsvView& cells);
void forEachRowViewWith(std::string_view moduleName, kqRowViewFn fn, void* context);
// The rows of a row-table module read in parts on up to `threads` threads: the file is read
// once and cut between rows into parts of about equal size (a module of a few kilobytes stays
// one part, read on the calling thread), each part's rows seen in file order by
// row(part, rowIndex, cells) with the row indices of the whole file. A reader keeps what each
// part makes apart (begin says how many parts come, before any row) and puts the parts together
// in order afterwards. Lines the parts log reach the log in file order, on the calling thread.
// A module already loaded is read from its shared rows. Throws as loadRowModule does, or what a
// part threw, after the lines logged before it in file order.
class kqRowChunkReader {
public:
    virtual void begin(size_t parts) = 0;
    virtual void row(size_t part, size_t rowIndex, const kqCsvView& cells) = 0;

protected:
    ~kqRowChunkReader() = default;
};
void forEachRowViewChunkedWith(std::string_view moduleName, unsigned threads, kqRowChunkReader& reader);
// The same with one Part value per part, filled by fn(part, rowIndex, cells) and returned in
// file order.
template <class Part, class Fn>
std::vector<Part> forEachRowViewChunked(std::string_view moduleName, unsigned threads, Fn&& fn);
// The value of a structured module, shared. Throws std::runtime_error naming the module
// when it is missing or is not valid JSON.
kqStructuredPtr loadStructuredModule(std::string_view moduleName);
// Forgets every module read so far, so the next load reads the files again (tests that
// point FileUtils at other data).
void clearDataModuleCache();
// Changes each time clearDataModuleCache runs: what is built from modules can tell it is stale
// without reading them again.
unsigned dataModuleGeneration();

// Turns GBK (code page 936) text into UTF-8; bytes that are no GBK character become U+FFFD.
std::string gbkToUtf8(std::string_view text);

template <class Fn>
void forEachRowView(std::string_view moduleName, Fn&& fn) {
    using Callable = std::remove_reference_t<Fn>;
    forEachRowViewWith(
        moduleName,
        [](void* context, size_t rowIndex, const kqCsvView& cells) { (*static_cast<Callable*>(context))(rowIndex, cells); },
        const_cast<void*>(static_cast<const void*>(&fn)));
}

template <class Part, class Fn>
std::vector<Part> forEachRowViewChunked(std::string_view moduleName, unsigned threads, Fn&& fn) {
    struct Reader final : kqRowChunkReader {
        explicit Reader(std::remove_reference_t<Fn>& f) : fn(f) {}
        void begin(size_t count) override { parts.resize(count); }
        void row(size_t part, size_t rowIndex, const kqCsvView& cells) override { fn(parts[part], rowIndex, cells); }
        std::remove_reference_t<Fn>& fn;
        std::vector<Part> parts;
    } reader(fn);
    forEachRowViewChunkedWith(moduleName, threads, reader);
    return std::move(reader.parts);
}

// Whether `text` is 1 to 15 digits and nothing else (a double holds every such number
// exactly), with their value in `whole`.
inline bool kqSmallWholeNumber(std::string_view text, int64_t& whole) {
    if (text.empty() || text.size() > 15) return false;
    whole = 0;
    for (const char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit > 9) return false;
        whole = whole * 10 + digit;
    }
    return true;
}

// Most cells are empty or small whole numbers with nothing around them: they are read where
// the number is asked for, the optional built in registers rather than passed back through
// memory, which the processor reloads slowly.
inline std::optional<double> kqToNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (int64_t whole; kqSmallWholeNumber(text, whole)) return static_cast<double>(whole);
    return kqToNumberWritten(text);
}

// kqToNumber written into `out`, each way of reading storing the number there itself. A
// number built apart and then copied in whole is read back before its two parts (the value
// and whether there is one) are stored, which holds the processor up at every cell.
inline void kqReadNumber(std::optional<double>& out, std::string_view text) {
    if (int64_t whole; kqSmallWholeNumber(text, whole)) out = static_cast<double>(whole);
    else if (text.empty()) out.reset();
    else out = kqToNumberWritten(text);
}
