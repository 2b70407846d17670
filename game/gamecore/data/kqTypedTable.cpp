#include "game/gamecore/data/kqTypedTable.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Log.hpp"

namespace kqTypedCell {

std::optional<double> number(const kqCsvRow& row, size_t col) {
    if (col >= row.size()) return std::nullopt;
    return kqToNumber(row[col]);
}

std::string text(const kqCsvRow& row, size_t col) { return col < row.size() ? row[col] : std::string(); }

std::string stringified(const kqCsvRow& row, size_t col) { return col < row.size() ? row[col] : std::string("nil"); }

bool flag(const kqCsvRow& row, size_t col) {
    auto n = number(row, col);
    return n && *n == 1;
}

std::optional<double> minutesToSeconds(const kqCsvRow& row, size_t col) {
    auto n = number(row, col);
    if (!n) return std::nullopt;
    return *n * 60;
}

}  // namespace kqTypedCell

void kqLogBadKey(std::string_view moduleName, size_t rowIndex, const std::string& cell) {
    engine::logLine("data module " + std::string(moduleName) + ": row " + std::to_string(rowIndex) +
                    " has the key \"" + cell + "\", which is no number; the row is left out");
}

std::string kqNumberText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}
