/*
 * Pins shared constants to literal values and checks the functions that turn an enum value into a
 * text, a colour or an opening level. The texts come from the loaded string table, so their tests
 * run on a fixture that puts the shipped table back afterwards; colours and levels use plain
 * tests. Values without an entry are covered too: a text comes back empty, a colour or level as no
 * value.
 */
#include "game/gamecore/kqEnums.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

class EnumsTest : public datatest::DataTest {
protected:
    // The string table is the process's; leave the shipped one loaded for the tests that follow.
    ~EnumsTest() override {
        // Runs before the base destructor, while files() can still be used. The root goes back
        // first, or the load would read the small table a test wrote under its own root.
        files()->setResourceRoots({KQ_SOURCE_ROOT});
        clearDataModuleCache();
        loadStringTable();
    }
};

TEST(Constants, ValuesOtherCodeAndTheServerRelyOn) {
    EXPECT_EQ(PROTO_VERSION, 1454470775);
    EXPECT_EQ(ZORDER_TOP, 1000000);
    EXPECT_EQ(TIME_DELT, 25200);
    EXPECT_EQ(ONE_JUNLING_TIME, 360);
    EXPECT_EQ(ETokenType::Android100322, 100322);
    EXPECT_EQ(ETokenType::Other300001, 300001);
    EXPECT_EQ(EMBATTLE_TYPE_HERO_TRIAL, 10);
    EXPECT_EQ(EResIconType::chongshengshi, 9000013);
    EXPECT_STREQ(EQuickLinkType::Bar, "Bar");
    EXPECT_STREQ(EQuickLinkType::YanWuChang, "YanWuChang");
}

TEST_F(EnumsTest, TextTablesReadTheLoadedStringTable) {
    loadStringTable();
    EXPECT_EQ(EServerStateName(EServerState::New), getStringTable(600492));
    EXPECT_EQ(EServerStateName(EServerState::Full), getStringTable(600392));
    // The comparisons above would also hold if both sides were empty, so this shows that the id
    // has a text.
    EXPECT_FALSE(EServerStateName(EServerState::New).empty());
    EXPECT_EQ(EFateAttrTypeName(EFateAttrType::EFateAttrType_HP), "HP");
    EXPECT_EQ(ESkillClassname(E_SKILL_CLASS::E_PASSI), getStringTable(600308));
    EXPECT_EQ(E_ShopName(EShopType::EShopType_Mystery), getStringTable(500114));
    EXPECT_EQ(E_ShopName(EShopType::EShopType_Battle), getStringTable(600302));
    EXPECT_EQ(EServerStateName(0), "");
    EXPECT_EQ(ESkillClassname(5), "");
}

TEST_F(EnumsTest, AStringMissingFromTheTableGivesAnEmptyText) {
    useOwnRoot();
    // With this single id, New finds 600492, while Normal looks up 600391, gets an empty text and
    // leaves a log line.
    write("config/stringtable.json", R"({"600492": "Mới"})");
    loadStringTable();
    EXPECT_EQ(EServerStateName(EServerState::New), "Mới");
    EXPECT_EQ(EServerStateName(EServerState::Normal), "");
    EXPECT_TRUE(h.logged("getStringTable not find id = 600391"));
}

TEST(Enums, ValueTables) {
    EXPECT_EQ(EServerStateColor(EServerState::Normal), engine::Color3B(0, 255, 0));
    EXPECT_EQ(EServerStateColor(EServerState::Full), engine::Color3B(255, 0, 0));
    EXPECT_FALSE(EServerStateColor(4).has_value());
    EXPECT_EQ(E_ShopLevelOpen(EShopType::EShopType_Battle), 13);
    EXPECT_EQ(E_ShopLevelOpen(EShopType::EShopType_Legion), 100);
    EXPECT_EQ(E_ShopLevelOpen(EShopType::EShopType_YuanZheng), 28);
    EXPECT_EQ(E_ShopLevelOpen(EShopType::EShopType_Mystery), 21);
    EXPECT_FALSE(E_ShopLevelOpen(9).has_value());
}

}  // namespace
