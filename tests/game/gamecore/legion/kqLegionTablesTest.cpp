// The legion's shipped data tables as the legion windows read them: row cells turned into
// numbers (or kept as text), the bosses' and the rank awards' lists, the daily welfare by level,
// the emblems, the treasure game's re-roll prices and the legion battle's rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqArenaLegionAwardTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

using Json = nlohmann::ordered_json;

// Loads the whole configuration anew for every test and reads it as shipped, so these checks fail
// when a data file changes and not only when the loader does.
class LegionTablesTest : public datatest::DataTest {
protected:
    LegionTablesTest() {
        loadStringTable();
        config.init();
    }
    // A missing table is reported as a failure, and an empty static value is returned so that the
    // caller has a valid reference to go on with.
    const Json& json(const Json* table) {
        EXPECT_NE(table, nullptr);
        static const Json none;
        return table ? *table : none;
    }
    const kqCsvRecords& bosses() { return config.records<kqLegionBossCfg>(); }

    kqDataConfig config;
};

TEST_F(LegionTablesTest, RowCellsBecomeNumbersExceptTheAwardTexts) {
    // Stops the test on a wrong row count, before the fixed positions below are read.
    ASSERT_EQ(bosses().size(), 18u);
    const kqCsvRecord& first = bosses().at(0);
    EXPECT_EQ(first.number("difficult1"), 4.5);
    EXPECT_EQ(first.number("formationIndex1"), 5);
    EXPECT_EQ(bosses().at(7).number("difficult1"), 12);
    // The award texts stay texts until the loader reads them into lists.
    EXPECT_EQ(first.text("combatAward"), "[[15,-1,50],[1,-1,5000]]");
    // A cell that holds a list text has no number to give.
    EXPECT_FALSE(first.number("passAward"));

    // A cell "0" is the number 0, not a text.
    write("config/legion/zero.csv", datatest::kBom + "a,b\nid,value\n1,0\n2,4.5\n3,12\n");
    // Turns the loader to the test's own directory, where the file was just written; before this
    // call it reads the shipped data.
    useOwnRoot();
    const kqCsvRecords rows = LoadCsvData("config.legion/zero");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].number("value"), 0);
    EXPECT_EQ(rows[1].number("value"), 4.5);
    EXPECT_EQ(rows[2].number("value"), 12);
}

TEST_F(LegionTablesTest, EachBossStandsAtItsPositionWithItsPassAward) {
    // The windows may find a boss by position only while this holds: the first row is boss 1 for
    // legion level 3 with template 501, the last is boss 18 for level 20 with template 518.
    for (size_t n = 0; n < bosses().size(); ++n) {
        const kqCsvRecord& boss = bosses()[n];
        EXPECT_EQ(boss.number("bossId"), static_cast<double>(n + 1));
        EXPECT_EQ(boss.number("legionLvl"), static_cast<double>(n + 3));
        EXPECT_EQ(boss.number("templateId1"), static_cast<double>(n + 501));
    }
    const kqAwardList* seventh = bosses().at(6).awards("awardList");
    ASSERT_NE(seventh, nullptr);
    // An award is a type, an id and a count. Type 6 is an item and names its id; currencies such
    // as gold, type 1, have -1 there.
    EXPECT_EQ(*seventh, (kqAwardList{{2, -1, 90}, {1, -1, 90000}, {6, 2000041, 1}}));
    EXPECT_EQ(*bosses().at(17).awards("awardList"), (kqAwardList{{2, -1, 200}, {1, -1, 200000}, {6, 2000041, 4}}));
}

TEST_F(LegionTablesTest, TheBossRankAwardsCoverRanksOneToForty) {
    const kqCsvRecords& ranks = config.records<kqLegionBossAwardCfg>();
    ASSERT_EQ(ranks.size(), 40u);
    struct Case {
        int rank;
        double points, gold;
    };
    // The ranks are picked around the steps between tiers: 5 and 6 differ, 20 and 21 differ, while
    // 21 and 40 pay the same. The row of rank r is at index r - 1.
    for (const Case& c : {Case{1, 600, 200000}, Case{5, 400, 120000}, Case{6, 350, 100000}, Case{15, 300, 80000},
                          Case{20, 250, 60000}, Case{21, 200, 40000}, Case{40, 200, 40000}}) {
        const kqCsvRecord& row = ranks.at(c.rank - 1);
        EXPECT_EQ(row.number("rank"), c.rank);
        ASSERT_NE(row.awards("awardList"), nullptr) << c.rank;
        // The amount of gold is paid a second time as type 3, so one figure covers both entries.
        EXPECT_EQ(*row.awards("awardList"), (kqAwardList{{15, -1, c.points}, {1, -1, c.gold}, {3, -1, c.gold}})) << c.rank;
    }
}

TEST_F(LegionTablesTest, TheDailyWelfarePaysGoldAndTwoItemsFromLevelTwo) {
    const kqLegionDailyAwardTable& daily = config.get<kqLegionDailyAwardTable>();
    // The table runs from level 2 to 20; a level on either side gives nullptr, which a caller must
    // expect for a new legion of level 1.
    EXPECT_EQ(daily.getRecord(1), nullptr);
    EXPECT_EQ(daily.getRecord(21), nullptr);
    const rvLegionDailyAwardRecord* two = daily.getRecord(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->level, 2);
    // The three awards of a level hold the same things in falling amounts, here 50000, 25000 and
    // 10000 gold.
    EXPECT_EQ(two->dailyAward1, (kqAwardList{{1, -1, 50000}, {6, 9000006, 5}, {6, 4009001, 5}}));
    EXPECT_EQ(two->dailyAward2, (kqAwardList{{1, -1, 25000}, {6, 9000006, 2}, {6, 4009001, 2}}));
    EXPECT_EQ(two->dailyAward3, (kqAwardList{{1, -1, 10000}, {6, 9000006, 1}, {6, 4009001, 1}}));
    ASSERT_NE(daily.getRecord(20), nullptr);
    EXPECT_EQ(daily.getRecord(20)->dailyAward1.at(0), (kqAwardEntry{1, -1, 300000}));
    EXPECT_EQ(daily.getRecord(20)->dailyAward3.at(2), (kqAwardEntry{6, 4009001, 6}));
}

TEST_F(LegionTablesTest, TheBaseTableHoldsTwentyLevelsAndSevenEmblems) {
    const Json& base = json(config.json<kqLegionBaseCfg>());
    EXPECT_EQ(kqRecord::number(base, "createprice"), 1000);
    EXPECT_EQ(kqRecord::number(base, "quite_cd_erasecost"), 300);
    const Json& levels = kqRecord::at(base, "legionupgrade");
    // Levels are stored in order from 1, so level n is at index n - 1 and level 20 at index 19.
    ASSERT_EQ(levels.size(), 20u);
    EXPECT_EQ(kqRecord::number(levels[0], "maxexp"), 100);
    EXPECT_EQ(kqRecord::number(levels[19], "level"), 20);
    EXPECT_EQ(kqRecord::number(levels[19], "maxexp"), 51000);
    // Agrees with the boss table, whose first boss also asks for legion level 3.
    EXPECT_EQ(kqRecord::number(kqRecord::at(base, "legionBoss"), "needLegionLvl"), 3);
    const Json& heads = kqRecord::at(base, "legionhead");
    ASSERT_EQ(heads.size(), 7u);
    // Compares the whole entry, so an added or renamed field fails as well as a changed picture.
    EXPECT_EQ(heads[0], (Json{{"id", 1}, {"icon", "head1.jpg"}}));
    EXPECT_EQ(heads[6], (Json{{"id", 7}, {"icon", "head7.jpg"}}));
}

TEST_F(LegionTablesTest, TheGamesBlessingsAndDonations) {
    const Json& game = json(config.json<kqLegionGameCfg>());
    const Json& rerolls = kqRecord::at(game, "treasureCostDiamond");
    ASSERT_EQ(rerolls.size(), 12u);
    // The first five re-rolls are free; the list is indexed from 0, so the twelfth and last price
    // is at index 11.
    for (int n = 0; n < 5; ++n) EXPECT_EQ(rerolls[n], 0) << "re-roll " << n + 1;
    EXPECT_EQ(rerolls[11], 100);
    EXPECT_EQ(kqRecord::at(game, "trainRoomList").size(), 10u);
    // The tenth room opens only at level 20, the highest in the base table.
    EXPECT_EQ(kqRecord::number(kqRecord::at(game, "trainRoomList")[9], "openNeedLegionLevel"), 20);
    EXPECT_EQ(kqRecord::number(kqRecord::at(game, "dinnerTypeList")[1], "needMoney"), 998);

    const Json& bless = json(config.json<kqLegionBlessCfg>());
    EXPECT_EQ(kqRecord::number(bless, "needDiamond"), 360);
    const Json& growth = kqRecord::at(bless, "growthList");
    ASSERT_EQ(growth.size(), 20u);
    // Growth is stored as a fraction, 0.01 for one percent. The product is compared with a small
    // tolerance, since such fractions are not exact in binary.
    EXPECT_DOUBLE_EQ(kqRecord::number(growth[0], "growthPercent") * 100, 1);
    EXPECT_DOUBLE_EQ(kqRecord::number(growth[19], "growthPercent") * 100, 20);
    EXPECT_EQ(kqRecord::at(bless, "attrList").size(), 5u);

    const Json& donations = json(config.json<kqLegionContributionCfg>());
    EXPECT_EQ(kqRecord::number(donations, "dayCount"), 3);
    EXPECT_EQ(kqRecord::number(kqRecord::at(donations, "dayContribution")[1], "costValue"), 60);
}

TEST_F(LegionTablesTest, TheLegionBattleRules) {
    const Json& fight = json(config.json<kqLegionBattleCfg>());
    EXPECT_EQ(kqRecord::number(fight, "dayfightcount"), 3);
    EXPECT_EQ(kqRecord::number(fight, "buyfightcountmax"), 7);
    EXPECT_EQ(kqRecord::number(fight, "buyfightcountVipLevel"), 6);
    EXPECT_EQ(kqRecord::number(fight, "openLegionLevelMin"), 3);
    const Json& prices = kqRecord::at(fight, "buyfightcountcost");
    // One price for each of the seven fights that may be bought, so the count must match
    // buyfightcountmax.
    ASSERT_EQ(prices.size(), 7u);
    double all = 0;
    for (const Json& p : prices) all += p.get<double>();
    // The sum guards all seven prices at once, though not their order.
    EXPECT_EQ(all, 2750);
    // Every tier list ranks 1 to 20000 in nine tiers of three awards each.
    for (const char* list : {"LegionLeaderAward", "legionRankAward", "memberRankAward"}) {
        const Json& tiers = kqRecord::at(fight, list);
        ASSERT_EQ(tiers.size(), 9u) << list;
        // The lowest rank the next tier must start at. Each tier has to begin right after the one
        // before, so a gap or an overlap fails at once.
        double next = 1;
        for (const Json& tier : tiers) {
            EXPECT_EQ(kqRecord::number(tier, "rankmin"), next) << list;
            next = kqRecord::number(tier, "rankmax") + 1;
            EXPECT_EQ(kqRecord::at(tier, "award").size(), 3u) << list;
        }
        // After the last tier, which ends at 20000, the next rank would be 20001.
        EXPECT_EQ(next, 20001) << list;
    }
    EXPECT_EQ(kqRecord::number(kqRecord::at(kqRecord::at(fight, "memberRankAward")[0], "award")[0], "awardCount"), 5000);
}

}  // namespace
