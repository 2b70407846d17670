#pragma once
// The side of a render target that holds a label drawn at that size: whole pixels, rounded
// up so nothing of the label is cut, and never empty (a target needs at least one pixel).
#include <algorithm>
#include <cmath>

inline int renderTargetSide(float length) { return std::max(1, static_cast<int>(std::ceil(length))); }
