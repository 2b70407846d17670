/*
 * Checks that the seconds to a daily refresh time are counted from the server clock less
 * TIME_DELT, first with the server time passed in, then with it taken from the season handler of
 * g_Self.
 */
#include "game/gamecore/kqServerCalendar.hpp"

#include <gtest/gtest.h>

#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "tests/game/DeviceCalendarSupport.hpp"

namespace {

using DeviceCalendarTest = gametest::DeviceCalendarTest;

TEST_F(DeviceCalendarTest, NextRefreshTimeCountsOnTheServerClockLessTheOffset) {
    // The server clock runs TIME_DELT ahead of the calendar the client reckons on.
    const double serverTime = static_cast<double>(*kqUtil::GetTimeByDate("2016-03-05 04:00:00")) + TIME_DELT;
    EXPECT_EQ(kqUtil::getNextRefreshTime("05:00:00", serverTime), 3600);
    // A time already past today gives a negative count and does not roll over to tomorrow: from
    // 04:00:00 back to 03:30:15 is 29 min 45 s, so -1785.
    EXPECT_EQ(kqUtil::getNextRefreshTime("03:30:15", serverTime), -1785);
    EXPECT_FALSE(kqUtil::getNextRefreshTime("5:00", serverTime).has_value());
}

TEST_F(DeviceCalendarTest, NextRefreshTimeReadsThePlayersServerClock) {
    EXPECT_FALSE(kqUtil::getNextRefreshTime("05:00:00").has_value());
    g_Self = createSelfRole();
    g_Self->kSeasonHandler->setServerTime(static_cast<double>(*kqUtil::GetTimeByDate("2016-03-05 04:00:00")) +
                                          TIME_DELT);
    EXPECT_EQ(kqUtil::getNextRefreshTime("05:00:00"), 3600);
}

}  // namespace
