/*
 * Pins down the text helpers: filling number directives, counting UTF-8 characters, filtering
 * names and splitting on a separator. Malformed or surplus input is expected to give a defined
 * result instead of an error. The split cases run from a table, while the others are written out
 * in place.
 */
#include "game/gamebase/kqTextUtil.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FormatString, FillsDirectivesInOrderAndNeverInterpretsOthers) {
    EXPECT_EQ(kqUtil::formatString("%d ngày %d giờ", {2, 5}), "2 ngày 5 giờ");
    EXPECT_EQ(kqUtil::formatString("%02d:%d", {5, 7}), "05:7");
    // A doubled percent sign prints one and uses up no number, so it works with an empty list.
    EXPECT_EQ(kqUtil::formatString("100%%", {}), "100%");
    EXPECT_EQ(kqUtil::formatString("%s lần", {3}), "3 lần");
    // Too few numbers, or a directive that takes no whole number: kept as written.
    EXPECT_EQ(kqUtil::formatString("%d và %d", {1}), "1 và %d");
    // The number 1 stays unused here: neither directive accepts it, and the lone percent sign at
    // the end is kept too.
    EXPECT_EQ(kqUtil::formatString("%n%x%", {1}), "%n%x%");
}

TEST(WordsCount, CountsUtf8CharactersByTheirLeadBytes) {
    EXPECT_EQ(kqUtil::getWordsCount(""), 0u);
    EXPECT_EQ(kqUtil::getWordsCount("abc"), 3u);
    EXPECT_EQ(kqUtil::getWordsCount("Kim Cương"), 9u);
    EXPECT_EQ(kqUtil::getWordsCount("三国"), 2u);
    EXPECT_EQ(kqUtil::getWordsCount("\xF0\x9F\x98\x80!"), 2u);
    // A stray byte counts as one; a sequence cut short at the end counts once.
    EXPECT_EQ(kqUtil::getWordsCount("a\xFF" "b"), 3u);
    // E4 announces a three-byte character but one continuation byte follows; the pair still counts
    // as one, plus the letter a.
    EXPECT_EQ(kqUtil::getWordsCount("a\xE4\xB8"), 2u);
}

TEST(NameChecks, KeepOnlyTheAllowedCharacters) {
    EXPECT_EQ(kqUtil::isValidNameWith_1to9And_AtoZ("ab_12"), std::make_pair(true, std::string("ab_12")));
    EXPECT_EQ(kqUtil::isValidNameWith_1to9And_AtoZ("ab-1"), std::make_pair(false, std::string("ab1")));
    // The flag says whether the whole text was allowed, and the string is what remains after
    // filtering. Both bytes of the accented letter go, leaving no broken UTF-8 behind.
    EXPECT_EQ(kqUtil::isValidNameWith_1to9And_AtoZ("Tên"), std::make_pair(false, std::string("Tn")));
    EXPECT_EQ(kqUtil::isValidNameWith_0to9("0912345678_"), std::make_pair(true, std::string("0912345678_")));
    EXPECT_EQ(kqUtil::isValidNameWith_0to9("09a1"), std::make_pair(false, std::string("091")));
}

struct SplitCase {
    const char* name;
    const char* text;
    const char* separator;
    // Largest number of pieces to return; zero or a negative value means no limit. Text past the
    // limit is dropped, not joined to the last piece.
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

}  // namespace
