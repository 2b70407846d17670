/*
 * Groups digits in the number's text, so even the lowest long long needs no negation.
 */
#include "game/gamebase/kqNumberUtil.hpp"

namespace kqUtil {

std::string foramatCurrency(long long n) {
    const bool negative = n < 0;
    std::string digits = std::to_string(n);
    if (negative) digits.erase(0, 1);
    std::string out;
    size_t first = digits.size() % 3;
    // Without this, six digits would give an empty first group and a leading comma.
    if (first == 0) first = 3;
    out = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); i += 3) out += "," + digits.substr(i, 3);
    return negative ? "-" + out : out;
}

}  // namespace kqUtil
