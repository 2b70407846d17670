/*
 * Writes numbers as plain text and logs the rows left out for an unreadable key.
 */
#include "game/gamecore/data/kqTypedTable.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Log.hpp"

void kqLogBadKey(std::string_view moduleName, size_t rowIndex, const std::string& cell) {
    engine::logLine("data module " + std::string(moduleName) + ": row " + std::to_string(rowIndex) +
                    " has the key \"" + cell + "\", which is no number; the row is left out");
}

std::string kqNumberText(double value) {
    // Below 1e15 a whole value prints exactly, so 20.0 gives "20"; 2.50 goes on to "2.5", as do
    // infinities and NaN.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}
