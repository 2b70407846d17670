/*
 * Turns durations and small numbers into string-table texts. The time-ago functions share
 * passTime, which floors the seconds, clamps them at zero and splits them into hours and minutes;
 * they then test the units from the largest down. The number functions reach their string id by
 * adding the value to a base id.
 */
#include "game/gamecore/kqGameText.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/kqStringTable.hpp"

namespace kqUtil {

namespace {

struct PassTime {
    long long hours, minutes;
};
PassTime passTime(double seconds) {
    const long long s = std::max<long long>(0, static_cast<long long>(std::floor(seconds)));
    // The cap touches the hours alone: 300000 s is 83 h 20 min and comes back as 72 h 20 min.
    return {std::min<long long>(s / 3600, 72), (s % 3600) / 60};
}

std::string text(int id, const std::vector<long long>& numbers) { return formatString(getStringTable(id), numbers); }

}  // namespace

// ---- Time-ago texts ------------------------------------------------------------------------

std::string getPassTime(double seconds) {
    const PassTime p = passTime(seconds);
    // From 48 hours the spare hours are dropped: 180000 s is 50 h and reads as 2 days, while
    // 100000 s is 27 h and reads as 1 day, 3 hours.
    if (p.hours >= 48) return text(600321, {p.hours / 24});
    if (p.hours >= 24) return text(600322, {p.hours / 24, p.hours % 24});
    if (p.hours > 0) return text(600323, {p.hours, p.minutes});
    if (p.minutes > 0) return text(600324, {p.minutes});
    return getStringTable(400020);
}

std::string getPassTimeShort(double seconds) {
    const PassTime p = passTime(seconds);
    if (p.hours >= 24) return text(600321, {p.hours / 24});
    if (p.hours > 0) return text(600325, {p.hours});
    if (p.minutes > 0) return text(600324, {p.minutes});
    return getStringTable(400020);
}

std::string getPassTime2(double seconds) {
    const PassTime p = passTime(seconds);
    if (p.hours >= 24) return text(600326, {p.hours / 24, p.hours % 24});
    if (p.hours > 0) return text(600327, {p.hours, p.minutes});
    if (p.minutes > 0) return text(600328, {p.minutes});
    // Reached below one full minute: 12.3 gives 13, 59.5 gives 60 and a negative value gives 0.
    const long long up = std::max<long long>(0, static_cast<long long>(std::ceil(seconds)));
    return std::to_string(up) + getStringTable(400021);
}

// ---- Numbers in words ----------------------------------------------------------------------

std::string getNumberBig(int n) {
    if (n <= 0) return "0";
    if (n > 10) return "";
    return getStringTable(600328 + n);
}

std::string getWeekBig(int n) {
    if (n <= 0) return "0";
    if (n > 7) return "";
    return getStringTable(n == 7 ? 600339 : 600328 + n);
}

std::string getWeekdayName(int day) {
    if (day < 1 || day > 7) return "";
    return getStringTable(600903 + day);
}

}  // namespace kqUtil
