/*
 * Works out the seconds from a server moment to a clock time such as 21:00:00 on the same calendar
 * day; the shorter form takes the moment from the player object's clock, and both log and give
 * nullopt when they cannot answer.
 */
#include "game/gamecore/kqServerCalendar.hpp"

#include <cmath>
#include <ctime>
#include <string>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace kqUtil {

namespace {

std::optional<int> twoDigits(std::string_view text, size_t at) {
    if (text.size() < at + 2) return std::nullopt;
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

}  // namespace

std::optional<long long> getNextRefreshTime(std::string_view clock, double serverTime) {
    // Digits are read at offsets 0, 3 and 6; separators and ranges are not checked.
    auto hh = twoDigits(clock, 0), mm = twoDigits(clock, 3), ss = twoDigits(clock, 6);
    if (!hh || !mm || !ss) {
        echo("kqUtil.getNextRefreshTime: not a clock text: " + std::string(clock));
        return std::nullopt;
    }
    const std::time_t calendarNow = static_cast<std::time_t>(std::floor(serverTime - TIME_DELT));
    std::tm now{};
    localtime_r(&calendarNow, &now);
    // Negative once the time has passed: 21:00:00 asked at 22:30:00 gives -3600 - 1800 = -5400.
    return static_cast<long long>(*hh - now.tm_hour) * 3600 + static_cast<long long>(*mm - now.tm_min) * 60 +
           (*ss - now.tm_sec);
}

std::optional<long long> getNextRefreshTime(std::string_view clock) {
    if (!g_Self || !g_Self->kSeasonHandler) {
        echo("kqUtil.getNextRefreshTime: no server clock yet");
        return std::nullopt;
    }
    return getNextRefreshTime(clock, g_Self->kSeasonHandler->getServerTime());
}

}  // namespace kqUtil
