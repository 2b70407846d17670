// The data configuration holds the typed readers of the game content, linked to each other,
// and fills the where-to-obtain registry from the shop goods and, on first use, the tavern.
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemAwardBoxTable.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

// Builds a whole data configuration afresh for each test and reads it through the typed tables and
// the free functions that take the configuration. The constructor loads the string table, then
// takes ownership of what createDataConfig returns. One test samples values across the tables. The
// other follows the where-to-obtain registry, which changes when a tavern preview is asked for, so
// the order of its calls matters.
class GameDataConfigTest : public datatest::DataTest {
protected:
    GameDataConfigTest() {
        loadStringTable();
        config.reset(createDataConfig());
    }
    std::unique_ptr<kqDataConfig> config;
};

TEST_F(GameDataConfigTest, TheTypedTablesAreLoadedAndLinked) {
    const rvHeroRecord* caocao = getHeroDetailById(1016, *config);
    ASSERT_NE(caocao, nullptr);
    EXPECT_EQ(caocao->getIconPath(), "image/icon/hero/hero_1016.jpg");
    EXPECT_EQ(config->get<kqHeroTable>().getHeroUpgradeNeedExp(100), 35200);
    EXPECT_EQ(config->get<kqHeroTable>().getHeroTagIconList(1016, true).size(), 4u);
    EXPECT_EQ(getHeroDetailById(0, *config), nullptr);
    EXPECT_EQ(config->get<kqSkillTable>().getRecord(360000).icon, "image/icon/skill/ddb_kanji.jpg");
    EXPECT_EQ(config->get<kqOpenExtrAttTable>().getMaxExAtt(1, 6, EAttrType::EAttrType_HP), 658);
    // Level 1 needs 4 experience, so adding 4 gives level 2 with an empty bar, of which 5 is the
    // new need.
    EXPECT_EQ(config->get<kqGodEquipUpgradeTable>().getLevelExpAfterAddExp(1, 0, 4, 200, 1), (kqLevelExp{2, 0, 5}));
    EXPECT_NE(config->get<kqFateTable>().getFateName(1001024).find("Quan Vũ"), std::string::npos);
    EXPECT_NE(config->get<kqHeroFightvalueTable>().getRecord(100), nullptr);
    EXPECT_NE(config->get<kqItemAwardBoxTable>().getRecord(1001), nullptr);
    EXPECT_NE(config->get<kqAvatarSoundTable>().getSound(1, "run"), "");
}

TEST_F(GameDataConfigTest, ShopsRegisterAtLoadAndTheTavernOnItsFirstPreview) {
    auto shopWays = config->get<kqGetWayItemTable>().getWays(4001001).ways;
    ASSERT_FALSE(shopWays.empty());
    EXPECT_EQ(shopWays.front().wayType, EItemGetWayType::GetWay_ShopNormal);
    // Asks the registry anew on each call, so the same id can answer differently before and after
    // the preview.
    auto hasPub = [&](int id) {
        for (const kqItemWay& w : config->get<kqGetWayItemTable>().getWays(id).ways)
            if (w.wayType == EItemGetWayType::GetWay_Pub) return true;
        return false;
    };
    // This has to stand before the first getPreviewHerosByType call, since that call is what adds
    // the tavern's ways.
    EXPECT_FALSE(hasPub(1022));
    // Called for its side effect as much as for its list: hero 1022 gains its tavern way here.
    const std::vector<int>& common = getPreviewHerosByType(EBarGameType::Common, config.get());
    EXPECT_TRUE(hasPub(1022));
    EXPECT_TRUE(kqHeroPreviewListTable::contains(common, 1022));  // blue: the common list
    const std::vector<int>& advance = getPreviewHerosByType(EBarGameType::Advance, config.get());
    EXPECT_TRUE(kqHeroPreviewListTable::contains(advance, 1016));
    EXPECT_FALSE(kqHeroPreviewListTable::contains(advance, 1022));
    // A type without a preview list still returns a usable, empty one.
    EXPECT_TRUE(getPreviewHerosByType(EBarGameType::Hero, config.get()).empty());
}

}  // namespace
