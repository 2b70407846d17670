// The world map as a player meets it against the stand-in server: into the city at role level
// 30 with the scouting science at 3, the world link followed, and the map drawn from the server's
// world answer: its tiles, its areas under fog with what opens each, the award box and the rob
// point, the node markers in every state, the counters, the zoom, the main city's tap test and a
// harvest from the map.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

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
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqOccupyResultWnd.hpp"
#include "game/gamelogic/world/kqWorldCityWnds.hpp"
#include "game/gamelogic/widgets/award/kqAwardboxViewWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/world/kqWorldDlgOccupyResult.hpp"
#include "game/gamelogic/world/kqWorldNodeWnds.hpp"
#include "game/gamelogic/world/kqSelFriendWnd.hpp"
#include "game/gamelogic/world/kqWorldTaskDetailWnd.hpp"
#include "game/gamelogic/world/kqWorldTaskHeroItem.hpp"
#include "game/gamelogic/world/kqWorldTaskHeroSelectWnd.hpp"
#include "game/gamelogic/world/kqWorldTaskListWnd.hpp"
#include "game/gamelogic/world/kqWorldTaskYuanzhengWnd.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "engine/Texture.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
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

using Json = nlohmann::ordered_json;

kqserver::GameServer::Options atLevel(int level) {
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    options.roleLevel = level;
    return options;
}

class WorldMapWindowTest : public e2etest::ClientServerTest {
protected:
    explicit WorldMapWindowTest(int roleLevel = 30) : e2etest::ClientServerTest(atLevel(roleLevel)) {}
    explicit WorldMapWindowTest(kqserver::GameServer::Options options) : e2etest::ClientServerTest(std::move(options)) {}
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
    static bool battleShown() {
        kqBaseWnd* screen = g_MainScene->getWnd(kqWnd::Combat);
        return screen && screen->isShow();
    }
    static bool battleOver() { return g_CombatStateMachine && g_CombatStateMachine->getCurrStateId() == CombatState_Finish; }
    // The body of the last request of a kind the stand-in read.
    Json lastBody(int msgId) const {
        Json body;
        for (const auto& r : server->requests())
            if (r.msgId == msgId) body = r.envelope["Msg"];
        return body;
    }
    static double food() { return kqRecord::number((*g_GameData)["BaseInfo"]["Wealth"], "Food"); }
    template <class W>
    static W* shown(kqWndId id) {
        W* w = g_MainScene->getWnd<W>(id);
        return w && w->isShow() && w->isVisible() ? w : nullptr;
    }
};

// A lord one level below the event post's.
class WorldMapBelowTheEventLevelTest : public WorldMapWindowTest {
protected:
    WorldMapBelowTheEventLevelTest() : WorldMapWindowTest(27) {}
};

// The late role, which holds the world's first regions.
// A fight played to its end on a seed of its own: the stand-in draws a new seed for every battle,
// and on some of them the guards of the gold mine hold against the lord's strongest heroes.
class WorldMapSeededFightTest : public WorldMapWindowTest {
protected:
    static constexpr long long kWinningSeed = 20270104;
    WorldMapSeededFightTest() : WorldMapWindowTest(seeded()) {}
    static kqserver::GameServer::Options seeded() {
        kqserver::GameServer::Options options = atLevel(30);
        options.battleSeed = kWinningSeed;
        return options;
    }
};

class WorldMapLateStageTest : public WorldMapWindowTest {
protected:
    WorldMapLateStageTest() : WorldMapWindowTest(lateOptions()) {}
    static kqserver::GameServer::Options lateOptions() {
        kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
        options.stage = "late";
        return options;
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
    EXPECT_EQ(area(33).robNode()->nameLabel()->getString(), "Quan Vũ");
    EXPECT_EQ(area(33).robNode()->levelLabel()->getString(), "Lv.20");

    // The markers of the open areas in their states.
    EXPECT_TRUE(res(2001).harvestPop()->isVisible());  // never harvested
    EXPECT_EQ(res(2001).state(), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES);
    EXPECT_TRUE(res(2011).npcPop()->isVisible());
    EXPECT_EQ(res(2011).state(), E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES);
    EXPECT_TRUE(res(2021).holderPop()->isVisible());
    EXPECT_EQ(res(2021).holderLevel()->getString(), "Lv.18");
    EXPECT_TRUE(res(3001).notifyMark()->isVisible());  // its box is due
    EXPECT_EQ(res(3002).state(), E_WORLD_NODE_TYPE::E_EMPTY);
    EXPECT_EQ(res(3003).state(), E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_CITY);
    EXPECT_EQ(res(2002).state(), E_WORLD_NODE_STATE::kNone);
    // A tap on a marker in no state would open nothing: it takes none, those in a state do.
    EXPECT_FALSE(res(2002).button()->isEnabled());
    for (int held : {2001, 2011, 2021, 3001, 3002, 3003}) EXPECT_TRUE(res(held).button()->isEnabled()) << held;
    EXPECT_EQ(map()->nodeMgr()->getNodeInfo(2012), nullptr);  // area 44 is shut
    ASSERT_NE(map()->nodeMgr()->getNodeInfo(4001), nullptr);
    EXPECT_TRUE(map()->nodeMgr()->getNodeInfo(4001)->layer()->isVisible());  // level 30 sees the event post
    // The counters: held of open, the event's tasks plus one, the running tasks.
    EXPECT_EQ(w.maincityOccupyRes()->getString(), "1/4");
    EXPECT_EQ(w.maincityOccupyCity()->getString(), "1/3");
    EXPECT_EQ(w.maincityEventNum()->getString(), "5");
    EXPECT_EQ(w.maincityTaskNum()->getString(), "1");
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

TEST_F(WorldMapSeededFightTest, AGuardedNodeFoughtToItsEndComesBackToTheMapAsTheLords) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    kqWorldWnd& w = *map();
    lookAt(14);
    // The gold mine the guards hold: its window's occupy, the lineup window's strongest heroes
    // and fight.
    h.tapNode(res(2011).button());
    kqWorldNodeEmptyWnd* empty = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (empty = g_MainScene->getWnd<kqWorldNodeEmptyWnd>(kqWnd::WorldNEmpty)) && empty->isShow(); }));
    h.tapNode(empty->btnOccupy());
    kqEmbattleWnd* embattle = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (embattle = g_MainScene->getWnd<kqEmbattleWnd>(kqWnd::Embattle)) && embattle->isShow(); }));
    embattle->onAutoFormation();
    h.stepFrames(1);
    h.tapNode(embattle->btnFight());
    ASSERT_TRUE(pumpUntil([] { return battleShown(); })) << lastBubble();
    // The battle plays itself to its end; the stand-in runs it again before it answers, and the
    // win window shows.
    for (int frame = 0; frame < 30 * 600 && !battleOver(); ++frame) h.stepFrames(1);
    ASSERT_TRUE(battleOver());
    kqBalanceWinWnd* won = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (won = g_MainScene->getWnd<kqBalanceWinWnd>(kqWnd::BalanceWin)) && won->isShow(); }))
        << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::NpcResourceFightResult_Req), 1u);
    // Its way back leads to the map, whose toast tells what was taken; the node is the lord's,
    // with its effect, and the counters count it.
    ASSERT_TRUE(tapWhenShown([&] { return won->btnReturn(); }));
    ASSERT_TRUE(pumpUntil([&] { return w.isShow(); }));
    h.stepFrames(2);
    auto* toast = g_MainScene->getWnd<kqWorldDlgOccupyResult>(kqWnd::WorldNodeOccupResult);
    ASSERT_TRUE(toast && toast->isShow());
    EXPECT_TRUE(toast->panel(kqWorldDlgOccupyResult::NodeSuccess)->isVisible());
    EXPECT_EQ(res(2011).state(), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES);
    EXPECT_TRUE(res(2011).effectLayer()->isVisible());
    EXPECT_EQ(w.maincityOccupyRes()->getString(), "2/4");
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

TEST_F(WorldMapWindowTest, AWonCityBattleEndsInItsResultWindowAndTheCityBecomesTheLords) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    kqWorldWnd& w = *map();
    EXPECT_EQ(res(3003).state(), E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_CITY);
    // The city attack's team window (not built yet) sends the fight of Viên Thiệu's city with the
    // lord's five strongest heroes in its first team, as its fight button would.
    Json layOut = Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), none = layOut;
    const std::vector<Json> heroes = g_Self->kHeroHandler->getSortedHerosByFight(EHeroType::EHeroType_All);
    for (size_t i = 0; i < 5 && i < heroes.size(); ++i) layOut[i] = heroes[i]["TemplateId"];
    kqNetMsgWorld::PlayerCityFight_Req({{"NodeId", 3003}, {"FormationId1", 0}, {"LayOut1", layOut}, {"FormationId2", 0},
                                        {"LayOut2", none}, {"FormationId3", 0}, {"LayOut3", none}});
    ASSERT_TRUE(pumpUntil([] { return g_CombatSystem && g_CombatSystem->combatType == COMBAT_TYPE_OCCUPY_CITY && battleShown(); }))
        << lastBubble();
    // The battle plays itself; the stand-in runs it again before it answers.
    for (int frame = 0; frame < 30 * 600 && !battleOver(); ++frame) h.stepFrames(1);
    ASSERT_TRUE(battleOver());
    kqOccupyResultWnd* result = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (result = g_MainScene->getWnd<kqOccupyResultWnd>(kqWnd::OccupyResult)) && result->isShow(); }))
        << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::PlayerCityFightResult_Req), 1u);
    // Won (the guards stand no chance): the win picture under its glow, the win node; the battle
    // over and its screen gone, as no other result window follows.
    ASSERT_GT(kqRecord::number(result->data(), "Result"), 0) << result->data().dump();
    EXPECT_TRUE(result->glow()->isVisible());
    EXPECT_EQ(result->picture()->getTexture()->getKey(), kqOccupyResultWnd::kWinPicture);
    EXPECT_TRUE(result->winNode()->isVisible());
    EXPECT_FALSE(result->loseNode()->isVisible());
    for (int side : {ForceType::Left, ForceType::Right})
        EXPECT_EQ(g_CombatSystem->getCombatPlayer(side)->getTotalHeroCount(), 0) << "the heroes left the field";
    kqBaseWnd* screen = g_MainScene->getWnd(kqWnd::Combat);
    EXPECT_FALSE(screen && screen->isShow());
    // The map was told: the city is the lord's, with its effect, and the counters count it.
    EXPECT_EQ(res(3003).state(), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_CITY);
    EXPECT_TRUE(res(3003).effectLayer()->isVisible());
    EXPECT_EQ(w.maincityOccupyCity()->getString(), "2/3");
    // The glow turns a full turn in 5 s.
    const float angle = result->glow()->getRotation();
    h.stepSeconds(1.25);
    EXPECT_NEAR(std::fmod(result->glow()->getRotation() - angle + 360, 360), 90, 3);
    h.tapNode(result->btnWinReturn());
    h.stepFrames(1);
    EXPECT_FALSE(result->isShow());
    EXPECT_TRUE(w.isShow()) << "back on the map";

    // A lost city battle: the lose picture and node, no glow, no word to the map; the battle ends.
    int told = 0;
    g_GameEventMgr->registerEvent(this, [&] { ++told; }, kqGameEvent::Event_World_OccupyPlayerCityAck);
    const Json lost = {{"Result", 0}, {"NodeId", 3003}};
    kqWnd::showCityOccupyResult(*g_MainScene, lost);
    EXPECT_TRUE(result->isShow());
    EXPECT_FALSE(result->glow()->isVisible());
    EXPECT_EQ(result->picture()->getTexture()->getKey(), kqOccupyResultWnd::kLosePicture);
    EXPECT_TRUE(result->loseNode()->isVisible());
    EXPECT_FALSE(result->winNode()->isVisible());
    EXPECT_EQ(told, 0);
    h.tapNode(result->btnLoseReturn());
    h.stepFrames(1);
    EXPECT_FALSE(result->isShow());
    // Without data both nodes hide and nothing else changes.
    result->refresh(nullptr);
    EXPECT_FALSE(result->winNode()->isVisible());
    EXPECT_FALSE(result->loseNode()->isVisible());
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_World_OccupyPlayerCityAck);
}

TEST_F(WorldMapWindowTest, WithoutTheScoutingScienceOnlyTheAreasOfNoOrOneScoutingLevelTellWhatOpensThem) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    // A role that never learnt the scouting science: its record gone, the labels told at once.
    Json& sciences = (*g_GameData)["ScienceInfo"]["ScienceInfoList"];
    for (auto it = sciences.begin(); it != sciences.end();) it = (*it).value("ScienceId", 0) == 3006 ? sciences.erase(it) : it + 1;
    ASSERT_EQ(g_Self->kTechHandler->getStudyedTech(3006), nullptr);
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Science_Upgrade);
    h.stepFrames(1);
    const std::string scouting1 = getStringTable(400709) + "1" + getStringTable(400405);
    // Areas 33 and 36 ask for scouting level 1: its title; 28 (level 2), 5 (3) and 44 (4) only fog.
    for (int id : {33, 36}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(area(id).title()->isVisible());
        EXPECT_EQ(area(id).title()->getString(), scouting1);
        EXPECT_FALSE(area(id).costValue()->isVisible());
    }
    for (int id : {28, 5, 44}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(area(id).fog()->isVisible());
        EXPECT_FALSE(area(id).title()->isVisible());
        EXPECT_FALSE(area(id).costValue()->isVisible());
        EXPECT_FALSE(area(id).onSelect());
    }
    // An area of no scouting level (the shipped one, 15, is open): its food while the lord's level
    // reaches it, the lord level it asks for while it does not.
    rvWorldAreaRecord& record = g_DataConfig->edit<kqWorldAreaTable>().records.at(33);
    const rvWorldAreaRecord shipped = record;
    record.unlockTechLevel = 0;
    record.unlockRoleLevel = 30;
    area(33).refreshState();
    EXPECT_TRUE(area(33).costValue()->isVisible());
    EXPECT_EQ(area(33).costValue()->getString(), "2000");
    EXPECT_FALSE(area(33).title()->isVisible());
    record.unlockRoleLevel = 31;
    area(33).refreshState();
    EXPECT_FALSE(area(33).costValue()->isVisible());
    EXPECT_EQ(area(33).title()->getString(), getStringTable(400708) + "31" + getStringTable(400405));
    EXPECT_FALSE(area(33).onSelect());
    record = shipped;
    area(33).refreshState();
}

TEST_F(WorldMapWindowTest, TheLogTellsHowLongAgoAndACollapseDuringItsSlideDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    kqWorldLogWnd& log = *map()->panelShortcut();
    h.tapNode(log.btnExpand());
    ASSERT_TRUE(pumpUntil([&] { return log.rowsShown() == 4u; })) << lastBubble();
    // The drawer slides in for 0.25 s: a collapse meanwhile is ignored.
    ASSERT_TRUE(log.isMoving());
    log.onCollapse();
    h.stepSeconds(0.3);
    EXPECT_TRUE(log.isOpen());
    // Entries 90 minutes and 80 hours old by the server time last received (hours stop at 72).
    const double server = g_Self->kSeasonHandler->qwServerTime();
    for (const auto& [ago, text] : {std::pair<double, const char*>{90 * 60, "1 giờ 30 phút trước"}, {80 * 3600, "3 ngày trước"}}) {
        const nlohmann::ordered_json entry = {{"LogType", 5}, {"NodeId", 3001}, {"EventTm", server - TIME_DELT - ago}};
        log.items()[0]->refresh(&entry);
        EXPECT_EQ(log.items()[0]->timeLabel()->getString(), text) << ago;
    }
}

TEST_F(WorldMapBelowTheEventLevelTest, TheEventPostShowsFromLevel28) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    kqWorldNodeMarker* post = map()->nodeMgr()->getNodeInfo(4001);
    ASSERT_NE(post, nullptr);
    // At level 27 it stays hidden, though the clue event sits on it.
    EXPECT_FALSE(post->layer()->isVisible());
    // Level 28 reached, the markers set again: it shows.
    (*g_GameData)["BaseInfo"]["Level"] = 28;
    map()->nodeMgr()->resetNodes();
    EXPECT_TRUE(post->layer()->isVisible());
}


TEST_F(WorldMapWindowTest, AnotherPlayersCityIsAttackedFromItsWindowWithTheTeamsOfTheEditor) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    lookAt(49);
    const rvWorldNodeRecord& record = *kqTables::get<kqWorldNodeTable>().getRecord(3003);
    // The holder's city: its name, the holder, his legion and rank; changed long ago, so no
    // cool-down shows.
    h.tapNode(res(3003).button());
    kqWorldPlayerCityNodeInfoWnd* city = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (city = shown<kqWorldPlayerCityNodeInfoWnd>(kqWnd::WorldPlayerCityInfo)); }));
    EXPECT_EQ(city->title()->getString(), record.name);
    EXPECT_EQ(city->nameLabel()->getString(), "Tôn Quyền");
    EXPECT_EQ(city->levelLabel()->getString(), "15");
    EXPECT_EQ(city->legionLabel()->getString(), "Hà Bắc");
    EXPECT_EQ(city->rankLabel()->getString(), "12");
    EXPECT_FALSE(city->cooldownLabel()->isVisible());

    // Changed 600 s ago (TIME_DELT taken off): 50:00, and the change only bubbles.
    const double now = g_Self->kSeasonHandler->getServerTime();
    Json entry = city->data();
    entry["LastChangeTm"] = now - TIME_DELT - 600;
    city->refershBaseInfo(entry);
    EXPECT_TRUE(city->cooldownLabel()->isVisible());
    EXPECT_EQ(city->cooldownLabel()->getString(), getStringTable(400710) + "50:00");
    h.tapNode(city->btnChange());
    h.stepFrames(1);
    EXPECT_EQ(lastBubble(), getStringTable(500249));
    EXPECT_EQ(requestsOf(MSG_ID::ChangeCityPlayer_Req), 0u);

    // The holder's teams over the city window: the fight values of their battle cells, the
    // guard of cell 2 on each first card; closing them brings the city window back.
    h.tapNode(city->btnView());
    kqWorldPlayerCityFormationWnd* enemy = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (enemy = shown<kqWorldPlayerCityFormationWnd>(kqWnd::WorldPlayerCityFormation)); }))
        << lastBubble();
    EXPECT_FALSE(city->isVisible());
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(enemy->panels().power(t)->getString(), "1500");
        EXPECT_TRUE(enemy->panels().card(t, 1)->isVisible());
        EXPECT_FALSE(enemy->panels().card(t, 2)->isVisible());
    }
    h.tapNode(enemy->btnClose());
    h.stepFrames(1);
    EXPECT_TRUE(city->isVisible());

    // Changed one second short of the hour ago: no cool-down, the change goes out and the
    // answer's holder shows.
    entry["LastChangeTm"] = now - TIME_DELT - 3599;
    city->refershBaseInfo(entry);
    EXPECT_FALSE(city->cooldownLabel()->isVisible());
    h.tapNode(city->btnChange());
    ASSERT_TRUE(pumpUntil([&] { return city->nameLabel()->getString() == "Mã Siêu"; })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::ChangeCityPlayer_Req), 1u);
    EXPECT_TRUE(city->cooldownLabel()->isVisible()) << "a new holder starts the hour again";

    // The attack: the city window goes, the teams window shows the city's food and three
    // empty teams, and an attack without a hero only bubbles.
    h.tapNode(city->btnFight());
    kqWorldCitySetTeamWnd* teams = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (teams = shown<kqWorldCitySetTeamWnd>(kqWnd::WorldCitySetTeam)); }));
    EXPECT_FALSE(city->isShow());
    EXPECT_EQ(teams->foodLabel()->getString(), std::to_string(static_cast<long long>(record.needFood)));
    for (int t = 1; t <= 3; ++t) {
        EXPECT_TRUE(teams->panels().emptyLabel(t)->isVisible()) << t;
        EXPECT_FALSE(teams->panels().power(t)->isVisible()) << t;
    }
    h.tapNode(teams->btnFight());
    h.stepFrames(1);
    EXPECT_EQ(lastBubble(), getStringTable(500240));
    EXPECT_EQ(requestsOf(MSG_ID::PlayerCityFight_Req), 0u);

    // Team 2 from the editor's quick lineup: its cards and fight value show at once.
    h.tapNode(teams->panels().btnSet(2));
    kqFormationWnd* editor = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (editor = shown<kqFormationWnd>(kqWnd::Formation)); }));
    EXPECT_EQ(editor->editType(), FormationType_WorldCityFight2);
    h.tapNode(editor->btnAutoFormation());
    h.stepFrames(1);
    h.tapNode(editor->btnClose());
    ASSERT_TRUE(pumpUntil([&] { return onScreen(teams->panels().card(2, 1)); }));
    const kqBaseFormation& two = *g_Self->kWorldHandler->fightFormation2();
    EXPECT_TRUE(teams->panels().power(2)->isVisible());
    EXPECT_EQ(teams->panels().power(2)->getString(), std::to_string(static_cast<long long>(two.getCombatPower())));
    EXPECT_FALSE(teams->panels().emptyLabel(2)->isVisible());
    EXPECT_TRUE(teams->panels().emptyLabel(1)->isVisible());

    // The enemy teams asked for from the teams window come back to it, not to the city window,
    // even after a refused request of the city window's (an empty city has no defence teams).
    kqNetMsgWorld::PlayerCityFormation_Req(3002, kqNetMsgWorld::CityTeamsAsker::PlayerCityWnd);
    // Its refusal has come back too: while a request waits, the spinner takes every touch.
    ASSERT_TRUE(pumpUntil(
        [&] { return requestsOf(MSG_ID::PlayerCityFormation_Req) == 2u && !g_NetMsgHandler->awaitsAnswers(); }));
    h.stepFrames(5);
    h.tapNode(teams->btnEnemyTeam());
    ASSERT_TRUE(pumpUntil([&] { return shown<kqWorldPlayerCityFormationWnd>(kqWnd::WorldPlayerCityFormation) != nullptr; }));
    EXPECT_FALSE(teams->isVisible());
    h.tapNode(enemy->btnClose());
    h.stepFrames(1);
    EXPECT_TRUE(teams->isVisible());
    EXPECT_FALSE(city->isShow());

    // The attack goes out with team 2 alone: teams 1 and 3 formation 0 and twelve zeros. It
    // costs the city's food, the window goes as the battle starts, and the battle plays to the
    // city's result window.
    const double before = food();
    h.tapNode(teams->btnFight());
    ASSERT_TRUE(pumpUntil([] { return g_CombatSystem && g_CombatSystem->combatType == COMBAT_TYPE_OCCUPY_CITY && battleShown(); }))
        << lastBubble();
    const Json sent = lastBody(MSG_ID::PlayerCityFight_Req);
    const Json zeros = Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(sent["NodeId"], 3003);
    EXPECT_EQ(sent["FormationId2"], two.techId);
    EXPECT_EQ(sent["LayOut2"], Json(two.slots));
    for (const char* id : {"FormationId1", "FormationId3"}) EXPECT_EQ(sent[id], 0) << id;
    for (const char* layOut : {"LayOut1", "LayOut3"}) EXPECT_EQ(sent[layOut], zeros) << layOut;
    EXPECT_EQ(food(), before - record.needFood);
    EXPECT_FALSE(teams->isShow());
    for (int frame = 0; frame < 30 * 600 && !battleOver(); ++frame) h.stepFrames(1);
    ASSERT_TRUE(battleOver());
    kqOccupyResultWnd* result = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (result = shown<kqOccupyResultWnd>(kqWnd::OccupyResult)); })) << lastBubble();
    EXPECT_EQ(lastBody(MSG_ID::PlayerCityFightResult_Req)["LayOut2"], Json(two.slots));
    EXPECT_GT(kqRecord::number(result->data(), "Result"), 0) << result->data().dump();
    EXPECT_EQ(res(3003).state(), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_CITY);
    h.tapNode(result->btnWinReturn());
    h.stepFrames(1);
    EXPECT_TRUE(map()->isShow());
}

TEST_F(WorldMapWindowTest, ANewHolderAnsweredAfterTheCityWindowClosedOpensItAgainWithHim) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    lookAt(49);
    h.tapNode(res(3003).button());
    kqWorldPlayerCityNodeInfoWnd* city = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (city = shown<kqWorldPlayerCityNodeInfoWnd>(kqWnd::WorldPlayerCityInfo)); }));
    ASSERT_EQ(city->nameLabel()->getString(), "Tôn Quyền");
    // The change asked for, then the window closed before its answer comes.
    h.tapNode(city->btnChange());
    city->hide();
    ASSERT_FALSE(city->isShow());
    kqWorldPlayerCityNodeInfoWnd* again = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (again = shown<kqWorldPlayerCityNodeInfoWnd>(kqWnd::WorldPlayerCityInfo)); }))
        << "the answer opens the city again";
    EXPECT_EQ(requestsOf(MSG_ID::ChangeCityPlayer_Req), 1u);
    EXPECT_EQ(again->title()->getString(), kqTables::get<kqWorldNodeTable>().getRecord(3003)->name);
    EXPECT_EQ(again->nameLabel()->getString(), "Mã Siêu");
    EXPECT_TRUE(again->cooldownLabel()->isVisible()) << "a new holder starts the hour again";
}

TEST_F(WorldMapLateStageTest, TheLordsOwnCityAndEveryNodeHeHoldsAnswerATap) {
    // Once the role's holdings stood under ids the node table lacks: the map skipped them, and
    // the city he holds answered no tap.
    ASSERT_NO_FATAL_FAILURE(openMap());
    const rvWorldNodeRecord& city = *kqTables::get<kqWorldNodeTable>().getRecord(3002);
    EXPECT_EQ(city.name, "Thành Hứa Xương");
    lookAt(city.areaId);
    EXPECT_EQ(res(3002).state(), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_CITY);
    h.tapNode(res(3002).button());
    kqWorldSelfCityNodeInfoWnd* own = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (own = shown<kqWorldSelfCityNodeInfoWnd>(kqWnd::WorldSelfCityInfo)); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::GetOccupyCity_Req), 1u);
    EXPECT_EQ(own->title()->getString(), city.name);
    own->hide();
    for (int held : {2001, 2002, 2011, 2021}) EXPECT_EQ(res(held).state(), E_WORLD_NODE_TYPE::E_SELF_OCCUPY_RES) << held;
}

TEST_F(WorldMapWindowTest, TheLordsCityCountsDownItsProtectionAndBoxAndSetsItsOwnDefenceTeams) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    const rvWorldNodeRecord& record = *kqTables::get<kqWorldNodeTable>().getRecord(3001);
    lookAt(record.areaId);
    // The lord's city: its answer opens the window on its name, a due box (no time left: the
    // bar full) and no protection, taken long ago.
    h.tapNode(res(3001).button());
    kqWorldSelfCityNodeInfoWnd* own = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (own = shown<kqWorldSelfCityNodeInfoWnd>(kqWnd::WorldSelfCityInfo)); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::GetOccupyCity_Req), 1u);
    EXPECT_EQ(own->title()->getString(), record.name);
    EXPECT_FALSE(own->protectLabel()->isVisible());
    EXPECT_FLOAT_EQ(own->boxBar()->getPercentage(), 100);
    h.stepSeconds(1.1);
    EXPECT_FALSE(own->boxLabel()->isVisible());
    EXPECT_TRUE(own->boxGlow()->isVisible());
    for (int t = 1; t <= 3; ++t) EXPECT_TRUE(own->panels().emptyLabel(t)->isVisible()) << t;

    // Taken 600 s ago (TIME_DELT taken off): 00:20:00 of protection. 1798 s ago: 00:00:02, a
    // second later 00:00:01, then none. A box of 3600 s with 900 left: 75 % and 00:15:00.
    const double now = g_Self->kSeasonHandler->getServerTime();
    Json data = g_Self->kWorldHandler->getOccupyCityData();
    data["OccupyCityBaseInfo"]["OccupyTm"] = now - TIME_DELT - 600;
    data["OccupyCityBaseInfo"]["BoxTotalTm"] = 3600;
    data["OccupyCityBaseInfo"]["BoxLeftTm"] = 900;
    own->refresh(data);
    EXPECT_EQ(own->protectLabel()->getString(), getStringTable(400711) + "00:20:00");
    EXPECT_FLOAT_EQ(own->boxBar()->getPercentage(), 75);
    EXPECT_EQ(own->boxLabel()->getString(), "00:15:00");
    data["OccupyCityBaseInfo"]["OccupyTm"] = now - TIME_DELT - 1798;
    own->refresh(data);
    EXPECT_EQ(own->protectLabel()->getString(), getStringTable(400711) + "00:00:02");
    h.stepSeconds(1.05);
    EXPECT_EQ(own->protectLabel()->getString(), getStringTable(400711) + "00:00:01");
    EXPECT_FALSE(own->boxGlow()->isVisible()) << "the box is counting down again";
    h.stepSeconds(1.05);
    EXPECT_FALSE(own->protectLabel()->isVisible());
    // A period of no length is a full bar.
    data["OccupyCityBaseInfo"]["BoxTotalTm"] = 0;
    own->refresh(data);
    EXPECT_FLOAT_EQ(own->boxBar()->getPercentage(), 100);

    // A box not ready shows its rewards over the window, which comes back when they close.
    data["OccupyCityBaseInfo"]["BoxTotalTm"] = 3600;
    own->refresh(data);
    h.tapNode(own->btnAwardBox());
    kqAwardboxViewWnd* preview = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (preview = shown<kqAwardboxViewWnd>(kqWnd::AwardboxView)); }));
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(requestsOf(MSG_ID::CityBoxAward_Req), 0u);
    h.tapNode(preview->btnClose());
    h.stepFrames(1);
    EXPECT_TRUE(own->isVisible());

    // Defence team 2 from the editor's quick lineup goes out on closing, and its panel shows
    // the heroes and the fight value the answer gives.
    h.tapNode(own->panels().btnSet(2));
    kqFormationWnd* editor = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (editor = shown<kqFormationWnd>(kqWnd::Formation)); }));
    EXPECT_EQ(editor->editType(), FormationType_WorldCityDefence2);
    EXPECT_EQ(own->curEdit(), 2);
    h.tapNode(editor->btnAutoFormation());
    h.stepFrames(1);
    h.tapNode(editor->btnClose());
    ASSERT_TRUE(pumpUntil([&] { return onScreen(own->panels().card(2, 1)); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::SetCityFormation_Req), 1u);
    Json sent = lastBody(MSG_ID::SetCityFormation_Req);
    EXPECT_EQ(sent["NodeId"], 3001);
    EXPECT_EQ(sent["FormationType"], 2);
    const std::optional<double> value = g_Self->kWorldHandler->getFormationFightValue(2);
    ASSERT_TRUE(value);
    EXPECT_GT(*value, 0);
    EXPECT_EQ(own->panels().power(2)->getString(), std::to_string(static_cast<long long>(*value)));
    EXPECT_FALSE(own->panels().emptyLabel(2)->isVisible());
    EXPECT_TRUE(own->panels().emptyLabel(3)->isVisible());

    // Closing the editor unchanged sends nothing; emptying the team sends type 2, formation 0
    // and twelve zeros, and the panel is empty again.
    h.tapNode(own->panels().btnSet(2));
    ASSERT_TRUE(pumpUntil([&] { return shown<kqFormationWnd>(kqWnd::Formation) != nullptr; }));
    h.tapNode(editor->btnClose());
    h.stepFrames(2);
    EXPECT_EQ(requestsOf(MSG_ID::SetCityFormation_Req), 1u);
    h.tapNode(own->panels().btnSet(2));
    ASSERT_TRUE(pumpUntil([&] { return shown<kqFormationWnd>(kqWnd::Formation) != nullptr; }));
    kqBaseFormation& two = *g_Self->kWorldHandler->cityDefence2Formation();
    two.replaceSlots(std::vector<int>(12, 0));
    two.techId = 0;
    h.tapNode(editor->btnClose());
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::SetCityFormation_Req) == 2u && own->panels().emptyLabel(2)->isVisible(); }))
        << lastBubble();
    sent = lastBody(MSG_ID::SetCityFormation_Req);
    EXPECT_EQ(sent["FormationType"], 2);
    EXPECT_EQ(sent["FormationId"], 0);
    EXPECT_EQ(sent["LayOut"], Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The due box is claimed: the request goes out and its answer redraws the window.
    data = g_Self->kWorldHandler->getOccupyCityData();
    data["OccupyCityBaseInfo"]["BoxLeftTm"] = 0;
    own->refresh(data);
    h.tapNode(own->btnAwardBox());
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::CityBoxAward_Req) == 1u; }));
    EXPECT_EQ(lastBody(MSG_ID::CityBoxAward_Req)["NodeId"], 3001);
}

TEST_F(WorldMapWindowTest, ATaskPostListsItsRunningTasksOverItsOfferedOnesAndCollectsAFinishedOne) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    const rvWorldNodeRecord& post = *kqTables::get<kqWorldNodeTable>().getRecord(5001);
    lookAt(post.areaId);
    h.tapNode(map()->nodeMgr()->getNodeInfo(5001)->button());
    kqWorldTaskListWnd* list = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (list = shown<kqWorldTaskListWnd>(kqWnd::WorldTaskList)); })) << lastBubble();
    EXPECT_EQ(list->title()->getString(), post.name);
    EXPECT_FALSE(list->allClearLabel()->isVisible());
    // Two running tasks, then the three offered: five rows, the running first.
    ASSERT_EQ(list->rowsShown(), 5u);
    const int order[] = {104, 105, 101, 102, 103};
    for (int i = 0; i < 5; ++i) {
        kqWorldTaskListItem& row = *list->items()[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.accepted(), i < 2);
        ASSERT_NE(row.record(), nullptr);
        EXPECT_EQ(row.record()->templateId, order[i]);
    }

    // A task of 1200 s with 300 s left: (00:05:00), a bar at 75 %, the running stamp, its two
    // heroes and the server's rate. The world handler counts it down, the row follows.
    kqWorldHandler& world = *g_Self->kWorldHandler;
    auto states = [](Json tasks) { return Json{{"TaskStateList", {{"NodeId", 5001}, {"NodeTaskStateList", std::move(tasks)}}}}; };
    world.updateWorldTaskComplete(states(Json::array(
        {{{"TaskId", 104}, {"NodeId", 5001}, {"HeroTidList", {1014, 1022}}, {"LeftTm", 300}, {"Result", 1}, {"SuccessRate", 70}},
         {{"TaskId", 105}, {"NodeId", 5001}, {"HeroTidList", {1029}}, {"LeftTm", 0}, {"Result", 0}, {"SuccessRate", 40}}})));
    list->refresh(5001);
    kqWorldTaskListItem& running = *list->items()[0];
    EXPECT_EQ(running.countdownLabel()->getString(), "(00:05:00)");
    EXPECT_FLOAT_EQ(running.bar()->getPercentage(), 75);
    EXPECT_TRUE(running.runningStamp()->isVisible());
    EXPECT_FALSE(running.finishedStamp()->isVisible());
    EXPECT_FALSE(running.durationLabel()->isVisible());
    EXPECT_EQ(running.rateDigits()->getString(), "70");
    EXPECT_TRUE(running.hero(1)->isVisible());
    EXPECT_EQ(running.hero(1)->heroInfo()["TemplateId"], 1014);
    EXPECT_TRUE(running.hero(2)->isVisible());
    EXPECT_FALSE(running.hero(3)->isVisible());
    h.stepSeconds(1.05);
    EXPECT_EQ(running.countdownLabel()->getString(), "(00:04:59)");
    // A tap on it sends nothing; holding its hero 0.3 s shows his tip, and never a picker.
    h.tapNode(running.btnRow());
    h.stepFrames(2);
    EXPECT_EQ(requestsOf(MSG_ID::CompleteTask_Req), 0u);
    const engine::Vec2 at = engine::testing::Harness::centerOf(running.hero(1)->button());
    h.touchDown(at);
    h.stepSeconds(0.2);
    EXPECT_FALSE(running.hero(1)->tipShown());
    h.stepSeconds(0.15);
    EXPECT_TRUE(running.hero(1)->tipShown());
    kqTipCommonWnd* tip = g_MainScene->getWnd<kqTipCommonWnd>(kqWnd::CommomTip);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isShow());
    h.touchUp(at);
    h.stepFrames(1);
    EXPECT_FALSE(running.hero(1)->tipShown());
    EXPECT_EQ(shown<kqBaseWnd>(kqWnd::WorldTaskHeroSelect), nullptr);

    // An offered task: its description, its duration and the detail button, no progress.
    kqWorldTaskListItem& offered = *list->items()[2];
    EXPECT_EQ(offered.durationLabel()->getString(), getStringTable(400739) + "00:20:00)");
    EXPECT_TRUE(offered.btnDetail()->isVisible());
    EXPECT_FALSE(offered.progressBlock()->isVisible());
    EXPECT_EQ(offered.awardCount()->getString(), " X40000");

    // The failed task: its stamp; a tap collects it at once with the failure's bubble, on its
    // icon as anywhere on the row.
    kqWorldTaskListItem& failed = *list->items()[1];
    EXPECT_TRUE(failed.complete());
    EXPECT_TRUE(failed.failedStamp()->isVisible());
    EXPECT_FALSE(failed.finishedStamp()->isVisible());
    EXPECT_FLOAT_EQ(failed.bar()->getPercentage(), 100);
    h.tapNode(failed.iconFrame());
    EXPECT_EQ(lastBubble(), getStringTable(400740));
    ASSERT_TRUE(pumpUntil([&] { return list->rowsShown() == 4u; })) << lastBubble() << lastBody(MSG_ID::CompleteTask_Req).dump();
    EXPECT_EQ(lastBody(MSG_ID::CompleteTask_Req), (Json{{"NodeId", 5001}, {"TaskIdList", {105}}}));
    // The spare row stays alive for a later, longer list.
    EXPECT_EQ(list->items().size(), 5u);

    // A task whose time runs out turns finished on the row's next frame; one the table lacks
    // shows a full bar and no text, and a task of 30 hours reads 30:00:00.
    world.updateWorldTaskComplete(states(Json::array(
        {{{"TaskId", 104}, {"NodeId", 5001}, {"HeroTidList", {1014}}, {"LeftTm", 2}, {"Result", 1}, {"SuccessRate", 70}},
         {{"TaskId", 999}, {"NodeId", 5001}, {"HeroTidList", Json::array()}, {"LeftTm", 50}, {"Result", 1}, {"SuccessRate", 0}}})));
    list->refresh(5001);
    ASSERT_EQ(list->rowsShown(), 5u);
    EXPECT_EQ(list->items()[1]->record(), nullptr);
    EXPECT_FLOAT_EQ(list->items()[1]->bar()->getPercentage(), 100);
    EXPECT_EQ(list->items()[1]->nameLabel()->getString(), "");
    EXPECT_EQ(list->items()[1]->awardCount()->getString(), "");
    h.stepSeconds(2.2);
    EXPECT_TRUE(list->items()[0]->complete());
    EXPECT_TRUE(list->items()[0]->finishedStamp()->isVisible());
    EXPECT_FALSE(list->items()[0]->countdownLabel()->isVisible());
    list->refresh(5002);
    ASSERT_EQ(list->rowsShown(), 1u);
    EXPECT_EQ(list->items()[0]->durationLabel()->getString(), getStringTable(400739) + "30:00:00)");
    EXPECT_EQ(list->title()->getString(), kqTables::get<kqWorldNodeTable>().getRecord(5002)->name);
    // A post with nothing: only the all-clear label.
    list->refresh(5005);
    EXPECT_TRUE(list->allClearLabel()->isVisible());
    EXPECT_EQ(list->rowsShown(), 0u);
    h.tapNode(list->btnClose());
    h.stepFrames(1);
    EXPECT_FALSE(list->isShow());
}

TEST_F(WorldMapWindowTest, HeroesPickedForAnOfferedTaskPreviewItsRateAndGoOutForItsFood) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    lookAt(kqTables::get<kqWorldNodeTable>().getRecord(5001)->areaId);
    h.tapNode(map()->nodeMgr()->getNodeInfo(5001)->button());
    kqWorldTaskListWnd* list = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (list = shown<kqWorldTaskListWnd>(kqWnd::WorldTaskList)); })) << lastBubble();
    // Task 101: two heroes, level 10, fight value 500, no tags, 20 minutes, 4000 food.
    kqWorldTaskListItem& offered = *list->items()[2];
    ASSERT_EQ(offered.record()->templateId, 101);
    h.tapNode(offered.btnDetail());
    kqWorldTaskDetailWnd* detail = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (detail = shown<kqWorldTaskDetailWnd>(kqWnd::WorldTaskDetail)); }));
    EXPECT_FALSE(list->isVisible()) << "the list waits behind the detail";
    EXPECT_EQ(detail->durationLabel()->getString(), "00:20:00");
    EXPECT_TRUE(detail->noTagLabel()->isVisible());
    EXPECT_FALSE(detail->tagIcon(1)->isVisible());
    EXPECT_TRUE(detail->slotNode(2)->isVisible());
    EXPECT_FALSE(detail->slotNode(3)->isVisible());
    EXPECT_EQ(detail->rateDigits()->getString(), "0");
    EXPECT_EQ(detail->costLabel()->getString(), "4000");
    // Nobody chosen: the bubble, nothing sent; an empty slot shows no tip when held.
    h.tapNode(detail->btnStart());
    EXPECT_EQ(lastBubble(), getStringTable(500252));
    EXPECT_FALSE(detail->slotHead(1)->hasHero());

    // Slot 1 opens the picker over the hidden detail: the free heroes by quality, then level;
    // those on the running and the finished, uncollected task are in no tab.
    auto pick = [&](int slot, int templateId) {
        h.tapNode(detail->slotHead(slot)->button());
        kqWorldTaskHeroSelectWnd* picker = nullptr;
        EXPECT_TRUE(pumpUntil([&] { return (picker = shown<kqWorldTaskHeroSelectWnd>(kqWnd::WorldTaskHeroSelect)); }));
        if (!picker) return;
        EXPECT_FALSE(detail->isVisible());
        kqWorldTaskHeroSelectList& all = *picker->list(EHeroTab::All);
        for (size_t k = 0; k < all.linesShown() * 2; ++k) {
            const kqWorldTaskHeroCard& card = *all.items()[k];
            if (card.heroDesc().heroTemplateId != templateId) continue;
            // A card in view is tapped; one below it is chosen as the tutorial does.
            const engine::Vec2 at = engine::testing::Harness::centerOf(card.button());
            if (at.y > 90)
                h.tapNode(card.button());
            else
                picker->selectHeroByIndex(static_cast<int>(k) + 1);
            break;
        }
        h.stepFrames(2);
    };
    h.tapNode(detail->slotHead(1)->button());
    kqWorldTaskHeroSelectWnd* picker = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (picker = shown<kqWorldTaskHeroSelectWnd>(kqWnd::WorldTaskHeroSelect)); }));
    const std::vector<kqWorldTaskHeroDesc> free = worldTaskHeroDescList(EHeroType::EHeroType_All);
    ASSERT_GE(free.size(), 4u);
    for (const kqWorldTaskHeroDesc& d : free)
        for (int busy : {1014, 1022, 1029}) EXPECT_NE(d.heroTemplateId, busy);
    for (size_t k = 1; k < free.size(); ++k) {
        if (free[k].isEmpty) continue;
        const Json& a = *g_Self->kHeroHandler->getHeroByTemplateId(free[k - 1].heroTemplateId);
        const Json& b = *g_Self->kHeroHandler->getHeroByTemplateId(free[k].heroTemplateId);
        const bool ordered = a["Quality"] > b["Quality"] || (a["Quality"] == b["Quality"] && a["Level"] >= b["Level"]);
        EXPECT_TRUE(ordered) << a["TemplateId"] << " before " << b["TemplateId"];
    }
    kqWorldTaskHeroSelectList& all = *picker->list(EHeroTab::All);
    EXPECT_EQ(all.linesShown(), (free.size() + 1) / 2);
    EXPECT_EQ(all.items()[0]->name()->getString(), kqTables::get<kqHeroTable>().getRecord(free[0].heroTemplateId)->name);
    // The close button hands nothing back.
    h.tapNode(picker->btnClose());
    h.stepFrames(2);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->slotHero(1), -1);

    // Guan Yu (level 12, fight value 229 as his level, stars and what he wears make it, short of
    // the task's 500; ability 2) in slot 1: 10 + 60 + 10 = 80.
    pick(1, 1001);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->slotHero(1), 1001);
    EXPECT_EQ(detail->slotFight(1)->getString(), "229");
    EXPECT_TRUE(detail->slotTag(1, 1)->isVisible());
    EXPECT_EQ(detail->rateDigits()->getString(), "80");
    // Dong Zhuo (level 13, abilities 2 and 6) in slot 2: past 100, shown as 100.
    pick(2, 1006);
    EXPECT_EQ(detail->rateDigits()->getString(), "100");
    // Guan Yu picked for slot 2 moves there: slot 1 empties, Dong Zhuo is gone.
    pick(2, 1001);
    EXPECT_EQ(detail->slotHero(1), -1);
    EXPECT_EQ(detail->slotHero(2), 1001);
    EXPECT_EQ(detail->rateDigits()->getString(), "80");
    // Diao Chan (ability 1) halves the time shown; replaced, the time is whole again.
    pick(1, 1005);
    EXPECT_EQ(detail->durationLabel()->getString(), "00:10:00");
    pick(1, 1006);
    EXPECT_EQ(detail->durationLabel()->getString(), "00:20:00");

    // Too little food: the bubble, nothing sent; enough (exactly the price) sends the heroes.
    Json& wealth = (*g_GameData)["BaseInfo"]["Wealth"];
    const double food = wealth["Food"].get<double>();
    wealth["Food"] = 3999;
    h.tapNode(detail->btnStart());
    EXPECT_EQ(lastBubble(), getStringTable(400715));
    EXPECT_EQ(requestsOf(MSG_ID::AcceptTask_Req), 0u);
    wealth["Food"] = food;
    h.tapNode(detail->btnStart());
    ASSERT_TRUE(pumpUntil([&] { return !detail->isShow() && list->isVisible(); })) << lastBubble();
    EXPECT_EQ(lastBody(MSG_ID::AcceptTask_Req), (Json{{"NodeId", 5001}, {"TaskId", 101}, {"HeroTidList", {1006, 1001}}}));
    // The list behind it shows the new running task among the running ones, over what is left
    // offered; its heroes are busy now.
    ASSERT_EQ(list->rowsShown(), 5u);
    EXPECT_TRUE(list->items()[2]->accepted());
    EXPECT_EQ(list->items()[2]->record()->templateId, 101);
    EXPECT_EQ(list->items()[2]->countdownLabel()->getString(), "(00:20:00)");
    EXPECT_FALSE(list->items()[3]->accepted());
    EXPECT_DOUBLE_EQ(WorldMapWindowTest::food(), food - 4000);
    for (const kqWorldTaskHeroDesc& d : worldTaskHeroDescList(EHeroType::EHeroType_All)) EXPECT_NE(d.heroTemplateId, 1001);

    // The next task's picker, on the stamina tab: Liu Bei alone, one line with a blank half.
    // Reopened, it keeps that tab, read afresh.
    // Its row lies below the list's view: the list is dragged up first.
    const engine::Vec2 from = engine::testing::Harness::centerOf(list->items()[1]->btnRow());
    h.touchDown(from);
    for (int k = 1; k <= 10; ++k) {
        h.touchMove({from.x, from.y + 30.0f * static_cast<float>(k)});
        h.stepFrames(1);
    }
    h.touchUp({from.x, from.y + 300});
    h.stepSeconds(1);
    EXPECT_EQ(requestsOf(MSG_ID::CompleteTask_Req), 0u) << "a drag is no tap";
    h.tapNode(list->items()[3]->btnDetail());
    ASSERT_TRUE(pumpUntil([&] { return shown<kqWorldTaskDetailWnd>(kqWnd::WorldTaskDetail) != nullptr; }));
    EXPECT_EQ(detail->record()->templateId, 102);
    EXPECT_EQ(detail->slotHero(1), -1) << "every opening starts with empty slots";
    h.tapNode(detail->slotHead(1)->button());
    ASSERT_TRUE(pumpUntil([&] { return shown<kqWorldTaskHeroSelectWnd>(kqWnd::WorldTaskHeroSelect) != nullptr; }));
    picker->selectTab(EHeroTab::Magic);
    kqWorldTaskHeroSelectList& stamina = *picker->list(EHeroTab::Magic);
    ASSERT_EQ(stamina.linesShown(), 1u);
    EXPECT_EQ(stamina.items()[0]->heroDesc().heroTemplateId, 1015);
    EXPECT_TRUE(stamina.items()[1]->heroDesc().isEmpty);
    EXPECT_FALSE(stamina.items()[1]->content()->isVisible());
    h.tapNode(picker->btnClose());
    h.stepFrames(2);
    h.tapNode(detail->slotHead(1)->button());
    ASSERT_TRUE(pumpUntil([&] { return shown<kqWorldTaskHeroSelectWnd>(kqWnd::WorldTaskHeroSelect) != nullptr; }));
    EXPECT_EQ(picker->currTab(), EHeroTab::Magic);
    EXPECT_EQ(stamina.linesShown(), 1u);
}

TEST_F(WorldMapWindowTest, TheClueTasksAreFoughtInTurnAndTheWonOnesRevealTheirGates) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    lookAt(kqTables::get<kqWorldNodeTable>().getRecord(4001)->areaId);
    h.tapNode(map()->nodeMgr()->getNodeInfo(4001)->button());
    kqWorldTaskYuanzhengWnd* clue = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (clue = shown<kqWorldTaskYuanzhengWnd>(kqWnd::WorldYuanzhengTask)); })) << lastBubble();
    // Four tasks, none won: every button open, an arrow after cards 1 to 3, task 2's food and
    // rounds; the gates only as far as the expedition passed them.
    ASSERT_EQ(clue->items().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const kqWorldTaskYuanzhengListItem& card = *clue->items()[static_cast<size_t>(i)];
        EXPECT_TRUE(card.btnFight()->isEnabled());
        EXPECT_FALSE(card.stamp()->isVisible());
        EXPECT_EQ(card.arrow()->isVisible(), i < 3);
        EXPECT_EQ(card.nameLabel()->getString(), getStringTable(400735) + " " + kqUtil::getNumberBig(i + 1));
    }
    EXPECT_EQ(clue->items()[1]->costLabel()->getString(), "20000");
    EXPECT_EQ(clue->items()[1]->descLabel()->getString(), getStringTable(600201) + "8" + getStringTable(600202) + "1,8" + getStringTable(400738));
    auto picture = [&](int position) { return clue->gate(position)->getTexture()->getKey(); };
    auto endsWith = [](const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    const std::vector<int>& passed = g_Self->kYuanZhengHandler->seqRankIndex();
    for (int p = 1; p <= 8; ++p)
        EXPECT_TRUE(endsWith(picture(p), static_cast<size_t>(p) <= passed.size() ? "icon" + std::to_string(passed[p - 1]) + ".png"
                                                                              : "unknow.png"))
            << p << " " << picture(p);
    // A later task before the first is won: the bubble, no lineup window.
    h.tapNode(clue->items()[1]->btnFight());
    EXPECT_EQ(lastBubble(), getStringTable(500251));
    EXPECT_EQ(shown<kqEmbattleWnd>(kqWnd::Embattle), nullptr);

    // The first task opens the lineup window against one of the event's five lineups, over the
    // hidden clue list, and its fight goes out with the lineup's index and the task.
    h.tapNode(clue->items()[0]->btnFight());
    kqEmbattleWnd* embattle = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (embattle = shown<kqEmbattleWnd>(kqWnd::Embattle)); }));
    EXPECT_EQ(embattle->battleMode(), EMBATTLE_TYPE_YUANZHENG_TASK);
    EXPECT_FALSE(clue->isVisible()) << "the clue list, not the task board, waits behind the lineup";
    embattle->onAutoFormation();
    h.stepFrames(1);
    const double before = food();
    h.tapNode(embattle->btnFight());
    ASSERT_TRUE(pumpUntil([] { return g_CombatSystem && g_CombatSystem->combatType == COMBAT_TYPE_YUANZHENG_TASK && battleShown(); }))
        << lastBubble();
    const int enemyIndex = lastBody(MSG_ID::BgzTaskFight_Req)["EnemyIndex"].get<int>();
    EXPECT_GE(enemyIndex, 0);
    EXPECT_LE(enemyIndex, 4);
    EXPECT_EQ(lastBody(MSG_ID::BgzTaskFight_Req)["TaskId"], 1);
    EXPECT_DOUBLE_EQ(food(), before - 10000);
    for (int frame = 0; frame < 30 * 600 && !battleOver(); ++frame) h.stepFrames(1);
    ASSERT_TRUE(battleOver());
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::BgzTaskFightResult_Req) == 1u; })) << lastBubble();

    // A won first task (its answer's event data): card 1 stamped with its button off, card 2
    // open; its gates 5 and 2 at positions 3 and 6, a gate outside 1 to 8 skipped.
    Json event = g_Self->kWorldHandler->worldData()["BgzEventInfo"];
    event["TaskList"][0]["Complete"] = 1;
    event["TaskList"][0]["BgzIndex"] = {3, 6};
    event["TaskList"][0]["Answer"] = {5, 2};
    event["TaskList"][1]["Complete"] = 1;
    event["TaskList"][1]["BgzIndex"] = {9, 1};
    event["TaskList"][1]["Answer"] = {4, 12};
    event["TaskList"][1]["Complete"] = 0;
    g_Self->kWorldHandler->updateWorldYuanzhengTaskComplete(Json{{"BgzEventInfo", event}});
    clue->onCompleteTaskAck();
    EXPECT_FALSE(clue->items()[0]->btnFight()->isEnabled());
    EXPECT_TRUE(clue->items()[0]->stamp()->isVisible());
    EXPECT_TRUE(clue->items()[0]->background()->isGray());
    EXPECT_TRUE(endsWith(picture(3), "icon5.png")) << picture(3);
    EXPECT_TRUE(endsWith(picture(6), "icon2.png")) << picture(6);
    event["TaskList"][1]["Complete"] = 1;
    g_Self->kWorldHandler->updateWorldYuanzhengTaskComplete(Json{{"BgzEventInfo", event}});
    clue->onCompleteTaskAck();
    EXPECT_TRUE(endsWith(picture(1), passed.empty() ? "unknow.png" : "icon" + std::to_string(passed[0]) + ".png")) << picture(1);
    // A node without the event leaves the window as it was.
    clue->refresh(5001);
    EXPECT_EQ(clue->nodeId(), 5001);
    EXPECT_EQ(clue->items().size(), 4u);
}

TEST_F(WorldMapWindowTest, TheFirstDefenceTeamIsLentByAFriendWhoHelpsNoOtherCity) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    lookAt(kqTables::get<kqWorldNodeTable>().getRecord(3001)->areaId);
    h.tapNode(res(3001).button());
    kqWorldSelfCityNodeInfoWnd* own = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (own = shown<kqWorldSelfCityNodeInfoWnd>(kqWnd::WorldSelfCityInfo)); })) << lastBubble();
    // The friend team's button asks for the friends who may help; the picker shows them over
    // the hidden city window.
    h.tapNode(own->panels().btnSet(1));
    kqSelFriendWnd* picker = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (picker = shown<kqSelFriendWnd>(kqWnd::Selfriend)); })) << lastBubble();
    EXPECT_FALSE(own->isVisible());
    ASSERT_EQ(picker->friendsPnl()->items().size(), 1u);
    const kqSelFriendsListCell& cell = *picker->friendsPnl()->items()[0];
    EXPECT_EQ(cell.nameLabel()->getString(), "Tào Tháo");

    // Held, the bonus button lists each friendship level's help; 0.01 reads 1%, 0.08 8%.
    h.touchDown(engine::testing::Harness::centerOf(picker->btnInfo()));
    h.stepFrames(1);
    EXPECT_TRUE(picker->bonusPanel()->isVisible());
    ASSERT_EQ(picker->bonusTexts().size(), 6u);
    EXPECT_NE(picker->bonusTexts()[1].find("[/color]1%"), std::string::npos) << picker->bonusTexts()[1];
    EXPECT_NE(picker->bonusTexts()[5].find("[/color]8%"), std::string::npos) << picker->bonusTexts()[5];
    h.touchUp(engine::testing::Harness::centerOf(picker->btnInfo()));
    h.stepFrames(1);
    EXPECT_FALSE(picker->bonusPanel()->isVisible());

    // The choice lends the friend to the edited city and brings the city window back.
    h.tapNode(cell.btnSel());
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::SetCityFriendsFormation_Req) == 1u; })) << lastBubble();
    EXPECT_EQ(lastBody(MSG_ID::SetCityFriendsFormation_Req),
              (Json{{"NodeId", 3001}, {"FormationType", 1}, {"PlayerId", 100002}}));
    h.stepFrames(2);
    EXPECT_FALSE(picker->isShow());
    EXPECT_TRUE(own->isVisible());

    // A friend who helps another of the lord's cities is left out of this city's list.
    Json other = g_Self->kWorldHandler->worldData()["OccupyCityInfo"]["OccupyCityList"][0];
    other["NodeId"] = 3004;
    other["CityFormationBaseInfo"] = {{"FormationList", {{{"FormationType", 1}, {"PlayerId", 100002}}}}};
    g_Self->kWorldHandler->updateNodeInfoById(3004, E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_CITY, other);
    picker->refresh(Json::array({cell.friendsInfo()}));
    EXPECT_TRUE(picker->friendsPnl()->items().empty()) << g_Self->kWorldHandler->worldData()["OccupyCityInfo"].dump();
}

}  // namespace
