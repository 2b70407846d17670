#pragma once
// The common form of the typed record tables: a data row read by position. Rows 1 and 2
// (comments and column names) are skipped, and so is every row whose first cell is empty
// unless the table says otherwise; the key is the first cell read as a number; a later row
// with the same key replaces the earlier record.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/gamebase/kqDataLoader.hpp"

namespace kqTypedCell {

// The cell as a number by the numeral conversion; absent when empty, missing or no number.
std::optional<double> number(const kqCsvRow& row, size_t col);
// The cell unchanged; the empty text when missing.
std::string text(const kqCsvRow& row, size_t col);
// The same, seen in place (for a text that is only looked up, such as one to translate).
inline std::string_view view(const kqCsvRow& row, size_t col) {
    return col < row.size() ? std::string_view(row[col]) : std::string_view();
}
// The cell unchanged; "nil" when the row has no such cell.
std::string stringified(const kqCsvRow& row, size_t col);
// True when the cell reads as the number 1.
bool flag(const kqCsvRow& row, size_t col);
// The number times 60; absent when the cell holds no number.
std::optional<double> minutesToSeconds(const kqCsvRow& row, size_t col);

}  // namespace kqTypedCell

// Calls fn(row, key) for every data row of the module that the typed tables keep, in file
// order. A row whose first cell is no number (or none an int holds) is left out with a log
// line naming the module.
template <class Fn>
void forEachTypedRow(const kqCsvRows& rows, std::string_view moduleName, bool skipBlankRows, Fn&& fn);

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

template <class Fn>
void forEachTypedRow(const kqCsvRows& rows, std::string_view moduleName, bool skipBlankRows, Fn&& fn) {
    for (size_t r = 2; r < rows.size(); ++r) {
        const kqCsvRow& row = rows[r];
        const std::string first = row.empty() ? std::string() : row[0];
        if (skipBlankRows && first.empty()) continue;
        auto key = kqIntOf(kqToNumber(first));
        if (!key) {
            kqLogBadKey(moduleName, r + 1, first);
            continue;
        }
        fn(row, *key);
    }
}
