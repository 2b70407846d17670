/*
 * Checks the clock that the model takes from the server, and the day, night, activity period and
 * double drop answers worked out from it. Tests set the server time directly or through the
 * entered game data, then move the local clock with h.stepSeconds and read the answer back. The
 * fixtures build on each other: one adds the time zone, another a fixed noon and a builder for
 * offers. Offers and drop days are searched in the player's data and the config, and the answers
 * are pointers, null where nothing runs.
 */
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "game/gamebase/kqTimeUtil.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace {

using playertest::Json;

class SeasonHandlerTest : public playertest::PlayerTest {
protected:
    // Looked up at each call, so it follows whatever handler the player object holds at that
    // moment.
    kqSeasonHandler& clock() { return *g_Self->kSeasonHandler; }
    // A server time whose time of day is h:m:s (the day itself does not matter).
    static double at(int h, int m, int s) { return 20000 * 86400.0 + h * 3600 + m * 60 + s; }
};

// The three seconds before init must not count: only the two after it do, which is why the
// expected value is 2 and not 5.
TEST_F(SeasonHandlerTest, BeforeTheGameIsEnteredItCountsTheSecondsSinceInit) {
    h.stepSeconds(3);
    clock().init();
    h.stepSeconds(2);
    EXPECT_NEAR(clock().getServerTime(), 2, 0.05);
}

TEST_F(SeasonHandlerTest, EnteringTakesTheServersTimeAndTheLocalClockRunsItOn) {
    data()["GameEnvInfo"]["ServTime"] = 1700000000;
    clock().onAfterEnterGame();
    EXPECT_NEAR(clock().getServerTime(), 1700000000, 0.001);
    const double first = clock().getServerTime();
    h.stepSeconds(2.5);
    // getServerTime moves on with the local clock, while qwServerTime below keeps the number as
    // received until another one is set.
    EXPECT_NEAR(clock().getServerTime() - first, 2.5, 0.04);
    // The windows that read the last received value see it unmoved.
    EXPECT_EQ(clock().qwServerTime(), 1700000000);
}

struct NightCase {
    int h, m, s;
    bool night;
};

class NightTest : public SeasonHandlerTest, public ::testing::WithParamInterface<NightCase> {};

// Night spans midnight, so it cannot be one plain range within a day: 23:59:59 and 00:00:00 are
// both night. The cases sit on each limit and one second beside it: 19:00:00 and 06:00:00 are in,
// 18:59:59 and 06:00:01 are out.
TEST_P(NightTest, NightRunsFromSevenInTheEveningToSixInTheMorningBothIncluded) {
    const NightCase c = GetParam();
    clock().setServerTime(at(c.h, c.m, c.s));
    EXPECT_EQ(clock().isNight(), c.night) << c.h << ":" << c.m << ":" << c.s;
}

INSTANTIATE_TEST_SUITE_P(Times, NightTest,
                         ::testing::Values(NightCase{19, 0, 0, true}, NightCase{6, 0, 0, true},
                                           NightCase{6, 0, 1, false}, NightCase{18, 59, 59, false},
                                           NightCase{0, 0, 0, true}, NightCase{23, 59, 59, true},
                                           NightCase{12, 0, 0, false}));

// The device's time zone for one test, put back after it.
class ZoneTest : public SeasonHandlerTest {
protected:
    // An unset TZ and an empty one are different settings, so a variable that was not there is
    // removed and not set to "". The C library reads the change at tzset.
    ~ZoneTest() override {
        if (m_had) ::setenv("TZ", m_kept.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    void zone(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }

private:
    // These three are initialised in the order they are declared, and the other two read this one.
    // The text is copied because setenv may invalidate the pointer that getenv gave.
    const char* m_before = std::getenv("TZ");
    bool m_had = m_before != nullptr;
    std::string m_kept = m_before ? m_before : "";
};

TEST_F(ZoneTest, TheActivityMomentIsTheServerTimesUtcDateAndClockInEveryZone) {
    // 2027-01-02 00:30:00 UTC: a device seven hours east once read the day before for the
    // first hour after midnight (its date from the server time less eight hours).
    const double t = 1798849800;
    struct Case {
        double at;
        const char* moment;
    };
    // The time is rounded to the nearest second before it is split into date and clock. With t at
    // 00:30:00, t - 1800.6 is 23:59:59.4 and stays on the first of January, while t - 1800.5 is
    // 23:59:59.5 and becomes midnight of the second. The last case is 0.6 seconds before the next
    // midnight and must not reach it.
    const Case cases[] = {
        {t, "2027-01-02 00:30:00"},
        {t - 1800, "2027-01-02 00:00:00"},
        {t - 1800.6, "2027-01-01 23:59:59"},
        {t - 1800.5, "2027-01-02 00:00:00"},  // the nearest second carries the date with it
        {t + 23.5 * 3600 - 0.6, "2027-01-02 23:59:59"},
    };
    // In a TZ string the sign is that of the way back to UTC: ICT-7 is seven hours east, EST5 five
    // hours west.
    for (const char* tz : {"ICT-7", "CST-8", "UTC0", "EST5"}) {
        zone(tz);
        for (const Case& c : cases) {
            clock().setServerTime(c.at);
            EXPECT_EQ(clock().activityMoment(), c.moment) << tz << " at " << c.at;
        }
    }
}

TEST_F(SeasonHandlerTest, APeriodHoldsItsStartAndItsEndAndNotASecondOutside) {
    clock().setServerTime(1798849800);  // 2027-01-02 00:30:00
    struct Case {
        const char *start, *end;
        bool holds;
    };
    // With the clock at 00:30:00, a period starting or ending on that very second holds it, and
    // one second further off does not. Empty texts give false.
    const Case cases[] = {
        {"2027-01-02 00:30:00", "2027-01-02 01:00:00", true},
        {"2027-01-01 00:00:00", "2027-01-02 00:30:00", true},
        {"2027-01-02 00:30:01", "2027-01-03 00:00:00", false},
        {"2027-01-01 00:00:00", "2027-01-02 00:29:59", false},
        {"", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(clock().isActivityPeriod(c.start, c.end), c.holds) << c.start << " " << c.end;
}

class DoubleDropTest : public SeasonHandlerTest {
protected:
    // Noon keeps the one second steps of these tests far from a change of day.
    DoubleDropTest() { clock().setServerTime(at(12, 0, 0)); }
    // The "now" that offers are compared with.
    std::string now() { return clock().activityMoment(); }
    static Json offer(const std::string& start, const std::string& end, std::initializer_list<int> modes) {
        Json o = {{"StartTime", start}, {"EndTime", end}, {"FubenList", Json::array()}};
        // The rate is ten times the mode, so a test can tell from the rate which mode's entry it
        // was given.
        for (int m : modes) o["FubenList"].push_back({{"FubenType", m}, {"Rate", m * 10}});
        return o;
    }
};

TEST_F(DoubleDropTest, WithoutDoubleDropDataNoModeHasAnOffer) {
    for (int mode = 1; mode <= 6; ++mode) EXPECT_EQ(clock().doActivityDrop(mode), nullptr);
}

// Mode 1 skips the finished offer and stops at the second one, though the third has it too. Mode 3
// is missing from the second, so the search goes on to the third. Mode 4 is in none.
TEST_F(DoubleDropTest, TheFirstRunningOfferWithTheModeAnswersAndAnOfferStartingNowRuns) {
    data()["DoubleDropInfo"]["DoubleDropList"] = Json::array({
        offer("2000-01-01 00:00:00", "2000-01-02 00:00:00", {1}),  // long over
        offer(now(), "2999-01-01 00:00:00", {2, 1}),               // starts this very second
        offer("2000-01-01 00:00:00", "2999-01-01 00:00:00", {1, 3}),
    });
    const Json* normal = clock().doActivityDrop(1);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ((*normal)["Rate"], 10);
    // The answer points into the player's own data and is no copy, so it lasts only as long as
    // that list is left unchanged.
    EXPECT_EQ(normal, &data()["DoubleDropInfo"]["DoubleDropList"][1]["FubenList"][1]);
    ASSERT_NE(clock().doActivityDrop(3), nullptr);
    EXPECT_EQ(clock().doActivityDrop(4), nullptr);
    h.stepSeconds(1);
    EXPECT_NE(clock().doActivityDrop(2), nullptr);  // still running
}

TEST_F(DoubleDropTest, AnOfferThatEndedASecondAgoIsOver) {
    h.stepSeconds(1);
    const std::string justBefore = kqUtil::SprintfDateTimeUtc(clock().getServerTime() - 1);
    data()["DoubleDropInfo"]["DoubleDropList"] = Json::array({offer("2000-01-01 00:00:00", justBefore, {5})});
    EXPECT_EQ(clock().doActivityDrop(5), nullptr);
}

// The end day counts in full: at noon an entry with today's date still runs, and yesterday's is
// passed over in favour of the later entry for the same mode.
TEST_F(DoubleDropTest, AnActivityDropDayLastsUntilItsEndDayIsOver) {
    const double t = clock().getServerTime();
    const std::string today = kqUtil::SprintfDateTimeUtc(t).substr(0, 10),
                      yesterday = kqUtil::SprintfDateTimeUtc(t - 86400).substr(0, 10);
    config->put(kqActivityDropCfg{
        std::make_shared<const Json>(Json{{"activityList", Json::array({
                                                               {{"fubenType", 1}, {"endDay", yesterday}},
                                                               {{"fubenType", 2}, {"endDay", today}},
                                                               {{"fubenType", 1}, {"endDay", today}},
                                                           })}})});
    const Json* day = clock().isActivityDropDay(1);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ((*day)["endDay"], today);
    EXPECT_EQ(clock().isActivityDropDay(3), nullptr);
}

}  // namespace
