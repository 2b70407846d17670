// The world family's answers on the world handler and the player model: map freshness, the
// resource battles and what their results leave in the award-get list, the node bookkeeping,
// the city battle's price, the task states, the rob points and the log notice.
#include <gtest/gtest.h>

#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/battle/kqNetMsgBattle.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "native/kqGlobalUtil.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

using nettest::kLoginTicket;
using nettest::upperMd5;

// Skill0Level is 1 and the other five slots are 0, and the listed extra attributes are all 100.
// worldBattleInfo puts the same hero on both sides, so neither has an edge.
Json evenBattleHero() {
    Json main = Json::object(), extra = Json::object();
    for (int slot = 0; slot < 6; ++slot) main["Skill" + std::to_string(slot) + "Level"] = slot == 0 ? 1 : 0;
    for (const char* key : {"HP", "PhysicAttack", "PhysicDefend", "MagicAttack", "MagicDefend", "Violent", "Tough",
                            "Hit", "Dodge", "Resist", "ResistPercent", "MagicResistPercent"})
        extra[key] = 100;
    return Json{{"HeroBaseInfo", {{"TemplateId", 1025}, {"FormationIndex", 1}}},
                {"HeroMainAttrInfo", main},
                {"HeroExtraAttrInfo", extra}};
}

// A battle is accepted only if its ticket is the upper-case MD5 of the seed written in decimal.
// With goodTicket false the text cannot match, and the answer has to be refused.
Json worldBattleInfo(int64_t seed, bool goodTicket = true) {
    // The doubled braces count: a list of key and value pairs turns into a JSON object, so one
    // more pair around it is needed to make FightSideList an array with a single entry.
    const Json side = {{"FightSideListLen", 1},
                       {"FightSideList", {{{"BattleHeroListLen", 1}, {"BattleHeroList", {evenBattleHero()}}}}}};
    return Json{{"RandomSeed", seed},
                {"MaxRoundNum", 30},
                {"SelfHeroList", side},
                {"EnemyHeroList", side},
                {"Ticket", goodTicket ? upperMd5(std::to_string(seed)) : "forged"}};
}

// Each node id occurs in one kind of place, so a moved node can be followed by its number: 101 is
// occupied, 102 guarded, 103 another player's, 201 and 202 are cities and 301 has tasks. Area 2 is
// listed twice on purpose, so that removing one entry can be told from removing every entry of the
// area.
Json worldMapAnswer() {
    return Json::parse(R"({
        "WorldBaseInfo": {"Level": 1, "CurWeiWang": 0, "RobLeftItemList": []},
        "OpenAreaInfo": [1],
        "OccupyResInfo": {"OccupyResList": [{"NodeId": 101, "OccupyTm": 0, "LastGainTm": 0}]},
        "NpcResInfo": {"NpcResList": [{"NodeId": 102, "NpcIndex": 1}]},
        "PlayerResInfo": {"PlayerResList": [{"NodeId": 103, "PlayerInfo": {"RoleName": "Tào Tháo"}}]},
        "OccupyCityInfo": {"OccupyCityList": [], "OccupyCityListLen": 0},
        "PlayerCityInfo": {"PlayerCityList": [{"NodeId": 201}, {"NodeId": 202, "PlayerInfo": {"RoleName": "Viên Thiệu"}}]},
        "AreaRandResInfo": {"AreaRandResList": [{"AreaId": 2, "ItemList": []}, {"AreaId": 2, "ItemList": []}]},
        "TaskStateInfo": {"TaskStateList": [{"NodeId": 301, "NodeTaskStateList": []}], "TaskStateListLen": 1},
        "FreeTaskInfo": {"FreeTaskList": [{"NodeId": 301, "TaskIdInfo": [1, 2]}]}
    })");
}

// Keeps the order of the list, so comparisons also check where an entry was added. Each entry must
// have a NodeId, since a const lookup does not create a missing key.
std::vector<double> nodeIds(const Json& list) {
    std::vector<double> ids;
    for (const Json& e : list) ids.push_back(e["NodeId"].get<double>());
    return ids;
}

class NetMsgWorldTest : public nettest::NetTest {
protected:
    NetMsgWorldTest() {
        login->markLoggedIn(Json(7), "account", kLoginTicket);
        g_CombatSystem = kqCombatSystem::create();
        scene = engine::make<kqMainScene>();
        g_MainScene = scene;
        director()->replaceScene(scene.get());
        // Drops whatever the setup has sent, so that index 0 is the first request made by the test
        // itself.
        transport->sent.clear();
    }
    ~NetMsgWorldTest() override {
        if (scene) scene->free();
        // The global would otherwise still refer to this test's freed scene when the next test
        // starts.
        g_MainScene = nullptr;
    }
    // Sends the data through HandlerMsg as a complete answer text with return code 0, so parsing
    // and dispatch are tested along with the handler. The notices travel in the same answer.
    void answer(int msgId, const Json& data, std::vector<int> notices = {}) {
        net().HandlerMsg(nettest::answerText(msgId, nettest::retMsg(0, data), std::move(notices)));
    }
    kqWorldHandler& world() { return *g_Self->kWorldHandler; }
    const Json& map() { return world().worldData(); }
    double gold() { return (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"].get<double>(); }
    // Changes a copy only. The player's gold moves just when a handler applies the Wealth of its
    // answer, which is what the gold checks rely on.
    Json wealthWithGold(double gold) {
        Json w = (*g_GameData)["BaseInfo"]["Wealth"];
        w["MoneyGold"] = gold;
        return w;
    }
    size_t awardCount() { return g_Self->awardListGet().size(); }
    // Needs at least one sent message, because size() - 1 wraps around when the list is empty.
    Json lastSent() { return transport->envelope(transport->sent.size() - 1); }
    bool worldShown() {
        kqBaseWnd* w = scene->getWnd(kqWnd::World);
        return w && w->isShow();
    }
    void setServerTime(double t) { g_Self->kSeasonHandler->setServerTime(t); }
    engine::RefPtr<kqMainScene> scene;
};

TEST_F(NetMsgWorldTest, TheMapIsAskedForWhenMissingStaleOrOccupied) {
    setServerTime(100000);
    world().openWorld();
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->msgIdOf(0), MSG_ID::WorldMap_Req);
    answer(MSG_ID::WorldMap_Ack, worldMapAnswer());
    EXPECT_TRUE(worldShown());
    struct Case {
        double after;
        int notice;
        bool asks;
    };
    // The map counts as fresh for less than six minutes: at 359 seconds nothing is sent, at 360 it
    // is asked for again. In the last two rows it is only 10 seconds old, so the notice alone
    // causes the request.
    const Case cases[] = {{5 * 60 + 59, 0, false}, {6 * 60, 0, true}, {10, ENoticeEvent::WorldResOccupy, true},
                          {10, ENoticeEvent::WorldCityOccupy, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        answer(MSG_ID::WorldMap_Ack, worldMapAnswer());
        setServerTime(100000 + c.after);
        if (c.notice) answer(MSG_ID::GetNotice_Ack, Json::object(), {c.notice});
        // Cleared after the notice was handled, so that only what openWorld sends is counted.
        transport->sent.clear();
        world().openWorld();
        EXPECT_EQ(!transport->sent.empty(), c.asks);
        // The next case's map answer has to arrive at 100000 again, or the ages in the table would
        // be wrong.
        setServerTime(100000);
    }
}

TEST_F(NetMsgWorldTest, OpeningAnAreaReplacesTheWholeMapAndClearsTheNotices) {
    answer(MSG_ID::WorldMap_Ack, worldMapAnswer());
    world().raiseNotice(kqWorldHandler::Notice::ResOccupy);
    Json next = worldMapAnswer();
    next["OpenAreaInfo"] = Json::array({1, 2});
    // Leaving a key out tells replacing from merging: a merge would keep the old NpcResInfo.
    next.erase("NpcResInfo");
    answer(MSG_ID::OpenArea_Ack, {{"WorldMapData", next}, {"Wealth", wealthWithGold(10)}});
    EXPECT_EQ(map()["OpenAreaInfo"], Json::array({1, 2}));
    EXPECT_FALSE(map().contains("NpcResInfo"));
    EXPECT_FALSE(world().hasNotice(kqWorldHandler::Notice::ResOccupy));
    EXPECT_EQ(gold(), 10);
}

TEST_F(NetMsgWorldTest, ResourceBattleResultsMoveTheNodeOnlyWhenWon) {
    struct Case {
        int ack;
        double node;
        int result;
        bool withWealth;
        std::vector<double> occupied;
        size_t awards;
        double gold;
    };
    // In the fourth row gold rises from 1000 to the answer's 1500 and one award is left, the gain,
    // as the earlier entry has been cleared. The fifth row has no Wealth, so the node still moves
    // but the list ends empty and gold stays 1000. The third row is a defeat: its Wealth is
    // ignored, yet the earlier entry is cleared too.
    const Case cases[] = {
        {MSG_ID::NpcResourceFightResult_Ack, 102, 3, true, {101, 102}, 0, 1000},
        {MSG_ID::NpcResourceFightResult_Ack, 102, 0, true, {101}, 0, 1000},
        {MSG_ID::PlayerResourceFightResult_Ack, 103, 0, true, {101}, 0, 1000},
        {MSG_ID::PlayerResourceFightResult_Ack, 103, 2, true, {101, 103}, 1, 1500},
        {MSG_ID::PlayerResourceFightResult_Ack, 103, 2, false, {101, 103}, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ack) + " result " + std::to_string(c.result));
        // A win moves the node between the lists, so each case needs the map as it was.
        answer(MSG_ID::WorldMap_Ack, worldMapAnswer());
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 1000;
        // An earlier answer's gains are never what the occupy-result window shows.
        kqAwardGetEntry earlier;
        earlier.awardType = 1;
        earlier.awardNum = 77;
        g_Self->addAwardGet(earlier);
        Json data = {{"NodeId", c.node}, {"Result", c.result}, {"OccupyRes", {{"NodeId", c.node}}}};
        if (c.withWealth) data["Wealth"] = wealthWithGold(1500);
        answer(c.ack, data);
        EXPECT_EQ(nodeIds(map()["OccupyResInfo"]["OccupyResList"]), c.occupied);
        // The guard battle's answer neither applies its Wealth nor clears the list, so the one
        // entry counted there is the earlier one. The awards column is used for the player rows
        // only.
        EXPECT_EQ(awardCount(), c.ack == MSG_ID::NpcResourceFightResult_Ack ? 1u : c.awards);
        EXPECT_EQ(gold(), c.gold);
        EXPECT_EQ(kqCombatResult::runningAnswer()["Result"], c.result);
        // Without this a leftover entry would be counted in the next case.
        g_Self->setAwardListGet({});
    }
    // A won node left its guards' list.
    answer(MSG_ID::WorldMap_Ack, worldMapAnswer());
    answer(MSG_ID::NpcResourceFightResult_Ack, {{"NodeId", 102}, {"Result", 3}, {"OccupyRes", {{"NodeId", 102}}}});
    EXPECT_TRUE(map()["NpcResInfo"]["NpcResList"].empty());
}

TEST_F(NetMsgWorldTest, AResultCarriesTheNodeAndLineupOfItsReadyRequest) {
    const Json fought = Json::array({1025, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The result answer is built much later, from what this request leaves behind: the node id
    // from the third argument, the formation and the lineup. They have to survive the ready answer
    // that starts the battle.
    kqNetMsgWorld::PlayerResourceFight_Req(3001, fought, {{"nodeId", 103}});
    answer(MSG_ID::PlayerResourceFight_Ack, {{"BattleInfo", worldBattleInfo(4711)}, {"Wealth", wealthWithGold(900)}});
    EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_OCCUPY_PLAYER);
    // The price is taken when the battle starts, before there is any result.
    EXPECT_EQ(gold(), 900);
    transport->sent.clear();
    // The outcome is set by hand, so the battle does not have to be played before the result is
    // sent.
    g_CombatSystem->combatResult->clientBattleResult.Result = 3;
    g_CombatSystem->combatResult->sendServerResult();
    const Json msg = lastSent()["Msg"];
    EXPECT_EQ(lastSent()["Header"]["MsgID"], MSG_ID::PlayerResourceFightResult_Req);
    EXPECT_EQ(msg["NodeId"], 103);
    EXPECT_EQ(msg["FormationId"], 3001);
    EXPECT_EQ(msg["LayOut"], fought);
    EXPECT_EQ(msg["RandomSeed"], 4711);
    // The server can only check this hash if the text matches exactly, field order included.
    // LevelId carries the node id 103, the seed is the one from the ready answer, and the login
    // ticket closes the text.
    EXPECT_EQ(msg["BattleResult"]["Ticket"],
              upperMd5(std::string("Result:3;Energy:0;RandomSeed:4711;LevelId:103;PlayerId:0;Ticket:") + kLoginTicket));
}

TEST_F(NetMsgWorldTest, AReadyAnswerWithABadTicketStartsNothingAndChargesNothing) {
    for (int ack : {MSG_ID::PlayerResourceFight_Ack, MSG_ID::RandResourceFight_Ack, MSG_ID::PlayerCityFight_Ack,
                    MSG_ID::NpcResourceFight_Ack}) {
        SCOPED_TRACE(ack);
        // The ticket has to be checked before the Wealth is applied. In the other order gold would
        // read 400 although no battle began.
        answer(ack, {{"BattleInfo", worldBattleInfo(4711, false)}, {"Wealth", wealthWithGold(400)}});
        EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_UNKNOWN);
        EXPECT_EQ(gold(), 1000);
    }
    // With its ticket the city battle starts and its price is taken.
    answer(MSG_ID::PlayerCityFight_Ack, {{"BattleInfo", worldBattleInfo(4711)}, {"Wealth", wealthWithGold(400)}});
    EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_OCCUPY_CITY);
    EXPECT_EQ(gold(), 400);
}

TEST_F(NetMsgWorldTest, ALostCityBattleChargesAndShowsTheCityResultWithTheListsUnchanged) {
    answer(MSG_ID::WorldMap_Ack, worldMapAnswer());
    kqNetMsgWorld::PlayerCityFight_Req({{"NodeId", 202}, {"FormationId1", 1}, {"LayOut1", Json::array()}});
    // Unlike a lost resource battle, a lost city battle does apply its Wealth, so gold drops to
    // 300 while both city lists stay as they were.
    answer(MSG_ID::PlayerCityFightResult_Ack,
           {{"NodeId", 202}, {"Result", 0}, {"Wealth", wealthWithGold(300)}, {"OccupyCityBaseInfo", {{"NodeId", 202}}}});
    EXPECT_EQ(gold(), 300);
    EXPECT_TRUE(map()["OccupyCityInfo"]["OccupyCityList"].empty());
    EXPECT_EQ(nodeIds(map()["PlayerCityInfo"]["PlayerCityList"]), (std::vector<double>{201, 202}));
    kqBaseWnd* result = scene->getWnd(kqWnd::OccupyResult);
    EXPECT_TRUE(result && result->isShow());

    // Result 1 is already a win: city 202 changes lists, and the separate length field has to
    // follow, from 0 to 1. No Wealth comes with this answer.
    answer(MSG_ID::PlayerCityFightResult_Ack,
           {{"NodeId", 202}, {"Result", 1}, {"OccupyCityBaseInfo", {{"NodeId", 202}}}});
    EXPECT_EQ(nodeIds(map()["OccupyCityInfo"]["OccupyCityList"]), (std::vector<double>{202}));
    EXPECT_EQ(map()["OccupyCityInfo"]["OccupyCityListLen"], 1);
    EXPECT_EQ(nodeIds(map()["PlayerCityInfo"]["PlayerCityList"]), (std::vector<double>{201}));
}

TEST_F(NetMsgWorldTest, ACompletedTaskOfAnUnheldNodeIsAppendedAndCounted) {
    answer(MSG_ID::WorldMap_Ack, worldMapAnswer());
    // TaskStateList is a single object in this answer, while the map keeps an array under the same
    // name. Node 302 is not in that array, so it is added at the end and the length becomes 2.
    answer(MSG_ID::CompleteTask_Ack, {{"TaskStateList", {{"NodeId", 302}, {"NodeTaskStateList", Json::array()}}}});
    EXPECT_EQ(map()["TaskStateInfo"]["TaskStateListLen"], 2);
    EXPECT_EQ(nodeIds(map()["TaskStateInfo"]["TaskStateList"]), (std::vector<double>{301, 302}));
    // A held node's entry is replaced in place.
    answer(MSG_ID::AcceptTask_Ack, {{"NodeId", 301},
                                    {"FreeTaskList", {{"NodeId", 301}, {"TaskIdInfo", {2}}}},
                                    {"TaskStateList", {{"NodeId", 301}, {"NodeTaskStateList", {{{"TaskId", 1}, {"LeftTm", 1200}}}}}}});
    // Node 301 was already listed, so the length stays 2 and its entry keeps index 0. Its free
    // tasks shrink from 1 and 2 to just 2, as task 1 is now accepted.
    EXPECT_EQ(map()["TaskStateInfo"]["TaskStateListLen"], 2);
    EXPECT_EQ(map()["TaskStateInfo"]["TaskStateList"][0]["NodeTaskStateList"][0]["TaskId"], 1);
    EXPECT_EQ(map()["FreeTaskInfo"]["FreeTaskList"][0]["TaskIdInfo"], Json::array({2}));
}

TEST_F(NetMsgWorldTest, RobPointsGoOnlyWhenWonOrLetGo) {
    answer(MSG_ID::WorldMap_Ack, worldMapAnswer());
    // A defeat keeps both entries of area 2 and ignores the 5000 gold sent along.
    answer(MSG_ID::RandResourceFightResult_Ack, {{"AreaId", 2}, {"Result", 0}, {"Wealth", wealthWithGold(5000)}});
    EXPECT_EQ(map()["AreaRandResInfo"]["AreaRandResList"].size(), 2u);
    EXPECT_EQ(gold(), 1000);
    // A win takes away one entry of the area, not both, and records the gain as an award.
    answer(MSG_ID::RandResourceFightResult_Ack, {{"AreaId", 2}, {"Result", 3}, {"Wealth", wealthWithGold(5000)}});
    EXPECT_EQ(map()["AreaRandResInfo"]["AreaRandResList"].size(), 1u);
    EXPECT_EQ(awardCount(), 1u);
    // Letting go needs no Result: the remaining entry of area 2 is removed by its area id alone.
    answer(MSG_ID::GiveupRandResource_Ack, {{"AreaId", 2}});
    EXPECT_TRUE(map()["AreaRandResInfo"]["AreaRandResList"].empty());
    // Stops the test here if no answer is held, because the next line dereferences it.
    ASSERT_TRUE(world().heldAnswer(kqWorldHandler::Answer::GiveUpRandResource));
    EXPECT_EQ(world().heldAnswer(kqWorldHandler::Answer::GiveUpRandResource)->areaId, 2);
}

TEST_F(NetMsgWorldTest, TheLogNoticeIsClearedByTheLogAnswer) {
    answer(MSG_ID::GetNotice_Ack, Json::object(), {ENoticeEvent::WorldNewLog});
    EXPECT_TRUE(world().hasNotice(kqWorldHandler::Notice::Log));
    // The text holds a tag and a format sign on purpose. It has to come back unchanged, neither
    // parsed as markup nor used as a format string.
    answer(MSG_ID::GetWorldLog_Ack, {{"WorldLogList", {{{"Text", "<b>%s</b>"}}}}});
    EXPECT_FALSE(world().hasNotice(kqWorldHandler::Notice::Log));
    EXPECT_EQ(world().getWorldLogData()[0]["Text"], "<b>%s</b>");
}

TEST_F(NetMsgWorldTest, TheExpeditionTaskResultAppliesNoWealth) {
    answer(MSG_ID::WorldMap_Ack, worldMapAnswer());
    // Defeat and victory are treated alike: the 9999 gold is ignored both times, and the event
    // info is stored even though the map answer had no such key.
    for (int result : {0, 3}) {
        answer(MSG_ID::BgzTaskFightResult_Ack,
               {{"Result", result}, {"Wealth", wealthWithGold(9999)}, {"BgzEventInfo", {{"NodeId", 401}}}});
        EXPECT_EQ(gold(), 1000);
        EXPECT_EQ(map()["BgzEventInfo"]["NodeId"], 401);
    }
}

}  // namespace
