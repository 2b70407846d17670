/*
 * Checks the loaded game tables against the shipped data, and the ways of loading them. The base
 * fixture loads the string table and hands out one fully loaded kqDataConfig per test, through
 * which the value tests read typed tables, csv rows and json. A second fixture works on a copy of
 * the data, where tests write their own rows or delete a module, usually before the load that
 * should notice it. The thread tests turn a whole load into text with LoadContents and compare it
 * part by part, along with the log lines.
 */
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/arena/kqArenaTables.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqTalkTables.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/city/kqCityTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqDataConfig.hpp"

#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "game/gamecore/data/kqArenaLegionAwardTables.hpp"
#include "game/gamecore/data/kqBuildingTables.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqNewFuncOpenTable.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamecore/shop/kqShopTables.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/world/kqWorldData.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

using datatest::kBom;

namespace {

using Json = nlohmann::ordered_json;

// The file of a module of the load list under a data root.
std::filesystem::path moduleFile(const std::string& root, const std::string& module) {
    // The load list spells modules with dots and slashes mixed, such as config.force/force_hero,
    // so a name has to be normalised before it can serve as a path under the root.
    std::string base = root + "/" + normalizeModuleName(module);
    // A csv file wins over a json file of the same name. The json path is returned without a
    // check, so for a module that has neither, the caller gets a path that does not exist.
    return std::filesystem::exists(base + ".csv") ? base + ".csv" : base + ".json";
}

class DataConfigTest : public datatest::DataTest {
protected:
    // The string table is separate from kqDataConfig and has to be there before a test compares
    // texts through getStringTable.
    DataConfigTest() { loadStringTable(); }

    // The shipped data set, loaded once per test.
    kqDataConfig& shipped() {
        // The load waits for the first call, so tests that build their own configuration do not
        // pay for this one. GoogleTest makes a new fixture object for each test, so what one test
        // changes does not reach the next. References taken from the result end with the fixture.
        if (!m_config) {
            m_config = std::make_unique<kqDataConfig>();
            m_config->init();
        }
        return *m_config;
    }

    std::unique_ptr<kqDataConfig> m_config;
};

TEST_F(DataConfigTest, TheLoadListStartsWithTheTranslationsAndEveryModuleShips) {
    const auto& list = kqDataConfig::loadList();
    ASSERT_EQ(list.size(), 77u);
    EXPECT_EQ(list.front(), "config/traslation_yn");
    EXPECT_EQ(list.back(), "config.force/force_hero");
    std::set<std::string> distinct(list.begin(), list.end());
    // A set drops repeats, so equal sizes mean that no module is listed twice.
    EXPECT_EQ(distinct.size(), list.size());
    for (const auto& module : list) EXPECT_TRUE(dataModuleExists(module)) << module;
    // Loaded on first use: they ship too.
    for (const char* module : {"config/subtitle", "config/plottitle", "config/combattalk",
                               "config/barRewards", "config/force/forceaward_1", "config/random_name",
                               "config.sensitive", "config.stringtable"})
        EXPECT_TRUE(dataModuleExists(module)) << module;
}

TEST_F(DataConfigTest, CreateDataConfigLoadsTheShippedData) {
    // createDataConfig returns an owning raw pointer, which the unique_ptr takes over at once so
    // that a failed assertion does not leak it.
    std::unique_ptr<kqDataConfig> config(createDataConfig());
    ASSERT_TRUE(config->find<kqRoleLevelTable>());
    EXPECT_EQ(config->edit<kqRoleLevelTable>().records.size(), 101u);
    EXPECT_EQ(config->edit<kqBuildingCfg>().rows.size(), 14u);
    EXPECT_EQ(config->edit<kqNewFuncOpenTable>().records.size(), 37u);
    EXPECT_EQ(config->edit<kqVipLevelDescTable>().records.size(), 16u);
    EXPECT_TRUE(config->find<kqHeroTable>());
}

// The base is an ordinary fixture, so the parameter has to come from WithParamInterface.
// TestWithParam would bring in a second testing::Test base.
class MissingModuleTest : public DataConfigTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(MissingModuleTest, InitFailsNamingTheMissingModule) {
    // The removal below happens in the copy. Without this step it would delete a file of the real
    // data set.
    copyShippedDataToOwnRoot();
    std::filesystem::remove(moduleFile(ownRoot(), GetParam()));
    kqDataConfig config;
    try {
        config.init();
        FAIL() << "init succeeded without " << GetParam();
    } catch (const std::runtime_error& e) {
        // The message must carry the module as the load list spells it, dots included, and not the
        // normalised path.
        EXPECT_NE(std::string(e.what()).find(GetParam()), std::string::npos) << e.what();
    }
}

// One test is made per entry of the load list, so a module added to the list is covered without a
// change here.
INSTANTIATE_TEST_SUITE_P(EveryModule, MissingModuleTest, ::testing::ValuesIn(kqDataConfig::loadList()),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest accepts letters, digits and underscores in a test name,
                             // so other characters become underscores. The cast is needed because
                             // isalnum is undefined for negative char values.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             // The index keeps names apart that become equal once their signs are
                             // replaced. The first entry turns into 0_config_traslation_yn.
                             return std::to_string(info.index) + "_" + name;
                         });

// ---- The base tables on the shipped data ----

TEST_F(DataConfigTest, RoleLevelsAndRoles) {
    // The table covers levels 1 to 101, and a level on either side of it needs 0 experience rather
    // than failing.
    const kqRoleLevelTable& levels = shipped().get<kqRoleLevelTable>();
    EXPECT_EQ(levels.getExpNeed(1), 10);
    EXPECT_EQ(levels.getExpNeed(10), 40);
    EXPECT_EQ(levels.getExpNeed(31), 1000);
    EXPECT_EQ(levels.getExpNeed(60), 3200);
    EXPECT_EQ(levels.getExpNeed(90), 29450);
    EXPECT_EQ(levels.getExpNeed(91), 31100);
    EXPECT_EQ(levels.getExpNeed(101), 32100);
    EXPECT_EQ(levels.getExpNeed(102), 0);
    EXPECT_EQ(levels.getExpNeed(0), 0);
    // The need may stay level but not fall. The loop starts at 2 because each level is compared
    // with the one before it, and level 0 has no row.
    for (int lv = 2; lv <= 101; ++lv) EXPECT_GE(levels.getExpNeed(lv), levels.getExpNeed(lv - 1)) << lv;

    const kqRoleTable& roles = shipped().get<kqRoleTable>();  // a GBK module
    ASSERT_NE(roles.getRecord(1), nullptr);
    EXPECT_EQ(roles.getRecord(1)->sex, 2);
    EXPECT_EQ(roles.getRecord(1)->avatarId, 112212);
    EXPECT_EQ(roles.getRecord(2)->avatarId, 112211);
    EXPECT_EQ(roles.getRecord(2)->headIconId, 1);
    EXPECT_EQ(roles.getRecord(3), nullptr);
}

TEST_F(DataConfigTest, BuildingIncomeAndUpgrade) {
    const kqBuildingIncomeTable& income = shipped().get<kqBuildingIncomeTable>();
    // Income is a pair. For the farm at level 100 its first number is written as a rate of 119
    // times 60, its second is 301050.
    EXPECT_EQ(income.getIncome(kBuildingTypeMainCity, 1), std::make_pair(1200.0, 1000.0));
    EXPECT_EQ(income.getIncome(kBuildingTypeFarm, 100), std::make_pair(119.0 * 60, 301050.0));
    EXPECT_EQ(income.getIncome(kBuildingTypeMainCity, 40).second, 139050);
    // A lookup without a row gives 0 and 1, not two zeros. It holds for a type the table does not
    // list and for a level it does not reach.
    EXPECT_EQ(income.getIncome(8, 1), std::make_pair(0.0, 1.0));  // the shop
    EXPECT_EQ(income.getIncome(kBuildingTypeMainCity, 101), std::make_pair(0.0, 1.0));

    const kqBuildingUpgradeTable& upgrade = shipped().get<kqBuildingUpgradeTable>();  // a GBK module
    // The result is an optional, so it is asserted before its fields are read.
    auto palace2 = upgrade.getLevelUpInfo(kBuildingTypeMainCity, 2);
    ASSERT_TRUE(palace2);
    EXPECT_EQ(palace2->cost, 60);
    EXPECT_EQ(palace2->seconds, 90);
    EXPECT_EQ(palace2->note, "征收速度提升至每分钟22金币");
    auto farm11 = upgrade.getLevelUpInfo(kBuildingTypeFarm, 11);
    ASSERT_TRUE(farm11);
    EXPECT_EQ(farm11->cost, 1580);
    EXPECT_EQ(farm11->seconds, 420);
    EXPECT_EQ(upgrade.getLevelUpInfo(kBuildingTypeMainCity, 11)->cost, 2365);
    // A type without upgrades gives an empty optional, in contrast to the income table, which
    // answers with a default pair.
    EXPECT_FALSE(upgrade.getLevelUpInfo(2, 1));
    // Levels 1 to 98 of the farm must have a row without a gap. The level is printed so that a
    // hole can be found in the data.
    for (int lv = 1; lv < 99; ++lv) EXPECT_TRUE(upgrade.getLevelUpInfo(kBuildingTypeFarm, lv)) << lv;
}

TEST_F(DataConfigTest, ACampaignLevelFindsItsEnemyLineupThroughTheLoadedLineups) {
    const kqForceLevelDataTable& levels = shipped().get<kqForceLevelDataTable>();
    // The level table holds a pointer to the configuration's own lineup table instead of a copy.
    // It is therefore valid no longer than that configuration, and the comparison is one of
    // addresses.
    EXPECT_EQ(levels.heroes, shipped().find<kqForceHeroDataTable>());
    const auto enemies = levels.getLevelHeroList(10001, ELevelMode::ELevelMode_Normal);
    ASSERT_TRUE(enemies.has_value());
    EXPECT_FALSE(enemies->empty());
}

// A stage's talk id that the talk table lacks would open a battle with no talk, and a shipped
// talk no stage names would never be heard: every talk but the first battle's is some stage's.
TEST_F(DataConfigTest, EveryStageTalkIsInTheTalkTableAndEveryShippedTalkBelongsToAStage) {
    kqDataConfig& c = shipped();
    std::set<int> named;
    for (const auto& [id, level] : c.get<kqForceLevelDataTable>().records) {
        // A stage without a talk is allowed and skipped. Reading the empty optional would be
        // undefined.
        if (!level.talkId) continue;
        const int talk = static_cast<int>(*level.talkId);
        EXPECT_NE(getCombatTalk(talk, &c), nullptr) << "stage " << id << " names talk " << talk;
        named.insert(talk);
    }
    std::set<int> shippedTalks;
    // getCombatTalk finds one id at a time and cannot list them, so the full set of ids is read
    // straight from the data file.
    std::ifstream in(moduleFile(KQ_SOURCE_ROOT, "config/combattalk"));
    ASSERT_TRUE(in) << "the talk table";
    // The talk of the first battle belongs to no stage, so it is taken out before the two sets are
    // compared.
    for (const auto& entry : nlohmann::ordered_json::parse(in))
        if (entry["id"] != kqCombatData::kPrologueTalkId) shippedTalks.insert(entry["id"].get<int>());
    EXPECT_FALSE(shippedTalks.empty());
    // Equality works in both directions: an id found in just one of the sets fails, whether a
    // stage or the talk table has it. The check above keeps two empty sets from passing.
    EXPECT_EQ(named, shippedTalks);
}

TEST_F(DataConfigTest, BuildingRecordsAreByPositionAndTranslated) {
    kqDataConfig& c = shipped();
    // Positions count from 1. The table has fourteen rows, so 0 and 15 are the first values off
    // either end, and both must give null.
    ASSERT_NE(getBuildingRecord(1, c), nullptr);
    EXPECT_EQ(getBuildingRecord(1, c)->text("name"), "Cung Điện");
    EXPECT_EQ(getBuildingRecord(1, c)->number("levelMax"), 99);
    EXPECT_EQ(getBuildingRecord(7, c)->number("visibleMax"), 13);
    EXPECT_EQ(getBuildingRecord(12, c)->text("name"), "Sa Bàn");  // no building type, still there
    // An empty cell reads as empty text.
    EXPECT_EQ(getBuildingRecord(10, c)->text("json"), "");
    EXPECT_EQ(getBuildingRecord(0, c), nullptr);
    EXPECT_EQ(getBuildingRecord(15, c), nullptr);
}

TEST_F(DataConfigTest, SciencesAndTheirCosts) {
    kqDataConfig& c = shipped();
    const kqTechTable& techs = c.get<kqTechTable>();
    EXPECT_EQ(techs.records.size(), 19u);
    const kqTechRecord* t = techs.getRecord(2001);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isFormation);
    EXPECT_EQ(t->name, "Phong Thỉ Trận");
    EXPECT_EQ(t->getIconPath(), "image/icon/tech/tech_2001.jpg");
    EXPECT_EQ(t->upgradeCostType, 2);
    EXPECT_EQ(t->fightValueAdd, 70);
    EXPECT_FALSE(techs.getRecord(1001)->isFormation);
    EXPECT_EQ(techs.getRecord(4001)->attrGrowth1, 0.002);
    EXPECT_EQ(techs.getRecord(3006)->upgradeInterval, 6);

    // The addresses are compared: the lookup by partner position must hand out the same record as
    // the lookup by id, here position attack and science 4001.
    EXPECT_EQ(techs.getParterTechRecord(kParterPosAttack), techs.getRecord(4001));
    EXPECT_EQ(techs.getParterTechRecord(kParterPosHp), techs.getRecord(4003));
    EXPECT_EQ(techs.getParterTechRecord(4), nullptr);

    // getTechUpgradeCost takes no configuration and reads this global pointer, so it has to be set
    // before the first cost is asked for.
    g_DataConfig = &c;
    EXPECT_EQ(getTechUpgradeCost(3006, 1), 10000);
    EXPECT_EQ(getTechUpgradeCost(1001, 5), 30);
    EXPECT_EQ(getTechUpgradeCost(3006, 11), 0);  // the cell "0"
    EXPECT_EQ(getTechUpgradeCost(2001, 20), 400);
    EXPECT_EQ(getTechUpgradeCost(1001, 20), 217);
    EXPECT_EQ(getTechUpgradeCost(4001, 100), 3568700);
    EXPECT_EQ(getTechUpgradeCost(1001, 101), 0);
    // An unknown science costs 0, like a level past the table, so 0 alone does not tell a caller
    // which of the two it was.
    EXPECT_EQ(getTechUpgradeCost(9999, 1), 0);
    // The designers' rows, one science of each cost column: a hero science, a formation, a
    // partner science and the scouting.
    EXPECT_EQ(techs.getRecord(4001)->upgradeCostType, 3);
    EXPECT_EQ(techs.getRecord(3006)->upgradeCostType, 4);
    // A row holds the level first and then the costs for sciences 1001, 2001, 4001 and 3006, in
    // the order the inner loop goes through them. In the row for level 20, science 2001 reads the
    // second cost, 400, while 1001 reads 217.
    const std::array<int, 5> rows[] = {
        {1, 10, 10, 10, 10000},     {2, 15, 15, 15, 50000},       {10, 63, 63, 63, 3000000},
        {19, 180, 180, 180, 0},     {20, 217, 400, 400, 0},       {50, 12004, 24000, 24000, 0},
        {99, 1660678, 3321400, 3321400, 0}, {100, 1784357, 3568700, 3568700, 0},
    };
    for (const auto& row : rows) {
        // Starts again at 1 for each row, since column 0 is the level itself.
        int column = 1;
        for (int science : {1001, 2001, 4001, 3006})
            EXPECT_EQ(getTechUpgradeCost(science, row[0]), row[column++]) << "level " << row[0] << ", " << science;
    }
    // The configuration dies with the fixture, so the global must not keep pointing at it. The
    // next line uses the null pointer for a check of its own: the cost is then 0.
    g_DataConfig = nullptr;
    EXPECT_EQ(getTechUpgradeCost(1001, 5), 0);
}

TEST_F(DataConfigTest, FormationBonusText) {
    const kqTechTable& techs = shipped().get<kqTechTable>();
    const std::string head = getStringTable(400372);
    // At level 0 the text is the heading alone. At level 3 two bonuses follow it, 15 and 6, the
    // second with a blank before its number. An id with no formation text gives an empty string,
    // without the heading.
    EXPECT_EQ(techs.getFormationPropertyDesc(2001, 0), head);
    EXPECT_EQ(techs.getFormationPropertyDesc(2001, 3), head + getStringTable(600362) + "15" + getStringTable(600363) +
                                                          getStringTable(600382) + " 6" + getStringTable(600363) +
                                                          getStringTable(600370));
    EXPECT_EQ(techs.getFormationPropertyDesc(1, 3), "");
}

TEST_F(DataConfigTest, FunctionOpenings) {
    const auto& records = shipped().get<kqNewFuncOpenTable>().records;
    // The records are keyed by id and the ids have gaps, so the count is no guide to the highest
    // id. Presence is asserted for 19 because at() throws on a missing key.
    EXPECT_EQ(records.count(2), 0u);
    ASSERT_EQ(records.count(19), 1u);
    EXPECT_EQ(records.at(19).type, 4);
    EXPECT_EQ(records.at(19).requireLevel, 27);
    EXPECT_EQ(records.at(19).linkName, "Mở Thí luyện võ tướng");
    EXPECT_EQ(records.at(28).requireLevel, 27);
    EXPECT_EQ(records.at(22).iconMask, "image/warpath/forcelist/forcetag_mask.jpg");
    EXPECT_EQ(records.at(4).icon, "building/xuefu/xuefu");
    EXPECT_EQ(records.at(11).linkName, "");
    EXPECT_EQ(records.at(11).linkUrl, "");
    for (int id : {6, 7, 8, 11, 14, 21}) EXPECT_EQ(records.at(id).requireLevel, 100) << id;
    for (const auto& [id, r] : records) {
        // Entry 11 is the one whose link name is expected to be empty, as checked above.
        if (id != 11) {
            EXPECT_FALSE(r.linkName.empty()) << id;  // every title has its translation
        }
    }
}

TEST_F(DataConfigTest, CommonSettings) {
    const nlohmann::ordered_json& common = *shipped().json<kqCommonCfg>();
    EXPECT_EQ(kqJsonNumber(common["change_name_diamond"]), 150);
    // kqJsonNumber reads a number whether the file holds it bare or in quotes, so a setting may
    // change its spelling without breaking its readers.
    EXPECT_EQ(kqJsonNumber(common["arenaBattle"]["clearCdNeedDiamond"]), 10);  // stored as text
    const auto& gold = common["goldTouch"]["gold"]["diamond"];
    // The use is counted from 0 and stands for the uses already made. A count beyond the listed
    // prices, such as 50, still costs the last one, 100.
    EXPECT_EQ(kqPriceByUse(gold, 0), 10);
    EXPECT_EQ(kqPriceByUse(gold, 5), 40);    // the sixth use
    EXPECT_EQ(kqPriceByUse(gold, 11), 100);  // the twelfth
    EXPECT_EQ(kqPriceByUse(gold, 50), 100);
    EXPECT_EQ(kqPriceByUse(common["goldTouch"]["junling"]["diamond"], 10), 400);
    // An empty list has no last price to fall back on, so the answer is no value at all.
    EXPECT_FALSE(kqPriceByUse(nlohmann::ordered_json::array(), 0));
    EXPECT_EQ(common["skillTrain"]["trainRoom"].size(), 8u);
    EXPECT_EQ(common["skillTrain"]["trainMode"][2]["skillPoint"], 200);
    EXPECT_EQ(kqJsonNumber(common["heroReset"]["needHour"]), 72);
    EXPECT_EQ(getHeroExchangeSoalNum(6, &shipped()), 300);
    // A number without an exchange gives -1 and not 0, so the result has to be tested before it is
    // used as an amount.
    EXPECT_EQ(getHeroExchangeSoalNum(7, &shipped()), -1);
}

TEST_F(DataConfigTest, VipLevelsAndTheirPrivilegeLines) {
    const kqVipLevelDescTable& vip = shipped().get<kqVipLevelDescTable>();
    // These two fields hold the VIP level at which a privilege opens: the trial sweep's line shows
    // at level 3 and the expedition reset's at level 11, as the lines checked below confirm.
    EXPECT_EQ(vip.minheroTrialSweepOpenlv, 3);
    EXPECT_EQ(vip.yuanzhengResetOpenViplv, 11);
    // Level 15 is the last with a row. The level after it gives no lines instead of an error.
    EXPECT_TRUE(vip.getVipLevelDesc(16).empty());
    auto S = [](int id) { return getStringTable(id); };

    // Growth, the trial sweep (second on its lowest level), two resets, the bag, six daily counts
    // and the friends and trials: no critical strike line, whose chance is 0 on every level.
    auto l3 = vip.getVipLevelDesc(3);
    ASSERT_EQ(l3.size(), 13u);
    // The leading digit is the line's place in the list, not part of the stored text, which is put
    // together from string table entries around the value.
    EXPECT_EQ(l3[0], "1" + S(600014) + "300" + S(600015));
    EXPECT_EQ(l3[1], "2" + S(600018));

    auto l6 = vip.getVipLevelDesc(6);
    ASSERT_GE(l6.size(), 5u);
    EXPECT_EQ(l6[1], "2" + S(600020));
    EXPECT_EQ(l6[2], "3" + S(600016));
    EXPECT_EQ(l6[3], "4" + S(600017));
    EXPECT_EQ(l6[4], "5" + S(600018));

    auto l7 = vip.getVipLevelDesc(7);
    ASSERT_GE(l7.size(), 6u);
    EXPECT_EQ(l7[3], "4" + S(600018));
    EXPECT_EQ(l7[4], "5" + S(600021));
    EXPECT_EQ(l7[5], "6" + S(600022) + "3" + S(400233));

    auto l11 = vip.getVipLevelDesc(11);
    ASSERT_GE(l11.size(), 2u);
    EXPECT_EQ(l11[1], "2" + S(600019) + "1" + S(400233));

    // Numbering without gaps, and no line for a privilege of 0 (level 0 has no equipment critical
    // strike, and one arena reset, which shows).
    for (int level = 0; level <= 15; ++level) {
        auto lines = vip.getVipLevelDesc(level);
        // Searching backwards from position 0 can match at the very start alone, so this asks
        // whether the line begins with its number. The tenth line, for instance, has to begin with
        // 10.
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(std::to_string(i + 1), 0), 0u) << level;
    }
    int arenaLines = 0;
    for (const auto& line : vip.getVipLevelDesc(0)) {
        EXPECT_EQ(line.find(S(600024)), std::string::npos) << line;
        if (line.find(S(600031)) != std::string::npos) ++arenaLines;
    }
    EXPECT_EQ(arenaLines, 1);
    for (int level = 0; level <= 15; ++level)
        for (const auto& line : vip.getVipLevelDesc(level)) EXPECT_EQ(line.find(S(600024)), std::string::npos) << line;

    EXPECT_EQ(vip.getActionNum(0), 10);
    EXPECT_EQ(vip.getMaxTrialNum(15), 5);
    // A level without a row allows 0 trials, so going past the last VIP level takes the privilege
    // away instead of keeping level 15's value.
    EXPECT_EQ(vip.getMaxTrialNum(16), 0);
    // The gift stays raw text in this record, unlike the award columns that other tables turn into
    // award lists.
    EXPECT_EQ(vip.getRecord(1)->vipGift, "[[6,3004001,1],[6,9000006,5],[1,-1,50000],[3,-1,50000]]");
}

TEST_F(DataConfigTest, ArenaAwards) {
    const kqarenaBestRankAwardTable& best = shipped().get<kqarenaBestRankAwardTable>();
    // Fields are the old best rank, the new one and the diamonds for the places gained. From 60 to
    // 55 are five places at 30 each, 150. From 2500 to 1500 pays 500: the 500 places down to 2000
    // give nothing and the rest give 1 each. Staying at 2 or falling to 5 gives 0.
    struct Case {
        double bestRank, newRank, diamonds;
    } cases[] = {{10, 2, 940}, {3, 1, 400}, {12, 11, 70}, {2500, 1500, 500}, {2, 2, 0}, {2, 5, 0}, {60, 55, 5 * 30},
                 {2000, 1999, 1}, {3000, 2000, 0}, {10, 5, 440}, {2, 1, 200}, {11, 10, 80}, {1500, 1000, 500},
                 {5000, 1, 7169}};
    for (const auto& c : cases) EXPECT_EQ(best.getBestRankAward(c.bestRank, c.newRank), c.diamonds) << c.bestRank << "->" << c.newRank;

    const kqarenaDailyAwardTable& daily = shipped().get<kqarenaDailyAwardTable>();
    // A record stands for a band and carries the band's last place. Rank 11 is paid from the row
    // of rank 15, so the row found is the first whose rank is not below the one asked for.
    const kqarenaDailyAwardRecord* r11 = daily.getRecord(11.0);
    ASSERT_NE(r11, nullptr);
    EXPECT_EQ(r11->rank, 15);
    EXPECT_EQ(r11->money_diamond, 280);
    EXPECT_EQ(r11->money_Arena, 560);
    // A rank may come as text too, and must lead to the same record, not an equal one.
    EXPECT_EQ(daily.getRecord("12"), r11);
    EXPECT_EQ(daily.getRecord(1.0)->rank, 1);
    EXPECT_EQ(daily.getRecord(5000.0)->rank, 5000);
    // Past the last band, without a rank, or with text that is no number there is no award, and
    // the answer is null.
    EXPECT_EQ(daily.getRecord(5001.0), nullptr);
    EXPECT_EQ(daily.getRecord(std::nullopt), nullptr);
    EXPECT_EQ(daily.getRecord("x"), nullptr);
    // The shipped bands: 35, the first ten one place each.
    EXPECT_EQ(daily.records.size(), 35u);
    // A place inside a band goes in and the band's last place comes out. Both edges matter: 10
    // still has its own row, and 101 opens the band that ends at 150.
    struct Band {
        double rank, band, diamonds, coins;
    } bands[] = {{1, 1, 400, 800}, {10, 10, 300, 600}, {16, 20, 280, 550}, {101, 150, 150, 300},
                 {301, 400, 80, 125}, {1001, 2000, 20, 20}, {5000, 5000, 5, 5}};
    for (const Band& b : bands) {
        const kqarenaDailyAwardRecord* r = daily.getRecord(b.rank);
        ASSERT_NE(r, nullptr) << b.rank;
        EXPECT_EQ(r->rank, b.band) << b.rank;
        EXPECT_EQ(r->money_diamond, b.diamonds) << b.rank;
        EXPECT_EQ(r->money_Arena, b.coins) << b.rank;
    }
}

TEST_F(DataConfigTest, TheTowerAndExpeditionTablesShipTheirRows) {
    // Rows are held by reference, so nothing is copied. They belong to the fixture's
    // configuration, which outlives this array.
    struct Table {
        const char* name;
        const std::vector<kqCsvRecord>& rows;
        double first, last;
        long long fragment;
    } tables[] = {
        {"tower scores", shipped().records<kqPataScoreAwardCfg>(), 300, 144800, 1003},
        {"expedition scores", shipped().records<kqBgzScoreAwardTable>(), 9000, 105000, 1013},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        ASSERT_EQ(t.rows.size(), 60u);
        EXPECT_EQ(t.rows.front().number("score"), t.first);
        EXPECT_EQ(t.rows.back().number("score"), t.last);
        // Ascending: the red dot stops at the first threshold above the total.
        for (size_t k = 1; k < t.rows.size(); ++k) EXPECT_LT(*t.rows[k - 1].number("score"), *t.rows[k].number("score")) << k;
        // Index 17 is the eighteenth row. The two tables agree there except for the item of the
        // first award, which the fragment field supplies.
        const kqAwardList* awards = t.rows[17].awards("awardList");
        ASSERT_NE(awards, nullptr);
        EXPECT_EQ(*awards, (kqAwardList{{9, t.fragment, 2}, {2, -1, 10}, {1, -1, 20000}, {3, -1, 20000}}));
    }
    const std::vector<kqCsvRecord>& floors = shipped().records<kqPataAwardCfg>();
    ASSERT_EQ(floors.size(), 60u);
    EXPECT_EQ(floors[6].number("score"), 130);
    EXPECT_EQ(*floors[6].awards("itemType"), (kqAwardList{{6, 9000007, 1}, {6, 9000009, 1}, {6, 1110003, 1}}));
    EXPECT_EQ(floors[1].awards("itemType")->back().awardId(), 1110004);
    const Json* expedition = shipped().json<kqYuanZhengCfg>();
    ASSERT_NE(expedition, nullptr);
    const Json& levels = expedition->at("levelList");
    ASSERT_EQ(levels.size(), 8u);
    EXPECT_EQ(levels[0]["score"], 500);
    EXPECT_EQ(levels[0]["levelAwawd"], Json::parse("[[1, -1, 2000]]"));
    EXPECT_EQ(levels[0]["award"]["randList"].size(), 36u);
    // Levels in the file count from 1 while the array counts from 0, so the entry at index 0 must
    // call itself level 1.
    for (size_t n = 0; n < levels.size(); ++n) EXPECT_EQ(levels[n]["level"], n + 1);
    // Hero 2025's fragments: an expedition award (and a normal shop good).
    const auto ways = shipped().get<kqGetWayItemTable>().getWays(2025).ways;
    EXPECT_TRUE(std::any_of(ways.begin(), ways.end(), [](const kqItemWay& w) { return w.wayType == kGetWayYuanzheng; }));
}

TEST_F(DataConfigTest, ArenaResetsAllowedByVipLevel) {
    const kqVipLevelDescTable& vip = shipped().get<kqVipLevelDescTable>();
    // The index is the VIP level, 0 to 15. Going by position makes the order of the sixteen
    // numbers matter.
    const int resets[] = {1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 6, 7, 8, 9, 10};
    for (int level = 0; level < 16; ++level) {
        ASSERT_NE(vip.getRecord(level), nullptr) << level;
        EXPECT_EQ(vip.getRecord(level)->arenaResetNum, resets[level]) << "VIP " << level;
    }
}

TEST_F(DataConfigTest, LegionDailyWelfare) {
    const kqLegionDailyAwardTable& legion = shipped().get<kqLegionDailyAwardTable>();
    // Level 1 has no welfare, so callers must expect null for a new legion. Levels 2 to 20 must
    // have a row without a gap.
    EXPECT_EQ(legion.getRecord(1), nullptr);
    for (int level = 2; level <= 20; ++level) {
        const rvLegionDailyAwardRecord* r = legion.getRecord(level);
        ASSERT_NE(r, nullptr) << level;
        EXPECT_GE(r->dailyAward1.size(), 3u);
        EXPECT_GE(r->dailyAward2.size(), 3u);
        EXPECT_GE(r->dailyAward3.size(), 3u);
    }
    EXPECT_EQ(legion.getRecord(2)->dailyAward1[0], (kqAwardEntry{1, -1, 50000}));
}

// A level gift's item that the item table lacks reaches the player as an item of no kind and no
// quality: every window that shows the bag then names a nameless thing.
TEST_F(DataConfigTest, EveryItemALevelGiftAwardsIsInTheItemTable) {
    kqDataConfig& c = shipped();
    const kqItemTable& items = c.get<kqItemTable>();
    int named = 0;
    // Rows are counted from 1 and the loop ends at the first null, so the number of rows need not
    // be known here.
    for (int row = 1; const kqCsvRecord* prize = getLevelPrize(row, c); ++row)
        for (const kqAwardEntry& award : *prize->awards("awardList"))
            if (award.type == EAwardType_Item) {
                // Counts the item awards that were looked at. Without the check at the end, a
                // table with no item awards would pass with nothing tested.
                ++named;
                // An item award without an id is looked up as item 0 and so reported, instead of
                // throwing on the empty optional.
                EXPECT_NE(items.getRecord(static_cast<int>(award.value.value_or(0))), nullptr)
                    << "row " << row << " item " << award.value.value_or(0);
            }
    EXPECT_GT(named, 0);
}

TEST_F(DataConfigTest, LookupsWithNothingToFindGiveNothing) {
    kqDataConfig& c = shipped();
    EXPECT_EQ(getSubtitle(6, &c), nullptr);
    EXPECT_EQ(getPlottitle(20, &c), nullptr) << "the last force's story is plot 19";
    EXPECT_EQ(getCombatTalk(1, &c), nullptr);
    EXPECT_EQ(getWorldEvent(1, 5, c), nullptr);
    EXPECT_EQ(getForceStarAward(1, 99, 1, c), nullptr);
    EXPECT_EQ(getActiveRecord(10, c), nullptr) << "the month card's task has no row";
    EXPECT_EQ(getLevelPrize(18, c), nullptr) << "seventeen rows";
    EXPECT_EQ(getOnlineAward(2, c), nullptr);
    // The open-server rankings ship their rows: six fight-power bands, five arena bands.
    EXPECT_EQ(c.get<kqOpenServiceRankTable>().ranges.size(), 6u);
    EXPECT_EQ(c.get<kqOpenServiceArenaAwardTable>().ranges.size(), 5u);
    // The parser needs no row or loaded table: it takes the text and gives one entry per inner
    // list, here type 12, value -1 and number 60.
    EXPECT_EQ(kqDataConfig::parseAwardItemContains("[[12,-1,60]]"), (kqAwardList{{12, -1, 60}}));
}

// The story the opening plays: plot 1 in its shape, the plots the campaign opens, the stones line
// of the first battle, and every avatar a story shows has a row (else a story would show avatar
// 36 in its place).
TEST_F(DataConfigTest, TheShippedStoriesCarryTheirScenesAndNameOnlyAvatarsThatExist) {
    kqDataConfig& c = shipped();
    const kqAvatarTable& avatars = c.get<kqAvatarTable>();
    const nlohmann::ordered_json* plot = getPlottitle(1, &c);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ((*plot)["heroright"], nlohmann::ordered_json::parse(R"([{"FormationIndex": 2, "avatarId": 100000}])"));
    // The steps are counted by kind, not compared word for word, so lines may be added to the
    // story. What must occur exactly once is checked with an equality below.
    int narrator = 0, bubbles = 0, panels = 0, movefront = 0, black = 0;
    for (const auto& step : (*plot)["talk"]) {
        // value() supplies 0 for a key the step leaves out, so steps that lack the key are simply
        // not counted.
        if (step.value("dir", 0) == 3 && step.value("avatarId", 0) == 100001) ++narrator;
        (step.value("headtalk", 0) == 1 ? bubbles : panels) += 1;
        if (step.value("movefront", 0) == 180) ++movefront;
        // Presence is asked first because operator[] on a const json object requires the key to
        // exist.
        if (step.contains("balck") && step["balck"] == 1 && step["dir"] == 1) ++black;
    }
    EXPECT_GE((*plot)["talk"].size(), 9u);
    EXPECT_GT(narrator, 0);
    EXPECT_GT(bubbles, 0);
    EXPECT_GT(panels, 0);
    EXPECT_EQ(movefront, 1);
    EXPECT_EQ(black, 1);
    EXPECT_TRUE((*plot)["talk"].back().contains("isover")) << "the scene walks off at its end";
    // The first stage and the first two forces reached have their plots.
    for (int id : {2, 3, 4}) EXPECT_NE(getPlottitle(id, &c), nullptr) << "plot " << id;

    const nlohmann::ordered_json* first = getCombatTalk(9999, &c);
    ASSERT_NE(first, nullptr);
    // The line is found by its round and not by its position, so other lines may be placed before
    // it.
    const auto stones = std::find_if(first->begin(), first->end(), [](const auto& e) { return e["triggerRound"] == 3; });
    ASSERT_NE(stones, first->end());
    EXPECT_EQ((*stones)["content"][0]["triggerBomp"], 1);
    EXPECT_EQ((*stones)["content"][0]["avatarId"], 1019);
    EXPECT_EQ((*stones)["content"][0]["name"], "");

    // Gathers the ids that have no row and checks once at the end, so a failure stands for the
    // whole walk. Being a set, it lists an avatar used in several steps once, and the message
    // names the lowest.
    std::set<int> missing;
    // A step without an avatar id needs no row and is passed over.
    auto needs = [&](const nlohmann::ordered_json& record) {
        if (record.contains("avatarId") && !avatars.isValidAvatar(record["avatarId"].get<int>()))
            missing.insert(record["avatarId"].get<int>());
    };
    for (int id = 1; id <= 4; ++id) {
        for (const auto& actor : (*getPlottitle(id, &c))["heroright"]) needs(actor);
        for (const auto& step : (*getPlottitle(id, &c))["talk"]) needs(step);
    }
    for (const auto& entry : *first)
        for (const auto& line : entry["content"]) needs(line);
    // The newcomer of plot 1 stands on the left beside the player.
    if (!avatars.isValidAvatar(5)) missing.insert(5);
    EXPECT_TRUE(missing.empty()) << "first missing avatar: " << (missing.empty() ? 0 : *missing.begin());
}

// ---- The post-steps and lazy loads, on a copy of the data with rows of our own ----

class DataConfigStepsTest : public DataConfigTest {
protected:
    // Tests with this fixture write and delete files, so they get a copy. The remaining modules
    // stay as shipped, which lets init succeed when a test replaces just one or two of them.
    DataConfigStepsTest() { copyShippedDataToOwnRoot(); }

    void writeRows(const std::string& module, const std::string& header, const std::string& rows) {
        // Two header lines come before the first row, so the same names are written twice. With
        // one header line the first data row would be taken for the second.
        write(normalizeModuleName(module) + ".csv", kBom + header + "\n" + header + "\n" + rows);
    }
};

TEST_F(DataConfigStepsTest, ForcesShareOneStarAwardSetUpToTheLastOpenForce) {
    // The forces reach 18, and the largest and smallest id are taken from these rows. The star
    // awards end at 14 all the same, which is why 15 and 18 give null below although both forces
    // exist.
    writeRows("config.force/force", "id,name", "1,a\n14,b\n15,c\n18,d\n");
    kqDataConfig c;
    c.init();
    EXPECT_EQ(c.get<kqForceStarAwardTable>().minForceId, 1);
    EXPECT_EQ(c.get<kqForceStarAwardTable>().maxForceId, 18);
    const nlohmann::ordered_json* hard2 = getForceStarAward(3, 1, 2, c);
    ASSERT_NE(hard2, nullptr);
    EXPECT_EQ((*hard2)["starcount"], 4);
    // Forces 1 and 14 must share one award object, so the addresses are compared. A change made
    // through one force would be seen through the other.
    EXPECT_EQ(getForceStarAward(3, 14, 2, c), hard2);
    EXPECT_EQ((*getForceStarAward(1, 1, 3, c))["starcount"], 15);
    EXPECT_EQ(getForceStarAward(3, 15, 1, c), nullptr);
    EXPECT_EQ(getForceStarAward(3, 18, 1, c), nullptr);
    // The first argument ends at 3. The last one counts from 1 to 3, so 4 and 0 are both outside
    // it and give null.
    EXPECT_EQ(getForceStarAward(4, 1, 1, c), nullptr);
    EXPECT_EQ(getForceStarAward(1, 1, 4, c), nullptr);
    EXPECT_EQ(getForceStarAward(1, 1, 0, c), nullptr);
}

TEST_F(DataConfigStepsTest, AwardTextsBecomeAwardListsAndRegisterTheirWays) {
    // The rows have to be on disk before init, which reads them and turns the award texts into
    // lists.
    writeRows("config.levelPrize", "level,awardList,rank100", "10,\"[[2,-1,100],[1,-1,10000]]\",0\n15,[],1\n");
    writeRows("config.onlineAward", "online,awardList,rem", "5,\"[[1,-1,500]]\",x\n");
    writeRows("config.pataAward", "level,score,goldType,expType,diamondType,foodType,itemType",
              "1,10,\"[[1,-1,100,80]]\",\"[[6,4004000,1,16]]\",x,y,\"[[6,9000007,1,80]]\"\n");
    writeRows("config.legion/legion_boss", "bossId,legionLvl,templateId1,passAward", "1,2,3,\"[[6,1110003,2]]\"\n");
    writeRows("config.legion/legion_boss_award", "rank,rankAward", "1,\"[[15,-1,50]]\"\n");
    writeRows("config.maintask", "id,title,desc,awardItem", "100001,完成10次征战,势力讨伐,\"[[1,-1,8000]]\"\n");
    writeRows("config.activeness", "id,type,award0,award1,award2,description,linkName",
              "3,3,\"[[1,-1,1]]\",\"[[1,-1,2]]\",\"[[1,-1,3]]\",装备强化,无此翻译\n");
    kqDataConfig c;
    c.init();

    const kqCsvRecord* prize = getLevelPrize(1, c);
    ASSERT_NE(prize, nullptr);
    ASSERT_NE(prize->awards("awardList"), nullptr);
    EXPECT_EQ(*prize->awards("awardList"), (kqAwardList{{2, -1, 100}, {1, -1, 10000}}));
    // The text [] becomes an empty list, not a missing one, so the pointer may be followed even
    // when there is nothing to award.
    EXPECT_TRUE(getLevelPrize(2, c)->awards("awardList")->empty());
    EXPECT_EQ(getLevelPrize(3, c), nullptr);
    EXPECT_EQ(getOnlineAward(5, c)->awards("awardList")->at(0).awardNum(), 500);

    const kqCsvRecord& floor = c.edit<kqPataAwardCfg>().rows.at(0);
    // The text has four numbers, 6, 9000007, 1 and 80. The entry keeps the first three and drops
    // the last.
    EXPECT_EQ(*floor.awards("itemType"), (kqAwardList{{6, 9000007, 1}}));
    EXPECT_EQ(floor.text("diamondType"), "x");  // stays text
    // Reading an award column also registers where its items come from: the tower row given above
    // makes the tower the first way to obtain item 9000007, and the expType column does the same
    // for 4004000.
    EXPECT_EQ(c.get<kqGetWayItemTable>().getWays(9000007).ways.at(0).wayType, kGetWayPata);
    EXPECT_EQ(c.get<kqGetWayItemTable>().getWays(4004000).ways.at(0).itemType, 6);
    EXPECT_EQ(c.get<kqGetWayItemTable>().getWays(1110003).ways.at(0).wayType, kGetWayPataJiFen);
    // The file calls this column passAward, and rankAward in the table below, yet both are read
    // back under the common name awardList.
    EXPECT_EQ(c.records<kqLegionBossCfg>().at(0).awards("awardList")->at(0).awardNum(), 2);
    EXPECT_EQ(c.records<kqLegionBossAwardCfg>().at(0).awards("awardList")->at(0).awardType(), 15);

    const kqCsvRecord& task = c.edit<kqMainTaskTable>().rows.at(0);
    // The title and description went in as Chinese text and come out translated, so the
    // translations have to be loaded before this table is finished.
    EXPECT_EQ(task.text("title"), "Chinh chiến 10 lần");
    EXPECT_EQ(task.text("desc"), "Thảo phạt thế lực");
    EXPECT_EQ(task.awards("awardItem")->size(), 1u);
    const kqCsvRecord* active = getActiveRecord(3, c);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->text("award0"), "[[1,-1,1]]");  // award0 stays text
    EXPECT_EQ(active->awards("award2")->at(0).awardNum(), 3);
    EXPECT_EQ(active->text("description"), "Cường hóa trang bị");
    // The link name in the row above has no translation, so it becomes empty text instead of
    // staying Chinese.
    EXPECT_EQ(active->text("linkName"), "");
}

TEST_F(DataConfigStepsTest, StructuredTablesRegisterExpeditionAndTrialWays) {
    // Item 111 appears in two levels, which must still give one expedition way.
    write("config/yuanzheng.json", R"({"levelList": [{"award": {"randList": [{"awardType": 6, "awardId": 111}]}},
                                                     {"award": {"randList": [{"awardType": 6, "awardId": 111}]}}]})");
    write("config/heroTrial.json",
          R"([{"trialLevelInfo": [{"awardInfo": [{"awardType": 8, "awardId": 222}, {"awardType": 6, "awardId": 111}]}]}])");
    write("config/vip.csv", kBom + "vipLevel,growthValue,vipGift\nvipLevel,growthValue,vipGift\n0,0,[]\n1,10,\"[[6,111,1]]\"\n");
    kqDataConfig c;
    c.init();
    auto ways = c.get<kqGetWayItemTable>().getWays(111).ways;
    // Registered in load order, each kind once.
    ASSERT_EQ(ways.size(), 3u);
    // The gift of the VIP table comes first because that table is finished before the other two. A
    // change in the load order would change the order a player sees here.
    EXPECT_EQ(ways[0].wayType, kGetWayVipGift);
    EXPECT_EQ(ways[1].wayType, kGetWayYuanzheng);
    EXPECT_EQ(ways[2].wayType, kGetWayTrial);
    // The award type of the file is kept with the way, here 8, beside the 6 that item 111 has.
    EXPECT_EQ(c.get<kqGetWayItemTable>().getWays(222).ways.at(0).itemType, 8);
    EXPECT_TRUE(c.get<kqGetWayItemTable>().getWays(333).ways.empty());
    // Asking for an unknown item must not add an entry as a side effect, as operator[] on a map
    // would.
    EXPECT_EQ(c.get<kqGetWayItemTable>().itemWays.count(333), 0u);  // not stored
}

TEST_F(DataConfigStepsTest, RankRangesJoinRunsOfEqualAwardTexts) {
    // Fight awards run as one text in row 1, another in rows 2 and 3, and a third in row 4, which
    // makes the ranges 1 to 1, 2 to 3 and 4 to 4. The level awards are equal in all four rows and
    // would give one range, so the test also shows which column is read.
    writeRows("config.openServiceRank", "rank,levelRankAward,fightRankAward",
              "1,[],\"[[2,-1,2000]]\"\n2,[],\"[[2,-1,1000]]\"\n3,[],\"[[2,-1,1000]]\"\n4,[],\"[[2,-1,500]]\"\n");
    writeRows("config.openServiceArenaAward", "rank,awardList",
              "1,\"[[2,-1,5]]\"\n2,\"[[2,-1,5]]\"\n3,\"[[2,-1, 5]]\"\n");
    kqDataConfig c;
    c.init();
    ASSERT_EQ(c.get<kqOpenServiceRankTable>().ranges.size(), 3u);
    EXPECT_EQ(c.get<kqOpenServiceRankTable>().ranges[1].beginFlag, 2);
    EXPECT_EQ(c.get<kqOpenServiceRankTable>().ranges[1].endFlag, 3);
    EXPECT_EQ(c.get<kqOpenServiceRankTable>().ranges[2].beginFlag, 4);  // a single last row: n to n
    EXPECT_EQ(c.get<kqOpenServiceRankTable>().ranges[2].endFlag, 4);
    // The texts are compared raw, but the range carries the parsed list.
    EXPECT_EQ(c.get<kqOpenServiceRankTable>().ranges[0].awardList, (kqAwardList{{2, -1, 2000}}));
    // Texts differing only in a blank are different texts.
    ASSERT_EQ(c.get<kqOpenServiceArenaAwardTable>().ranges.size(), 2u);
    EXPECT_EQ(c.get<kqOpenServiceArenaAwardTable>().ranges[0].endFlag, 2);
    EXPECT_EQ(c.get<kqOpenServiceArenaAwardTable>().ranges[1].beginFlag, 3);
}

TEST(buildRankRanges, OneTextGivesOneRangeAndNoRowsNoRange) {
    // The helper needs no configuration, so plain rows are enough. Five rows with one text must
    // give the range 1 to 5, counted from 1.
    kqCsvRecords rows(5);
    for (auto& r : rows) r.set("a", std::string("[[1,-1,1]]"));
    auto ranges = buildRankRanges(rows, "a");
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].beginFlag, 1);
    EXPECT_EQ(ranges[0].endFlag, 5);
    EXPECT_TRUE(buildRankRanges({}, "a").empty());
}

TEST_F(DataConfigStepsTest, LazyTablesLoadOnFirstLookup) {
    kqDataConfig c;
    c.init();
    // These files are written after init on purpose: if init had read the tables already, the rows
    // given here would not be found.
    write("config/subtitle.json", R"([{"id": 2, "talk": {"content": [{"desc": "a"}]}}])");
    write("config/combattalk.json", R"([{"id": 7, "talk": [1, 2]}])");
    write("config/plottitle.json", R"([{"id": 3, "who": "x"}])");
    write("config/world_node_event.json", "[]");
    // The subtitle and combat talk lookups return the value under talk, whereas the plot lookup
    // returns the whole entry, so its other keys, such as who, can be read.
    const nlohmann::ordered_json* talk = getSubtitle(2, &c);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ((*talk)["content"][0]["desc"], "a");
    EXPECT_EQ(getSubtitle(1, &c), nullptr);
    EXPECT_EQ(getCombatTalk(7, &c)->size(), 2u);
    EXPECT_EQ((*getPlottitle(3, &c))["who"], "x");
    // Once loaded the table stays: a changed file is not read again.
    write("config/subtitle.json", "[]");
    EXPECT_NE(getSubtitle(2, &c), nullptr);
    EXPECT_EQ(getSubtitle(2, nullptr), nullptr);  // no configuration, no talk
    // A lazy table that is missing is an error naming it, at its first lookup.
    std::filesystem::remove(ownRoot() + "/config/plottitle.json");
    // A second configuration is needed because the first already holds its plot table and would
    // not look for the file again.
    kqDataConfig fresh;
    fresh.init();
    // init passes without the file. The failure belongs to the lookup, so callers of a lazy table
    // have to be ready for an exception there.
    EXPECT_THROW(getPlottitle(3, &fresh), std::runtime_error);
}

// On demand, only what is looked up is read: a missing module of a table nobody asks for is no
// fault, one asked for fails at that lookup naming it, and a missing translation list fails at
// once, as the whole load does.
TEST_F(DataConfigStepsTest, OnDemandATableIsReadAtItsFirstLookupAndNoneBefore) {
    // This table belongs to the load list, so a whole load would fail at once.
    std::filesystem::remove(moduleFile(ownRoot(), "config.building"));
    kqDataConfig config;
    config.initOnDemand();
    const kqSkillTable* skills = config.find<kqSkillTable>();
    ASSERT_NE(skills, nullptr);
    EXPECT_FALSE(skills->records.empty());
    EXPECT_FALSE(config.failedLoad());
    // The second lookup must fail like the first. Were the failed attempt remembered as a loaded
    // table, the second would return something empty and the fault would go unnoticed.
    for (int lookup = 0; lookup < 2; ++lookup) {
        try {
            config.find<kqBuildingCfg>();
            FAIL() << "the building table was found without its module";
        } catch (const kqMissingDataModule& e) {
            EXPECT_NE(std::string(e.what()).find("config.building"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(config.failedLoad()) << "kept for the program to ask, after a guarded lookup swallowed it";

    std::filesystem::remove(moduleFile(ownRoot(), kqDataConfig::loadList().front()));
    // The first configuration read the translations, and that reading may still be cached.
    // Clearing it makes the new configuration go to the disk, where the file is gone.
    clearDataModuleCache();
    kqDataConfig noTranslations;
    EXPECT_THROW(noTranslations.initOnDemand(), kqMissingDataModule);
}

TEST_F(DataConfigStepsTest, WorldEventsAreFoundByTypeAndTask) {
    write("config/world_node_event.json",
          R"([{"eventType": 1, "taskList": [{"taskId": 5, "needFood": 100}]}, {"eventType": 2, "taskList": [{"taskId": 6}]}])");
    kqDataConfig c;
    c.init();
    // Type and task must match together. Task 6 exists under type 2, so asking for it under type 1
    // gives null although the id is in the file.
    ASSERT_NE(getWorldEvent(1, 5, c), nullptr);
    EXPECT_EQ((*getWorldEvent(1, 5, c))["needFood"], 100);
    EXPECT_EQ(getWorldEvent(1, 6, c), nullptr);
    EXPECT_NE(getWorldEvent(2, 6, c), nullptr);
}

// ---- Loading on several threads ----

// What a load made, table by table, written out as text: two loads that made the same tables
// give the same list.
class LoadContents {
public:
    explicit LoadContents(const kqDataConfig& c) {
        // The translations are put in key order, so the text does not depend on the order in which
        // the table keeps them. The views borrow the strings of the configuration, which outlives
        // this constructor.
        std::map<std::string_view, std::string_view> translations;
        for (const auto& [ch, yn] : c.get<kqTranslationTable>().records) translations.emplace(ch, yn);
        // The reference points into the vector of parts, and the next add may move that vector's
        // elements. Finish writing to one part before another is started.
        std::string& t = add("translations");
        for (const auto& [ch, yn] : translations) t.append(ch).append("=").append(yn).append("\n");
        std::string& ways = add("ways");
        for (const auto& [id, item] : c.get<kqGetWayItemTable>().itemWays) {
            ways += std::to_string(id) + ":";
            for (const kqItemWay& w : item.ways)
                ways += " " + std::to_string(w.wayType) + "/" + std::to_string(w.levelMode) + "/" +
                        std::to_string(w.forceId) + "/" + std::to_string(w.levelId) + "/" + std::to_string(w.itemType);
            ways += "\n";
        }
        // The typed tables below show their keys alone. The names and descriptions of skills are
        // written out here, so a difference in those texts shows up too.
        std::string& skills = add("skill texts");
        for (const auto& [id, r] : c.get<kqSkillTable>().records) {
            skills += std::to_string(id) + " " + r.name + " | " + r.descBase;
            for (const std::string& d : r.descriptionLevel) skills += " | " + d;
            skills += "\n";
        }
// The type serves as template argument and, turned into text, as the part's name, so that a failed
// comparison can say which table differs. A table without a line in this list is not compared.
#define KQ_REGISTERED(type) registered<type>(#type, c)
        KQ_REGISTERED(kqLegionGameCfg);
        KQ_REGISTERED(kqLegionBaseCfg);
        KQ_REGISTERED(kqLegionContributionCfg);
        KQ_REGISTERED(kqLegionBattleCfg);
        KQ_REGISTERED(kqLegionBlessCfg);
        KQ_REGISTERED(kqLegionDailyAwardTable);
        KQ_REGISTERED(kqLegionBossCfg);
        KQ_REGISTERED(kqLegionBossAwardCfg);
        KQ_REGISTERED(kqWorldNodeResCfg);
        KQ_REGISTERED(kqWorldEventCfg);
        KQ_REGISTERED(kqWorldCityRewardRows);
        KQ_REGISTERED(kqYuanZhengCfg);
        KQ_REGISTERED(kqBgzScoreAwardTable);
        KQ_REGISTERED(kqarenaDailyAwardTable);
        KQ_REGISTERED(kqarenaBestRankAwardTable);
        KQ_REGISTERED(kqMainTaskTable);
        KQ_REGISTERED(kqActivenessTable);
        KQ_REGISTERED(kqActiveRewardTable);
        KQ_REGISTERED(kqLevelPrizeTable);
        KQ_REGISTERED(kqRewardTaskCfg);
        KQ_REGISTERED(kqInviteCodeCfg);
        KQ_REGISTERED(kqOpenServiceFundCfg);
        KQ_REGISTERED(kqWishTurnTableCfg);
        KQ_REGISTERED(kqActivityDropCfg);
        KQ_REGISTERED(kqOpenServiceRankTable);
        KQ_REGISTERED(kqOpenServiceArenaAwardTable);
        KQ_REGISTERED(kqOnlineAwardTable);
        KQ_REGISTERED(kqPataAwardCfg);
        KQ_REGISTERED(kqPataScoreAwardCfg);
        KQ_REGISTERED(kqHeroTrialCfg);
        KQ_REGISTERED(kqVipShopCfg);
        KQ_REGISTERED(kqVipLevelDescTable);
        KQ_REGISTERED(kqRoleLevelTable);
        KQ_REGISTERED(kqRoleTable);
        KQ_REGISTERED(kqNewFuncOpenTable);
        KQ_REGISTERED(kqItemTable);
        KQ_REGISTERED(kqItemUpgradeTable);
        KQ_REGISTERED(kqOpenExtrAttCostTable);
        KQ_REGISTERED(kqOpenExtrAttTable);
        KQ_REGISTERED(kqOpenHoleCostTable);
        KQ_REGISTERED(kqGemRemoveCostTable);
        KQ_REGISTERED(kqGodEquipTable);
        KQ_REGISTERED(kqGodEquipUpgradeTable);
        KQ_REGISTERED(kqEquipDecomposeTable);
        KQ_REGISTERED(kqItemAwardBoxTable);
        KQ_REGISTERED(kqGemComposeCfg);
        KQ_REGISTERED(kqBuildingCfg);
        KQ_REGISTERED(kqBuildingIncomeTable);
        KQ_REGISTERED(kqBuildingUpgradeTable);
        KQ_REGISTERED(kqTechUpgradeCostTable);
        KQ_REGISTERED(kqCommonCfg);
        KQ_REGISTERED(kqEffectTable);
        KQ_REGISTERED(kqSkillTable);
        KQ_REGISTERED(kqSkillTemplateTable);
        KQ_REGISTERED(kqSkillUpgradeTable);
        KQ_REGISTERED(kqBuffTable);
        KQ_REGISTERED(kqSceneCfg);
        KQ_REGISTERED(kqForceRows);
        KQ_REGISTERED(kqForceLevelAwardRows);
        KQ_REGISTERED(kqForceLevelDataRows);
        KQ_REGISTERED(kqForceLevelHeroRows);
        KQ_REGISTERED(kqHeroTagCfg);
        KQ_REGISTERED(kqHeroTable);
        KQ_REGISTERED(kqAvatarTable);
        KQ_REGISTERED(kqFateTable);
        KQ_REGISTERED(kqHeroExpTable);
        KQ_REGISTERED(kqHeroAttrRefreshCfg);
        KQ_REGISTERED(kqHeroFightvalueTable);
        KQ_REGISTERED(kqEmboitementTable);
#undef KQ_REGISTERED
        std::string& ranks = add("rank ranges");
        // Both lists have the same element type, so a braced list of their addresses lets one loop
        // serve them without copying.
        for (const auto* list : {&c.get<kqOpenServiceRankTable>().ranges, &c.get<kqOpenServiceArenaAwardTable>().ranges})
            for (const kqRankRangeAward& r : *list)
                ranks += std::to_string(r.beginFlag) + "-" + std::to_string(r.endFlag) + awards(r.awardList) + "\n";
        const kqForceStarAwardTable& stars = c.get<kqForceStarAwardTable>();
        add("forces") = std::to_string(stars.minForceId) + ".." + std::to_string(stars.maxForceId) + " " +
                        std::to_string(stars.forceStarAwards.size());
    }

    const std::vector<std::pair<std::string, std::string>>& parts() const { return m_parts; }

private:
    // Returns a reference to the new part's text for the caller to fill. It stays valid until the
    // next call, which may reallocate the vector.
    std::string& add(std::string name) { return m_parts.emplace_back(std::move(name), std::string()).second; }

    // Seventeen digits are enough to tell two different doubles apart. With the stream's default
    // of six, 1234567 and 1234568 would both be written as 1.23457e+06 and a difference would be
    // hidden.
    static std::string number(double d) {
        std::ostringstream out;
        out.precision(17);
        out << d;
        return out.str();
    }
    static std::string awards(const kqAwardList& list) {
        std::string out;
        // A missing number is written as a dash, which keeps it apart from a stored 0.
        auto part = [](const std::optional<double>& v) { return v ? number(*v) : std::string("-"); };
        for (const kqAwardEntry& a : list) out += " [" + part(a.type) + "," + part(a.value) + "," + part(a.number) + "]";
        return out;
    }

    void table(const char* name, const kqCsvRecords& rows) {
        std::string& out = add(name);
        for (const kqCsvRecord& row : rows) {
            // A cell holds a number, a text or an award list. Texts are put in quotes so that the
            // text 5 and the number 5 do not look alike.
            for (const auto& [field, value] : row.fields()) {
                out += field + "=";
                if (const double* d = std::get_if<double>(&value)) out += number(*d);
                else if (const std::string* s = std::get_if<std::string>(&value)) out += "'" + *s + "'";
                else out += awards(std::get<kqAwardList>(value));
                out += ";";
            }
            out += "\n";
        }
    }
    // A table a feature registers, shown as the kind it is kept as.
    template <class T>
    void registered(const char* name, const kqDataConfig& c) {
        // Looking the table up is also what makes an on-demand configuration load it. The pointer
        // may be null, and the branches below pass on an empty value in that case.
        const T* t = c.find<T>();
        // Tells the kinds apart by their members at compile time: a json document, rows with named
        // fields, a pointer to raw rows, and otherwise a typed table with records. Branches that
        // do not fit the type are discarded, so they need not compile for it.
        if constexpr (requires { t->json; }) table(name, t ? t->json : kqStructuredPtr());
        else if constexpr (requires { t->rows.front().fields(); }) table(name, t ? t->rows : kqCsvRecords());
        else if constexpr (requires { t->rows->front(); }) table(name, t ? t->rows : kqRowModulePtr());
        else table(name, t);
    }
    // An absent document is written as a word, so it differs from an empty one, which dumps as
    // brackets.
    void table(const char* name, const kqStructuredPtr& value) { add(name) = value ? value->dump() : "none"; }
    void table(const char* name, const kqRowModulePtr& rows) {
        std::string& out = add(name);
        if (!rows) return;
        for (const kqCsvRow& row : *rows) {
            // The separator after each cell keeps the cell borders visible. Without it the cells
            // ab and c would read the same as a and bc.
            for (const std::string& cell : row) out += cell + "\x1f";
            out += "\n";
        }
    }
    // A typed table: its keys, in its order.
    template <class Table>
    void table(const char* name, const std::unique_ptr<Table>& t) {
        table(name, t.get());
    }
    template <class Table>
    void table(const char* name, const Table* t) {
        std::string& out = add(name);
        // No table leaves the part empty, while a table without records gives 0 and a colon, so
        // the two cases can be told apart.
        if (!t) return;
        out = std::to_string(t->records.size()) + ":";
        // Records that are not kept as key and value pairs have no first member. For those the
        // count is the whole text.
        if constexpr (requires { t->records.begin()->first; })
            for (const auto& entry : t->records) out += " " + std::to_string(entry.first);
    }

    std::vector<std::pair<std::string, std::string>> m_parts;
};

// A load on `threads` threads: what it made and the lines it logged.
struct LoadResult {
    std::vector<std::pair<std::string, std::string>> contents;
    std::vector<std::string> log;
};

LoadResult loadOn(unsigned threads) {
    LoadResult result;
    // Modules parsed by an earlier load are dropped, so that this load reads them again and logs
    // what it finds while doing so.
    clearDataModuleCache();
    // The sink writes into the local result, so it has to be taken out before this function
    // returns. The previous sink is kept for that.
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { result.log.push_back(line); });
    kqDataConfig config;
    config.init(threads);
    // Put back before the contents are written out, so the compared log holds the lines of init
    // and none from the lookups that follow.
    engine::setLogSink(std::move(previous));
    result.contents = LoadContents(config).parts();
    return result;
}

void expectSameLoad(const LoadResult& one, const LoadResult& many) {
    // The loop goes by index, so unequal lengths must stop here. The assertion leaves this helper,
    // not the test that called it.
    ASSERT_EQ(one.contents.size(), many.contents.size());
    for (size_t i = 0; i < one.contents.size(); ++i)
        EXPECT_TRUE(one.contents[i] == many.contents[i]) << one.contents[i].first << " differs";
    EXPECT_EQ(one.log, many.log);
}

TEST_F(DataConfigTest, LoadsOnSeveralThreadsMakeWhatOneThreadMakes) {
    const LoadResult one = loadOn(1);
    // Two loads that both made nothing would compare equal. The first part is the translations,
    // and its length shows that the reference load really has data.
    ASSERT_GT(one.contents.front().second.size(), 10000u);  // the translations are there
    for (unsigned threads : {2u, 8u}) {
        SCOPED_TRACE(threads);
        expectSameLoad(one, loadOn(threads));
    }
}

// Every table an on-demand configuration loads at its first lookup is the table the whole load
// makes, those that steps after the tables finish (translated, linked, awards read) among them.
// The ways to obtain items gather as the tables that give them load, so they are left out.
TEST_F(DataConfigTest, TablesLoadedOnDemandAreTheOnesTheWholeLoadMakes) {
    const LoadResult whole = loadOn(1);
    clearDataModuleCache();
    kqDataConfig config;
    config.initOnDemand();
    // The result is thrown away: this pass makes the lookups, and the next one writes the tables
    // down once they are loaded. The braces matter, because with parentheses the statement would
    // declare a variable named config.
    LoadContents{config};  // looks every table up, so that each is loaded
    const auto onDemand = LoadContents(config).parts();
    ASSERT_EQ(onDemand.size(), whole.contents.size());
    for (size_t i = 0; i < onDemand.size(); ++i) {
        if (onDemand[i].first == "ways") continue;
        EXPECT_TRUE(onDemand[i] == whole.contents[i]) << onDemand[i].first << " differs";
    }
}

// Rows that log while they load, in tables that load side by side and in the ordered ones:
// the lines come out in the order one thread writes them, every time.
TEST_F(DataConfigStepsTest, LogLinesOfTablesLoadedSideBySideKeepTheOneThreadOrder) {
    for (const char* module : {"config/roleLevel", "config/skill", "config/effect", "config/shop",
                               "config/world_upgrade", "config/force/force_hero"}) {
        // Appends a row whose key is no number. The leading line break puts it on a line of its
        // own even if the file ends without one.
        std::ofstream(ownRoot() + "/" + module + ".csv", std::ios::app) << "\nkey?,1,2\n";
    }
    clearDataModuleCache();
    const LoadResult one = loadOn(1);
    size_t badKeys = 0;
    for (const std::string& line : one.log) badKeys += line.find("key?") != std::string::npos;
    // Six modules were changed and each must log one line. The check also makes sure that there is
    // something whose order can be compared.
    EXPECT_EQ(badKeys, 6u);
    // The threads may finish in another order on each run, so one match could be luck. The
    // parallel load is repeated to make an ordering mistake more likely to show.
    for (int run = 0; run < 3; ++run) expectSameLoad(one, loadOn(8));
}

// Ways given to recorders and replayed in order land as if given to the shared table in that
// order: a later recorder's way of a kind the table already has for a template is dropped, a
// campaign way of a normal level not a third of its chapter is not registered.
TEST(kqGetWayItemTable, RecordedWaysReplayedInOrderMatchWaysGivenDirectly) {
    // Both parameters may be the same table. Given one table twice, the lambda makes the calls
    // directly in order; given two recorders, it splits the same calls between them.
    auto give = [](kqGetWayItemTable& first, kqGetWayItemTable& second) {
        first.addItemNewWaysShop(7, kGetWayPata, 1);
        first.addItem(kGetWayTrial, kqWayAward{8, 2});
        second.addItemNewWaysShop(7, kGetWayPata, 5);   // the kind is there already
        second.addItemNewWaysShop(7, kGetWayVipGift, 5);
        second.addItemNewWays(8, 1, 1, 2, 10001, 3);    // normal, level 1 of its chapter: left out
        second.addItemNewWays(8, 1, 1, 2, 10003, 3);
        second.addItemNewWays(8, 1, 2, 2, 10001, 3);    // elite: kept
    };
    kqGetWayItemTable direct;
    give(direct, direct);
    kqGetWayItemTable shared, first = kqGetWayItemTable::recorder(), second = kqGetWayItemTable::recorder();
    give(first, second);
    EXPECT_TRUE(first.itemWays.empty());  // a recorder only keeps what it is given
    // The order of the two replays matters. With the second first, its tower way for template 7
    // would be kept, and the one from the first recorder dropped as a repeated kind.
    first.replayInto(shared);
    second.replayInto(shared);
    ASSERT_EQ(shared.itemWays.size(), direct.itemWays.size());
    for (const auto& [id, ways] : direct.itemWays) EXPECT_EQ(shared.getWays(id).ways, ways.ways) << id;
    // Template 7 keeps the first tower way and the VIP gift. Template 8 keeps the trial, the
    // normal level 10003 and the elite level 10001. Counting them shows that the dropped ways are
    // dropped in the direct table as well, and not merely that the two tables agree.
    EXPECT_EQ(direct.getWays(7).ways.size(), 2u);
    EXPECT_EQ(direct.getWays(8).ways.size(), 3u);
}

// Work a thread takes on for another caller logs as it would on a thread of its own.
TEST(LogUncaptured, SendsLinesToTheLogInsideACapture) {
    std::vector<std::string> sunk, kept;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { sunk.push_back(line); });
    {
        // The capture takes lines away from the sink for as long as it lives, so its scope ends
        // before the sink is put back.
        engine::LogCapture capture(kept);
        engine::logLine("kept");
        {
            // Lifts the capture for its own scope. When it ends the capture is in force again,
            // which the third line proves by landing in kept and not in sunk.
            engine::LogUncaptured own;
            engine::logLine("sunk");
        }
        engine::logLine("kept again");
    }
    engine::setLogSink(std::move(previous));
    EXPECT_EQ(kept, (std::vector<std::string>{"kept", "kept again"}));
    EXPECT_EQ(sunk, std::vector<std::string>{"sunk"});
}

}  // namespace
