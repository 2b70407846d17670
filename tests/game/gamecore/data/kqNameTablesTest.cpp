/*
 * Checks the random name parts and the forbidden word list, both as shipped and on small lists
 * made here. Drawing is checked by seeding the generator and replaying it, and the two shipped
 * sets are tied together: a name that can be drawn must pass the word check. The word cases first
 * move the file root to one of their own. The last case checks case folding on plain strings and
 * needs no table.
 */
#include "game/gamecore/data/kqNameTables.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/gamebase/kqRandomUtil.hpp"

#include "tests/game/gamecore/DataTestSupport.hpp"

using datatest::kBom;

namespace {

class NameTablesTest : public datatest::DataTest {};

TEST_F(NameTablesTest, ShippedNamePartsFollowTheirRules) {
    kqRandomNameTable names;
    names.load("config/random_name");
    ASSERT_EQ(names.firstName.size(), 215u);
    ASSERT_EQ(names.lastName.size(), 215u);
    // Given parts may be empty, but only in one block: 215 - 27 is 188, so together with the count
    // of 27 the empty rows are exactly 188 to 214.
    size_t emptyGiven = 0;
    for (size_t i = 0; i < names.lastName.size(); ++i) {
        if (names.lastName[i].empty()) {
            ++emptyGiven;
            EXPECT_GE(i, 215u - 27) << "the empty given parts are the last rows";
        }
    }
    EXPECT_EQ(emptyGiven, 27u);
    size_t longestFirst = 0, longestLast = 0;
    for (const auto& f : names.firstName) {
        ASSERT_FALSE(f.empty());
        EXPECT_TRUE(f[0] >= 'A' && f[0] <= 'Z') << f;
        EXPECT_NE(f.back(), ' ') << f;
        longestFirst = std::max(longestFirst, f.size());
        for (char c : f) EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << f;
    }
    for (const auto& l : names.lastName) longestLast = std::max(longestLast, l.size());
    // The two limits alone would allow 7 + 6 = 13 letters, so the sum gets its own tighter limit
    // below.
    EXPECT_LE(longestFirst, 7u);
    EXPECT_LE(longestLast, 6u);
    EXPECT_LE(longestFirst + longestLast, 11u);  // so a random name is at most 11 characters
}

TEST_F(NameTablesTest, ARandomNameIsOneFamilyPartAndOneGivenPartDrawnBySeed) {
    const kqRandomNameTable& names = randomNameTable();
    std::set<std::string> firsts(names.firstName.begin(), names.firstName.end());
    kqUtil::randomSeed(42);
    // All 2000 names are drawn before the second seeding, so the loop below replays the sequence
    // from its start. Any other draw from the generator in between would shift it.
    std::vector<std::string> drawn;
    for (int i = 0; i < 2000; ++i) drawn.push_back(names.randomName());
    kqUtil::randomSeed(42);
    bool familyAlone = false;
    for (const std::string& name : drawn) {
        EXPECT_EQ(name, names.randomName());  // the same seed draws the same names
        EXPECT_LE(name.size(), 11u);
        EXPECT_NE(name.back(), ' ');
        EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
        familyAlone = familyAlone || firsts.count(name) > 0;
    }
    EXPECT_TRUE(familyAlone);  // about one draw in eight gives a family part alone
    std::set<std::string> distinct(drawn.begin(), drawn.end());
    EXPECT_GT(distinct.size(), 1000u);  // the draws spread over the lists
}

TEST_F(NameTablesTest, EmptyListsGiveNoName) {
    kqRandomNameTable none;
    EXPECT_EQ(none.randomName(), "");
}

TEST_F(NameTablesTest, EveryShippedRandomNamePassesTheShippedWordCheck) {
    const kqRandomNameTable& names = randomNameTable();
    const kqSensitiveWordTable& words = sensitiveWordTable();
    std::set<std::string> firsts(names.firstName.begin(), names.firstName.end());
    std::set<std::string> lasts(names.lastName.begin(), names.lastName.end());
    // The parts are joined before the check because two harmless halves can spell a listed word
    // across the seam. The sets only drop repeated parts.
    for (const auto& f : firsts)
        for (const auto& l : lasts) EXPECT_TRUE(words.isValidText(f + l)) << f + l;
}

class SensitiveWordTest : public datatest::DataTest {
protected:
    SensitiveWordTest() {
        // The root moves before the write, and the file exists before the load. The dotted name
        // config.words finds config/words.json.
        useOwnRoot();
        write("config/words.json", R"(["badword", "xấu xa", "Đen", ""])");
        table.load("config.words");
    }
    kqSensitiveWordTable table;
};

TEST_F(SensitiveWordTest, RefusesListedWordsAnywhereWhateverTheCase) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},
        {"hello", true},
        {"badword", false},
        {"BADWORD", false},
        {"MyBadWordIsHere", false},     // inside a longer word
        {"thật XẤU XA", false},         // capitals of letters with tone marks
        {"đen", false},                 // a capitalised entry refuses lower case too
        {"xấu_xa", true},               // another spelling is another word
        {"bad word", true},
    };
    for (const auto& c : cases) EXPECT_EQ(table.isValidText(c.text), c.valid) << c.text;
    EXPECT_EQ(table.words.size(), 3u);  // the empty entry would refuse everything
}

TEST_F(SensitiveWordTest, TheShippedListRefusesItsOwnWordsInCapitals) {
    files()->setResourceRoots({KQ_SOURCE_ROOT});
    // The fixture had moved the root, so once it points at the source tree again the module cache
    // is emptied and nothing read under another root is reused.
    clearDataModuleCache();
    const kqSensitiveWordTable& shipped = sensitiveWordTable();
    ASSERT_GT(shipped.words.size(), 50u);
    EXPECT_FALSE(shipped.isValidText("ADMIN"));
    EXPECT_FALSE(shipped.isValidText("XxAdminxX"));
    EXPECT_FALSE(shipped.isValidText("ĐỊT"));
    EXPECT_TRUE(shipped.isValidText("Chào mọi người"));
    EXPECT_TRUE(shipped.isValidText(""));
}

TEST(kqFoldCase, LowersAsciiAndVietnameseLettersOnly) {
    EXPECT_EQ(kqFoldCase("ABC xyz 123"), "abc xyz 123");
    // One fixed offset cannot fold these letters: À and à are 32 code points apart, Đ and đ only
    // one.
    EXPECT_EQ(kqFoldCase("ĐẶNG ƯỚC Ơ"), "đặng ước ơ");
    EXPECT_EQ(kqFoldCase("ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝĂĨŨ"), "àáâãèéêìíòóôõùúýăĩũ");
    EXPECT_EQ(kqFoldCase("中文"), "中文");
    // The literal is split because A is also a hex digit and would otherwise be read as part of
    // the \xFF escape.
    EXPECT_EQ(kqFoldCase("\xFF" "A"), "\xFF" "a");  // a byte that is no UTF-8 stays
}

}  // namespace
