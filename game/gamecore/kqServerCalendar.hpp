#pragma once
// Calendar maths on the server clock (`kqUtil`): how far a daily clock time is from now.
// The server clock runs TIME_DELT ahead of the calendar the client reckons on, so it is
// subtracted first; the day and its hours are then the device calendar's.
#include <optional>
#include <string_view>

namespace kqUtil {

// Seconds from now until the clock time "HH:MM:SS" of today, negative when it has passed;
// now is the server time (the server-clock handler's) less TIME_DELT, on the device's
// calendar. Nothing (logged) for a clock text of another form.
std::optional<long long> getNextRefreshTime(std::string_view clock, double serverTime);
// The same on the player object's server clock (g_Self->kSeasonHandler); nothing (logged)
// before the player object exists.
std::optional<long long> getNextRefreshTime(std::string_view clock);

}  // namespace kqUtil
