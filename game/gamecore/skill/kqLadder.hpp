#pragma once
// A value that follows a skill's level: its ten values, level 1 to level 10, each the decimal
// constant as written. The values are never built by adding steps, since 0.6 plus eight steps
// of 0.01 is not the 0.68 written for level 9. Every level below 2 reads level 1's value (a
// fighter without the skill has level 0), every level above 10 reads level 10's.
#include <array>
#include <cstddef>

using kqLadder = std::array<double, 10>;

constexpr std::size_t kqLadderIndex(int level) {
    return level <= 1 ? 0 : level >= 10 ? 9 : static_cast<std::size_t>(level - 1);
}

constexpr double kqLadderAt(const kqLadder& ladder, int level) { return ladder[kqLadderIndex(level)]; }
