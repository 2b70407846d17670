#pragma once
// Number helpers of the client's toolbox (`kqUtil`): money written with a comma between
// groups of three digits, clamping to bounds, and numbers made whole.
#include <cmath>
#include <limits>
#include <string>

namespace kqUtil {

// The decimal digits with a comma before every group of three from the right: 1,110,001.
std::string foramatCurrency(long long n);
template <class T>
T clamp(T value, T low, T high) {
    if (value > high) return high;
    if (value < low) return low;
    return value;
}

// A number of an answer made a whole number of type Int, its fraction dropped: a value beyond
// the type's range is the nearest end of it, and NaN is 0. Every conversion of a number the
// server sent goes through here, so no answer, however wild, converts out of range.
template <class Int>
Int wholeNumber(double value) {
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(value)) return 0;
    // The bounds as doubles: the lowest is exact (a power of two); the highest rounds up to
    // the next power of two, so the test is >= and the value is then the top itself.
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value <= static_cast<double>(Limits::lowest())) return Limits::lowest();
    return static_cast<Int>(value);
}

}  // namespace kqUtil
