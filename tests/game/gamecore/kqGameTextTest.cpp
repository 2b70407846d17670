/*
 * Checks the texts that put elapsed times, small numerals and weekdays into words. The fixture
 * loads the string table first, because most expected values are looked up there by id. The
 * parameterized cases check which text is chosen and which numbers fill it, so they hold whatever
 * the table's wording is. A few plain tests then compare with literal Vietnamese text, which
 * catches a change in the table or in the spacing.
 */
#include "game/gamecore/kqGameText.hpp"

#include <gtest/gtest.h>

#include "engine/FileUtils.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

class GameTextTest : public gametest::GameTest {
protected:
    GameTextTest() {
        // The path is added before the table is loaded, so that "config" is already searched at
        // that point.
        director()->getFileUtils()->addSearchPath("config");
        loadStringTable();
    }
};

// ---- Time-ago texts ----------------------------------------------------------------------------

struct PassCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string (*fn)(double);
    double seconds;
    int stringId;
    // The values for the text's placeholders, in order; empty for a text without numbers.
    std::vector<long long> numbers;
};

class PassTimeTest : public GameTextTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassTimeTest, PicksTheTextAndFillsIt) {
    const PassCase& c = GetParam();
    EXPECT_EQ(c.fn(c.seconds), kqUtil::formatString(getStringTable(c.stringId), c.numbers));
}

// Units are cut, not rounded: 150 seconds give 2 minutes, and 3700 give 1 hour 1 minute. 90000
// seconds are 25 hours, so 1 day and 1 hour, while 200000 are 2 days and 7 hours but name the days
// alone.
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

TEST_F(GameTextTest, PassTimeTextsReadAsThePlayerSeesThem) {
    EXPECT_EQ(kqUtil::getPassTime(7200), "2 giờ 0 phút trước");
    EXPECT_EQ(kqUtil::getPassTime(59), " Trong 1 phút");
}

TEST_F(GameTextTest, SecondsOfTheSecondFormAreRoundedUpAndJoinedWithoutABlank) {
    EXPECT_EQ(kqUtil::getPassTime2(42.3), "43" + getStringTable(400021));
    EXPECT_EQ(kqUtil::getPassTime2(42.3), "43Giây");
}

// ---- Numbers in words --------------------------------------------------------------------------

TEST_F(GameTextTest, NumeralsAndWeekDaysInWords) {
    EXPECT_EQ(kqUtil::getNumberBig(0), "0");
    EXPECT_EQ(kqUtil::getNumberBig(-3), "0");
    EXPECT_EQ(kqUtil::getNumberBig(1), getStringTable(600329));
    EXPECT_EQ(kqUtil::getNumberBig(10), getStringTable(600338));
    // The words cover 1 to 10, ids 600329 to 600338; below that range the answer is "0", above it
    // an empty text.
    EXPECT_EQ(kqUtil::getNumberBig(11), "");
    EXPECT_EQ(kqUtil::getWeekBig(6), getStringTable(600334));
    // Day 7 has a word of its own, id 600339, where the numeral 7 would be 600335.
    EXPECT_EQ(kqUtil::getWeekBig(7), getStringTable(600339));
    EXPECT_NE(kqUtil::getWeekBig(7), kqUtil::getNumberBig(7));
    EXPECT_EQ(kqUtil::getWeekBig(0), "0");
}

TEST_F(GameTextTest, ATablesWeekdayIsNamedAsASentenceNamesIt) {
    // Day 1 is Monday, the second day of the week; 4 is Thursday; 7 is Sunday.
    const std::pair<int, const char*> cases[] = {{1, "thứ Hai"}, {3, "thứ Tư"}, {4, "thứ Năm"}, {6, "thứ Bảy"},
                                                 {7, "Chủ Nhật"}, {0, ""}, {8, ""}};
    // Days outside 1 to 7 give an empty name, not "0" as getWeekBig does.
    for (const auto& [day, name] : cases) EXPECT_EQ(kqUtil::getWeekdayName(day), name) << day;
}

}  // namespace
