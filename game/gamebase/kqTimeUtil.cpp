/*
 * Turns seconds into clock and date texts, parses date-times back, and works out daily refresh
 * moments. Durations are rounded once and split by floor arithmetic before formatting. Refresh
 * questions reduce each time text to seconds of the day and compare it with the rounded server
 * time. Nothing is kept between calls; the device's time zone affects only the functions built on
 * localTime or mktime.
 */
#include "game/gamebase/kqTimeUtil.hpp"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "game/gamebase/GlobalVars.hpp"

namespace kqUtil {

namespace {

// Lua's floor division and modulo, so that a negative duration does not turn fields odd.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    // C++ division truncates towards zero, so an inexact quotient of unlike signs is lowered by
    // one: -1 / 60 gives -1, and floorMod then gives 59 rather than -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
long long floorMod(long long a, long long b) { return a - floorDiv(a, b) * b; }

long long roundHalfUp(double seconds) { return static_cast<long long>(std::floor(seconds + 0.5)); }

// Declared apart from its definition to carry the format attribute, which lets the compiler check
// arguments against the format.
std::string printfText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string printfText(const char* format, ...) {
    char buf[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

struct ClockFields {
    long long hours, minutes, seconds;
};
// Rounding comes before splitting, so that a carry reaches the higher fields: 3599.6 becomes 3600,
// hence 1 hour, 0 minutes, 0 seconds. The hours are not wrapped here; callers that want a day
// clock do that.
ClockFields clockFields(double seconds) {
    const long long s = roundHalfUp(seconds);
    return {floorDiv(s, 3600), floorDiv(floorMod(s, 3600), 60), floorMod(s, 60)};
}

// "YYYY-MM-DD HH:MM:SS" as the server writes event times.
std::optional<std::tm> parseDateTime(std::string_view text, const char* who) {
    std::tm fields{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const std::string copy(text);
    char tail = 0;
    // The last %c catches anything after the seconds: a seventh item means trailing text, and
    // fewer than six mean a field is missing. Both are refused.
    const int n = std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &tail);
    if (n != 6) {
        echo(std::string(who) + ": not a date-time text: " + copy);
        return std::nullopt;
    }
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value leaves it to mktime to find out whether daylight saving time applies at
    // that date.
    fields.tm_isdst = -1;
    return fields;
}

}  // namespace

std::tm localTime(double timeStamp) {
    // Floor rather than a plain cast, so that a fractional stamp before the epoch goes to the
    // earlier second.
    std::time_t t = static_cast<std::time_t>(std::floor(timeStamp));
    std::tm fields{};
    localtime_r(&t, &fields);
    return fields;
}

// ---- Clock and date texts ------------------------------------------------------------------

std::string SprintfHHMMSS(double seconds) {
    const ClockFields f = clockFields(seconds);
    return printfText("%02lld:%02lld:%02lld", floorMod(f.hours, 24), f.minutes, f.seconds);
}

std::string SprintfHHMMSSNo24(double seconds) {
    const ClockFields f = clockFields(seconds);
    return printfText("%02lld:%02lld:%02lld", f.hours, f.minutes, f.seconds);
}

std::string SprintfHHMM(double seconds) {
    const ClockFields f = clockFields(seconds);
    return printfText("%02lld:%02lld", floorMod(f.hours, 24), f.minutes);
}

std::string SprintfMMSS(double seconds) {
    const ClockFields f = clockFields(seconds);
    return printfText("%02lld:%02lld", floorMod(f.minutes, 60), f.seconds);
}

std::string SprintfMMSSHave60(double seconds) {
    if (seconds >= 3600) return "60:00";
    return SprintfMMSS(seconds);
}

std::string SprintfYYYYMMDD(double timeStamp) {
    const std::tm t = localTime(timeStamp);
    return printfText("%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

std::string SprintfDateTimeUtc(double serverTime) {
    const std::time_t t = static_cast<std::time_t>(roundHalfUp(serverTime));
    std::tm f{};
    gmtime_r(&t, &f);
    return printfText("%04d-%02d-%02d %02d:%02d:%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec);
}

std::string getDateBySecond(double timeStamp) { return SprintfYYYYMMDD(timeStamp); }

std::string SprintfHHCh(std::string_view dateTime) {
    auto t = parseDateTime(dateTime, "kqUtil.SprintfHHCh");
    if (!t) return "";
    return printfText("%02d:00", t->tm_hour);
}

std::string SprintfMMDDCh(std::string_view dateTime) {
    auto t = parseDateTime(dateTime, "kqUtil.SprintfMMDDCh");
    if (!t) return "";
    return printfText("%02d.%02d ", t->tm_mday, t->tm_mon + 1);
}

std::optional<long long> GetTimeByDate(std::string_view dateTime) {
    auto t = parseDateTime(dateTime, "kqUtil.GetTimeByDate");
    if (!t) return std::nullopt;
    const std::time_t stamp = std::mktime(&*t);
    // mktime reports failure as -1, so the second just before the epoch also yields nothing.
    if (stamp == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<long long>(stamp);
}

}  // namespace kqUtil

namespace kqUtil {

namespace {
constexpr long long kDay = 86400;
}

std::optional<long long> secondsOfDayOf(std::string_view clockText) {
    int hours = 0, minutes = 0, seconds = 0;
    char tail = 0;
    const std::string copy(clockText);
    if (std::sscanf(copy.c_str(), "%d:%d:%d%c", &hours, &minutes, &seconds, &tail) != 3) return std::nullopt;
    if (hours < 0 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return std::nullopt;
    const long long at = hours * 3600LL + minutes * 60LL + seconds;
    // The hours have no upper check of their own; this bound on the total admits "24:00:00"
    // (86400) and refuses "24:00:01".
    if (at > kDay) return std::nullopt;
    return at;
}

std::optional<long long> lastRefreshMoment(const std::vector<std::string>& refreshTimes, double now) {
    const long long moment = roundHalfUp(now);
    const long long dayStart = moment - floorMod(moment, kDay);
    std::optional<long long> last;
    for (const std::string& text : refreshTimes) {
        const std::optional<long long> at = secondsOfDayOf(text);
        if (!at) continue;
        // Today's fall of the time, or yesterday's when today's is still to come.
        long long fell = dayStart + *at;
        // At 10:00, "05:00:00" fell today while "12:00:00" moves back to yesterday, so 05:00 today
        // is the latest. "24:00:00" always lies ahead and moves back to the midnight that began
        // today.
        if (fell > moment) fell -= kDay;
        if (!last || fell > *last) last = fell;
    }
    return last;
}

bool isRefreshDue(const std::vector<std::string>& refreshTimes, std::optional<double> loaded, double now) {
    const std::optional<long long> last = lastRefreshMoment(refreshTimes, now);
    // Without a readable time nothing is due, even if nothing has been loaded; this test must
    // precede the next.
    if (!last) return false;
    if (!loaded) return true;
    // Strictly earlier: a load in the very second of the refresh counts as having it.
    return roundHalfUp(*loaded) < *last;
}

std::optional<NextRefresh> getNextRefreshTime(const std::vector<std::string>& refreshTimes, double now) {
    const long long ofDay = floorMod(roundHalfUp(now), kDay);
    std::optional<std::pair<std::string, long long>> first;
    for (const std::string& text : refreshTimes) {
        const std::optional<long long> at = secondsOfDayOf(text);
        if (!at) continue;
        if (!first) first = {text, *at};
        // Returning the first later time relies on the list's ascending order. A time equal to now
        // counts as passed.
        if (*at > ofDay) return NextRefresh{text, static_cast<double>(*at - ofDay)};
    }
    if (!first) return std::nullopt;
    // With now at 23:00 (82800) and a first time of 05:00 (18000), the wait is 18000 + 86400 -
    // 82800 = 21600 seconds.
    return NextRefresh{first->first, static_cast<double>(first->second + kDay - ofDay)};
}

}  // namespace kqUtil
