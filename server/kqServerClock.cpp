#include "server/kqServerClock.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace kqserver {

namespace {

long long machineUtc() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = floorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool leap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

ServerClock& ServerClock::shared() {
    static ServerClock clock;
    return clock;
}

ServerClock::ServerClock() { reset(); }

// Held, the machine's clock as it read at the hold: the offset then moves it as it does a
// running clock.
long long ServerClock::machineOrHeld() const { return m_held.load() ? m_heldAt.load() : machineUtc(); }

long long ServerClock::utcNow() const { return machineOrHeld() + m_offset.load(); }

long long ServerClock::secondOfDay() const {
    const long long t = gameNow() % kDaySeconds;
    return t < 0 ? t + kDaySeconds : t;
}

void ServerClock::setGame(long long gameSeconds) {
    const int day = openServDay();
    m_offset = gameSeconds - kTimeDelt - machineOrHeld();
    setOpenDay(day);
}

void ServerClock::moveBy(long long seconds) { m_offset += seconds; }

void ServerClock::hold() {
    if (m_held.load()) return;
    m_heldAt = machineUtc();
    m_held = true;
}

void ServerClock::release() {
    if (!m_held.load()) return;
    m_offset += m_heldAt.load() - machineUtc();
    m_held = false;
}

void ServerClock::reset() {
    if (m_held.load()) m_heldAt = machineUtc();
    m_offset = 0;
    // A run that names its start (the test suite does, so that no test meets a daily refresh,
    // a new weekday or an event's end by the hour the machine happens to run it at) starts
    // there at every reset and runs on from it.
    if (const char* start = std::getenv(kStartVariable))
        if (auto t = parseGameTime(start)) m_offset = *t - kTimeDelt - machineOrHeld();
    setOpenDay(1);
}

void ServerClock::setOpenDay(int day) { m_openDay = floorDiv(gameNow(), kDaySeconds) - (day - 1); }

int ServerClock::openServDay() const {
    return static_cast<int>(floorDiv(gameNow(), kDaySeconds) - m_openDay.load() + 1);
}

std::optional<long long> ServerClock::parseGameTime(std::string_view text) {
    // Exactly "YYYY-MM-DD HH:MM:SS".
    static constexpr std::string_view kForm = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kForm.size()) return std::nullopt;
    for (size_t i = 0; i < kForm.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kForm[i] == 'd' ? !digit : text[i] != kForm[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t n) {
        long long v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const long long y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    const long long h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mo < 1 || mo > 12 || d < 1) return std::nullopt;
    if (d > kMonthDays[mo - 1] + (mo == 2 && leap(y) ? 1 : 0)) return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    return daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kDaySeconds + h * 3600 + mi * 60 + s;
}

std::string ServerClock::formatGameTime(long long t) {
    const long long days = floorDiv(t, kDaySeconds), secs = t - days * kDaySeconds;
    // Civil date of a day number, the inverse of daysFromCivil.
    const long long z = days + 719468;
    const long long era = floorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
    // Room for the widest each field could print, so the format never truncates.
    char out[128];
    std::snprintf(out, sizeof out, "%04lld-%02u-%02u %02lld:%02lld:%02lld", y, m, d, secs / 3600, secs / 60 % 60, secs % 60);
    return out;
}

long long secondsNow() { return ServerClock::shared().gameNow(); }

}  // namespace kqserver
