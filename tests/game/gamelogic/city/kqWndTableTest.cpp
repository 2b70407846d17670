// The main scene's window table: every feature's rows, their flags and their orders.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"

namespace {

// Turns rows into names in the order given, so a wrong order fails with readable lists instead of
// addresses.
std::vector<std::string> names(const std::vector<const kqWndRow*>& rows) {
    std::vector<std::string> out;
    for (const kqWndRow* row : rows) out.emplace_back(row->id.name());
    return out;
}

TEST(WndTableTest, EveryRowHasItsOwnNameClassAndConsistentFlags) {
    const std::vector<kqWndRow>& rows = kqWndTable::get().rows();
    ASSERT_FALSE(rows.empty());
    // The sets hold views into the rows' own strings, which is fine because the shared table
    // outlives the test.
    std::set<std::string_view> ids, classes;
    for (const kqWndRow& row : rows) {
        const std::string name(row.id.name());
        SCOPED_TRACE(name);
        EXPECT_TRUE(ids.insert(row.id.name()).second) << "one row per id";
        // Has to stop the test: the next check makes a string view from the pointer, which is
        // undefined for null.
        ASSERT_NE(row.className, nullptr);
        EXPECT_TRUE(classes.insert(row.className).second) << "one row per window class";
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test.
        EXPECT_EQ(name.rfind("wnd", 0), 0u) << "named after its scene field";
        // Compares addresses: find must return the stored row itself and not a row that merely
        // looks the same.
        EXPECT_EQ(kqWndTable::get().find(row.id), &row);
        // The scene gives no modal layer to a window that puts itself on screen.
        if (row.flags.showsItself) {
            EXPECT_FALSE(row.flags.modal);
        }
        // Zero means the row has no place in that order; places count from 1.
        EXPECT_GE(row.flags.update, 0);
        EXPECT_GE(row.flags.heavy, 0);
    }
    // An unknown id gives null and does not throw, so callers have to check the result.
    EXPECT_EQ(kqWndTable::get().find(kqWndId("wndNothing")), nullptr);
}

TEST(WndTableTest, TheCityUpdatesFirstAndIsNeverFreedNorCoversItself) {
    const kqWndRow* city = kqWndTable::get().find(kqWnd::Main);
    ASSERT_NE(city, nullptr);
    // The city's row has to hold update place 1, so its update runs before that of any other
    // window.
    EXPECT_EQ(kqWndTable::get().updateOrder().front(), city);
    // Place 0 keeps the city out of the windows freed before a campaign.
    EXPECT_EQ(city->flags.heavy, 0);
    EXPECT_FALSE(city->flags.fullScreen);
    EXPECT_FALSE(city->flags.modal);
    EXPECT_FALSE(city->flags.freedOnEnteringCity);
}

TEST(WndTableTest, PlacesInTheUpdateAndHeavyOrdersRunFromOneWithoutGaps) {
    const kqWndTable& table = kqWndTable::get();
    // Places start at 1 and the index at 0. With places 1, 2 and 4 the third row would carry 4
    // where 3 is expected, so removing a window means renumbering those after it.
    for (size_t i = 0; i < table.updateOrder().size(); ++i) EXPECT_EQ(table.updateOrder()[i]->flags.update, int(i + 1));
    for (size_t i = 0; i < table.heavyOrder().size(); ++i) EXPECT_EQ(table.heavyOrder()[i]->flags.heavy, int(i + 1));
}

// The orders are observable: the windows get their frame update, and are freed before the
// campaign, in exactly these orders.
TEST(WndTableTest, TheFrameUpdateAndHeavyOrdersAreTheGamesOwn) {
    // Written out by hand instead of being read from the flags, so a moved place fails here. A
    // window that gains or loses an update place has to be changed in this list too.
    const std::vector<std::string> update = {
        "wndMain", "wndBuilding", "wndHeroDetail", "wndPub", "wndArena", "wndWorld", "wndAwardboxView",
        "wndWorldTaskList", "wndShop", "wndGuide", "wndSubtitle", "wndGuidePlot", "wndFightPower",
        "wndHeroTrainNew", "wndLegionHeroTrain", "wndLegionParty", "wndItemCountSelect", "wndArenaRankUp",
        "wndGuidePlotDialog", "wndWarForce", "wndWarPath", "wndYanwuchang", "wndPata", "wndActivity",
        "wndActivityComm", "wndLegionLuckyCat", "wndTech", "wndWorldSelfCityInfo", "wndWorldPlayerCityInfo",
        "wndWorldPlayerInfo", "wndLegionNo", "wndLegionClearCd", "wndTask", "wndGemsSelect", "wndSelHero",
        "wndSelHeroTrain", "wndChat", "wndRankList", "wndMail", "wndLegion", "wndLegionScene",
        "wndDecomposeCountSelect", "wndDecomposeHeroCountSelect", "wndEquipDecomposeSelect", "wndEquipShow",
        "wndGemsDecomposeSelect", "wndBagPreShow", "wndHeroDecomposeHeroSelect", "wndWorldTaskHeroSelect",
        "wndActSeven", "wndHero", "wndPatajifenAward", "wndYuanZhengJiFen", "wndLegionBattleSign",
        "wndLegionBattleFight", "wndLegionBless",
    };
    // A separate order with its own numbering: wndTech stands seventh here but much later in the
    // update order. Many windows appear in just one of the two lists.
    const std::vector<std::string> heavy = {
        "wndShopList", "wndShop", "wndFriend", "wndHeroStarUp", "wndFriendJiaohu", "wndFriendInfo", "wndTech",
        "wndHeroTrainNew", "wndGodEquip", "wndGodEquipDetail", "wndFirstRecharge", "wndGuidePlotDialog",
        "wndWorld", "wndAwardboxView", "wndWorldSelfCityInfo", "wndWorldPlayerCityInfo", "wndWorldCitySetTeam",
        "wndSelfriend", "wndWorldPlayerCityFormation", "wndWorldNodeOccupResult", "wndWorldNodeResInfo",
        "wndWorldPlayerInfo", "wndWorldNEmpty", "wndWorldTaskList", "wndWorldTaskDetail",
        "wndWorldTaskHeroSelect", "wndWorldYuanzhengTask", "wndTechMenu", "wndGemsDecompose",
        "wndEquipDecompose", "wndHeroDecompose", "wndHeroBack", "wndWorldResPop", "wndGodequipLevelup",
        "wndGodEquipStove", "wndPata", "wndPatajifenAward", "wndYuanZhengJiFen", "wndPataBalanceWin",
        "wndLegionBattleSign", "wndLegionBattleFight", "wndLegionBattleSetteam", "wndLegionBattleLog",
        "wndLegionBattleMemberRank", "wndLegionBattleLastweekRank", "wndLegionBattleBalanceLose",
        "wndActivity", "wndActivityComm", "wndActSeven", "wndLegionBoss", "wndLegionBossRank",
        "wndLegionBless",
    };
    // Whole lists are compared, so a missing name, an extra one and two swapped ones all fail.
    EXPECT_EQ(names(kqWndTable::get().updateOrder()), update);
    EXPECT_EQ(names(kqWndTable::get().heavyOrder()), heavy);
}

TEST(WndTableTest, OnlyTheRoadIntoTheCityIsFreedOnEnteringIt) {
    std::vector<std::string> freed;
    for (const kqWndRow& row : kqWndTable::get().rows())
        if (row.flags.freedOnEnteringCity) freed.emplace_back(row.id.name());
    // The names come in the order the rows stand in the table, so registering these two the other
    // way round would fail as well.
    EXPECT_EQ(freed, (std::vector<std::string>{"wndGuidePlotDialog", "wndRoleCreate"}));
}

TEST(WndTableTest, TheFeatureFoldersRowsAreAllRegisteredAndSayWhetherTheyAreBuilt) {
    // built is the expected answer of builtYet(), which tells a row with a real window from one
    // registered with kNotBuiltYet.
    struct Case { kqWndId id; bool built; };
    const Case cases[] = {
        {kqWnd::Main, true},        {kqWnd::Embattle, true}, {kqWnd::Subtitle, true},
        {kqWnd::Welcomeback, true}, {kqWnd::Combat, true},   {kqWnd::Hero, true},
        {kqWnd::HeroDetail, true}, {kqWnd::Formation, true},
        {kqWnd::BuyTili, true}, {kqWnd::GuideWorld, true}, {kqWnd::GuidePlotDialog, true},
    };
    for (const Case& c : cases) {
        const kqWndRow* row = kqWndTable::get().find(c.id);
        // Ends the test on a missing row, as the next line reads through the pointer.
        ASSERT_NE(row, nullptr) << c.id.name();
        EXPECT_EQ(row->builtYet(), c.built) << c.id.name();
    }
}

TEST(WndTableTest, EveryFeaturesScreensRegisterInOnePassWithoutASecondOpenerAndAgainAfter) {
    EXPECT_NO_THROW(kqWnd::registerScreens());
    // The second call meets openers that are already registered and must accept them instead of
    // reporting them as duplicates.
    EXPECT_NO_THROW(kqWnd::registerScreens());
}

TEST(WndTableTest, ASecondRowOfOneIdOrOnePlaceIsRefused) {
    // A table of its own, so the rows added here never reach the shared one that the other tests
    // read.
    kqWndTable table;
    table.add({{kqWndId("wndA"), "kqA", kNotBuiltYet, {.update = 1}}});
    // The class differs and no place is asked for, so the repeated id alone has to be the reason
    // for the refusal.
    EXPECT_THROW(table.add({{kqWndId("wndA"), "kqA2", kNotBuiltYet, {}}}), std::logic_error);
    // Here the id is new and the clash is update place 1, already held by wndA.
    EXPECT_THROW(table.add({{kqWndId("wndB"), "kqB", kNotBuiltYet, {.update = 1}}}), std::logic_error);
    kqWndTable heavy;
    // Added with place 2 before place 1: the order follows the place numbers and not the order of
    // adding, so features may register in any sequence.
    heavy.add({{kqWndId("wndA"), "kqA", kNotBuiltYet, {.heavy = 2}}, {kqWndId("wndB"), "kqB", kNotBuiltYet, {.heavy = 1}}});
    EXPECT_EQ(names(heavy.heavyOrder()), (std::vector<std::string>{"wndB", "wndA"}));
}

}  // namespace
