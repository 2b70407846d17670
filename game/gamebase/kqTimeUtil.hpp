#pragma once
// Clock and date texts of the client's toolbox (`kqUtil`): durations as clock texts, time
// stamps as device-local dates, and the date-time texts the server writes event times in,
// read back as texts or time stamps.
//
// Clock texts are two-digit fields joined by ":" (other code compares them as texts, so the
// zeros matter). Times are seconds, with a fraction allowed: since the epoch (server or device
// clock) or durations.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kqUtil {

// ---- Clock and date texts ------------------------------------------------------------------
// The functions of seconds first take the nearest whole second (half up).

// "HH:MM:SS" with the hours mod 24.
std::string SprintfHHMMSS(double seconds);
// "HH:MM:SS" with the whole hours (no wrap).
std::string SprintfHHMMSSNo24(double seconds);
// "HH:MM" with the hours mod 24.
std::string SprintfHHMM(double seconds);
// "MM:SS" with the minutes mod 60.
std::string SprintfMMSS(double seconds);
// As SprintfMMSS, but "60:00" for 3600 s or more.
std::string SprintfMMSSHave60(double seconds);
// "YYYY-MM-DD" of the device-local date of a time stamp.
std::string SprintfYYYYMMDD(double timeStamp);
std::string getDateBySecond(double timeStamp);
// Of a date-time text "YYYY-MM-DD HH:MM:SS" as the server sends event times: "HH:00"; and
// "DD.MM " (with a trailing blank). "" (logged) for a text of another form.
std::string SprintfHHCh(std::string_view dateTime);
std::string SprintfMMDDCh(std::string_view dateTime);
// The device-local calendar fields of a time stamp (its whole seconds).
std::tm localTime(double timeStamp);
// The time stamp of a device-local date-time text; nothing (logged) for a text of another form.
std::optional<long long> GetTimeByDate(std::string_view dateTime);
// "YYYY-MM-DD HH:MM:SS" of a server time's nearest whole second, date and clock both in UTC,
// the zone whose time of day is the value modulo 86400: the form of the server's period texts.
std::string SprintfDateTimeUtc(double serverTime);

// ---- Daily refresh times -------------------------------------------------------------------
// Lists of a day's refresh times as the data writes them, "HH:MM:SS" in ascending order,
// where "24:00:00" is the midnight that ends the day. Moments are server times (seconds,
// whose time of day is the value modulo 86400), taken to the nearest whole second.

// The seconds into the day of a refresh time, 0 to 86400; nothing for a text of another form.
std::optional<long long> secondsOfDayOf(std::string_view clockText);
// The latest moment at or before `now` at which one of the refresh times fell (today's or
// yesterday's); nothing when the list holds no readable time.
std::optional<long long> lastRefreshMoment(const std::vector<std::string>& refreshTimes, double now);
// A refresh time has fallen after `loaded` and at or before `now`: what was loaded then is
// due again. Moments compare, not times of day, so a list loaded after the day's last
// refresh time is due again once the next day's first one has passed. Nothing loaded yet
// (no moment) is always due.
bool isRefreshDue(const std::vector<std::string>& refreshTimes, std::optional<double> loaded, double now);
// The next refresh after `now`: the first time of the list later than now's time of day, or
// the list's first time (the next day's) when none is; with the seconds from now to it.
// Nothing when the list holds no readable time.
struct NextRefresh {
    std::string time;
    double seconds = 0;
};
std::optional<NextRefresh> getNextRefreshTime(const std::vector<std::string>& refreshTimes, double now);

}  // namespace kqUtil
