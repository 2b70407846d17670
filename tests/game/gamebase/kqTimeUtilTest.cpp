/*
 * Covers clock texts, dates on the device's calendar and daily refresh schedules. Clock and
 * schedule cases run from tables whose names become the test names, and calendar cases run on a
 * fixture with a +7 hour zone. Schedules are lists of times of day: isRefreshDue looks back from
 * now to the last load, while getNextRefreshTime looks forward to the next entry. Both treat a
 * time equal to now as already reached.
 */
#include "game/gamebase/kqTimeUtil.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/game/DeviceCalendarSupport.hpp"

namespace {

// ---- Clock texts -------------------------------------------------------------------------------

struct ClockCase {
    // Used as the test name suffix, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    // The formatters share this signature, which lets one table compare their different wrapping
    // rules on the same input.
    std::string (*fn)(double);
    double seconds;
    const char* text;
};

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, WritesTwoDigitFields) {
    const ClockCase& c = GetParam();
    EXPECT_EQ(c.fn(c.seconds), c.text);
}

// Rounding to whole seconds comes before the split into fields, so 59.5 becomes 60 and carries
// into the minutes as 01:00. The input 25 * 3600 + 61 is 25:01:01: the wrapping form shows hour 1,
// the No24 form keeps 25, and HHMM drops the last second. SprintfMMSS loses whole hours, while the
// Have60 form stays at 60:00 from an hour upwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockTextTest,
    ::testing::Values(ClockCase{"hour_less_half_second_rounds_up", kqUtil::SprintfHHMMSS, 3599.5, "01:00:00"},
                      ClockCase{"just_below_half_rounds_down", kqUtil::SprintfHHMMSS, 3599.4, "00:59:59"},
                      ClockCase{"hours_wrap_at_24", kqUtil::SprintfHHMMSS, 25 * 3600 + 61, "01:01:01"},
                      ClockCase{"no24_keeps_whole_hours", kqUtil::SprintfHHMMSSNo24, 25 * 3600 + 61, "25:01:01"},
                      ClockCase{"hhmm", kqUtil::SprintfHHMM, 25 * 3600 + 61, "01:01"},
                      ClockCase{"mmss_wraps_the_minutes", kqUtil::SprintfMMSS, 3600, "00:00"},
                      ClockCase{"mmss", kqUtil::SprintfMMSS, 59.5, "01:00"},
                      ClockCase{"have60_at_an_hour", kqUtil::SprintfMMSSHave60, 3600, "60:00"},
                      ClockCase{"have60_beyond", kqUtil::SprintfMMSSHave60, 7322, "60:00"},
                      ClockCase{"have60_below", kqUtil::SprintfMMSSHave60, 3599, "59:59"},
                      ClockCase{"zero", kqUtil::SprintfHHMMSS, 0, "00:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Dates on the device's calendar ------------------------------------------------------------

using DeviceCalendarTest = gametest::DeviceCalendarTest;

TEST_F(DeviceCalendarTest, DatesAreTheDeviceLocalDay) {
    EXPECT_EQ(kqUtil::SprintfYYYYMMDD(0), "1970-01-01");
    // 17:00 UTC is already the next day at +7.
    EXPECT_EQ(kqUtil::SprintfYYYYMMDD(17 * 3600), "1970-01-02");
    // One second earlier is 23:59:59 local time, still the first day.
    EXPECT_EQ(kqUtil::getDateBySecond(17 * 3600 - 1), "1970-01-01");
}

TEST_F(DeviceCalendarTest, DateTimeTextsOfServerEventTimes) {
    // The day comes before the month, and the trailing space is part of the result.
    EXPECT_EQ(kqUtil::SprintfMMDDCh("2016-03-05 21:00:00"), "05.03 ");
    // The minutes are replaced by 00, not rounded: 09:30 gives 09:00.
    EXPECT_EQ(kqUtil::SprintfHHCh("2016-03-05 09:30:00"), "09:00");
    std::optional<long long> t = kqUtil::GetTimeByDate("2016-03-05 21:00:00");
    // Stops the test here on an empty optional, since the next lines dereference it.
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, 1457186400);  // 14:00 UTC
    EXPECT_EQ(kqUtil::SprintfYYYYMMDD(static_cast<double>(*t)), "2016-03-05");
}

TEST_F(DeviceCalendarTest, TextsOfAnotherFormAreRefused) {
    // A date with slashes and no time of day yields no value, whereas the text formatter below
    // answers with an empty string and a log entry.
    EXPECT_FALSE(kqUtil::GetTimeByDate("2016/03/05").has_value());
    EXPECT_EQ(kqUtil::SprintfHHCh("yesterday"), "");
    EXPECT_TRUE(h.logged("not a date-time text: yesterday"));
}

// ---- Daily refresh times -----------------------------------------------------------------------

// A server time on day 20000 at a time of day.
using gametest::dayTime;
constexpr int kDay = 20000;

// Listed in ascending order, with the day's closing midnight written as 24:00:00 so that it sorts
// last.
const std::vector<std::string> kBountyTimes = {"08:00:00", "10:00:00", "12:00:00", "14:00:00", "16:00:00",
                                               "18:00:00", "20:00:00", "22:00:00", "24:00:00"};
const std::vector<std::string> kShopTimes = {"09:00:00", "12:00:00", "21:00:00"};
const std::vector<std::string> kNoTimes;

struct DueCase {
    const char* name;
    // Points at one of the lists above, which live as long as the program, so the stored test
    // parameters stay valid.
    const std::vector<std::string>* times;
    // Server time of the last load; empty means nothing was loaded yet.
    std::optional<double> loaded;
    double now;
    bool due;
};

class RefreshDueTest : public ::testing::TestWithParam<DueCase> {};

// A refresh is due when some scheduled time t satisfies loaded < t <= now. Loading exactly at
// 12:00 therefore already covers the 12:00 refresh, while a load at 11:59:59 is out of date one
// second later.
TEST_P(RefreshDueTest, ARefreshTimeThatFellAfterTheLoadMakesItDue) {
    const DueCase& c = GetParam();
    EXPECT_EQ(kqUtil::isRefreshDue(*c.times, c.loaded, c.now), c.due);
}

// Without a previous load the answer is true even at 07:00, before the first shop time. An empty
// schedule outranks that rule and is not due. In the reloadedAt21 case, the 22:00 entry alone
// would be enough to make the data stale by morning.
INSTANTIATE_TEST_SUITE_P(
    Moments, RefreshDueTest,
    ::testing::Values(DueCase{"neverLoaded", &kShopTimes, std::nullopt, dayTime(kDay, 7, 0), true},
                      DueCase{"beforeTheFirstTime", &kBountyTimes, dayTime(kDay, 7, 30), dayTime(kDay, 7, 59), false},
                      DueCase{"atTheFirstTime", &kBountyTimes, dayTime(kDay, 7, 30), dayTime(kDay, 8, 0), true},
                      DueCase{"aSecondBefore", &kShopTimes, dayTime(kDay, 11, 59, 59), dayTime(kDay, 12, 0), true},
                      DueCase{"loadedAtTheTime", &kShopTimes, dayTime(kDay, 12, 0), dayTime(kDay, 12, 0), false},
                      // A load after the day's last time is due once the next morning's first
                      // time has passed, though 09:00 is earlier in the day than 21:00.
                      DueCase{"eveningThenMorning", &kShopTimes, dayTime(kDay, 21, 0), dayTime(kDay + 1, 9, 0), true},
                      DueCase{"eveningThenEarlyMorning", &kShopTimes, dayTime(kDay, 21, 30), dayTime(kDay + 1, 8, 0),
                              false},
                      DueCase{"reloadedAt21", &kBountyTimes, dayTime(kDay, 21, 0), dayTime(kDay + 1, 9, 0), true},
                      // "24:00:00" is the midnight that ends the day.
                      DueCase{"midnight", &kBountyTimes, dayTime(kDay, 22, 30), dayTime(kDay + 1, 0, 0), true},
                      DueCase{"beforeMidnight", &kBountyTimes, dayTime(kDay, 22, 30), dayTime(kDay, 23, 59, 59), false},
                      DueCase{"aDayAway", &kShopTimes, dayTime(kDay, 12, 30), dayTime(kDay + 2, 10, 0), true},
                      DueCase{"noTimes", &kNoTimes, std::nullopt, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct NextCase {
    const char* name;
    const std::vector<std::string>* times;
    double now;
    const char* time;
    // Wait from now until that time, in seconds, counted across midnight if needed.
    double seconds;
};

class NextRefreshTest : public ::testing::TestWithParam<NextCase> {};

// The search takes the first entry strictly later than now and, failing that, the first entry of
// the following day. The entry's text is returned as listed, so midnight comes back as 24:00:00.
TEST_P(NextRefreshTest, TheNextTimeOfTheDayOrTheNextDaysFirst) {
    const NextCase& c = GetParam();
    const std::optional<kqUtil::NextRefresh> next = kqUtil::getNextRefreshTime(*c.times, c.now);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->time, c.time);
    EXPECT_DOUBLE_EQ(next->seconds, c.seconds);
}

// At 22:00 the shop list is used up, so the wait is 2 hours to midnight plus 9 hours, 39600
// seconds. At exactly 12:00 the noon entry is passed over for 21:00, 9 hours or 32400 seconds
// away. At 00:00 the previous day's 24:00:00 has been reached, so 08:00:00 follows.
INSTANTIATE_TEST_SUITE_P(
    Times, NextRefreshTest,
    ::testing::Values(NextCase{"noon30", &kShopTimes, dayTime(kDay, 12, 30), "21:00:00", 30600},
                      NextCase{"ten", &kShopTimes, dayTime(kDay, 22, 0), "09:00:00", 39600},
                      NextCase{"exactlyATime", &kShopTimes, dayTime(kDay, 12, 0), "21:00:00", 32400},
                      NextCase{"toMidnight", &kBountyTimes, dayTime(kDay, 22, 30), "24:00:00", 5400},
                      NextCase{"lastSecond", &kBountyTimes, dayTime(kDay, 23, 59, 59), "24:00:00", 1},
                      NextCase{"atMidnight", &kBountyTimes, dayTime(kDay, 0, 0), "08:00:00", 28800}),
    [](const auto& info) { return std::string(info.param.name); });

// 24:00:00 is the upper bound of a time of day, 86400 seconds; one second more is rejected. A
// schedule with no readable entry gives no next time, so callers must check the optional.
TEST(RefreshTimesTest, UnreadableTimesAreSkipped) {
    const std::vector<std::string> times = {"soon", "25:00:00", "12:60:00", "12:00:00"};
    EXPECT_EQ(kqUtil::secondsOfDayOf("24:00:00"), 86400);
    EXPECT_FALSE(kqUtil::secondsOfDayOf("24:00:01").has_value());
    EXPECT_FALSE(kqUtil::getNextRefreshTime({"later"}, 0).has_value());
    const std::optional<kqUtil::NextRefresh> next = kqUtil::getNextRefreshTime(times, dayTime(kDay, 13, 0));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->time, "12:00:00");
    // From 13:00 to noon the next day is 23 hours. Had 25:00:00 been accepted, it would have been
    // nearer, at 12 hours.
    EXPECT_DOUBLE_EQ(next->seconds, 23 * 3600.0);
}

}  // namespace
