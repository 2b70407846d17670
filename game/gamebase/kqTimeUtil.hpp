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

}  // namespace kqUtil
