/*
 * Checks the lookups behind the where-to-obtain panels: the ways to get an item, the sources of a
 * currency, and the fragments a hero has and needs. The fixture puts a way table into the
 * configuration, and each test fills in the table rows or player JSON it needs. It then asks the
 * handlers reached through g_Self and compares whole records, so order counts as well as content.
 */
#include <gtest/gtest.h>
#include "game/gamecore/data/kqSharedTables.hpp"

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/bag/kqGetWayHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamecore/kqSelfRole.hpp"

namespace {

using playertest::Json;

using namespace EItemGetWayType;

class GetWayHandlerTest : public playertest::PlayerTest {
protected:
    GetWayHandlerTest() {
        // The string table outlives a single test, so it is loaded only when no earlier test has
        // done so.
        if (!isStringTableLoaded()) loadStringTable();
        config->put<kqGetWayItemTable>();
    }
    kqGetWayItemTable& table() { return config->edit<kqGetWayItemTable>(); }
    kqGetWayHandler& handler() { return *g_Self->kGetWayHandler; }
};

TEST_F(GetWayHandlerTest, WaysComeSortedByTypeThenForceLevelAndModeAndStaySortedInTheTable) {
    // The rows go in out of order, so insertion order cannot pass for sorting. Within
    // GetWay_WarPath the third argument ranks first, then the fourth, then the mode: mode 1 at
    // 20006 comes after modes 2 and 3 at 20003.
    table().addItemNewWaysShop(201, GetWay_Pata, EAwardType_ItemFrag);
    table().addItemNewWays(201, GetWay_WarPath, 2, 3, 30002, EAwardType_Item);
    table().addItemNewWaysShop(201, GetWay_ShopNormal, EAwardType_Item);
    table().addItemNewWays(201, GetWay_WarPath, 1, 2, 20006, EAwardType_Item);
    table().addItemNewWays(201, GetWay_WarPath, 3, 2, 20003, EAwardType_Item);
    table().addItemNewWays(201, GetWay_WarPath, 2, 2, 20003, EAwardType_Item);
    const std::vector<kqItemWay> expected = {
        {GetWay_WarPath, 2, 2, 20003, EAwardType_Item},   {GetWay_WarPath, 3, 2, 20003, EAwardType_Item},
        {GetWay_WarPath, 1, 2, 20006, EAwardType_Item},   {GetWay_WarPath, 2, 3, 30002, EAwardType_Item},
        {GetWay_ShopNormal, 0, 0, 0, EAwardType_Item},    {GetWay_Pata, 0, 0, 0, EAwardType_ItemFrag},
    };
    const kqItemWays ways = handler().getWays(201);
    EXPECT_EQ(ways.templateId, 201);
    EXPECT_EQ(ways.ways, expected);
    // The stored list must have the same order as the returned copy.
    EXPECT_EQ(table().itemWays.at(201).ways, expected);
}

TEST_F(GetWayHandlerTest, ATemplateWithoutWaysGetsAnEmptyRecordThatIsNotStored) {
    const kqItemWays ways = handler().getWays(999);
    EXPECT_EQ(ways.templateId, 999);
    EXPECT_TRUE(ways.ways.empty());
    // Asking for an unknown template must not add a key, as operator[] on a map would.
    EXPECT_EQ(table().itemWays.count(999), 0u);
}

TEST_F(GetWayHandlerTest, CurrenciesListTheirSourcesInCardOrderAndOtherTypesNone) {
    struct Case {
        int awardType;
        std::vector<kqMoneyGetWay> ways;
    };
    auto way = [](int title, const char* icon, const char* link) {
        return kqMoneyGetWay{getStringTable(title), icon, link};
    };
    const std::vector<Case> cases = {
        {EAwardType_Gold,
         {way(400103, "image/reshint/sliver1", "BaGuaZhen"), way(400104, "image/reshint/sliver2", "PataFuben"),
          way(400105, "image/reshint/sliver3", "MainCity")}},
        {EAwardType_Diamond,
         {way(400106, "image/reshint/gold1", "Recharge"), way(400107, "image/reshint/gold2", "WarPath"),
          way(400108, "image/reshint/gold3", "Arena"), way(400109, "image/reshint/gold4", "WorldMap")}},
        {EAwardType_Food,
         {way(400110, "image/reshint/food1", "Farm"), way(400109, "image/reshint/food2", "WorldMap"),
          way(400111, "image/reshint/food3", "FoodExchange")}},
        {EAwardType_Soal, {}},
        {EAwardType_Item, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(handler().getMoneyGetWays(c.awardType), c.ways) << c.awardType;
    // Both sides of the comparison above take titles from getStringTable, so empty titles would
    // still match; this shows that a title used by two currencies has text.
    EXPECT_FALSE(getStringTable(400109).empty());
}

// The fragment questions the where-to-obtain panels ask.
TEST_F(GetWayHandlerTest, HeroFragmentsAndTheNextStarsCost) {
    rvHeroRecord& liuBei = hero(1001, 1);
    liuBei.startNum = 2;
    liuBei.starNeedFrag = {10, 20, 30, 40, 50};
    hero(1002, 1).starNeedFrag = {11, 21, 31, 41, 51};
    // The template is listed twice and the first entry wins: the count is 7, not 99 or the sum
    // 106.
    data()["BagInfo"]["HeroFragInfo"]["HeroFragList"] =
        Json::parse(R"([{"TemplateId": 1001, "Count": 7}, {"TemplateId": 1001, "Count": 99}])");
    data()["HeroList"]["HeroDataList"] = Json::parse(R"([{"TemplateId": 1002, "Star": 5}])");
    kqFragHandler& frags = *g_Self->kFragHandler;
    EXPECT_EQ(frags.getHeroFragCount(1001), 7);
    EXPECT_EQ(frags.getHeroFragCount(1002), 0);
    // Not owned: the starting star; owned at five stars: the fifth star again.
    EXPECT_EQ(frags.getHeroComposeNeeds(1001).needFrag, 20);
    EXPECT_EQ(frags.getHeroComposeNeeds(1001).exchangeFrag, 20);
    EXPECT_EQ(frags.getHeroComposeNeeds(1002).needFrag, 51);
    data()["HeroList"]["HeroDataList"][0]["Star"] = 3;
    // An owned hero pays for the star after its own: at star 3 that is the fourth entry, 41. The
    // changed JSON must show in the very next call.
    EXPECT_EQ(frags.getHeroComposeNeeds(1002).needFrag, 41);
}

}  // namespace
