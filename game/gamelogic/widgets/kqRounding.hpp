#pragma once
// How the widgets round a figure they show: to the nearest whole number, halves going up.
#include <cmath>

namespace kqRounding {

inline double roundHalfUp(double v) { return std::floor(v + 0.5); }

}  // namespace kqRounding
