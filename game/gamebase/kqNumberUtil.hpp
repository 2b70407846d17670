#pragma once
// Number helpers of the client's toolbox (`kqUtil`): money written with a comma between
// groups of three digits, and clamping to bounds.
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

}  // namespace kqUtil
