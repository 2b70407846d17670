#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamebase/kqTimeUtil.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace {

using playertest::Json;

class SeasonHandlerTest : public playertest::PlayerTest {
protected:
    kqSeasonHandler& clock() { return *g_Self->kSeasonHandler; }
    // A server time whose time of day is h:m:s (the day itself does not matter).
    static double at(int h, int m, int s) { return 20000 * 86400.0 + h * 3600 + m * 60 + s; }
};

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
    EXPECT_NEAR(clock().getServerTime() - first, 2.5, 0.04);
    // The windows that read the last received value see it unmoved.
    EXPECT_EQ(clock().qwServerTime(), 1700000000);
}

struct NightCase {
    int h, m, s;
    bool night;
};

class NightTest : public SeasonHandlerTest, public ::testing::WithParamInterface<NightCase> {};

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

class DoubleDropTest : public SeasonHandlerTest {
protected:
    DoubleDropTest() { clock().setServerTime(at(12, 0, 0)); }
    // The "now" that offers are compared with.
    std::string now() const {
        const double t = g_Self->kSeasonHandler->getServerTime();
        return kqUtil::SprintfYYYYMMDD(t - 28800) + " " + kqUtil::SprintfHHMMSS(t);
    }
    static Json offer(const std::string& start, const std::string& end, std::initializer_list<int> modes) {
        Json o = {{"StartTime", start}, {"EndTime", end}, {"FubenList", Json::array()}};
        for (int m : modes) o["FubenList"].push_back({{"FubenType", m}, {"Rate", m * 10}});
        return o;
    }
};

TEST_F(DoubleDropTest, WithoutDoubleDropDataNoModeHasAnOffer) {
    for (int mode = 1; mode <= 6; ++mode) EXPECT_EQ(clock().doActivityDrop(mode), nullptr);
}

TEST_F(DoubleDropTest, TheFirstRunningOfferWithTheModeAnswersAndAnOfferStartingNowRuns) {
    data()["DoubleDropInfo"]["DoubleDropList"] = Json::array({
        offer("2000-01-01 00:00:00", "2000-01-02 00:00:00", {1}),  // long over
        offer(now(), "2999-01-01 00:00:00", {2, 1}),               // starts this very second
        offer("2000-01-01 00:00:00", "2999-01-01 00:00:00", {1, 3}),
    });
    const Json* normal = clock().doActivityDrop(1);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ((*normal)["Rate"], 10);
    EXPECT_EQ(normal, &data()["DoubleDropInfo"]["DoubleDropList"][1]["FubenList"][1]);
    ASSERT_NE(clock().doActivityDrop(3), nullptr);
    EXPECT_EQ(clock().doActivityDrop(4), nullptr);
    h.stepSeconds(1);
    EXPECT_NE(clock().doActivityDrop(2), nullptr);  // still running
}

TEST_F(DoubleDropTest, AnOfferThatEndedASecondAgoIsOver) {
    h.stepSeconds(1);
    const double t = clock().getServerTime() - 1;
    const std::string justBefore = kqUtil::SprintfYYYYMMDD(t - 28800) + " " + kqUtil::SprintfHHMMSS(t);
    data()["DoubleDropInfo"]["DoubleDropList"] = Json::array({offer("2000-01-01 00:00:00", justBefore, {5})});
    EXPECT_EQ(clock().doActivityDrop(5), nullptr);
}

TEST_F(DoubleDropTest, AnActivityDropDayLastsUntilItsEndDayIsOver) {
    const double t = clock().getServerTime() - 28800;
    const std::string today = kqUtil::SprintfYYYYMMDD(t), yesterday = kqUtil::SprintfYYYYMMDD(t - 86400);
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
