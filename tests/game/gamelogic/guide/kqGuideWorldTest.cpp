// The world map guides over the shipped world tables and map: the resource node from the city's
// world building through the fog of its area, a refused map request, an area not yet openable,
// the city node's start test, the task node from the board to the hero choice, and the bandit
// event guide nothing makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/guide/kqGuideWorld.hpp"
#include "game/gamelogic/world/kqWorldDlgOpenAreaNode.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/guide/GuideCityTestSupport.hpp"

namespace {

using guidetest::Json;

// The world answer of a player who holds no city and runs no world task.
Json worldMap(const std::vector<int>& openAreas, Json offered = Json::array()) {
    // The lists of running tasks and held cities each travel with their own length field, so a
    // test that fills one replaces list and length together, as held and running do further down.
    return Json{{"WorldBaseInfo", {{"MainCityNodeId", 1}}},
                {"OpenAreaInfo", openAreas},
                {"FreeTaskInfo", {{"FreeTaskList", offered}}},
                {"TaskStateInfo", {{"TaskStateList", Json::array()}, {"TaskStateListLen", 0}}},
                {"OccupyCityInfo", {{"OccupyCityList", Json::array()}, {"OccupyCityListLen", 0}}}};
}

// The world map fixture: it enters the city with a role prepared for these guides, then feeds
// world data either as the answer to a sent request or straight into the handler.
class GuideWorldTest : public guidetest::GuideCityTest {
protected:
    // The role data goes into g_GameData first and enterCity() comes last, so the city is entered
    // with the level, food, science and heroes already in place.
    GuideWorldTest() {
        setLevel(15);
        (*g_GameData)["BaseInfo"]["Wealth"]["Food"] = 50000;
        scouting(1);
        // The reference is bound to the fresh array inside g_GameData, so the heroes pushed below
        // land in the role data itself and replace the ones held before.
        Json& heroes = (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        for (int id : {1001, 1002, 1005})
            heroes.push_back({{"TemplateId", id}, {"Level", 20}, {"FightValue", 2000}, {"Star", 1}, {"Quality", 3}});
        enterCity();
    }
    // Replaces the whole ScienceInfo section, leaving science 3006 as its single entry. It touches
    // g_GameData alone; a test that calls it once the city is entered runs onAfterEnterGame()
    // after it.
    void scouting(int level) {
        (*g_GameData)["ScienceInfo"] = Json{{"FightValue", 0}, {"ScienceInfoList", {{{"ScienceId", 3006}, {"Level", level}}}}};
    }
    kqWorldHandler& world() { return *g_Self->kWorldHandler; }
    // The world answer to the request sent last, through the network's answer path.
    void answerMap(const Json& msg) {
        // The answer is tied to the newest request, so this belongs after the tap that sent one.
        net().onAnswer(net().lastSentRequest(), nettest::answerText(MSG_ID::WorldMap_Ack, msg));
        h.stepFrames(1);
    }
    // Sends no request: the data goes straight to the handler, for tests that begin with the map
    // already known.
    void showMap(const Json& data) {
        world().updateWorldData(data);
        h.stepFrames(2);
    }
    static kqWorldWnd* map() { return kqWnd::worldWnd(); }
};

// Follows the longest path: opening words, finger on the world building, map request, fog over
// area 16, open dialog, open request, node. Each step is reached by the tap or answer before it,
// so the order can't be changed.
TEST_F(GuideWorldTest, TheResourceNodeGuideGoesFromTheWorldBuildingThroughTheFogToTheNodeAndStoresItsEnd) {
    kqGuideWorldResNode& g = make<kqGuideWorldResNode>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    EXPECT_EQ(said(), getStringTable(600098));
    EXPECT_FALSE(fingerShows());
    tapAside();
    tick();
    EXPECT_TRUE(near(finger(), {515, 520}));
    // Emptied just before the tap, so the comparison below sees the requests of that tap alone.
    clearSent();
    tapTarget();
    EXPECT_EQ(sent(), std::vector<int>{MSG_ID::WorldMap_Req});
    // Areas 39 and 32 are open and 16 is not, which is what brings the fog step in.
    answerMap(nettest::retMsg(0, worldMap({39, 32})));
    ASSERT_TRUE(map() && map()->isShow());
    tick();
    EXPECT_TRUE(g.shownWnd());
    EXPECT_EQ(said(), getStringTable(600099)) << "area 16 under fog";
    EXPECT_FALSE(fingerShows()) << "the map's own finger marks the node";

    tapAside();
    ASSERT_TRUE(map()->dlgOpenAreaInfo());
    EXPECT_TRUE(map()->dlgOpenAreaInfo()->isShow()) << "the open dialog at the area";
    // The tap before this opened the dialog; clearing here shows that the open request comes from
    // the second tap.
    clearSent();
    tapAside();
    ASSERT_EQ(sent(), std::vector<int>{MSG_ID::OpenArea_Req});
    EXPECT_EQ(lastSentMsg()["AreaId"], 16);
    // The answer carries a map that now lists area 16, and it is delivered before the event, so
    // the new data precedes the guide's move to the node.
    answerOk(MSG_ID::OpenArea_Ack, Json{{"WorldMapData", worldMap({39, 32, 16})}});
    g.performEventNotify(kqGameEvent::Event_World_OpenAreaAck);
    EXPECT_EQ(said(), getStringTable(600100));
    tapAside();
    tick();
    EXPECT_TRUE(g.isOver());
    EXPECT_EQ(stored("resnode"), "1");
}

// With the map up and area 16 open, the opening words 600098 and the fog words 600099 are both
// passed over.
TEST_F(GuideWorldTest, AMapShownOrAnAreaOpenLeadsStraightToTheNodeAndAStoredEndEndsTheGuideAtOnce) {
    showMap(worldMap({16}));
    kqGuideWorldResNode& g = make<kqGuideWorldResNode>();
    g.start();
    tick();
    EXPECT_EQ(said(), getStringTable(600100)) << "no fog step";
    g.stop();

    // The same key that stored("resnode") reads back; a 1 under it makes start() end the guide.
    kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "resnode", 1);
    kqGuideWorldResNode& done = make<kqGuideWorldResNode>();
    done.start();
    EXPECT_TRUE(done.isOver());
}

// A tap aside means different things by state: ignored while an answer is awaited, the end of the
// guide once the request is refused. A tap on the building after a refusal starts the wait again.
TEST_F(GuideWorldTest, AfterARefusedMapRequestATapBesideTheWorldBuildingEndsTheGuide) {
    kqGuideWorldResNode& g = make<kqGuideWorldResNode>();
    g.start();
    tapAside();
    tick();
    tapTarget();
    tapAside();
    EXPECT_FALSE(g.isOver()) << "the answer is still awaited";
    answerMap(Json{{"Ret", 1}});
    EXPECT_FALSE(map() && map()->isShow());
    tapTarget();
    EXPECT_FALSE(g.isOver()) << "a tap on the building asks again";
    // The second refusal has to arrive before the last tap, which would otherwise fall into the
    // new wait and be ignored.
    answerMap(Json{{"Ret", 1}});
    tapAside();
    EXPECT_TRUE(g.isOver());
    EXPECT_EQ(stored("resnode"), "");
}

TEST_F(GuideWorldTest, AnAreaThePlayerCannotOpenYetEndsTheGuideWithNothingStored) {
    scouting(0);
    // The constructor entered the city with science 3006 at level 1, so the role is set up again
    // after the change to 0.
    g_Self->onAfterEnterGame();
    showMap(worldMap({39}));
    kqGuideWorldResNode& g = make<kqGuideWorldResNode>();
    g.start();
    tick();
    EXPECT_EQ(said(), getStringTable(600099));
    // In the full walk this same tap opens the area's dialog; here it ends the guide.
    tapAside();
    EXPECT_TRUE(g.isOver());
    EXPECT_EQ(stored("resnode"), "");
}

// The resource-node guide aimed at a node or an area the world tables lack.
struct UnknownTargetGuide : kqGuideWorldResNode {
    int node = 0, area = 0;
    // Called before start(), so the usual steps run towards other ids. The texts include 600100,
    // said at the node, and 600099, said under fog.
    void aim(int n, int a) { setWorldTarget(n, a, {600100, 600099, 600101}); }
};

TEST_F(GuideWorldTest, ANodeOrAnAreaWithoutARowEndsItsGuide) {
    showMap(worldMap({16}));
    struct Case {
        int node, area;
    };
    // Each case spoils one id of the pair: node 9999 with the open area 16, then node 2021 with
    // area 999.
    for (const Case& c : {Case{9999, 16}, Case{2021, 999}}) {
        SCOPED_TRACE(c.node);
        UnknownTargetGuide& g = make<UnknownTargetGuide>();
        g.aim(c.node, c.area);
        g.start();
        tick();
        EXPECT_TRUE(g.isOver());
        EXPECT_EQ(stored("resnode"), "");
    }
}

TEST_F(GuideWorldTest, TheCityNodeGuideStartsOverTheMapWithArea32KeepsItsAnswerUnderTheTaskBoardAndEndsForAnOccupiedCity) {
    kqGuideWorldPlayerNode& g = make<kqGuideWorldPlayerNode>();
    EXPECT_FALSE(g.isCanExec()) << "no map";
    showMap(worldMap({32}));
    EXPECT_TRUE(g.isCanExec());
    // The board goes up while area 32 is open, and the map is then replaced by one without it. The
    // guide keeps its yes as long as the board is shown.
    kqWnd::showWorldTaskList(*scene, 5001);
    world().updateWorldData(worldMap({39}));
    EXPECT_TRUE(g.isCanExec()) << "the answer before the board";
    // Without the board the question is decided by the current map, which opens area 39 alone, so
    // the answer turns to no.
    scene->getWnd(kqWnd::WorldTaskList)->hide();
    EXPECT_FALSE(g.isCanExec());

    Json held = worldMap({32});
    // The extra braces make a list of one object. Area 32 is open here, so the city held at node
    // 3002 is what ends the guide.
    held["OccupyCityInfo"] = {{"OccupyCityList", {{{"NodeId", 3002}}}}, {"OccupyCityListLen", 1}};
    world().updateWorldData(held);
    kqGuideWorldPlayerNode& owner = make<kqGuideWorldPlayerNode>();
    owner.start();
    EXPECT_TRUE(owner.isOver());
    EXPECT_EQ(stored("playernode"), "") << "tried again at every stay";
}

TEST_F(GuideWorldTest, TheTaskNodeGuideWalksTheBoardTheDetailAndTheHeroChoiceThenStoresItsEnd) {
    // Node 5001 offers tasks 101 and 102; the guide takes the first of them, as firstTask() shows
    // below.
    showMap(worldMap({39}, {{{"NodeId", 5001}, {"TaskIdInfo", {101, 102}}}}));
    kqGuideWorldTaskNode& g = make<kqGuideWorldTaskNode>();
    ASSERT_TRUE(g.isCanExec());
    g.start();
    EXPECT_EQ(said(), getStringTable(600112));
    tapAside();
    tick();
    EXPECT_TRUE(shows(kqWnd::WorldTaskList));
    EXPECT_TRUE(near(finger(), {870, 480}));
    EXPECT_EQ(said(), getStringTable(400174));
    tapTarget();
    tick();
    EXPECT_EQ(g.firstTask(), 101);
    EXPECT_TRUE(shows(kqWnd::WorldTaskDetail));
    EXPECT_FALSE(scene->getWnd(kqWnd::WorldTaskList)->isVisible()) << "the board waits under the detail";
    EXPECT_TRUE(near(finger(), {250, 245}));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::WorldTaskHeroSelect));
    EXPECT_TRUE(near(finger(), {400, 485}));
    EXPECT_EQ(said(), getStringTable(600113));
    tapTarget();
    EXPECT_FALSE(shows(kqWnd::WorldTaskHeroSelect)) << "the first hero picked";
    // Storing and ending are separate moments: the pick of a hero writes the value, while the
    // guide itself lasts until the next tap aside.
    EXPECT_EQ(stored("worldtask"), "1");
    EXPECT_FALSE(g.isOver());
    h.stepFrames(1);
    tapAside();
    EXPECT_TRUE(g.isOver());
}

TEST_F(GuideWorldTest, TheTaskNodeGuideEndsWithItsEndStoredWhenTheNodeOffersNoTaskOrANegativeId) {
    // Three ways to have no usable task: no entry for the node, an entry with the id -3, and an
    // entry with an empty id list.
    for (const Json& offered : {Json::array(), Json{{{"NodeId", 5001}, {"TaskIdInfo", {-3}}}},
                                Json{{{"NodeId", 5001}, {"TaskIdInfo", Json::array()}}}}) {
        SCOPED_TRACE(offered.dump());
        // Each pass leaves a 1 behind; without this reset the check at the end of the next pass
        // would hold even if nothing had been stored.
        kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "worldtask", 0);
        showMap(worldMap({39}, offered));
        kqGuideWorldTaskNode& g = make<kqGuideWorldTaskNode>();
        g.start();
        tapAside();
        tick();
        tapTarget();
        tick();
        EXPECT_TRUE(g.isOver());
        EXPECT_EQ(stored("worldtask"), "1");
        // Windows left up by this pass are hidden so that the next one starts from the same scene.
        scene->setWndListHide();
    }
    // World task states held: over at once, nothing stored.
    kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "worldtask", 0);
    Json running = worldMap({39});
    running["TaskStateInfo"] = {{"TaskStateList", {{{"NodeId", 5001}}}}, {"TaskStateListLen", 1}};
    showMap(running);
    kqGuideWorldTaskNode& busy = make<kqGuideWorldTaskNode>();
    busy.start();
    EXPECT_TRUE(busy.isOver());
    // Still the 0 written above, so this early end stays apart from the ones in the loop, which
    // store 1.
    EXPECT_EQ(stored("worldtask"), "0");
}

TEST_F(GuideWorldTest, TheAcceptedTaskGetsTheClosingWordAndTheBanditGuideEndsWhereItsWindowWouldOpen) {
    showMap(worldMap({39}, {{{"NodeId", 5001}, {"TaskIdInfo", {101}}}}));
    kqGuideWorldTaskNode& g = make<kqGuideWorldTaskNode>();
    g.start();
    // The event is passed in right after start(), so the closing words come without the board, the
    // detail or the hero choice being walked.
    g.performEventNotify(kqGameEvent::Event_World_AcceptTaskAck);
    EXPECT_EQ(said(), getStringTable(600114));
    EXPECT_EQ(stored("worldtask"), "1");
    h.stepFrames(1);
    tapAside();
    EXPECT_TRUE(g.isOver());
    EXPECT_FALSE(overlayShows());

    // The bandit guide is tried at level 9 instead of the fixture's 15, with the windows of the
    // first half hidden.
    setLevel(9);
    scene->setWndListHide();
    kqGuideWorld_RandEvent1& bandit = make<kqGuideWorld_RandEvent1>();
    ASSERT_TRUE(bandit.isCanExec());
    bandit.start();
    EXPECT_EQ(said(), getStringTable(400160));
    tapAside();
    tick();
    EXPECT_TRUE(near(finger(), {515, 520}));
    EXPECT_EQ(said(), getStringTable(600087));
    tapTarget();
    tick();
    EXPECT_EQ(said(), getStringTable(400161));
    tapAside();
    tick();
    // The last tap finds no event to show, yet this counts as a finished guide: the end is stored,
    // unlike that of a resource guide whose target has no row.
    EXPECT_TRUE(bandit.isOver()) << "no bandit event held: done";
    EXPECT_EQ(stored("worldevent1"), "1");
}

}  // namespace
