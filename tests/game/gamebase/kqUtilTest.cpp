#include "game/gamebase/kqUtil.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/EditBox.hpp"
#include "engine/FileUtils.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Scene.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/GameTestSupport.hpp"

using Json = nlohmann::ordered_json;

namespace {

class UtilTest : public gametest::GameTest {
protected:
    UtilTest() {
        director()->getFileUtils()->addSearchPath("config");
        loadStringTable();
    }
};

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

// The device's zone is seven hours east of UTC in these tests, as the players' phones are, so
// a UTC date would be wrong.
class DeviceCalendarTest : public UtilTest {
protected:
    DeviceCalendarTest() {
        const char* tz = std::getenv("TZ");
        if (tz) m_savedTz = tz;
        m_hadTz = tz != nullptr;
        setenv("TZ", "ICT-7", 1);
        tzset();
    }
    ~DeviceCalendarTest() override {
        if (m_hadTz)
            setenv("TZ", m_savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadTz = false;
    std::string m_savedTz;
};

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

TEST_F(DeviceCalendarTest, NextRefreshTimeCountsOnTheServerClockLessTheOffset) {
    // The server clock runs TIME_DELT ahead of the calendar the client reckons on.
    const double serverTime = static_cast<double>(*kqUtil::GetTimeByDate("2016-03-05 04:00:00")) + TIME_DELT;
    EXPECT_EQ(kqUtil::getNextRefreshTime("05:00:00", serverTime), 3600);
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

// ---- Time-ago texts ----------------------------------------------------------------------------

struct PassCase {
    const char* name;
    std::string (*fn)(double);
    double seconds;
    int stringId;
    std::vector<long long> numbers;
};

class PassTimeTest : public UtilTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassTimeTest, PicksTheTextAndFillsIt) {
    const PassCase& c = GetParam();
    EXPECT_EQ(c.fn(c.seconds), kqUtil::formatString(getStringTable(c.stringId), c.numbers));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassTimeTest,
    ::testing::Values(PassCase{"two_hours", kqUtil::getPassTime, 7200, 600323, {2, 0}},
                      PassCase{"fifty_five_hours_is_two_days", kqUtil::getPassTime, 200000, 600321, {2}},
                      PassCase{"capped_at_three_days", kqUtil::getPassTime, 300000, 600321, {3}},
                      PassCase{"a_day_and_an_hour", kqUtil::getPassTime, 90000, 600322, {1, 1}},
                      PassCase{"minutes", kqUtil::getPassTime, 150, 600324, {2}},
                      PassCase{"under_a_minute", kqUtil::getPassTime, 59, 400020, {}},
                      PassCase{"ahead_of_the_clock", kqUtil::getPassTime, -500, 400020, {}},
                      PassCase{"short_hours", kqUtil::getPassTimeShort, 7200, 600325, {2}},
                      PassCase{"short_days", kqUtil::getPassTimeShort, 90000, 600321, {1}},
                      PassCase{"short_minutes", kqUtil::getPassTimeShort, 61, 600324, {1}},
                      PassCase{"second_form_days", kqUtil::getPassTime2, 90000, 600326, {1, 1}},
                      PassCase{"second_form_hours", kqUtil::getPassTime2, 3700, 600327, {1, 1}},
                      PassCase{"second_form_minutes", kqUtil::getPassTime2, 61, 600328, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UtilTest, PassTimeTextsReadAsThePlayerSeesThem) {
    EXPECT_EQ(kqUtil::getPassTime(7200), "2 giờ 0 phút trước");
    EXPECT_EQ(kqUtil::getPassTime(59), " Trong 1 phút");
}

TEST_F(UtilTest, SecondsOfTheSecondFormAreRoundedUpAndJoinedWithoutABlank) {
    EXPECT_EQ(kqUtil::getPassTime2(42.3), "43" + getStringTable(400021));
    EXPECT_EQ(kqUtil::getPassTime2(42.3), "43Giây");
}

// ---- Numbers and texts -------------------------------------------------------------------------

TEST(FormatString, FillsDirectivesInOrderAndNeverInterpretsOthers) {
    EXPECT_EQ(kqUtil::formatString("%d ngày %d giờ", {2, 5}), "2 ngày 5 giờ");
    EXPECT_EQ(kqUtil::formatString("%02d:%d", {5, 7}), "05:7");
    EXPECT_EQ(kqUtil::formatString("100%%", {}), "100%");
    EXPECT_EQ(kqUtil::formatString("%s lần", {3}), "3 lần");
    // Too few numbers, or a directive that takes no whole number: kept as written.
    EXPECT_EQ(kqUtil::formatString("%d và %d", {1}), "1 và %d");
    EXPECT_EQ(kqUtil::formatString("%n%x%", {1}), "%n%x%");
}

struct CurrencyCase {
    long long n;
    const char* text;
};
class CurrencyTest : public ::testing::TestWithParam<CurrencyCase> {};
TEST_P(CurrencyTest, GroupsDigitsByThree) { EXPECT_EQ(kqUtil::foramatCurrency(GetParam().n), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyTest,
                         ::testing::Values(CurrencyCase{0, "0"}, CurrencyCase{999, "999"}, CurrencyCase{1000, "1,000"},
                                           CurrencyCase{1110001, "1,110,001"}, CurrencyCase{12345, "12,345"},
                                           CurrencyCase{123456789012, "123,456,789,012"},
                                           CurrencyCase{-1234, "-1,234"}));

TEST_F(UtilTest, NumeralsAndWeekDaysInWords) {
    EXPECT_EQ(kqUtil::getNumberBig(0), "0");
    EXPECT_EQ(kqUtil::getNumberBig(-3), "0");
    EXPECT_EQ(kqUtil::getNumberBig(1), getStringTable(600329));
    EXPECT_EQ(kqUtil::getNumberBig(10), getStringTable(600338));
    EXPECT_EQ(kqUtil::getNumberBig(11), "");
    EXPECT_EQ(kqUtil::getWeekBig(6), getStringTable(600334));
    EXPECT_EQ(kqUtil::getWeekBig(7), getStringTable(600339));
    EXPECT_NE(kqUtil::getWeekBig(7), kqUtil::getNumberBig(7));
    EXPECT_EQ(kqUtil::getWeekBig(0), "0");
}

TEST(WordsCount, CountsUtf8CharactersByTheirLeadBytes) {
    EXPECT_EQ(kqUtil::getWordsCount(""), 0u);
    EXPECT_EQ(kqUtil::getWordsCount("abc"), 3u);
    EXPECT_EQ(kqUtil::getWordsCount("Kim Cương"), 9u);
    EXPECT_EQ(kqUtil::getWordsCount("三国"), 2u);
    EXPECT_EQ(kqUtil::getWordsCount("\xF0\x9F\x98\x80!"), 2u);
    // A stray byte counts as one; a sequence cut short at the end counts once.
    EXPECT_EQ(kqUtil::getWordsCount("a\xFF" "b"), 3u);
    EXPECT_EQ(kqUtil::getWordsCount("a\xE4\xB8"), 2u);
}

TEST(NameChecks, KeepOnlyTheAllowedCharacters) {
    EXPECT_EQ(kqUtil::isValidNameWith_1to9And_AtoZ("ab_12"), std::make_pair(true, std::string("ab_12")));
    EXPECT_EQ(kqUtil::isValidNameWith_1to9And_AtoZ("ab-1"), std::make_pair(false, std::string("ab1")));
    EXPECT_EQ(kqUtil::isValidNameWith_1to9And_AtoZ("Tên"), std::make_pair(false, std::string("Tn")));
    EXPECT_EQ(kqUtil::isValidNameWith_0to9("0912345678_"), std::make_pair(true, std::string("0912345678_")));
    EXPECT_EQ(kqUtil::isValidNameWith_0to9("09a1"), std::make_pair(false, std::string("091")));
}

struct SplitCase {
    const char* name;
    const char* text;
    const char* separator;
    int limit;
    std::vector<std::string> pieces;
};
class SplitTest : public ::testing::TestWithParam<SplitCase> {};
TEST_P(SplitTest, CutsAtEachSeparator) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(kqUtil::Split(c.text, c.separator, c.limit), c.pieces);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    ::testing::Values(SplitCase{"trailing_separator_gives_an_empty_piece", "a;b;", ";", 0, {"a", "b", ""}},
                      SplitCase{"limit_drops_the_rest", "a;b;c", ";", 2, {"a", "b"}},
                      SplitCase{"limit_above_the_pieces", "a;b;c", ";", 5, {"a", "b", "c"}},
                      SplitCase{"no_separator", "abc", ";", 0, {"abc"}},
                      SplitCase{"leading_separator", ";a", ";", 0, {"", "a"}},
                      SplitCase{"long_separator", "a::b", "::", 0, {"a", "b"}},
                      SplitCase{"negative_limit_is_no_limit", "1;2", ";", -1, {"1", "2"}},
                      SplitCase{"empty_text", "", ";", 0, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Clamp, HighThenLow) {
    EXPECT_EQ(kqUtil::clamp(9, 1, 5), 5);
    EXPECT_EQ(kqUtil::clamp(0, 1, 5), 1);
    EXPECT_EQ(kqUtil::clamp(3, 1, 5), 3);
}

// ---- Values ------------------------------------------------------------------------------------

TEST(RvSerialize, WritesTablesInTheLiteralFormOfSerialize) {
    const Json record = Json::parse(R"({"Id":3,"List":[12,-1,60],"Name":"Tào Tháo"})");
    const std::optional<std::string> text = rvSerialize(record);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "{\n[\"Id\"]=3,\n[\"List\"]={\n[1]=12,\n[2]=-1,\n[3]=60,\n},\n[\"Name\"]=\"Tào Tháo\",\n}");
    EXPECT_EQ(*text, *serialize(record));
    EXPECT_EQ(rvSerialize(Json(12)), "12");
    EXPECT_FALSE(rvSerialize(Json()).has_value());
    // And it reads back.
    EXPECT_EQ(rvUnserialize(*text), Json::parse(R"({"Id":3,"List":[12,-1,60],"Name":"Tào Tháo"})"));
}

TEST(RvSerialize, AValueWithoutALiteralFormIsAnError) {
    try {
        rvSerialize(Json::binary({1, 2}));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "can not rvSerialize a userdata type.");
    }
}

TEST(CopyTable, CopiesDeeplyAndAbsentGivesAnEmptyTable) {
    Json original = Json::parse(R"({"a":{"b":[1,2]}})");
    Json copy = copyTab(original);
    copy["a"]["b"][0] = 9;
    EXPECT_EQ(original["a"]["b"][0], 1);
    EXPECT_EQ(kqUtil::copyTable(Json()), Json::array());
}

// ---- Random ------------------------------------------------------------------------------------

TEST_F(UtilTest, TheGeneratorIsSeedable) {
    kqUtil::randomSeed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(kqUtil::random(1, 1000));
    kqUtil::randomSeed(42);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) second.push_back(kqUtil::random(1, 1000));
    EXPECT_EQ(first, second);
}

TEST_F(UtilTest, RandomDrawsCoverBothEndsAndNothingElse) {
    kqUtil::randomSeed(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(kqUtil::random(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(kqUtil::random(5, 5), 5);
    EXPECT_EQ(kqUtil::random(5, 1), 5);
    EXPECT_TRUE(h.logged("kqUtil.random: empty interval 5..1"));
}

TEST_F(UtilTest, RandomIndicesAreDistinct) {
    kqUtil::randomSeed(3);
    std::vector<int> all = kqUtil::getRandomIndex(5);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{1, 2, 3, 4, 5}));

    std::vector<int> some = kqUtil::getRandomIndex(10, 4);
    ASSERT_EQ(some.size(), 4u);
    EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 4u);
    for (int v : some) EXPECT_TRUE(v >= 1 && v <= 10);

    EXPECT_EQ(kqUtil::getRandomIndex(3, 5).size(), 3u);
    EXPECT_TRUE(h.logged("kqUtil.getRandomIndex: asked for 5 of 3"));
    EXPECT_TRUE(kqUtil::getRandomIndex(0).empty());
}

TEST_F(UtilTest, EveryPermutationOfThreeComesUp) {
    kqUtil::randomSeed(11);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) seen.insert(kqUtil::getRandomIndex(3));
    EXPECT_EQ(seen.size(), 6u);
}

// ---- Hit tests and screen ----------------------------------------------------------------------

TEST_F(UtilTest, PointInCtrlNeedsTheWholeChainVisibleAndTheExFormDoesNot) {
    auto panel = engine::Node::create();
    panel->setPosition(100, 100);
    auto button = engine::Node::create();
    button->setContentSize({50, 20});
    button->setPosition(10, 10);
    panel->addChild(button.get());

    EXPECT_TRUE(kqUtil::PointInCtrl(button.get(), 120, 115));
    EXPECT_FALSE(kqUtil::PointInCtrl(button.get(), 100, 100));
    panel->setVisible(false);
    EXPECT_FALSE(kqUtil::PointInCtrl(button.get(), 120, 115));
    EXPECT_TRUE(kqUtil::PointInCtrlEx(button.get(), 120, 115));
    EXPECT_FALSE(kqUtil::PointInCtrl(nullptr, 0, 0));
    EXPECT_FALSE(kqUtil::PointInCtrlEx(nullptr, 0, 0));
    EXPECT_FALSE(kqUtil::hasVisibleParent(button.get()));
}

class NarrowScreenTest : public gametest::GameTest {
protected:
    NarrowScreenTest() : gametest::GameTest({1024, 768}) { g_Layout = createLayout(); }
};

TEST_F(NarrowScreenTest, ScreenSizeLeavesOutTheLetterboxBars) {
    engine::Size size = kqUtil::getScreenSize();
    EXPECT_FLOAT_EQ(size.width, 1024);
    EXPECT_NEAR(size.height, 640.0 * 1024 / 1136, 1e-3);
}

TEST_F(UtilTest, ScreenSizeOnAWideFrameIsTheFrame) {
    g_Layout = createLayout();
    EXPECT_EQ(kqUtil::getScreenSize(), engine::Size(1136, 640));
}

// ---- Controls ----------------------------------------------------------------------------------

TEST_F(UtilTest, EditBoxTakesTheParentsWidthAndTheGameFont) {
    auto parent = engine::Node::create();
    parent->setContentSize({300, 80});
    auto box = kqUtil::createEditBox(parent.get(), "Tài khoản", 12);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getContentSize(), engine::Size(300, 40));
    EXPECT_EQ(box->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(box->getPlaceHolder(), "Tài khoản");
    EXPECT_EQ(box->getMaxLength(), 12);
    EXPECT_EQ(box->getFontColor(), engine::Color3B(128, 128, 128));
    EXPECT_EQ(box->getReturnType(), engine::KeyboardReturnType::Done);
    EXPECT_FALSE(kqUtil::createEditBox(nullptr, "", 5));
}

TEST_F(UtilTest, ProgressTimerIsFullCentredAndFillsFromTheLeft) {
    auto parent = engine::Node::create();
    parent->setContentSize({200, 50});
    auto bar = kqUtil::createProgressTimer(parent.get(), "image/common/btn_yellow.png");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getParent(), parent.get());
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 1));
    EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(1, 0));
    // The picture is 170 x 58.
    EXPECT_EQ(bar->getPosition(), engine::Vec2(15, -4));
    EXPECT_FALSE(kqUtil::createProgressTimer(parent.get(), "image/none.png"));
}

// ---- List views --------------------------------------------------------------------------------

struct OffsetCase {
    const char* name;
    int direction;
    int fillOrder;
    int index;
    engine::Vec2 offset;
};
class TableOffsetTest : public UtilTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(TableOffsetTest, ScrollsTheCellIntoView) {
    const OffsetCase& c = GetParam();
    auto view = engine::ScrollView::create({100, 100});
    view->setContentSize({1000, 1000});
    view->setContentOffset({-1, -1});
    kqUtil::setTableViewOffset(view.get(), c.direction, c.fillOrder, 2, 10, 100, c.index);
    EXPECT_EQ(view->getContentOffset(), c.offset);
}

constexpr int kV = static_cast<int>(engine::ScrollDirection::Vertical);
constexpr int kH = static_cast<int>(engine::ScrollDirection::Horizontal);
INSTANTIATE_TEST_SUITE_P(
    Cases, TableOffsetTest,
    ::testing::Values(OffsetCase{"vertical_top_down", kV, kTableViewFillTopDown, 3, {0, -600}},
                      OffsetCase{"vertical_bottom_up", kV, kTableViewFillBottomUp, 3, {0, -301}},
                      OffsetCase{"horizontal_top_down", kH, kTableViewFillTopDown, 3, {-700, 0}},
                      OffsetCase{"horizontal_bottom_up", kH, kTableViewFillBottomUp, 3, {-300, 0}},
                      OffsetCase{"on_the_first_page", kV, kTableViewFillTopDown, 1, {-1, -1}},
                      OffsetCase{"beyond_the_total", kV, kTableViewFillTopDown, 11, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UtilTest, PagedListLoadsWhenItStandsAtItsEnd) {
    int loads = 0;
    auto load = [&] { ++loads; };
    auto view = engine::ScrollView::create({100, 100});
    view->setContentSize({1000, 1000});

    // Sideways (the two paged lists): the far end is at x -900.
    view->setContentOffset({-450, 0});
    EXPECT_FALSE(kqUtil::refreshTableViewLoad(view.get(), 100, 1, load));
    view->setContentOffset({-900, 0});
    EXPECT_TRUE(kqUtil::refreshTableViewLoad(view.get(), 100, 1, load));
    EXPECT_EQ(loads, 1);

    // Direction 0 measures the height: pulled past either end.
    view->setContentOffset({0, -450});
    EXPECT_FALSE(kqUtil::refreshTableViewLoad(view.get(), 100, 0, load));
    view->setContentOffset({0, 10});
    EXPECT_TRUE(kqUtil::refreshTableViewLoad(view.get(), 100, 0, load));
    EXPECT_EQ(loads, 2);

    // Everything (nearly) fits: nothing to load.
    view->setContentSize({104, 104});
    view->setContentOffset({-50, 50});
    EXPECT_FALSE(kqUtil::refreshTableViewLoad(view.get(), 100, 1, load));
    EXPECT_FALSE(kqUtil::refreshTableViewLoad(nullptr, 100, 1, load));
    EXPECT_FALSE(kqUtil::refreshTableViewLoad(view.get(), 100, 1, nullptr));
    EXPECT_EQ(loads, 2);
}

}  // namespace
