#pragma once
// Texts of the client's toolbox (`kqUtil`) that come from the string table by number:
// how long ago something happened, and numerals and week days in words.
#include <string>

namespace kqUtil {

// ---- Time-ago texts ------------------------------------------------------------------------
// Windows pass the seconds since an event; hours are capped at 72. A negative duration (an
// event ahead of the clock) counts as none.

// Strings 600321 (2 or 3 days), 600322 (days, hours), 600323 (hours, minutes), 600324
// (minutes) or 400020 (under a minute).
std::string getPassTime(double seconds);
// Strings 600321 (days), 600325 (hours), 600324 (minutes) or 400020.
std::string getPassTimeShort(double seconds);
// Strings 600326 (days, hours), 600327 (hours, minutes), 600328 (minutes), or the seconds
// rounded up followed by string 400021.
std::string getPassTime2(double seconds);

// ---- Numbers in words ----------------------------------------------------------------------

// The numeral in words for 1 to 10 (strings 600329 to 600338); "0" for 0 or less; "" above 10.
std::string getNumberBig(int n);
// The week-day word for 1 to 7 (600329 to 600334, then 600339); "0" for 0 or less; "" above 7.
std::string getWeekBig(int n);
// The weekday as a sentence names it, of a table's day 1 (Monday, "thứ Hai") to 7 (Sunday,
// "Chủ Nhật"): strings 600904 to 600910; "" for any other day.
std::string getWeekdayName(int day);

}  // namespace kqUtil
