/*
 * Drives the pre-battle lineup window through its battle modes and checks what it shows, stores
 * and sends. A refresh call puts the window into one mode and, in the modes compared here, makes
 * it edit the lineup object that the mode's handler holds; tests then change that object through
 * tmpFormation(), so the refresh has to come first. A fight either ends in a bubble with nothing
 * sent, or writes the scene and talk ids into the combat data and leaves one request envelope in
 * the recorder. Changes made outside the window, such as a saved lineup, new god equipment or a
 * battle answer, are followed by a game event the window listens to. Slots are written as arrays
 * of twelve: index i is cell i + 1, cells 1 to 9 are the grid and cell 10 is a partner's.
 */
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "game/gamecore/hero/kqHeroData.hpp"
#include "tests/game/gamelogic/SentRequestsSupport.hpp"
#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengWnds.hpp"
#include "game/gamemain/kqGame.hpp"
#include "native/kqGameCore.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/battle/LineupWndTestSupport.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "engine/Director.hpp"

namespace {

using playertest::Json;
using kqLoginWndKit::child;

// The player owns heroes 1001 to 1007 and each has a fight value of ten times its id, so strength
// order is id order: 1007 is strongest with 10070 and 1001 weakest with 10010. The expected quick
// lineups and combat powers below all rest on these values.
class EmbattleWndTest : public lineupwndtest::LineupWndTest {
protected:
    EmbattleWndTest() {
        for (int id = 1001; id <= 1007; ++id) {
            // Two separate things are needed for a hero: this entry makes the player own it with a
            // fight value, while hero() on the next line gives it a hero record. Rivals' heroes in
            // later tests need only the second.
            data()["HeroList"]["HeroDataList"].push_back({{"TemplateId", id}, {"FightValue", 10 * id}});
            hero(id, 1);
        }
        wnd = kqEmbattleWnd::create();
        // A fatal assertion cannot be used here, because it returns from the function and a
        // constructor does not allow that.
        EXPECT_TRUE(wnd);
    }
    ~EmbattleWndTest() override { wnd = nullptr; }
    engine::RefPtr<kqEmbattleWnd> wnd;
};

TEST_F(EmbattleWndTest, AnEmptyLineupIsRefusedAndNothingIsSent) {
    wnd->refreshLevel(1, 1, 10001);
    // The reset has to follow refreshLevel, which decides the lineup object the window edits;
    // emptying it earlier could touch another object.
    wnd->tmpFormation()->reset();
    wnd->show(scene.get());
    h.tapNode(wnd->btnFight());
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500128));
    EXPECT_TRUE(sent->envelopes.empty());
}

TEST_F(EmbattleWndTest, TheCampaignFightWritesTheSceneAndSendsTheLineup) {
    wnd->refreshLevel(1, 1, 10001);
    EXPECT_EQ(wnd->battleMode(), EMBATTLE_TYPE_LEVEL);
    // Read as cells, this puts 1001 at 2, 1002 at 4, 1003 at 5, 1004 at 6 and 1005 at 8, which are
    // the cells of formation 2001. The next check pins that formation, since its id is sent along
    // with the slots.
    wnd->tmpFormation()->replaceSlots({0, 1001, 0, 1002, 1003, 1004, 0, 1005, 0, 0, 0, 0});
    ASSERT_EQ(wnd->tmpFormation()->techId, 2001);
    wnd->onFight();
    ASSERT_EQ(sent->envelopes.size(), 1u);
    const Json& msg = sent->envelopes[0]["Msg"];
    EXPECT_EQ(sent->envelopes[0]["Header"]["MsgID"], MSG_ID::LevelBattleReady_Req);
    EXPECT_EQ(msg["ForceMapId"], 1);
    EXPECT_EQ(msg["ForceLevelId"], 10001);
    EXPECT_EQ(msg["FormationId"], 2001);
    // The message carries all twelve slots in cell order with zeros for the empty ones, not just
    // the five heroes.
    EXPECT_EQ(msg["LayOut"], Json::parse("[0,1001,0,1002,1003,1004,0,1005,0,0,0,0]"));
    EXPECT_EQ(g_CombatSystem->combatData->combatSceneId, wnd->combatSceneId());
    EXPECT_GE(wnd->combatSceneId(), 1);
}

TEST_F(EmbattleWndTest, ACampaignForceAboveThePlayersLevelIsRefusedElseItsLevelPicksSceneAndTalk) {
    // Each table is given its column names in two rows before the single data row, so the data
    // sits in the third row.
    auto table = [](std::initializer_list<kqCsvRow> rows) { return std::make_shared<const kqCsvRows>(rows); };
    config->put(kqForceRows{table({{"id", "name", "loginLevel"}, {"id", "name", "loginLevel"}, {"2", "F2", "30"}})});
    config->put(kqForceLevelDataRows{table({{"id", "forceID", "talkId", "sceneId"},
                                            {"id", "forceID", "talkId", "sceneId"},
                                            {"20003", "2", "12", "7"}})});
    // The force asks for level 30. At 29 the fight is refused and the bubble is built from two
    // string pieces around the number; at exactly 30 it goes through, so the bound is inclusive.
    data()["BaseInfo"]["Level"] = 29;
    wnd->refreshLevel(1, 2, 20003);
    wnd->tmpFormation()->replace(5, 1001);
    wnd->onFight();
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(400413) + "30" + getStringTable(400414));
    EXPECT_TRUE(sent->envelopes.empty());

    data()["BaseInfo"]["Level"] = 30;
    // The refusal left mode and lineup as they were, so the same window can fight again without
    // another refresh. The scene 7 and talk 12 checked below come from the row of level 20003.
    wnd->onFight();
    ASSERT_EQ(sent->envelopes.size(), 1u);
    EXPECT_EQ(sent->envelopes[0]["Msg"]["ForceMapId"], 2);
    EXPECT_EQ(g_CombatSystem->combatData->combatSceneId, 7);
    EXPECT_EQ(g_CombatSystem->combatData->combatTalkId, 12);
}

TEST_F(EmbattleWndTest, OneKeyLineupFillsTheNextKnownFormationWithTheStrongestAndSavesIt) {
    // Three sciences are known, but only 2001 and 2006 are formations. 4001 is never chosen as a
    // formation; it is what opens the attack partner's cell, so a sixth hero finds a place.
    data()["ScienceInfo"]["ScienceInfoList"] =
        Json::parse(R"([{"ScienceId": 2001, "Level": 1}, {"ScienceId": 2006, "Level": 2}, {"ScienceId": 4001, "Level": 1}])");
    config->put<kqTechTable>();
    for (int id : {2001, 2006, 4001}) {
        kqTechRecord& r = config->edit<kqTechTable>().records[id];
        r.templateId = id;
        r.type = id < 4000 ? 3 : 4;
        r.isFormation = id < 4000;
    }
    wnd->refreshArena(Json::object());
    EXPECT_EQ(wnd->battleMode(), EMBATTLE_TYPE_ARENA);
    wnd->onAutoFormation();
    // The tap order is by science level, highest first: 2006 at level 2, then 2001 at level 1,
    // then round to 2006 again.
    EXPECT_EQ(wnd->tmpFormation()->techId, 2006);  // the higher science level first
    wnd->onAutoFormation();
    // 2001's cells 2, 4, 5, 6, 8 take the five strongest; the open attack partner the sixth.
    EXPECT_EQ(wnd->tmpFormation()->techId, 2001);
    // Strength order traced through the cells: 1007 to cell 2, 1006 to 4, 1005 to 5, 1004 to 6,
    // 1003 to 8, and 1002 to the partner's cell 10. 1001 is the weakest of seven and is left over.
    EXPECT_EQ(wnd->tmpFormation()->slots, (std::array<int, 12>{0, 1007, 0, 1006, 1005, 1004, 0, 1003, 0, 1002, 0, 0}));
    // A newly created attack formation shows the same slots, which proves the quick lineup was
    // stored and not just kept in the window.
    EXPECT_EQ(kqArenaAttackFormation::create()->slots, wnd->tmpFormation()->slots);
    wnd->onAutoFormation();
    EXPECT_EQ(wnd->tmpFormation()->techId, 2006);  // wraps
}

// Each mode edits the lineup the player's handler holds, the one the hero window's lineup row and
// the lineup editor show and save: a quick lineup made before a stage shows there at once, and
// no copy made before it is left to be saved over it.
TEST_F(EmbattleWndTest, EachModeEditsTheLineupItsHandlerHolds) {
    g_Self->onAfterEnterGame();
    struct Case {
        const char* what;
        std::function<void()> open;
        std::shared_ptr<kqBaseFormation> held;
    };
    // The whole list is built before the loop starts, so every held pointer is taken from its
    // handler before the window enters any mode. A mode that swapped in a new lineup object would
    // therefore fail the comparison.
    for (const Case& c : {
             Case{"the campaign", [&] { wnd->refreshLevel(1, 1, 10001); }, g_Self->kWarPathHandler->curEditFormation()},
             Case{"the arena's attack", [&] { wnd->refreshArena(Json::object()); }, g_Self->kArenaHandler->curAttackFormation()},
             Case{"the tower", [&] { wnd->refreshPata(1); }, g_Self->kFubenHandler->curPataFormation()},
             Case{"the expedition", [&] { wnd->refreshYuanzheng(Json::object()); }, g_Self->kYuanZhengHandler->curEditFormation()},
         }) {
        // Without this check two null pointers would compare equal and the case would pass with no
        // lineup at all.
        ASSERT_TRUE(c.held) << c.what;
        c.open();
        // This compares shared pointers, so it asks for the very same object; a copy with equal
        // slots is not enough.
        EXPECT_EQ(wnd->tmpFormation(), c.held) << c.what;
    }
    // The loop ended in the expedition, so the campaign is entered again before the quick lineup
    // is made. The result must then be visible in two places: in the handler's object and in a
    // default formation created afresh from what was stored.
    wnd->refreshLevel(1, 1, 10001);
    wnd->onAutoFormation();
    EXPECT_GT(g_Self->kWarPathHandler->curEditFormation()->getWorkingHeroCount(), 0);
    EXPECT_EQ(kqDefaultFormation::create()->slots, g_Self->kWarPathHandler->curEditFormation()->slots);
}

TEST_F(EmbattleWndTest, OneKeyLineupOfAWomensTrialTakesOnlyWomen) {
    // The hero records are changed after the window was created, so the gender has to be looked up
    // when the quick lineup is made. Of the three women 1007 is strongest, then 1005, then 1002,
    // and they take cells 2, 4 and 5; cells 6 and 8 stay empty rather than being filled with men.
    for (int id : {1002, 1005, 1007}) config->edit<kqHeroTable>().records[id].gender = ESex::ESex_Female;
    wnd->refreshHeroTrial(1, 1);
    wnd->onAutoFormation();
    // The default formation's cells 2, 4, 5, 6, 8 in strength order; two cells stay empty.
    EXPECT_EQ(wnd->tmpFormation()->slots, (std::array<int, 12>{0, 1007, 0, 1005, 1002, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(EmbattleWndTest, TheTreasureButtonWithoutGodEquipmentSaysSo) {
    wnd->refreshLevel(1, 1, 10001);
    wnd->show(scene.get());
    EXPECT_FALSE(wnd->nodeGodEquip()->isVisible());  // no current god equipment: the area hides
    // The button still answers while the equipment area is hidden, and says by a bubble why no
    // selection window opens.
    h.tapNode(wnd->btnGodEquip());
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500131));
    EXPECT_FALSE(scene->getWnd(kqWnd::GodSelect));

    // Three steps in this order bring the area up: the player data names the current equipment and
    // lists it, the handler works out its current one from that data, and the event makes the
    // window read the handler.
    data()["GodEquipsInfo"] = Json::parse(R"({"TemplateId": 7001, "GodEquipListLen": 1,
                                              "GodEquipList": [{"TemplateId": 7001, "Level": 4}]})");
    g_Self->kGodEquipHandler->refreshCurGodEqiup();
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Embattle_GodEquipChange);
    EXPECT_TRUE(wnd->nodeGodEquip()->isVisible());
    h.tapNode(wnd->btnGodEquip());
    ASSERT_TRUE(scene->getWnd(kqWnd::GodSelect));
    EXPECT_TRUE(scene->getWnd(kqWnd::GodSelect)->isShow());
}

// The god equipment's level stands clear of its picture at any level it reaches.
TEST_F(EmbattleWndTest, TheGodEquipmentsLevelKeepsClearOfItsPictureAtEveryLength) {
    wnd->refreshLevel(1, 1, 10001);
    wnd->show(scene.get());
    // The levels have one, two and three digits, so the label is measured at growing widths.
    for (int level : {1, 10, 100}) {
        data()["GodEquipsInfo"] = {{"TemplateId", 1}, {"GodEquipListLen", 1}, {"GodEquipList", Json::array({{{"TemplateId", 1}, {"Level", level}}})}};
        g_Self->kGodEquipHandler->refreshCurGodEqiup();
        g_GameEventMgr->sendEvent(kqGameEvent::Event_Embattle_GodEquipChange);
        h.stepFrames(1);
        // A hidden area would have nothing to overlap and the layout check would pass for no
        // reason, so the test stops here if it is not visible.
        ASSERT_TRUE(wnd->nodeGodEquip()->isVisible());
        for (const std::string& fault : e2etest::layoutFaults(h.draw(), wnd.get(), engine::Director::getInstance()->getWinSize()))
            ADD_FAILURE() << "level " << level << ": " << fault;
    }
}

TEST_F(EmbattleWndTest, TheEnemyCellsShowTheRivalsHeroesAtTheirCells) {
    hero(1101, 1);
    hero(1102, 1);
    // Arena: at most five heroes with a hero record; 9999 has none, cell 0 is no cell.
    Json rival = Json::parse(R"({"ArenaBaseInfo": {"PlayerId": 77}, "FormationHeroInfo": {"HeroList": [
        {"FormationIndex": 1, "TemplateId": 1101}, {"FormationIndex": 2, "TemplateId": 9999},
        {"FormationIndex": 3, "TemplateId": 1102}, {"FormationIndex": 4, "TemplateId": 1001},
        {"FormationIndex": 0, "TemplateId": 1002}, {"FormationIndex": 6, "TemplateId": 1003},
        {"FormationIndex": 8, "TemplateId": 1004}]}})");
    // Hero 1004 at cell 8 is not shown because the five places are used up by 1101, 1102, 1001,
    // 1002 and 1003. 1002 takes a place although cell 0 shows nothing, while 9999, without a hero
    // record, takes none.
    wnd->refreshArena(rival);
    EXPECT_EQ((std::array<int, 9>{wnd->shownEnemy(1), wnd->shownEnemy(2), wnd->shownEnemy(3), wnd->shownEnemy(4),
                                  wnd->shownEnemy(5), wnd->shownEnemy(6), wnd->shownEnemy(7), wnd->shownEnemy(8),
                                  wnd->shownEnemy(9)}),
              (std::array<int, 9>{1101, 0, 1102, 1001, 0, 1003, 0, 0, 0}));

    // A world node writes its keys in lower case; a new mode forgets the last enemies.
    wnd->refreshOccupyResNode(Json::parse(R"({"nodeId": 5, "FormationHeroInfo": {"HeroList": [
        {"formationIndex": 9, "templateId": 1102}]}})"));
    // Cell 1 held 1101 in the arena mode just before, so a zero here shows that the grid was
    // cleared and not merely written over.
    EXPECT_EQ(wnd->shownEnemy(1), 0);
    EXPECT_EQ(wnd->shownEnemy(9), 1102);

    // A boss comes as a single template id without a cell of its own and is put in the middle of
    // the grid, cell 5.
    wnd->refreshLegionBoss(Json::parse(R"({"bossId": 3, "templateId1": 1101})"));
    for (int cell = 1; cell <= 9; ++cell) EXPECT_EQ(wnd->shownEnemy(cell), cell == 5 ? 1101 : 0) << cell;
}

TEST_F(EmbattleWndTest, ATowerDoorShowsItsTypesLineupThatItsEnemyIndexNames) {
    // The shipped table: the gold door's second lineup (1007, 1009, 1010, 1011, 1013 at cells 2,
    // 3, 5, 6, 8); the food door's first (1013, 1014, 1015, 1016, 1018 at cells 1, 2, 4, 5, 7).
    for (int id : {1007, 1009, 1010, 1011, 1013, 1014, 1015, 1016, 1018}) hero(id, 1);
    // The door number passed to refreshPata counts from 1 through this LevelList, and the entry
    // found there gives the type and the enemy index to look up. Door 1 is thus type 1 with lineup
    // 2, door 2 is type 4 with lineup 1, door 3 has type 6 and door 4 has no entry.
    g_Self->kFubenHandler->updateFightPataInfo(Json::parse(R"({"CurLevel": 5, "MaxLevel": 60,
        "CurLevelInfo": {"LevelList": [{"LevelType": 1, "EnemyIndex": 2}, {"LevelType": 4, "EnemyIndex": 1},
                                       {"LevelType": 6, "EnemyIndex": 1}]}})"));
    const auto grid = [&] {
        std::array<int, 9> cells{};
        for (int cell = 1; cell <= 9; ++cell) cells[cell - 1] = wnd->shownEnemy(cell);
        return cells;
    };
    wnd->refreshPata(1);
    EXPECT_EQ(grid(), (std::array<int, 9>{0, 1007, 1009, 0, 1010, 1011, 0, 1013, 0}));
    wnd->refreshPata(2);
    EXPECT_EQ(grid(), (std::array<int, 9>{1013, 1014, 0, 1015, 1016, 0, 1018, 0, 0}));
    // A door type the table lacks, and a door the floor lacks: an empty grid.
    for (int door : {3, 4}) {
        // The doors before this one filled the grid, so an empty result also means that the last
        // door's enemies were removed.
        wnd->refreshPata(door);
        EXPECT_EQ(grid(), (std::array<int, 9>{})) << door;
    }
}

TEST_F(EmbattleWndTest, TheCellsFollowTheLineupAndShowItsCombatPower) {
    wnd->refreshPata(2);
    wnd->tmpFormation()->reset();
    EXPECT_EQ(wnd->shownCombatPower(), "0");
    wnd->tmpFormation()->replace(5, 1003);
    wnd->tmpFormation()->replace(10, 1001);  // a partner counts no power without its science
    EXPECT_EQ(wnd->shownHero(5), 1003);
    EXPECT_EQ(wnd->shownHero(10), 1001);
    // Only 1003 counts, with 10 x 1003 = 10030. The 10010 of 1001 stays out because the science
    // that opens the partner's cell is not known here.
    EXPECT_EQ(wnd->shownCombatPower(), "10030");
    // As the lineup editor and the arena's defence show the same heroes: with the sciences' and
    // the current god equipment's fight value; an empty lineup still shows 0.
    data()["ScienceInfo"]["FightValue"] = 100;
    data()["GodEquipsInfo"] = Json::parse(R"({"TemplateId": 7001, "GodEquipListLen": 1,
                                              "GodEquipList": [{"TemplateId": 7001, "Level": 4, "FightValue": 9}]})");
    g_Self->kGodEquipHandler->refreshCurGodEqiup();
    // The sum is 10030 for the hero, 100 for the sciences and 9 for the god equipment.
    EXPECT_EQ(wnd->shownCombatPower(), "10139");
    // The slots are copied out first because the reset empties the very array they are read from.
    const std::vector<int> held(wnd->tmpFormation()->slots.begin(), wnd->tmpFormation()->slots.end());
    wnd->tmpFormation()->reset();
    // The 109 points of sciences and equipment still exist, yet they are counted only when the
    // lineup has a hero.
    EXPECT_EQ(wnd->shownCombatPower(), "0");
    wnd->tmpFormation()->replaceSlots(held);
    // The arguments are the cell left, the cell entered and the hero who moves: 1003 goes from 5
    // to 2, and 5 becomes empty.
    wnd->tmpFormation()->exchange(5, 2, 1003);
    EXPECT_EQ(wnd->shownHero(5), 0);
    EXPECT_EQ(wnd->shownHero(2), 1003);
}

TEST_F(EmbattleWndTest, TheFriendDuelSendsItsRequestWithTheLineup) {
    wnd->refreshFriend(Json::parse(R"({"ArenaBaseInfo": {"PlayerId": 4242}, "FormationHeroInfo": {"HeroList": []}})"));
    EXPECT_EQ(wnd->battleMode(), EMBATTLE_TYPE_FRIEND);
    wnd->tmpFormation()->replaceSlots({0, 1001, 0, 1002, 1003, 1004, 0, 1005, 0, 0, 0, 0});
    wnd->onFight();
    ASSERT_EQ(sent->envelopes.size(), 1u);
    EXPECT_EQ(sent->envelopes[0]["Header"]["MsgID"], MSG_ID::FriendPlayFight_Req);
    const Json& msg = sent->envelopes[0]["Msg"];
    EXPECT_EQ(msg["FormationId"], 2001);
    EXPECT_EQ(msg["LayOut"], Json::parse("[0,1001,0,1002,1003,1004,0,1005,0,0,0,0]"));
    // The opponent's id is nested in ArenaBaseInfo in the data the window is given, but stands at
    // the top level of the request.
    EXPECT_EQ(msg["PlayerId"], 4242);
    EXPECT_EQ(g_CombatSystem->combatData->combatSceneId, kqEmbattleWnd::kArenaSceneId);
    EXPECT_EQ(g_CombatSystem->combatData->combatTalkId, 0);
}

TEST_F(EmbattleWndTest, ShowingHidesTheScreenOfTheModeAndGoingBackReopensIt) {
    // These two request hooks are static and shared with other tests. They are kept here, cleared
    // in the expedition case and put back after the loop.
    const auto askEvent = kqYuanZhengHandler::requestBgzEventInfo, askInfo = kqYuanZhengHandler::requestYuanZhengInfo;
    struct Case {
        const char* name;
        std::function<void(kqEmbattleWnd&)> enter;
        kqWndId screen;
    } cases[] = {
        {"level", [](kqEmbattleWnd& w) { w.refreshLevel(1, 1, 10001); }, kqWnd::WarForce},
        {"arena", [](kqEmbattleWnd& w) { w.refreshArena(Json::object()); }, kqWnd::Arena},
        // The way back into the tower is its own door: open at ten, with today's floor held.
        {"tower",
         [](kqEmbattleWnd& w) {
             // In seconds this is 20000 x 86400 + 36000 = 1728036000, that is, twenty thousand
             // whole days and ten hours. The clock is set before the tower's info is given, and
             // both use the same moment.
             const double tenOClock = 20000 * 86400.0 + 10 * 3600;
             g_Self->kSeasonHandler->setServerTime(tenOClock);
             g_Self->kFubenHandler->updatePataInfo(
                 Json{{"LastTm", tenOClock - TIME_DELT}, {"CurLevel", 3}, {"MaxLevel", 60}});
             w.refreshPata(3);
         },
         kqWnd::Pata},
        // The expedition's way back is its own door too; its info is held, so it asks for nothing.
        {"expedition",
         [](kqEmbattleWnd& w) {
             kqYuanZhengHandler::requestBgzEventInfo = nullptr;
             kqYuanZhengHandler::requestYuanZhengInfo = nullptr;
             w.refreshYuanzheng(Json::object());
         },
         kqWnd::YuanZheng},
        {"hero trial", [](kqEmbattleWnd& w) { w.refreshHeroTrial(4, 2); }, kqWnd::HeroTrialDetail},
    };
    for (const Case& c : cases) {
        // The mode's screen has to be open first so that showing the lineup window has something
        // to hide, and the mode has to be entered before show(), because it decides which screen
        // that is.
        scene->openWnd(c.screen);
        c.enter(*wnd);
        wnd->show(scene.get());
        EXPECT_FALSE(scene->getWnd(c.screen)->isShow()) << c.name;
        h.tapNode(child<engine::ControlButton>(wnd->getChildren().front()->getChildByTag(kqEmbattleWnd::kTagPanel),
                                               kqEmbattleWnd::kTagClose));
        EXPECT_FALSE(wnd->isShow()) << c.name;
        EXPECT_TRUE(scene->getWnd(c.screen)->isShow()) << c.name;
        // The reopened screen is hidden again so that it is not left showing under the next case.
        scene->getWnd(c.screen)->hide();
    }
    kqYuanZhengHandler::requestBgzEventInfo = askEvent;
    kqYuanZhengHandler::requestYuanZhengInfo = askInfo;
}

TEST_F(EmbattleWndTest, TheExpeditionTaskOnlyCoversTheWorldAndUncoversItOnTheWayBack) {
    // The clue list it was opened from waits behind it, not the task board.
    for (kqWndId id : {kqWnd::World, kqWnd::WorldYuanzhengTask}) scene->openWnd(id);
    wnd->refreshYuanzhengTaskNode(Json::object());
    wnd->show(scene.get());
    // Covering differs from hiding: both windows still count as shown and only their visibility is
    // switched off. Going back makes them visible without opening them anew.
    for (kqWndId id : {kqWnd::World, kqWnd::WorldYuanzhengTask}) {
        EXPECT_TRUE(scene->getWnd(id)->isShow());
        EXPECT_FALSE(scene->getWnd(id)->isVisible());
    }
    wnd->gotoPrevWnd();
    EXPECT_FALSE(wnd->isShow());
    for (kqWndId id : {kqWnd::World, kqWnd::WorldYuanzhengTask}) EXPECT_TRUE(scene->getWnd(id)->isVisible());
}

TEST_F(EmbattleWndTest, TheOpenersPutTheWindowIntoItsModeBeforeItShows) {
    scene->openWnd(kqWnd::Arena);
    // The opener works on the scene's own window, not on the one the fixture created, so the
    // checks below use the returned pointer.
    kqEmbattleWnd* shown = kqWnd::showEmbattleArena(*scene, Json::parse(R"({"FormationHeroInfo": {"HeroList": []}})"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, scene->getWnd(kqWnd::Embattle));
    EXPECT_TRUE(shown->isShow());
    EXPECT_EQ(shown->battleMode(), EMBATTLE_TYPE_ARENA);
    EXPECT_FALSE(scene->getWnd(kqWnd::Arena)->isShow());
    // The one window serves the next mode.
    EXPECT_EQ(kqWnd::showEmbattlePata(*scene, 4), shown);
    EXPECT_EQ(shown->battleMode(), EMBATTLE_TYPE_FUBEN_PATA);
    EXPECT_EQ(shown->pataLevelIndex(), 4);
}

TEST_F(EmbattleWndTest, TheLineupTheEditorStoredIsReadAgain) {
    wnd->refreshLevel(1, 1, 10001);
    kqDefaultFormation edited;
    // Index 4 is cell 5. This is a separate formation object, so saving it changes only what is
    // stored; the window's lineup follows when the event makes it read the store again.
    edited.slots = {0, 0, 0, 0, 1006, 0, 0, 0, 0, 0, 0, 0};
    edited.save();
    g_GameEventMgr->sendEvent(kqGameEvent::Event_HeroWnd_RefreshFormation);
    EXPECT_EQ(wnd->tmpFormation()->slots, edited.slots);
    EXPECT_EQ(wnd->shownHero(5), 1006);
}

TEST_F(EmbattleWndTest, TheBattleAnswerClosesTheWindow) {
    wnd->refreshLevel(1, 1, 10001);
    wnd->show(scene.get());
    // The event alone closes the window; no fight request has to be sent from it first.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_LevelBattleReady_Ack);
    EXPECT_FALSE(wnd->isShow());
}

// Each mode's fight button: the request of the mode, carrying the lineup, the chosen treasure
// and the mode's target fields.
TEST_F(EmbattleWndTest, EachModesFightSendsItsRequestWithTheLineupAndTarget) {
    struct Case {
        const char* name;
        std::function<void(kqEmbattleWnd&)> enter;
        int msgId;
        const char* fields;  // fields the message must hold, besides FormationId and LayOut
    };
    // The floor number in the tower's request comes from this handler state and not from
    // refreshPata, which gives only the door. No door list is held here, so the tower's fight does
    // not depend on enemies being shown.
    g_Self->kFubenHandler->updateFightPataInfo(Json::parse(R"({"CurLevel": 7})"));
    // The chosen treasure is set once for all cases, and every request in the table must carry it
    // as GodEquipId.
    g_Self->kGodEquipHandler->setCurGodEquipId(3);
    const Json node = Json::parse(R"({"nodeId": 31, "FormationHeroInfo": {"HeroList": []}})");
    const std::vector<Case> cases = {
        {"tower", [](kqEmbattleWnd& w) { w.refreshPata(1); }, MSG_ID::PataFight_Req,
         R"({"CurLevel": 7, "LevelIndex": 1})"},
        {"expedition",
         [](kqEmbattleWnd& w) {
             w.refreshYuanzheng(Json::parse(R"({"BaseIndex": 2, "PlayerInfo": {"PlayerId": 200002, "HeroList": []}})"));
         },
         MSG_ID::YuanZhengLevelFight_Req, R"({"BaseIndex": 2, "RivalId": 200002})"},
        {"hero trial", [](kqEmbattleWnd& w) { w.refreshHeroTrial(4, 3); }, MSG_ID::HeroTrialFight_Req,
         R"({"HeroTrialType": 4, "Level": 3})"},
        {"resource node", [&](kqEmbattleWnd& w) { w.refreshOccupyResNode(node); }, MSG_ID::NpcResourceFight_Req,
         R"({"NodeId": 31})"},
        {"player node", [&](kqEmbattleWnd& w) { w.refreshOccupyPlayerNode(node); }, MSG_ID::PlayerResourceFight_Req,
         R"({"NodeId": 31})"},
        {"rob point", [](kqEmbattleWnd& w) { w.refreshRandRobArea(Json::parse(R"({"AreaId": 4})")); },
         MSG_ID::RandResourceFight_Req, R"({"AreaId": 4})"},
        {"expedition task",
         [](kqEmbattleWnd& w) {
             // The task's data mixes key spellings, nodeId and enemyIndex beside TaskId, while the
             // request spells all three with a capital letter.
             w.refreshYuanzhengTaskNode(Json::parse(R"({"nodeId": 9, "TaskId": 12, "enemyIndex": 1})"));
         },
         MSG_ID::BgzTaskFight_Req, R"({"NodeId": 9, "TaskId": 12, "EnemyIndex": 1})"},
        {"legion boss", [](kqEmbattleWnd& w) { w.refreshLegionBoss(Json::parse(R"({"bossId": 5})")); },
         MSG_ID::LegionBossFight_Req, R"({"BossId": 5})"},
        {"legion member duel",
         [](kqEmbattleWnd& w) { w.refreshLegiond(Json::parse(R"({"ArenaBaseInfo": {"PlayerId": 777}})")); },
         MSG_ID::FriendPlayFight_Req, R"({"PlayerId": 777})"},
    };
    const Json layOut = Json::parse("[0,1001,0,1002,1003,1004,0,1005,0,0,0,0]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is emptied so that the count of one below belongs to this case alone.
        sent->envelopes.clear();
        c.enter(*wnd);
        // The slots are set after the mode is entered because entering may change the lineup
        // object being edited. Setting them earlier would leave the request with another lineup.
        wnd->tmpFormation()->replaceSlots(layOut.get<std::vector<int>>());
        wnd->onFight();
        ASSERT_EQ(sent->envelopes.size(), 1u);
        EXPECT_EQ(sent->envelopes[0]["Header"]["MsgID"], c.msgId);
        const Json& msg = sent->envelopes[0]["Msg"];
        EXPECT_EQ(msg["FormationId"], 2001);
        EXPECT_EQ(msg["LayOut"], layOut);
        EXPECT_EQ(msg["GodEquipId"], 3);
        const Json fields = Json::parse(c.fields);
        // Only the listed target fields are compared, so a request may hold further fields without
        // failing the case.
        for (const auto& [key, value] : fields.items()) EXPECT_EQ(msg[key], value) << key;
        EXPECT_EQ(g_CombatSystem->combatData->combatTalkId, 0);
    }
}

TEST_F(EmbattleWndTest, TheExpeditionLineupAndRivalLoseTheirFallenHeroes) {
    kqYuanZhengFormation stored;
    stored.replaceSlots({0, 1001, 0, 1002, 1003, 0, 0, 0, 0, 0, 0, 0});
    stored.save();
    // Hero 1002 has no health left and must leave the lineup, while 1003 with 40 stays. 1001 is
    // not in the list at all and counts as standing.
    g_Self->kYuanZhengHandler->updateYuanZhengHeroStateListInfo(Json{{"HeroStateListInfo", Json::parse(
        R"({"HeroStateList": [{"HeroTemplateId": 1002, "CurHp": 0, "CurMp": 0},
                              {"HeroTemplateId": 1003, "CurHp": 40, "CurMp": 10}]})")}});
    // The rival's hero states arrive with the rival in this data, unlike the player's own, which
    // the handler holds. 1005 is listed with no health and its cell 2 stays empty; 1004 is not
    // listed and is shown.
    wnd->refreshYuanzheng(Json::parse(R"({"BaseIndex": 1,
        "PlayerInfo": {"PlayerId": 200001, "HeroList": [{"TemplateId": 1004, "FormationIndex": 1},
                                                        {"TemplateId": 1005, "FormationIndex": 2}]},
        "PlayerHeroStateListInfo": {"HeroStateList": [{"HeroTemplateId": 1005, "CurHp": 0}]}})"));
    EXPECT_EQ(wnd->shownHero(2), 1001);
    EXPECT_EQ(wnd->shownHero(4), 0);  // fallen
    EXPECT_EQ(wnd->shownHero(5), 1003);
    EXPECT_EQ(wnd->shownEnemy(1), 1004);
    EXPECT_EQ(wnd->shownEnemy(2), 0);  // the rival's fallen hero
    // The lineup the editor stored is read again without the fallen hero.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_HeroWnd_RefreshFormation);
    EXPECT_EQ(wnd->shownHero(2), 1001);
    EXPECT_EQ(wnd->shownHero(4), 0);
}

}  // namespace
