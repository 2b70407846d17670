// Fates: display order, the heroes that name an item, and a partner's bonus in a lineup.
#include "game/gamecore/data/kqFateTable.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

using datatest::kBom;

namespace {

class FateTest : public datatest::DataTest {
protected:
    FateTest() {
        files()->setResourceRoots({KQ_SOURCE_ROOT});
        loadStringTable();
        useOwnRoot();
        write("config/tr.json", R"([{"ch": "甲", "yn": "A"}, {"ch": "乙", "yn": "B"}, {"ch": "丙", "yn": "C"},
                                    {"ch": "物", "yn": "Vật"}, {"ch": "法", "yn": "Pháp"}])");
        translation.load("config/tr");
        // Hero 1 attacks physically, hero 2 with magic; only the name, attack type and
        // country columns matter here.
        std::string heroes = kBom + "c\nn\n";
        for (auto [id, name, attack] : {std::tuple{1, "物", 1}, std::tuple{2, "法", 2}}) {
            std::string row = std::to_string(id) + "," + name + ",,,,1,1," + std::to_string(attack);
            for (int c = 8; c < 80; ++c) row += ",0";
            heroes += row + "\n";
        }
        write("config/hero.csv", heroes);
        heroTable.load("config/hero", translation);
        write("config/fate.csv", kBom + "c\nn\n"
                                        "1,1,乙,\"[2,5]\",1,0.3,,\n"
                                        "1,2,甲,[1001024],1,0.24,,\n"
                                        "1,1,丙,[2],2,0.2,,\n"
                                        "1,1,甲,[],3,0.1,,\n"
                                        "2,1,甲,[1],1,0.5,,\n"
                                        "2,2,乙,\"[1001024,3]\",1,0.1,,\n"
                                        "9,1,甲,[1001024],1,0.1,,\n");
        fates.load("config/fate", translation);
        fates.link(&heroTable);
    }
    kqTranslationTable translation;
    kqHeroTable heroTable;
    kqFateTable fates;
};

TEST_F(FateTest, ListedByKindThenByNameDescending) {
    std::vector<kqFateRecord>* list = fates.getRecord(1);
    ASSERT_NE(list, nullptr);
    std::vector<std::pair<double, std::string>> order;
    for (const kqFateRecord& f : *list) order.emplace_back(*f.fateType, f.fateName);
    EXPECT_EQ(order, (std::vector<std::pair<double, std::string>>{{2, "A"}, {1, "C"}, {1, "B"}, {1, "A"}}));
    EXPECT_EQ(fates.getRecord(3), nullptr);
    ASSERT_NE(fates.getRecordByIdAndFateName(1, "C"), nullptr);
    EXPECT_EQ(fates.getRecordByIdAndFateName(1, "C")->fateAttr, 2);
    EXPECT_EQ(fates.getRecordByIdAndFateName(1, "D"), nullptr);
}

TEST_F(FateTest, TheHeroesThatNameAnId) {
    // Heroes 1 and 2 name the blade; hero 9 has no hero record and is left out.
    EXPECT_EQ(fates.getFateName(1001024), "Vật,Pháp");
    EXPECT_EQ(fates.getFateName(2), "Vật,Vật");  // one hero, two fates
    EXPECT_EQ(fates.getFateName(4242), getStringTable(400065));
}

TEST_F(FateTest, APartnersBonusCountsItsCompleteHeroFates) {
    kqFateHeroStats stats{100, 200, 50, 70, 1000};
    using namespace EFateAttrType;
    // Hero 1's attack fate needs 2 and 5: with one of them nothing, with both 0.3 of its
    // physical attack. Its item fate never counts.
    EXPECT_EQ(fates.getPartFateAttrAdd(stats, 1, EFateAttrType_Attack, {2, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(fates.getPartFateAttrAdd(stats, 1, EFateAttrType_Attack, {5, 2, 1}), 30);
    EXPECT_DOUBLE_EQ(fates.getPartFateAttrAdd(stats, 1, EFateAttrType_Defend, {2}), 10);
    EXPECT_DOUBLE_EQ(fates.getPartFateAttrAdd(stats, 1, EFateAttrType_HP, {}), 100);  // an empty condition
    // A magic attacker's attack fate is a share of its magic attack.
    EXPECT_DOUBLE_EQ(fates.getPartFateAttrAdd(stats, 2, EFateAttrType_Attack, {1}), 100);
    EXPECT_EQ(fates.getPartFateAttrAdd(stats, 9, EFateAttrType_Attack, {1001024}), 0);  // no hero record
}

}  // namespace
