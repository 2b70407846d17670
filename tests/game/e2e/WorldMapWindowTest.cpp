// The world map as a player meets it against the stand-in server: into the city at role level
// 30 with the scouting science at 3, the world link followed, and the map drawn from the server's
// world answer: its tiles, its areas under fog with what opens each, the award box and the rob
// point, the node markers in every state, the counters, the zoom, the main city's tap test and a
// harvest from the map.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "game/gamelogic/world/kqWorldDlgOccupyResult.hpp"
#include "game/gamelogic/world/kqWorldNodeWnds.hpp"
#include "game/gamelogic/world/kqWorldAreaMgr.hpp"
#include "game/gamelogic/world/kqWorldDlgOpenAreaNode.hpp"
#include "game/gamelogic/world/kqWorldLogWnd.hpp"
#include "game/gamelogic/world/kqWorldNodeMgr.hpp"
#include "game/gamelogic/world/kqWorldNodeRob.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

kqserver::GameServer::Options atLevel30() {
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    options.roleLevel = 30;
    return options;
}

class WorldMapWindowTest : public e2etest::ClientServerTest {
protected:
    WorldMapWindowTest() : e2etest::ClientServerTest(atLevel30()) {}
    static kqWorldWnd* map() { return kqWnd::worldWnd(); }

    void openMap() {
        ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
        ASSERT_TRUE(g_QuickLink);
        ASSERT_TRUE(g_QuickLink->execLink("WorldMap")) << lastBubble();
        ASSERT_TRUE(pumpUntil([] { return map() && map()->isShow(); })) << lastBubble();
        // The leftovers of robberies pop up over the map as it opens; put them away.
        h.stepFrames(2);
        if (kqBaseWnd* pop = g_MainScene->getWnd(kqWnd::WorldResPop)) pop->hide();
        h.stepFrames(2);
    }
    static kqWorldArea& area(int id) { return *map()->areaMgr()->getAreaInfo(id); }
    static kqWorldNodeRes& res(int id) { return *dynamic_cast<kqWorldNodeRes*>(map()->nodeMgr()->getNodeInfo(id)); }
    // Scrolls the map to an area and lets the scroll end.
    void lookAt(int areaId) {
        const rvWorldAreaRecord* r = kqTables::get<kqWorldAreaTable>().getRecord(areaId);
        map()->gotoPosition(static_cast<float>(r->pos.x), static_cast<float>(r->pos.y));
        h.stepSeconds(0.5);
    }
};

TEST_F(WorldMapWindowTest, TheMapShowsItsAreasByTheScoutingScienceAndItsNodesByTheirState) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    EXPECT_EQ(requestsOf(MSG_ID::WorldMap_Req), 1u);
    kqWorldWnd& w = *map();
    EXPECT_DOUBLE_EQ(w.curScale(), 0.8);
    // 35 tiles; the border ring drawn at four times its picture.
    ASSERT_EQ(w.tileLayer()->getChildrenCount(), 35u);
    EXPECT_FLOAT_EQ(w.tileLayer()->getChildByTag(1)->getScaleX(), 4);
    EXPECT_FLOAT_EQ(w.tileLayer()->getChildByTag(9)->getScaleX(), 1);

    // Scouting at 3, the lord at 30: up to level 3 the food, level 4 the scouting title, beyond
    // that only fog. An open area has no fog and no label.
    EXPECT_EQ(area(15).fog(), nullptr);
    EXPECT_FALSE(area(15).selectButton()->isVisible());
    EXPECT_FALSE(area(15).costValue()->isVisible());
    struct Case {
        int area;
        bool cost;
        std::string title;
    };
    const std::string scouting4 = getStringTable(400709) + "4" + getStringTable(400405);
    const Case cases[] = {{33, true, ""}, {5, true, ""}, {44, false, scouting4}, {30, false, ""}, {1, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        kqWorldArea& a = area(c.area);
        ASSERT_NE(a.fog(), nullptr);
        EXPECT_TRUE(a.fog()->isVisible());
        EXPECT_EQ(a.costValue()->isVisible(), c.cost);
        if (c.cost) EXPECT_EQ(a.costValue()->getString(), std::to_string(static_cast<long long>(a.record().unlockCost)));
        EXPECT_EQ(a.title()->isVisible(), !c.title.empty());
        if (!c.title.empty()) EXPECT_EQ(a.title()->getString(), c.title);
    }
    // Area 15's box waits; area 33 holds a rob point of another player.
    ASSERT_NE(area(15).awardBoxRoot(), nullptr);
    EXPECT_TRUE(area(15).awardBoxRoot()->isVisible());
    EXPECT_EQ(area(32).awardBoxRoot(), nullptr);  // an area with a node has no box
    ASSERT_NE(area(33).robNode(), nullptr);
    EXPECT_EQ(area(33).robNode()->nameLabel()->getString(), "Đổng Trác");
    EXPECT_EQ(area(33).robNode()->levelLabel()->getString(), "Lv.14");

    // The markers of the open areas in their states.
    EXPECT_TRUE(res(2001).harvestPop()->isVisible());  // never harvested
    EXPECT_EQ(res(2001).state(), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES);
    EXPECT_TRUE(res(2011).npcPop()->isVisible());
    EXPECT_EQ(res(2011).state(), E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES);
    EXPECT_TRUE(res(2021).holderPop()->isVisible());
    EXPECT_EQ(res(2021).holderLevel()->getString(), "Lv.15");
    EXPECT_TRUE(res(3001).notifyMark()->isVisible());  // its box is due
    EXPECT_EQ(res(3002).state(), E_WORLD_NODE_TYPE::E_EMPTY);
    EXPECT_EQ(res(3003).state(), E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_CITY);
    EXPECT_EQ(res(2002).state(), E_WORLD_NODE_STATE::kNone);
    EXPECT_EQ(map()->nodeMgr()->getNodeInfo(2012), nullptr);  // area 44 is shut
    ASSERT_NE(map()->nodeMgr()->getNodeInfo(4001), nullptr);
    EXPECT_TRUE(map()->nodeMgr()->getNodeInfo(4001)->layer()->isVisible());  // level 30 sees the event post
    // The counters: held of open, the event's tasks plus one, the running tasks.
    EXPECT_EQ(w.maincityOccupyRes()->getString(), "1/4");
    EXPECT_EQ(w.maincityOccupyCity()->getString(), "1/3");
    EXPECT_EQ(w.maincityEventNum()->getString(), "2");
    EXPECT_EQ(w.maincityTaskNum()->getString(), "0");
    EXPECT_EQ(w.mainCityLevel()->getString(), "30");

    // A tap on the food node two hours or more after its harvest harvests it; the answer's
    // fresh stamp takes the pop away.
    lookAt(59);
    h.tapNode(res(2001).button());
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::GainResource_Req) == 1u && !res(2001).harvestPop()->isVisible(); }))
        << lastBubble();
    EXPECT_EQ(res(2001).state(), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES);
}

TEST_F(WorldMapWindowTest, TheZoomStepsAndTheMainCitysTapTest) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    kqWorldWnd& w = *map();
    // From 0.8 two presses reach 1, and more keep it.
    h.tapNode(w.zoomIn());
    h.tapNode(w.zoomIn());
    EXPECT_EQ(w.curScale(), 1.0);
    EXPECT_FLOAT_EQ(w.mapContainer()->getScaleX(), 1);
    h.tapNode(w.zoomIn());
    EXPECT_EQ(w.curScale(), 1.0);
    // From 0.8 four presses out come a hair above 0.4, the fifth gives 0.4 exactly.
    w.setMapScale(0.8);
    for (int i = 0; i < 4; ++i) h.tapNode(w.zoomOut());
    EXPECT_GT(w.curScale(), 0.4);
    EXPECT_NEAR(w.curScale(), 0.4, 1e-9);
    h.tapNode(w.zoomOut());
    EXPECT_EQ(w.curScale(), 0.4);
    // Back in from 0.4: the sixth press a hair below 1, the seventh exactly 1.
    for (int i = 0; i < 6; ++i) w.onAdd();
    EXPECT_LT(w.curScale(), 1.0);
    w.onAdd();
    EXPECT_EQ(w.curScale(), 1.0);
    w.setMapScale(0.8);
    // The main city in view.
    const engine::Vec2 city = w.mainCityButton()->getParent()->getPosition();
    w.gotoPosition(city.x, kqWorldWnd::kMapHeight - city.y);
    h.stepSeconds(0.5);

    // The main city: a touch moved by 5 points is a drag and opens nothing, one moved by 4 is a tap.
    auto cityWnd = [] { return g_MainScene->getWnd(kqWnd::WorldMainCity); };
    const engine::Vec2 at = engine::testing::Harness::centerOf(w.mainCityButton());
    h.touchDown(at);
    h.touchMove({at.x + 5, at.y});
    h.touchUp({at.x + 5, at.y});
    h.stepFrames(2);
    EXPECT_FALSE(cityWnd() && cityWnd()->isShow());
    h.touchDown(at);
    h.touchMove({at.x + 4, at.y});
    h.touchUp({at.x + 4, at.y});
    h.stepFrames(2);
    EXPECT_TRUE(cityWnd() && cityWnd()->isShow());
    // A world window over the map hides its labels and nodes.
    h.stepFrames(1);
    EXPECT_FALSE(w.nodeMgr()->layer()->isVisible());
    cityWnd()->hide();
    h.stepFrames(1);
    EXPECT_TRUE(w.nodeMgr()->layer()->isVisible());
}

TEST_F(WorldMapWindowTest, AnAreaOpensThroughItsPopupForItsFood) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    kqWorldWnd& w = *map();
    lookAt(28);
    // Not enough food: red, a bubble, nothing sent.
    (*g_GameData)["BaseInfo"]["Wealth"]["Food"] = 4999;
    h.tapNode(area(28).selectButton());
    h.stepFrames(2);
    kqWorldDlgOpenAreaNode& popup = *w.dlgOpenAreaInfo();
    ASSERT_TRUE(popup.isShow());
    EXPECT_EQ(popup.area(), &area(28));
    EXPECT_EQ(popup.costLabel()->getString(), "5000");
    EXPECT_EQ(popup.costLabel()->getColor(), (engine::Color3B{255, 0, 0}));
    h.stepSeconds(0.3);
    popup.onOpenArea();
    EXPECT_EQ(lastBubble(), getStringTable(400715));
    EXPECT_FALSE(popup.isShow());
    h.stepFrames(2);
    EXPECT_EQ(requestsOf(MSG_ID::OpenArea_Req), 0u);
    // Exactly the food: white, sent, and the area opens on the answer.
    (*g_GameData)["BaseInfo"]["Wealth"]["Food"] = 5000;
    h.stepSeconds(2);
    h.tapNode(area(28).selectButton());
    h.stepFrames(2);
    ASSERT_TRUE(popup.isShow());
    EXPECT_EQ(popup.costLabel()->getColor(), (engine::Color3B{255, 255, 255}));
    popup.onOpenArea();
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::OpenArea_Req) == 1u && !area(28).fog()->isVisible(); })) << lastBubble();
    EXPECT_FALSE(area(28).selectButton()->isVisible());
    EXPECT_FALSE(area(28).costValue()->isVisible());
}

TEST_F(WorldMapWindowTest, AGuardedNodeIsFoughtFromItsWindowAndAWinMakesItTheLords) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    kqWorldWnd& w = *map();
    lookAt(14);
    // The gold mine the guards hold opens the empty-node window over the map.
    h.tapNode(res(2011).button());
    auto* empty = g_MainScene->getWnd<kqWorldNodeEmptyWnd>(kqWnd::WorldNEmpty);
    ASSERT_TRUE(pumpUntil([&] { return (empty = g_MainScene->getWnd<kqWorldNodeEmptyWnd>(kqWnd::WorldNEmpty)) && empty->isShow(); }));
    const rvWorldNodeRecord& mine = res(2011).record();
    EXPECT_EQ(empty->title()->getString(), mine.name);
    EXPECT_EQ(empty->description()->getString(), mine.description);
    EXPECT_EQ(empty->info()->getString(), getStringTable(400723));
    h.stepFrames(1);
    EXPECT_FALSE(w.nodeMgr()->layer()->isVisible());  // a world window covers the map

    // Occupy: the lineup window faces the node's guard lineup 1 (fighter 12 in cells 7 and 9,
    // fighter 8 in cells 1, 3 and 5); the fight goes to the node's battle scene.
    h.tapNode(empty->btnOccupy());
    auto* embattle = g_MainScene->getWnd<kqEmbattleWnd>(kqWnd::Embattle);
    ASSERT_TRUE(pumpUntil([&] { return (embattle = g_MainScene->getWnd<kqEmbattleWnd>(kqWnd::Embattle)) && embattle->isShow(); }));
    EXPECT_FALSE(empty->isShow());
    EXPECT_EQ(embattle->battleMode(), EMBATTLE_TYPE_OCCUPY_RES);
    const int guards[10] = {0, 8, 0, 8, 0, 8, 0, 12, 0, 12};
    for (int cell = 1; cell <= 9; ++cell) EXPECT_EQ(embattle->shownEnemy(cell), guards[cell]) << cell;
    EXPECT_EQ(g_Self->kWorldHandler->worldResSceneId(), mine.sceneId);
    embattle->onAutoFormation();  // the strongest heroes into the lineup
    h.stepFrames(1);
    h.tapNode(embattle->btnFight());
    ASSERT_TRUE(pumpUntil([] { return g_CombatSystem && g_CombatSystem->combatType == COMBAT_TYPE_OCCUPY_RES; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::NpcResourceFight_Req), 1u);
    EXPECT_EQ(embattle->combatSceneId(), mine.sceneId);

    // The won fight's result answer, as the battle's end brings it, then the result window left:
    // the toast tells what was taken, the effect plays, the marker is the lord's and the
    // counters count it.
    kqWorldHandler& world = *g_Self->kWorldHandler;
    const nlohmann::ordered_json won = {{"Result", 3}, {"NodeId", 2011}, {"OccupyRes", {{"NodeId", 2011}, {"LastGainTm", 0}, {"OccupyTm", 0}}}};
    world.holdAnswer(kqWorldHandler::Answer::NpcResourceFightResult, won);
    world.updateNodeInfoById(2011, E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES, won["OccupyRes"]);
    // The result window's way back: the lineup window opens the map again, then the outcome.
    embattle->gotoPrevWnd();
    h.stepFrames(1);
    ASSERT_TRUE(w.isShow());
    w.onBalanceOver();
    h.stepFrames(1);
    auto* toast = g_MainScene->getWnd<kqWorldDlgOccupyResult>(kqWnd::WorldNodeOccupResult);
    ASSERT_TRUE(toast && toast->isShow());
    ASSERT_TRUE(toast->panel(kqWorldDlgOccupyResult::NodeSuccess)->isVisible());
    EXPECT_EQ(toast->nodeLine()->getString(),
              getStringTable(400720) + mine.name + getStringTable(400721) + "4000" + getStringTable(400043));
    EXPECT_TRUE(res(2011).effectLayer()->isVisible());
    EXPECT_EQ(res(2011).state(), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES);
    EXPECT_EQ(w.maincityOccupyRes()->getString(), "2/4");
    // The toast rises away after 2.3 s; the effect is gone sooner.
    h.stepSeconds(2.5);
    EXPECT_FALSE(toast->isShow());
    EXPECT_FALSE(res(2011).effectLayer()->isVisible());
}

TEST_F(WorldMapWindowTest, AFailedFightShowsTheToastAloneAndTheMainCityTellsItsStanding) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    kqWorldWnd& w = *map();
    kqWorldHandler& world = *g_Self->kWorldHandler;
    world.holdAnswer(kqWorldHandler::Answer::NpcResourceFightResult, {{"Result", 0}, {"NodeId", 2011}});
    kqScreens::show(kqShowEmbattleWorld{EMBATTLE_TYPE_OCCUPY_RES, {{"nodeId", 2011}}});
    h.stepFrames(1);
    w.onBalanceOver();
    h.stepFrames(1);
    auto* toast = g_MainScene->getWnd<kqWorldDlgOccupyResult>(kqWnd::WorldNodeOccupResult);
    ASSERT_TRUE(toast && toast->isShow());
    EXPECT_TRUE(toast->panel(kqWorldDlgOccupyResult::NodeFail)->isVisible());
    EXPECT_FALSE(res(2011).effectLayer()->isVisible());
    EXPECT_EQ(res(2011).state(), E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES);
    if (kqBaseWnd* embattle = g_MainScene->getWnd(kqWnd::Embattle)) embattle->hide();

    // A won player resource that gained four currencies lists the first three.
    g_Self->setAwardListGet({{EAwardType_Gold, -1, {100}}, {EAwardType_Diamond, -1, {2}}, {EAwardType_Food, -1, {300}}, {EAwardType_Gold, -1, {4}}});
    const nlohmann::ordered_json win = {{"Result", 2}};
    toast->refresh(E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_RES, &win, &res(2021).record());
    ASSERT_TRUE(toast->panel(kqWorldDlgOccupyResult::ResSuccess)->isVisible());
    EXPECT_FALSE(toast->panel(kqWorldDlgOccupyResult::NodeFail)->isVisible());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(toast->row(kqWorldDlgOccupyResult::ResSuccess, i)->isVisible()) << i;
    EXPECT_EQ(dynamic_cast<engine::Label*>(toast->row(kqWorldDlgOccupyResult::ResSuccess, 2)->getChildByTag(2))->getString(), "300");
    g_Self->setAwardListGet({});

    // A guard lineup the shipped table lacks: no fight, the window closes.
    kqWnd::showWorldNodeEmpty(*g_MainScene, res(2011).record(), {{"NodeId", 2011}, {"NpcIndex", 16}}, E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES);
    auto* empty = g_MainScene->getWnd<kqWorldNodeEmptyWnd>(kqWnd::WorldNEmpty);
    ASSERT_TRUE(empty && empty->isShow());
    const size_t fights = requestsOf(MSG_ID::NpcResourceFight_Req);
    empty->onOccupy();
    h.stepFrames(1);
    EXPECT_FALSE(empty->isShow());
    auto* embattle = g_MainScene->getWnd(kqWnd::Embattle);
    EXPECT_FALSE(embattle && embattle->isShow());
    EXPECT_EQ(requestsOf(MSG_ID::NpcResourceFight_Req), fights);

    // World level 1 with 150 prestige: 150/200, three quarters, +0 now and lv.2+120 next on the
    // gold row; one city held of prestige.
    kqWnd::showWorldMainCity(*g_MainScene);
    auto* city = g_MainScene->getWnd<kqWorldNodeMainCityWnd>(kqWnd::WorldMainCity);
    ASSERT_TRUE(city && city->isShow());
    EXPECT_EQ(city->progress()->getString(), "150/200");
    EXPECT_FLOAT_EQ(city->bar()->getPercentage(), 75);
    EXPECT_EQ(city->currentGrowth(kqWorldNodeMainCityWnd::Gold)->getString(), "+0");
    EXPECT_EQ(city->nextGrowth(kqWorldNodeMainCityWnd::Gold)->getString(), "(lv.2+120)");
    EXPECT_EQ(city->worldLevel()->getString(), "1");
    EXPECT_EQ(city->nextLevel()->getString(), "2");
    ASSERT_NE(city->richText(), nullptr);
    // Back to the city: both windows hide.
    city->goBackMainCity();
    h.stepFrames(1);
    EXPECT_FALSE(city->isShow());
    EXPECT_FALSE(w.isShow());
}

TEST_F(WorldMapWindowTest, TheLogDrawerAsksOnceAndTellsEachEntry) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    kqWorldLogWnd& log = *map()->panelShortcut();
    EXPECT_FALSE(log.isOpen());
    // The first expand asks for the log and opens on its answer.
    h.tapNode(log.btnExpand());
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::GetWorldLog_Req) == 1u && log.rowsShown() == 4u; })) << lastBubble();
    h.stepSeconds(0.3);
    EXPECT_TRUE(log.isOpen());
    EXPECT_TRUE(log.btnCollapse()->isVisible());
    EXPECT_FALSE(onScreen(log.ruleBtn()));
    const rvWorldNodeRecord& food = *kqTables::get<kqWorldNodeTable>().getRecord(2001);
    const rvWorldNodeRecord& post = *kqTables::get<kqWorldNodeTable>().getRecord(5001);
    const rvWorldNodeRecord& city = *kqTables::get<kqWorldNodeTable>().getRecord(3001);
    // 300 gold robbed; a city fight won by a player; a task; a city box.
    EXPECT_EQ(log.items()[0]->nameLabel()->getString(), food.name + getStringTable(400731) + "300" + getStringTable(400043));
    EXPECT_EQ(log.items()[1]->nameLabel()->getString(),
              city.name + getStringTable(400732) + "Viên Thiệu" + "]" + getStringTable(400725));
    EXPECT_EQ(log.items()[2]->nameLabel()->getString(), post.name + getStringTable(400728));
    EXPECT_EQ(log.items()[3]->nameLabel()->getString(), city.name + getStringTable(400734));
    // A robbery that took nothing names no amount; a node without a record keeps the row.
    const nlohmann::ordered_json none = {{"LogType", 1}, {"NodeId", 2001}, {"EventTm", 0}, {"ExtraInfo", {{"Result", 0}, {"RobType", 1}, {"RobCount", 0}}}};
    log.items()[0]->refresh(&none);
    EXPECT_EQ(log.items()[0]->nameLabel()->getString(), food.name + getStringTable(400731));
    const nlohmann::ordered_json unknown = {{"LogType", 9}, {"NodeId", 77}, {"EventTm", 0}};
    log.items()[0]->refresh(&unknown);
    EXPECT_EQ(log.items()[0]->worldNode(), nullptr);
    EXPECT_EQ(log.items()[0]->nameLabel()->getString(), food.name + getStringTable(400731));

    // Closed, and opened again without a request while no new entry was announced.
    log.onCollapse();
    h.stepSeconds(0.3);
    EXPECT_FALSE(log.isOpen());
    log.onExpand();
    h.stepSeconds(0.3);
    EXPECT_TRUE(log.isOpen());
    EXPECT_EQ(requestsOf(MSG_ID::GetWorldLog_Req), 1u);
    // A tap on a row moves the map to its node's area and closes the drawer at once.
    log.items()[1]->refresh(&g_Self->kWorldHandler->getWorldLogData()[1]);
    log.items()[1]->onTouch();
    EXPECT_FALSE(log.isOpen());
    EXPECT_TRUE(log.btnExpand()->isVisible());
}

}  // namespace
