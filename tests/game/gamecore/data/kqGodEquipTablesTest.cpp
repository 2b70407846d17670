// God equipment: templates, grade steps and the level walk.
#include "game/gamecore/data/kqGodEquipTables.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

// Loads the shipped equipment and level tables for each test, after the string table and the
// translations that the equipment's load takes as an argument. The tests then check the level
// walk, the values of the six templates and how missing or unknown cells come out. Tests that need
// no shipped rows stand outside the fixture and fill or call the tables directly.
class GodEquipTest : public datatest::DataTest {
protected:
    GodEquipTest() {
        loadStringTable();
        translation.load("config/traslation_yn");
        equips.load("config.godEquip", translation);
        levels.load("config.godEquip_upgrade");
    }
    kqTranslationTable translation;
    kqGodEquipTable equips;
    kqGodEquipUpgradeTable levels;
};

TEST_F(GodEquipTest, TheLevelWalk) {
    EXPECT_EQ(levels.maxLevel, 101);
    EXPECT_EQ(levels.getRecord(1)->needexp, 4);
    EXPECT_EQ(levels.getRecord(100)->needexp, 97138);
    struct Case {
        int level;
        double exp, add;
        int cap;
        double factor;
        // The level reached, the experience held in it and the experience that level needs.
        kqLevelExp out;
    };
    // The walk multiplies the added experience by the factor, then pays each level's need in turn
    // until the rest falls short or a limit is met. With cap 2, adding 10 pays 4 for level 1 and
    // leaves 6, which is cut to level 2's need of 5. A cap of 150 lies past the last row, so level
    // 101 ends the walk instead.
    for (const Case& c : {Case{1, 0, 4, 200, 1, {2, 0, 5}},        // exactly one level
                          Case{1, 0, 10, 200, 1, {3, 1, 6}},       // 4 + 5 spent, 1 into level 3
                          Case{1, 0, 10, 2, 1, {2, 5, 5}},         // cut at the cap with a full bar
                          Case{1, 0, 2, 200, 2, {2, 0, 5}},        // the hold factor multiplies
                          Case{1, 1, 2, 200, 1, {1, 3, 4}},        // still short
                          Case{101, 0, 999999, 101, 1, {101, 100198, 100198}},
                          Case{101, 0, 999999, 150, 1, {101, 100198, 100198}},
                          Case{1, 0, 1e12, 150, 1, {101, 100198, 100198}}})
        EXPECT_EQ(levels.getLevelExpAfterAddExp(c.level, c.exp, c.add, c.cap, c.factor), c.out)
            << c.level << " +" << c.add << " cap " << c.cap;
}

TEST(kqGodEquipUpgradeTable, AHoldsStonesCarryThePreviewOverLevelsToTheLastOrTheCap) {
    kqGodEquipUpgradeTable levels;
    // Indexing creates the rows, with needs of 10, 20 and 30. As nothing is loaded, maxLevel has
    // to be set by hand to match them.
    for (int lv : {1, 2, 3}) levels.records[lv].needexp = 10.0 * lv;
    levels.maxLevel = 3;
    struct Case {
        int level;
        double exp, stone;
        int cap;
        double count;
        kqLevelExp out;
    };
    // Here the last argument is a count of stones. Three stones of 5 make 15: 10 pays for level 1
    // and 5 stays in level 2. Seven make 35, which reaches level 3 with 5 left over, yet the last
    // level reads as full, 30 of 30. With cap 2 the 25 left after level 1 is cut to 20.
    for (const Case& c : {Case{1, 0, 5, 99, 3, {2, 5, 20}}, Case{1, 5, 5, 99, 1, {2, 0, 20}},
                          Case{1, 0, 5, 99, 7, {3, 30, 30}}, Case{1, 0, 5, 2, 7, {2, 20, 20}}})
        EXPECT_EQ(levels.getLevelExpAfterAddExp(c.level, c.exp, c.stone, c.cap, c.count), c.out)
            << c.level << " +" << c.stone << " x " << c.count << " cap " << c.cap;
}

TEST_F(GodEquipTest, TheSixTemplates) {
    EXPECT_EQ(equips.records.size(), 6u);
    const rvGodEquipRecord* book = equips.getRecord(1);
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->name.empty());
    EXPECT_EQ(book->icon, "image/icon/godequip/god_taipingyaoshu");
    EXPECT_EQ(book->type, 3);
    EXPECT_EQ(book->typeTexture, "image/godequip/fagong.png");
    EXPECT_EQ(book->mapId, 0);
    EXPECT_EQ(book->intelligenceBase, 60);
    EXPECT_EQ(book->intelligenceGrowth, 6.48);
    EXPECT_EQ(book->forcebase, 30);
    ASSERT_NE(book->partsToLeaveGrade(1), nullptr);
    EXPECT_EQ(*book->partsToLeaveGrade(1), (std::vector<double>{5005101, 5005102, 5005103, 5005104}));
    EXPECT_EQ(*book->partsToLeaveGrade(4), (std::vector<double>{5005401, 5005402, 5005403, 5005404}));
    // Parts are listed for grades 1 to 4; a grade outside the list gives a null pointer, so
    // callers must check before dereferencing.
    EXPECT_EQ(book->partsToLeaveGrade(5), nullptr);
    EXPECT_EQ(book->goldToLeaveGrade(1), 50000);
    EXPECT_EQ(book->goldToLeaveGrade(3), 500000);
    // Grade 4 has parts but no gold price, so the result is empty rather than zero.
    EXPECT_FALSE(book->goldToLeaveGrade(4));
    EXPECT_EQ(book->skillOfGrade(1), 111);
    // The skill id is built from template, grade and a final 1: template 1 at grade 4 gives 141,
    // template 6 gives 641.
    EXPECT_EQ(book->skillOfGrade(4), 141);
    EXPECT_EQ(equips.getRecord(6)->skillOfGrade(4), 641);
    EXPECT_EQ(equips.getRecord(6)->mapId, 11);
    EXPECT_EQ(*equips.getRecord(2)->partsToLeaveGrade(2), (std::vector<double>{5001201, 5001202, 5001203, 5001204}));

    EXPECT_EQ(equips.getAttrPercent(1, 0), 0);
    EXPECT_EQ(equips.getAttrPercent(1, 1), 0.6);
    EXPECT_EQ(equips.getAttrPercent(1, 3), 1);
    EXPECT_EQ(equips.getAttrPercent(1, 5), 1.35);
    // Grades past the last step keep its share: 5 and 7 both give 1.35.
    EXPECT_EQ(equips.getAttrPercent(1, 7), 1.35);

    EXPECT_FALSE(equips.getGodTypeDesc(2).empty());
    EXPECT_EQ(equips.getGodTypeDesc(2), getStringTable(400067));  // physical attack
    EXPECT_EQ(equips.getGodTypeDesc(4), getStringTable(400066));  // control
    // An unknown type falls back to the same text as type 4.
    EXPECT_EQ(equips.getGodTypeDesc(99), getStringTable(400066));
}

TEST_F(GodEquipTest, ARowOfAnUnknownTypeHasNoTypePicture) {
    // The switch to an own root comes before the write and the load, so that both use the small
    // table made here.
    useOwnRoot();
    write("config/god.csv",
          datatest::kBom + "c\nn\n7,名,描,i,7,1,4,1,1,1,1,1,1,0,0.6,0.75,1,1.35,5,[],[1],[2],1,2,3,1,2,3,4\n");
    kqGodEquipTable own;
    own.load("config/god", translation);
    const rvGodEquipRecord* r = own.getRecord(7);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->typeTexture);
    EXPECT_FALSE(r->upQuality2);  // a bare number gives no list
    // An empty list in the cell is a present value with no elements, unlike the bare 5 in the cell
    // before it.
    EXPECT_TRUE(r->upQuality3->empty());
    EXPECT_EQ(own.getGodTypeDesc(7), getStringTable(400066));
}

TEST(kqGodEquipTable, PartCellsAndUnknownTypes) {
    EXPECT_FALSE(kqGodEquipTable::parseContains("5005101"));  // a bare number is no list
    // The result equals an empty vector only when it holds a value, so this tells an empty list
    // from no list.
    EXPECT_EQ(kqGodEquipTable::parseContains("[]"), std::vector<double>{});
    EXPECT_EQ(kqGodEquipTable::parseContains("[1, 2]"), (std::vector<double>{1, 2}));
}

}  // namespace
