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
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/world/kqWorldAreaMgr.hpp"
#include "game/gamelogic/world/kqWorldDlgOpenAreaNode.hpp"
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

}  // namespace
