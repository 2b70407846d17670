#include "game/gamebase/kqTimeUtil.hpp"

#include <gtest/gtest.h>

#include "tests/game/DeviceCalendarSupport.hpp"

namespace {

// ---- Clock texts -------------------------------------------------------------------------------

struct ClockCase {
    const char* name;
    std::string (*fn)(double);
    double seconds;
    const char* text;
};

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, WritesTwoDigitFields) {
    const ClockCase& c = GetParam();
    EXPECT_EQ(c.fn(c.seconds), c.text);
}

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
    EXPECT_EQ(kqUtil::getDateBySecond(17 * 3600 - 1), "1970-01-01");
}

TEST_F(DeviceCalendarTest, DateTimeTextsOfServerEventTimes) {
    EXPECT_EQ(kqUtil::SprintfMMDDCh("2016-03-05 21:00:00"), "05.03 ");
    EXPECT_EQ(kqUtil::SprintfHHCh("2016-03-05 09:30:00"), "09:00");
    std::optional<long long> t = kqUtil::GetTimeByDate("2016-03-05 21:00:00");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, 1457186400);  // 14:00 UTC
    EXPECT_EQ(kqUtil::SprintfYYYYMMDD(static_cast<double>(*t)), "2016-03-05");
}

TEST_F(DeviceCalendarTest, TextsOfAnotherFormAreRefused) {
    EXPECT_FALSE(kqUtil::GetTimeByDate("2016/03/05").has_value());
    EXPECT_EQ(kqUtil::SprintfHHCh("yesterday"), "");
    EXPECT_TRUE(h.logged("not a date-time text: yesterday"));
}

}  // namespace
