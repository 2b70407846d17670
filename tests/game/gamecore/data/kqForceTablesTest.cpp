// The campaign tables: per-mode lookups of a level, the groups that are left out, the
// shipped chapters and the campaign ways their award lists register.
#include "game/gamecore/data/kqForceTables.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

using datatest::kBom;
using namespace ELevelMode;

namespace {

// The tables depend on each other while loading. Tests either take the shipped files through
// loadAll or write small ones of their own, and the members keep the linked tables together for
// the length of a test.
class ForceTablesTest : public datatest::DataTest {
protected:
    // Translation comes first because the names pass through it, and the awards come before the
    // levels, whose load takes them to register the campaign ways. The hero table is linked by
    // pointer, so it can be filled before or after the levels.
    void loadAll() {
        translation.load("config/traslation_yn");
        forces.load("config.force/force", translation);
        awards.load("config.force/force_award");
        levels.load("config.force/force_set", translation, awards, &ways);
        heroes.load("config.force/force_hero");
        levels.heroes = &heroes;
    }
    kqTranslationTable translation;
    kqForceTable forces;
    kqForceLevelAwardTable awards;
    kqForceLevelDataTable levels;
    kqForceHeroDataTable heroes;
    kqGetWayItemTable ways;
};

TEST_F(ForceTablesTest, ShippedChaptersReadInVietnamese) {
    loadAll();
    for (int force = 1; force <= 3; ++force) {
        ASSERT_NE(forces.getRecord(force), nullptr) << force;
        EXPECT_FALSE(forces.getRecordName(force).empty()) << force;
        for (int stage = 1; stage <= 15; ++stage) {
            // Force 2, stage 3 gives level id 20003.
            const int id = force * 10000 + stage;
            ASSERT_NE(levels.getRecord(id), nullptr) << id;
            EXPECT_FALSE(levels.getRecordName(id).empty()) << id;
            EXPECT_FALSE(levels.getLevelHeroList(id, ELevelMode_Normal)->empty()) << id;
        }
    }
    EXPECT_EQ(forces.getRecordName(1), "Khởi Nghĩa Khăn Vàng");
    // An unknown id gives an empty name, not a failure.
    EXPECT_EQ(forces.getRecordName(99), "");
    EXPECT_EQ(levels.getRecordName(99999), "");
    // The first three stages talk in their battles, each its own talk; the fourth has none.
    for (int id : {10001, 10002, 10003}) EXPECT_EQ(levels.getRecord(id)->talkId, id) << id;
    EXPECT_FALSE(levels.getRecord(10004)->talkId.has_value());
}

TEST_F(ForceTablesTest, LevelWithoutEliteModeGivesEmptyElitePart) {
    loadAll();
    // Two kinds of nothing are told apart: a known level without the mode gives a value with empty
    // lists, and an unknown level gives no value. Callers must test for the second before
    // dereferencing.
    auto heroesElite = levels.getLevelHeroList(10001, ELevelMode_Elite);
    ASSERT_TRUE(heroesElite.has_value());
    EXPECT_TRUE(heroesElite->empty());
    auto items = levels.getLevelAwardItems(10001, ELevelMode_Elite);
    ASSERT_TRUE(items.has_value());
    EXPECT_TRUE(items->items.empty());
    EXPECT_FALSE(items->gold.has_value());
    EXPECT_FALSE(items->exp.has_value());
    EXPECT_FALSE(levels.getLevelHeroList(99999, ELevelMode_Normal).has_value());
    EXPECT_FALSE(levels.getLevelAwardItems(99999, ELevelMode_Normal).has_value());
}

TEST_F(ForceTablesTest, EmptyAwardTypeAndZeroTemplateGroupsAreDropped) {
    loadAll();
    // 10101: gold, an item, an empty group, role experience.
    const auto items = levels.getLevelAwardItems(10001, ELevelMode_Normal);
    ASSERT_EQ(items->items.size(), 3u);
    EXPECT_EQ(items->items[0].awardType, 1);
    // The empty third group is dropped and the later one moves up, so an index in items is not the
    // group's number in the table.
    EXPECT_EQ(items->items[1].awardType, 6);
    EXPECT_EQ(items->items[2].awardType, 8);
    EXPECT_EQ(items->gold, 110);
    EXPECT_EQ(items->exp, 21);
    // 101011 fills three of its five groups with "0".
    const auto list = levels.getLevelHeroList(10001, ELevelMode_Normal);
    // Two of the five groups remain.
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].formationIndex, 2);
}

TEST_F(ForceTablesTest, EliteAwardsRegisterTheCampaignAsAWay) {
    loadAll();
    // 20103 drops item 1002001 on level 10003 in elite mode.
    const kqItemWays w = ways.getWays(1002001);
    bool found = false;
    // The item may have several ways, so the whole list is searched and |= keeps an earlier hit.
    for (const kqItemWay& way : w.ways)
        found |= way == kqItemWay{EItemGetWayType::GetWay_WarPath, ELevelMode_Elite, 1, 10003, 6};
    EXPECT_TRUE(found);
}

TEST_F(ForceTablesTest, ModeChoiceAndLastLineupOfSeveral) {
    useOwnRoot();
    write("config/tr.json", R"([{"ch": "甲", "yn": "A"}])");
    // Award 7 has four columns to a group: 1,-1,5,1, then four blanks, then 6,3,1,0.5. The blank
    // group is dropped, so the second item read back has awardId 3.
    write("config/a.csv", kBom + "c\nn\n7,1,-1,5,1,,,,,6,3,1,0.5,,,,,,,,,,\n8,8,-1,1,1,,,,,,,,,,,,,,,,,,\n");
    write("config/h.csv", kBom + "c\nn\n1,5,1,1,1,0" + std::string(20 * 2, ',') + ",\n"
                                   "2,6,1,4,1,0" + std::string(40, ',') + ",\n"
                                   "3,0,1,1,1,0,9,2,7,1,1" + std::string(30, ',') + ",\n");
    // The normal mode names lineups [1,2] and award 7; the later columns 3, 40 and 8 supply the
    // lineup, gold and award for mode 7.
    write("config/l.csv", kBom + "c\nn\n10002,1,甲,,甲,甲,1,3,\"[1,2]\",1,2,7,,,,,3,30,40,8,\n");
    translation.load("config/tr");
    awards.load("config/a");
    // Without a way table the levels still load and simply register nothing.
    levels.load("config/l", translation, awards, nullptr);
    heroes.load("config/h");
    levels.heroes = &heroes;
    // Of the lineups [1,2] the last one counts, and lineup 2 starts with template 6.
    EXPECT_EQ(levels.getLevelHeroList(10002, ELevelMode_Normal)->at(0).templateId, 6);
    const auto nightmare = levels.getLevelHeroList(10002, 7);
    ASSERT_EQ(nightmare->size(), 1u);
    // Lineup 3 opens with template 0, so that group is dropped and template 9 moves to the front.
    EXPECT_EQ(nightmare->at(0).templateId, 9);
    const auto items = levels.getLevelAwardItems(10002, 7);
    EXPECT_EQ(items->gold, 40);
    ASSERT_EQ(items->items.size(), 1u);
    EXPECT_EQ(items->items[0].awardType, 8);
    const auto normal = levels.getLevelAwardItems(10002, ELevelMode_Normal);
    ASSERT_EQ(normal->items.size(), 2u);
    EXPECT_EQ(normal->items[1].awardId, 3);
    // A cell may be blank or a bare number as well as a bracketed list; a blank gives no lineup
    // and a number gives a list of one.
    EXPECT_EQ(kqForceLevelDataTable::parseContains("").size(), 0u);
    EXPECT_EQ(kqForceLevelDataTable::parseContains("101011"), std::vector<double>{101011});
}

}  // namespace
