// The map's resource windows as a player meets them against the stand-in server, at role level
// 30: the leftovers that pop up as the map opens and are collected, the own resource's stored
// output, another player's resource with its holder, team, rob price and change cool-down, and
// a rob point's window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/world/kqWorldAreaMgr.hpp"
#include "game/gamelogic/world/kqWorldNodeMgr.hpp"
#include "game/gamelogic/world/kqWorldNodeRob.hpp"
#include "game/gamelogic/world/kqWorldResWnds.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

using Json = nlohmann::ordered_json;

kqserver::GameServer::Options resourcesAtLevel30() {
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    options.roleLevel = 30;
    return options;
}

class WorldResourceWindowsTest : public e2etest::ClientServerTest {
protected:
    WorldResourceWindowsTest() : e2etest::ClientServerTest(resourcesAtLevel30()) {}
    static kqWorldWnd* map() { return kqWnd::worldWnd(); }
    template <class W>
    static W* wnd(kqWndId id) {
        return g_MainScene ? g_MainScene->getWnd<W>(id) : nullptr;
    }
    void openMap() {
        ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
        ASSERT_TRUE(g_QuickLink->execLink("WorldMap")) << lastBubble();
        ASSERT_TRUE(pumpUntil([] { return map() && map()->isShow(); })) << lastBubble();
        h.stepFrames(2);
    }
    void lookAt(int areaId) {
        const rvWorldAreaRecord* r = kqTables::get<kqWorldAreaTable>().getRecord(areaId);
        map()->gotoPosition(static_cast<float>(r->pos.x), static_cast<float>(r->pos.y));
        h.stepSeconds(0.5);
    }
    static kqWorldNodeRes& res(int id) { return *dynamic_cast<kqWorldNodeRes*>(map()->nodeMgr()->getNodeInfo(id)); }
    // The server clock now, and a world stamp that many seconds ago.
    static double now() { return g_Self->kSeasonHandler->getServerTime(); }
    static double ago(double seconds) { return now() - TIME_DELT - seconds; }
};

TEST_F(WorldResourceWindowsTest, TheLeftoversPopUpWithTheMapAndAreCollected) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    auto* pop = wnd<kqWorldResPopWnd>(kqWnd::WorldResPop);
    ASSERT_TRUE(pop && pop->isShow());
    // 15000 food in ten thousands, rounded up; 9999 gold as it is.
    EXPECT_EQ(pop->count(0)->getString(), "2" + getStringTable(600506));
    EXPECT_EQ(pop->count(1)->getString(), "9999");
    EXPECT_FALSE(pop->place(2)->isVisible());
    h.tapNode(pop->btnGain());
    ASSERT_TRUE(pumpUntil([&] { return !pop->isShow(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::GainRobLeftResource_Req), 1u);
    // A list of four shows its first three.
    pop->refresh(Json::array({{{"AwardType", 1}, {"AwardCount", 1}}, {{"AwardType", 2}, {"AwardCount", 2}},
                              {{"AwardType", 3}, {"AwardCount", 3}}, {{"AwardType", 3}, {"AwardCount", 4}}}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(pop->place(i)->isVisible()) << i;
    EXPECT_EQ(pop->count(2)->getString(), "3");
}

TEST_F(WorldResourceWindowsTest, TheOwnResourceWindowShowsWhatTheNodeStored) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    if (kqBaseWnd* pop = wnd<kqBaseWnd>(kqWnd::WorldResPop)) pop->hide();
    // World level 2 (food growth 120), harvested 1800 s ago: 2000 an hour, 1060 of 20000 stored.
    kqWorldHandler& world = *g_Self->kWorldHandler;
    Json base = world.worldData()["WorldBaseInfo"];
    base["Level"] = 2;
    world.updateWorldBaseInfo(base);
    g_Self->kSeasonHandler->setServerTime(2000000000);
    const Json entry = {{"NodeId", 2001}, {"LastGainTm", ago(1800)}, {"OccupyTm", ago(3 * 3600)},
                        {"GainItemList", Json::array({{{"AwardType", 3}, {"AwardCount", 0}}})}};
    const rvWorldNodeRecord& food = *kqTables::get<kqWorldNodeTable>().getRecord(2001);
    kqWnd::showWorldNodeResInfo(*g_MainScene, food, entry);
    auto* own = wnd<kqWorldResNodeInfoWnd>(kqWnd::WorldNodeResInfo);
    ASSERT_TRUE(own && own->isShow());
    EXPECT_EQ(own->title()->getString(), food.name);
    EXPECT_EQ(own->hourly()->getString(), "2000" + getStringTable(600200));
    EXPECT_EQ(own->stored()->getString(), "1060/20000");
    // A small node fills up: 2 an hour with 600 of growth over two hours is capped at 10.
    EXPECT_EQ(kqWorldResNodeInfoWnd::storedOutput(2, 10, 600, 7200), 10);
    // The map hides its nodes under the window.
    h.stepFrames(1);
    EXPECT_FALSE(map()->nodeMgr()->layer()->isVisible());
}

TEST_F(WorldResourceWindowsTest, AnotherPlayersResourceShowsItsHolderAndIsRobbedForItsFood) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    if (kqBaseWnd* pop = wnd<kqBaseWnd>(kqWnd::WorldResPop)) pop->hide();
    lookAt(16);
    h.tapNode(res(2021).button());
    auto* holder = wnd<kqWorldPlayerNodeInfoWnd>(kqWnd::WorldPlayerInfo);
    ASSERT_TRUE(pumpUntil([&] { return (holder = wnd<kqWorldPlayerNodeInfoWnd>(kqWnd::WorldPlayerInfo)) && holder->isShow(); }))
        << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::PlayerResource_Req), 1u);
    const rvWorldNodeRecord& jade = *kqTables::get<kqWorldNodeTable>().getRecord(2021);
    EXPECT_EQ(holder->title()->getString(), jade.name);
    EXPECT_EQ(holder->nameLabel()->getString(), "Tào Tháo");
    EXPECT_EQ(holder->levelLabel()->getString(), "18");
    EXPECT_EQ(holder->costLabel()->getString(), "3000)");
    // Its loot: 3 diamonds and 1200 food; its team's one battle-cell hero makes the fight value.
    EXPECT_EQ(holder->lootCount(0)->getString(), "3");
    EXPECT_EQ(holder->lootCount(1)->getString(), "1200");
    ASSERT_NE(holder->card(0), nullptr);
    EXPECT_TRUE(holder->card(0)->isVisible());
    EXPECT_FALSE(holder->card(1)->isVisible());
    EXPECT_EQ(holder->fightValue()->getString(), "1500");
    // Changed long ago: no cool-down, and the change is asked for.
    EXPECT_FALSE(holder->cooldownLabel()->isVisible());
    h.tapNode(holder->btnSecond());
    // Its answer, which names the new holder, comes before anything else is done here (a late one
    // would show the window again over the lineup window).
    ASSERT_TRUE(pumpUntil([&] { return requestsOf(MSG_ID::ChangeResPlayer_Req) == 1u && holder->nameLabel()->getString() != "Tào Tháo"; }));
    h.stepFrames(5);

    // Changed 600 s ago: 50:00 to wait and the change refused with its bubble; a full hour to
    // wait reads 60:00.
    g_Self->kSeasonHandler->setServerTime(2000000000);
    Json data = holder->data();
    data["PlayerRes"]["LastChangeTm"] = ago(600);
    holder->refresh(data);
    ASSERT_TRUE(holder->cooldownLabel()->isVisible());
    EXPECT_EQ(holder->cooldownLabel()->getString(), getStringTable(400710) + "50:00");
    holder->btnRefresh();
    EXPECT_EQ(lastBubble(), getStringTable(500249));
    EXPECT_EQ(requestsOf(MSG_ID::ChangeResPlayer_Req), 1u);
    data["PlayerRes"]["LastChangeTm"] = ago(0);
    holder->refresh(data);
    EXPECT_EQ(holder->cooldownLabel()->getString(), getStringTable(400710) + "60:00");
    // A second short of the food: the bubble and nothing; with the food: the lineup window.
    (*g_GameData)["BaseInfo"]["Wealth"]["Food"] = 2999;
    holder->btnOccupy();
    EXPECT_EQ(lastBubble(), getStringTable(400715));
    EXPECT_TRUE(holder->isShow());
    (*g_GameData)["BaseInfo"]["Wealth"]["Food"] = 3000;
    holder->btnOccupy();
    h.stepFrames(1);
    auto* embattle = wnd<kqEmbattleWnd>(kqWnd::Embattle);
    ASSERT_TRUE(embattle && embattle->isShow());
    EXPECT_EQ(embattle->battleMode(), EMBATTLE_TYPE_OCCUPY_PLAYER);
    EXPECT_FALSE(holder->isShow());
    EXPECT_EQ(g_Self->kWorldHandler->worldResSceneId(), jade.sceneId);
}

TEST_F(WorldResourceWindowsTest, ARobPointOpensItsWindowAndATeamOfSupportHeroesShowsNoCard) {
    ASSERT_NO_FATAL_FAILURE(openMap());
    if (kqBaseWnd* pop = wnd<kqBaseWnd>(kqWnd::WorldResPop)) pop->hide();
    lookAt(33);
    kqWorldNodeRob* point = map()->areaMgr()->getAreaInfo(33)->robNode();
    ASSERT_NE(point, nullptr);
    point->showInfo();
    auto* rob = wnd<kqWorldRobNodeInfoWnd>(kqWnd::WorldNodeRobInfo);
    ASSERT_TRUE(pumpUntil([&] { return (rob = wnd<kqWorldRobNodeInfoWnd>(kqWnd::WorldNodeRobInfo)) && rob->isShow(); }))
        << lastBubble();
    ASSERT_TRUE(g_Self->kWorldHandler->heldAnswer(kqWorldHandler::Answer::RandResourceInfo));
    EXPECT_EQ(rob->nameLabel()->getString(), "Quan Vũ");
    EXPECT_EQ(rob->lootCount(0)->getString(), "3000");
    // A rob costs no food, and its cost line closes as the holder window's does.
    EXPECT_EQ(rob->costLabel()->getString(), "0)");
    // Without team data the cards hide and the holder's own fight value shows.
    Json data = rob->data();
    data.erase("FormationHeroInfo");
    rob->refresh(data);
    for (int i = 0; i < kqWorldHolderInfoWnd::kCards; ++i) {
        if (rob->card(i)) {
            EXPECT_FALSE(rob->card(i)->isVisible()) << i;
        }
    }
    EXPECT_EQ(rob->fightValue()->getString(), "6100") << "Quan Vũ's power in his details";
    // A team whose second hero sits in support slot 11 leaves card 2 hidden and adds nothing.
    const Json team = {{"HeroList", Json::array({{{"FormationIndex", 2}, {"TemplateId", 1003}, {"FightValue", 100}, {"Level", 5}},
                                                 {{"FormationIndex", 11}, {"TemplateId", 1003}, {"FightValue", 900}, {"Level", 5}}})}};
    rob->refreshPlayerFormation(&team);
    EXPECT_TRUE(rob->card(0)->isVisible());
    EXPECT_FALSE(rob->card(1)->isVisible());
    EXPECT_EQ(rob->fightValue()->getString(), "100");
    // Giving the point up asks first; its no leaves the window open and sends nothing.
    rob->onLetgo();
    ASSERT_TRUE(tapWhenShown([]() -> engine::Node* {
        return g_MessageBox->m_yesnoMsgBox ? g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._frame->getChildByTag(3) : nullptr;
    }));
    h.stepFrames(2);
    EXPECT_TRUE(rob->isShow());
    EXPECT_EQ(requestsOf(MSG_ID::GiveupRandResource_Req), 0u);
    ASSERT_NE(map()->areaMgr()->getAreaInfo(33)->robNode(), nullptr);
    // The fight: the rob scene and the lineup window in its rob mode.
    rob->btnOccupy();
    h.stepFrames(1);
    auto* embattle = wnd<kqEmbattleWnd>(kqWnd::Embattle);
    ASSERT_TRUE(embattle && embattle->isShow());
    EXPECT_EQ(embattle->battleMode(), EMBATTLE_TYPE_RAND_ROB);
    EXPECT_EQ(g_Self->kWorldHandler->worldResSceneId(), 14);
}

}  // namespace
