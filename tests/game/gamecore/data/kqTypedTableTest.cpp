// The common form of the typed tables, on small modules written for the test.
#include "game/gamecore/data/kqTypedTable.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/data/kqBuildingTables.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

using datatest::kBom;

namespace {

class TypedTableTest : public datatest::DataTest {
protected:
    TypedTableTest() { useOwnRoot(); }
};

TEST_F(TypedTableTest, SkipsTheTwoHeaderRowsAndBlankRowsAndALaterKeyWins) {
    // Row 1 and row 2 read as numbers here, and still are no records.
    write("config/levels.csv", kBom +
                                   "1,100\n"
                                   "2,200\n"
                                   "3,0\n"
                                   ",999\n"
                                   "4,1.5\n"
                                   "5,-1\n"
                                   "6,\n"
                                   "3,30\n"
                                   "x,7\n");
    kqRoleLevelTable t;
    t.load("config/levels");
    EXPECT_EQ(t.records.count(1), 0u);
    EXPECT_EQ(t.records.count(2), 0u);
    EXPECT_EQ(t.getExpNeed(3), 30);  // the later row
    EXPECT_EQ(t.getExpNeed(4), 1.5);
    EXPECT_EQ(t.getExpNeed(5), -1);
    ASSERT_NE(t.getRecord(6), nullptr);
    EXPECT_FALSE(t.getRecord(6)->nextLevelNeedExp);  // an empty number cell is absent
    EXPECT_EQ(t.getExpNeed(6), 0);
    // Keys 3, 4, 5 and 6 remain: the two header rows, the row with an empty key and the row with
    // key x make no records, and the second row for 3 replaces the first.
    EXPECT_EQ(t.records.size(), 4u);
    // Rows are counted from 1 over the whole file, with the headers and the row without a key
    // included, so x is on row 9.
    EXPECT_TRUE(h.logged("config/levels: row 9"));  // the key that is no number
}

TEST(kqTypedCell, ConversionsByPosition) {
    kqCsvRow row{"1", "0", "", "1.5", "yes", " 2 "};
    EXPECT_TRUE(kqTypedCell::flag(row, 0));
    EXPECT_FALSE(kqTypedCell::flag(row, 1));
    EXPECT_FALSE(kqTypedCell::flag(row, 2));
    EXPECT_FALSE(kqTypedCell::flag(row, 9));
    // 1.5 minutes are 90 seconds. The cell "yes" in the next check is no number and gives no value
    // instead of 0.
    EXPECT_EQ(kqTypedCell::minutesToSeconds(row, 3), 90);
    EXPECT_FALSE(kqTypedCell::minutesToSeconds(row, 4));
    EXPECT_EQ(kqTypedCell::number(row, 5), 2);
    EXPECT_FALSE(kqTypedCell::number(row, 4));
    // Into a field that holds a number: a cell past the row's end leaves none there.
    for (size_t col : {0, 2, 3, 4, 5, 9}) {
        // The field starts with 7 so that a leftover would show: a cell that is empty, missing or
        // no number must clear it, not leave it alone.
        std::optional<double> field = 7;
        kqTypedCell::setNumber(field, row, col);
        EXPECT_EQ(field, kqTypedCell::number(row, col)) << "column " << col;
    }
    EXPECT_EQ(kqTypedCell::text(row, 9), "");
    // An empty cell and a missing one differ only here: the first stays an empty string, the
    // second becomes the text "nil". text() gives an empty string for a missing cell.
    EXPECT_EQ(kqTypedCell::stringified(row, 2), "");
    EXPECT_EQ(kqTypedCell::stringified(row, 9), "nil");
}

TEST(kqNumberText, WholeNumbersWithoutAPointOthersToFourteenDigits) {
    EXPECT_EQ(kqNumberText(15), "15");
    EXPECT_EQ(kqNumberText(-3), "-3");
    EXPECT_EQ(kqNumberText(0.05 * 100), "5");
    EXPECT_EQ(kqNumberText(2.5), "2.5");
    EXPECT_EQ(kqNumberText(1.0 / 3), "0.33333333333333");
}

TEST_F(TypedTableTest, BuildingUpgradeReadsMinutesAsSecondsAndNotesAsWritten) {
    // Behind the level each building has three cells, with the minutes second and the note third.
    // Row 1 therefore gives the main city 1.5 minutes and the farm 2. Row 2 ends inside the farm's
    // group.
    write("config/up.csv", kBom + "c\ncurLevel\n1,45,1.5,note a,30,2,note b\n2,60,x,,40\n");
    kqBuildingUpgradeTable t;
    t.load("config/up");
    auto info = t.getLevelUpInfo(kBuildingTypeMainCity, 1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->seconds, 90);
    EXPECT_EQ(info->note, "note a");
    EXPECT_EQ(t.getLevelUpInfo(kBuildingTypeFarm, 1)->seconds, 120);
    EXPECT_FALSE(t.getLevelUpInfo(kBuildingTypeMainCity, 2)->seconds);  // no number
    EXPECT_EQ(t.getLevelUpInfo(kBuildingTypeFarm, 2)->note, "nil");     // a cell missing from the row
    // A level without a row gives no info at all, unlike level 2 above, where the info exists and
    // only its seconds are absent.
    EXPECT_FALSE(t.getLevelUpInfo(kBuildingTypeFarm, 3));
}

TEST_F(TypedTableTest, TechTranslatesAfterReadingAndKeepsItsDefaultsOnlyWhereCellsAreMissing) {
    // The string table comes from the shipped data, so the root points there first and moves to
    // the test's own files afterwards. The texts stay loaded and are used for the expected
    // description below.
    files()->setResourceRoots({KQ_SOURCE_ROOT});
    loadStringTable();
    useOwnRoot();
    write("config/tr.json", R"([{"ch": "名", "yn": "Tên"}, {"ch": "史", "yn": "Sử"}])");
    // Row 7 is complete, with 无 as a text that has no translation. Row 8 ends after its name, so
    // all its later cells are missing, not empty.
    write("config/tech.csv", kBom + "c\nc\n7,3,名,史,无,p.jpg,1,100,1,0,0,0,9,0,2,6,2,70\n8,1,名\n");
    kqTranslationTable tr;
    tr.load("config/tr");
    kqTechTable t;
    t.load("config/tech", tr);
    const kqTechRecord* r = t.getRecord(7);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, "Tên");
    EXPECT_EQ(r->history, "Sử");
    EXPECT_EQ(r->description, "");  // no translation
    EXPECT_TRUE(r->isFormation);
    // Only the second bonus: it follows the head with a blank.
    EXPECT_EQ(t.getFormationPropertyDesc(7, 2),
              getStringTable(400372) + " 4" + getStringTable(600363) + getStringTable(600370));
    const kqTechRecord* shortRow = t.getRecord(8);
    ASSERT_NE(shortRow, nullptr);
    EXPECT_FALSE(shortRow->maxLevel);  // the default 0 is replaced by the absent cell
    EXPECT_EQ(shortRow->iconPath, "nil");
}

TEST_F(TypedTableTest, VipFlagsAndDerivedLevels) {
    std::string header = "vipLevel,growthValue,vipGift,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,herotrialSweepbOpen,bgzReset\n";
    // The header is written twice because two rows are always skipped. The levels are not in
    // order, so taking the first matching row instead of the lowest level would be noticed.
    write("config/vip.csv", kBom + header + header +
                                "5,0,[],0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,2\n"
                                "2,0,[],0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0\n"
                                "9,0,[],0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1\n"
                                "3,0,\"[[6,1001,1],[1,-1,5]]\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,\n");
    kqGetWayItemTable ways;
    kqVipLevelDescTable t;
    t.load("config/vip", ways);
    // Levels 5 and 2 have the sweep flag, and the lower one counts. For the reset, levels 5 and 9
    // have a count above zero, while level 2 has 0 and level 3 an empty cell, which leaves 5.
    EXPECT_EQ(t.minheroTrialSweepOpenlv, 2);
    EXPECT_EQ(t.yuanzhengResetOpenViplv, 5);
    EXPECT_TRUE(t.getRecord(5)->heroTrialSweepbOpen);
    EXPECT_FALSE(t.getRecord(3)->heroTrialSweepbOpen);  // an empty flag cell is false
    EXPECT_FALSE(t.getRecord(3)->yuanzhengResetTimes);
    ASSERT_EQ(ways.itemWays.size(), 2u);  // only level 3's gift lists anything
    // The gift entry [6,1001,1] is filed under its second number, 1001, and its first number, 6,
    // becomes the item type of the way. The entry with -1 is filed in the same manner under -1.
    EXPECT_EQ(ways.getWays(1001).ways.at(0), (kqItemWay{kGetWayVipGift, 0, 0, 0, 6}));
    EXPECT_EQ(ways.getWays(-1).ways.at(0).itemType, 1);
}

TEST(kqGetWayItemTable, CampaignWaysOnlyForEveryThirdNormalLevelOtherWaysOncePerKind) {
    kqGetWayItemTable t;
    t.addItemNewWays(5, 1, 1, 1, 10002, 6);  // normal mode, level 2 of the chapter: none
    t.addItemNewWays(5, 1, 1, 1, 10003, 6);
    t.addItemNewWays(5, 1, 2, 1, 10002, 6);  // elite: always
    t.addItemNewWays(5, 1, 2, 1, 10002, 6);  // the same level twice stays twice
    // The second shop call differs only in its item type, 7, and adds nothing: a way of kind 2 is
    // already there, and the first one with type 6 stays.
    t.addItemNewWaysShop(5, 2, 6);
    t.addItemNewWaysShop(5, 2, 7);
    auto ways = t.getWays(5).ways;
    // One normal level, the elite level twice and one shop make four, kept in the order they were
    // added.
    ASSERT_EQ(ways.size(), 4u);
    EXPECT_EQ(ways[0].levelId, 10003);
    EXPECT_EQ(ways[1].levelMode, 2);
    EXPECT_EQ(ways[3], (kqItemWay{2, 0, 0, 0, 6}));
    EXPECT_EQ(t.getWays(5).templateId, 5);
}

}  // namespace
