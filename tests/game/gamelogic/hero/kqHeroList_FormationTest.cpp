// The lineup list on the roster's lineup tab: the rows a player level shows, a lineup without
// owned heroes at power 0, and a lineup's cells and power.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroList_Formation.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Each test enters at a level of its own through enterAt(), since the level decides which rows
// exist; the constructor therefore enters nothing.
class HeroFormationListTest : public roletest::RoleTest {
protected:
    // The powers are chosen so that a sum shows which heroes were counted: 300, 200, 50 and 7,
    // with 100 for the science. Hero 1014 with its 7 is owned but never placed, so a total ending
    // in 7 would mean that heroes outside the lineup were added.
    void enterAt(int level) {
        (*g_GameData)["BaseInfo"]["Level"] = level;
        (*g_GameData)["ScienceInfo"]["FightValue"] = 100;
        (*g_GameData)["HeroList"]["HeroDataList"] =
            Json::array({hero(1001, 300), hero(1002, 200), hero(1005, 50), hero(1014, 7)});
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    static Json hero(int id, double fight) {
        return {{"TemplateId", id}, {"Level", 10}, {"Star", 2}, {"Quality", 5}, {"Exp", 0}, {"FightValue", fight},
                {"EquipData", {{"EquipCount", 0}, {"EquipDatas", Json::array()}}}};
    }
    static std::vector<std::string> titles(int level) {
        std::vector<std::string> out;
        for (const auto& row : heroFormationRows(level)) out.push_back(row.name);
        return out;
    }
    kqHeroWnd* roster() { return scene->getWnd<kqHeroWnd>(kqWnd::Hero); }
};

// The level passed to titles() decides the rows, not the player's own 30. Each step adds to the
// end: one row at 14, a second by 17, two more at 18 and the fifth by 25.
TEST_F(HeroFormationListTest, TheRowsFollowThePlayerLevel) {
    enterAt(30);
    const std::string campaign = getStringTable(600530), tower = getStringTable(600531), shield = getStringTable(600532),
                      attack = getStringTable(600533), expedition = getStringTable(600534);
    EXPECT_EQ(titles(14), (std::vector<std::string>{campaign}));
    EXPECT_EQ(titles(17), (std::vector<std::string>{campaign, tower}));
    EXPECT_EQ(titles(18), (std::vector<std::string>{campaign, tower, shield, attack}));
    EXPECT_EQ(titles(25), (std::vector<std::string>{campaign, tower, shield, attack, expedition}));
    // Vietnamese texts of the string table, never a fixed text.
    for (const std::string& t : titles(25)) EXPECT_FALSE(t.empty());
}

TEST_F(HeroFormationListTest, TheRostersLineupTabShowsTheRowsOfThePlayersLevel) {
    enterAt(18);
    kqWnd::showHero(*scene);
    h.stepFrames(1);
    roster()->selectTab(kqHeroWnd::kTabFormation);
    h.stepFrames(1);
    ASSERT_NE(roster()->formationList(), nullptr);
    // Here the level comes from the player: 18 gives four rows, without the expedition.
    EXPECT_EQ(roster()->formationList()->rowCount(), 4u);
    EXPECT_EQ(roster()->formationList()->items()[0]->name()->getString(), getStringTable(600530));
}

TEST_F(HeroFormationListTest, ALineupWithoutOwnedHeroesHasPowerZeroAndOneOfThreeTheirSumAndTheScience) {
    enterAt(30);
    auto lineup = g_Self->kWarPathHandler->curEditFormation();
    ASSERT_TRUE(lineup);
    // Both ids are missing from the hero list, so they fill no cell. The power is then 0, not the
    // science's 100: the science counts only once an owned hero stands in the lineup.
    lineup->replaceSlots({9001, 0, 9002, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<kqHeroFormationRow> rows = heroFormationRows(30);
    ASSERT_FALSE(rows.empty());
    engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroList_Formation::kLayout);
    auto row = kqHeroList_Formation::create(node.get());
    row->refresh(&rows[0]);
    EXPECT_EQ(row->shownCells(), 0);
    EXPECT_EQ(row->power()->getString(), "0");
    // Three owned heroes (one in the first support slot) and one not owned.
    lineup->replaceSlots({1001, 0, 1002, 9001, 0, 0, 0, 0, 0, 1005, 0, 0});
    // The same row is refreshed after the slots change, so it must drop its former cells and power
    // and read the lineup anew.
    row->refresh(&rows[0]);
    EXPECT_EQ(row->shownCells(), 3);
    // 650 in all; the unowned 9001 adds neither a cell nor power.
    EXPECT_EQ(row->power()->getString(), std::to_string(300 + 200 + 50 + 100));
    row->free();
}

}  // namespace
