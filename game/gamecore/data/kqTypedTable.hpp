#pragma once
// The common form of the typed record tables: a data row read by position. Rows 1 and 2
// (comments and column names) are skipped, and so is every row whose first cell is empty
// unless the table says otherwise; the key is the first cell read as a number; a later row
// with the same key replaces the earlier record.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/gamebase/kqDataLoader.hpp"

namespace kqTypedCell {

// Each reads a row kept as text (kqCsvRow) or seen in place (kqCsvView).

// The cell as a number by the numeral conversion; absent when empty, missing or no number.
template <class Row>
std::optional<double> number(const Row& row, size_t col) {
    if (col >= row.size()) return std::nullopt;
    return kqToNumber(row[col]);
}
// number() written into `out` (see kqReadNumber): what a record's number fields are read with.
template <class Row>
void setNumber(std::optional<double>& out, const Row& row, size_t col) {
    if (col < row.size()) kqReadNumber(out, row[col]);
    else out.reset();
}
// The cell unchanged; the empty text when missing.
template <class Row>
std::string text(const Row& row, size_t col) {
    return col < row.size() ? std::string(row[col]) : std::string();
}
// The cell as text with room for its translation, to be translated in place later: a
// translation is seldom more than twice as long in the shipped data, and one that fits needs
// no new allocation (nor a free of the text, which would go to another thread's heap when
// another thread translates it).
template <class Row>
std::string untranslatedText(const Row& row, size_t col) {
    std::string out;
    if (col >= row.size()) return out;
    const std::string_view cell(row[col]);
    out.reserve(cell.size() * 2 + 8);
    out.assign(cell);
    return out;
}
// The same, seen in place (for a text that is only looked up, such as one to translate).
template <class Row>
std::string_view view(const Row& row, size_t col) {
    return col < row.size() ? std::string_view(row[col]) : std::string_view();
}
// The cell unchanged; "nil" when the row has no such cell.
template <class Row>
std::string stringified(const Row& row, size_t col) {
    return col < row.size() ? std::string(row[col]) : std::string("nil");
}
// True when the cell reads as the number 1.
template <class Row>
bool flag(const Row& row, size_t col) {
    auto n = number(row, col);
    return n && *n == 1;
}
// The number times 60; absent when the cell holds no number.
template <class Row>
std::optional<double> minutesToSeconds(const Row& row, size_t col) {
    auto n = number(row, col);
    if (!n) return std::nullopt;
    return *n * 60;
}

}  // namespace kqTypedCell

// Calls fn(row, key) for every data row of the module that the typed tables keep, in file
// order. A row whose first cell is no number (or none an int holds) is left out with a log
// line naming the module.
template <class Fn>
void forEachTypedRow(const kqCsvRows& rows, std::string_view moduleName, bool skipBlankRows, Fn&& fn);
// The same over the module's file read in place (see forEachRowView): fn(const kqCsvView&, key).
template <class Fn>
void forEachTypedRowOf(std::string_view moduleName, bool skipBlankRows, Fn&& fn);

// The records of the module's kept rows into `records`: make(row, key) turns a row into its
// record, kept(key, record) sees each (and may change it) on the calling thread in file order
// just before it goes in, and a later row with an equal key replaces the earlier one. On one
// thread (threads 1) each row is made and kept in turn; on more, parts of the file are made on
// up to `threads` threads (see forEachRowViewChunked), each record in its own map node there,
// and the nodes are moved into `records` afterwards, in file order.
template <class Record, class Make, class Kept>
void readTypedRecords(std::string_view moduleName, bool skipBlankRows, unsigned threads,
                      std::map<int, Record>& records, Make&& make, Kept&& kept);
// The same for a table with nothing to see in its records as they go in.
template <class Record, class Make>
void readTypedRecords(std::string_view moduleName, bool skipBlankRows, unsigned threads,
                      std::map<int, Record>& records, Make&& make) {
    readTypedRecords(moduleName, skipBlankRows, threads, records, std::forward<Make>(make), [](int, Record&) {});
}

// Runs fn(entry) on every entry of `records` (a map or a list), in order on one thread, or in
// parts of `perPart` entries or more on up to `threads` threads: each part's log lines are
// written afterwards in entry order, so the log reads as one pass would write it.
template <class Records, class Fn>
void forEachRecordInParts(Records& records, unsigned threads, size_t perPart, Fn&& fn);
// The fewest records a part of a table's translating takes: fewer cost a thread more than they
// save.
inline constexpr size_t kTranslatedPerPart = 64;

// A number of the data as an int (ids, kinds, levels); absent when missing or beyond an int.
inline std::optional<int> kqIntOf(std::optional<double> v) {
    if (!v || !(*v >= -2147483648.0 && *v <= 2147483647.0)) return std::nullopt;
    return static_cast<int>(*v);
}

// A number written as the data's texts write it: whole numbers without a decimal point,
// others with up to 14 significant digits.
std::string kqNumberText(double value);

// ---- implementation ----

void kqLogBadKey(std::string_view moduleName, size_t rowIndex, const std::string& cell);

// Calls fn(row, key) for a row at index r of its module when the typed tables keep it.
template <class Row, class Fn>
void visitTypedRow(const Row& row, size_t r, std::string_view moduleName, bool skipBlankRows, Fn& fn) {
    if (r < 2) return;
    const std::string_view first = row.empty() ? std::string_view() : std::string_view(row[0]);
    if (skipBlankRows && first.empty()) return;
    auto key = kqIntOf(kqToNumber(first));
    if (!key) {
        kqLogBadKey(moduleName, r + 1, std::string(first));
        return;
    }
    fn(row, *key);
}

template <class Fn>
void forEachTypedRow(const kqCsvRows& rows, std::string_view moduleName, bool skipBlankRows, Fn&& fn) {
    for (size_t r = 2; r < rows.size(); ++r) visitTypedRow(rows[r], r, moduleName, skipBlankRows, fn);
}

template <class Fn>
void forEachTypedRowOf(std::string_view moduleName, bool skipBlankRows, Fn&& fn) {
    forEachRowView(moduleName, [&](size_t r, const kqCsvView& row) {
        visitTypedRow(row, r, moduleName, skipBlankRows, fn);
    });
}

template <class Records, class Fn>
void forEachRecordInParts(Records& records, unsigned threads, size_t perPart, Fn&& fn) {
    const size_t parts = std::min<size_t>(std::max(threads, 1u), records.size() / std::max<size_t>(perPart, 1));
    if (parts <= 1) {
        for (auto& entry : records) fn(entry);
        return;
    }
    std::vector<typename Records::value_type*> entries;
    entries.reserve(records.size());
    for (auto& entry : records) entries.push_back(&entry);
    kqRunParallelInOrder(parts, threads, [&](size_t k) {
        for (size_t i = entries.size() * k / parts, end = entries.size() * (k + 1) / parts; i < end; ++i)
            fn(*entries[i]);
    });
}

template <class Record, class Make, class Kept>
void readTypedRecords(std::string_view moduleName, bool skipBlankRows, unsigned threads,
                      std::map<int, Record>& records, Make&& make, Kept&& kept) {
    using Records = std::map<int, Record>;
    // A module read in one part (always, on one thread) keeps its records as they come. In
    // parts, each record is made in a node of its own on the part's thread: moving nodes in
    // afterwards touches no record, which the thread that made it still holds in its cache.
    struct Part {
        Records maker;  // always empty: a node is made in it and taken out at once
        std::vector<typename Records::node_type> nodes;
    };
    struct Reader final : kqRowChunkReader {
        Reader(std::string_view m, bool s, Records& r, Make& mk, Kept& kp)
            : moduleName(m), skipBlankRows(s), records(r), make(mk), kept(kp) {}
        void begin(size_t count) override { parts.resize(count == 1 ? 0 : count); }
        void row(size_t part, size_t r, const kqCsvView& cells) override {
            auto add = [&](const kqCsvView& row, int key) {
                if (parts.empty()) {
                    Record record = make(row, key);
                    kept(key, record);
                    records.insert_or_assign(key, std::move(record));
                    return;
                }
                Part& p = parts[part];
                p.nodes.push_back(p.maker.extract(p.maker.try_emplace(key, make(row, key)).first));
            };
            visitTypedRow(cells, r, moduleName, skipBlankRows, add);
        }
        std::string_view moduleName;
        bool skipBlankRows;
        Records& records;
        Make& make;
        Kept& kept;
        std::vector<Part> parts;
    } reader(moduleName, skipBlankRows, records, make, kept);
    forEachRowViewChunkedWith(moduleName, threads, reader);
    for (Part& part : reader.parts)
        for (typename Records::node_type& node : part.nodes) {
            kept(node.key(), node.mapped());
            // Keys mostly rise through a file: then the node goes at the end without a search.
            if (records.empty() || std::prev(records.end())->first < node.key()) {
                records.insert(records.end(), std::move(node));
                continue;
            }
            auto placed = records.insert(std::move(node));
            if (!placed.inserted) placed.position->second = std::move(placed.node.mapped());
        }
}
