// The world handler over a small world map: lookups by node, patches, the task tick and red
// dot, the guides' tests, and the city lineups with the heroes and friends each editor leaves
// out.
#include "game/gamecore/world/kqWorldData.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;
using namespace E_WORLD_NODE_TYPE;

// Two cities of the player: A (node 201) and B (node 202), each with a friend lineup and two
// own lineups; B is helped by friend 7002.
Json worldMap() {
    // The hero ids tell where each hero is bound: 3001 and 3002 are lent by friends, 1001 and 1002
    // defend A, 1003 and 1004 defend B, and 1005 and 1006 are on the two tasks of node 301.
    // FormationType 1 is the friend's lineup, 2 and 3 are the player's own, and a 0 in LayOut is
    // an empty slot.
    return Json::parse(R"({
        "OpenAreaInfo": [1, 3],
        "OccupyResInfo": {"OccupyResList": [{"NodeId": 101, "Gain": 1}]},
        "NpcResInfo": {"NpcResList": [{"NodeId": 102}, {"NodeId": 104}]},
        "PlayerResInfo": {"PlayerResList": [{"NodeId": 103}]},
        "OccupyCityInfo": {"OccupyCityListLen": 2, "OccupyCityList": [
            {"NodeId": 201, "CityFormationBaseInfo": {"FormationList": [
                {"FormationType": 1, "PlayerId": 7001, "LayOut": [3001, 0]},
                {"FormationType": 2, "FightValue": 900, "LayOut": [1001, 0]},
                {"FormationType": 3, "LayOut": [0, 1002]}]}},
            {"NodeId": 202, "CityFormationBaseInfo": {"FormationList": [
                {"FormationType": 1, "PlayerId": 7002, "LayOut": [3002]},
                {"FormationType": 2, "LayOut": [1003]},
                {"FormationType": 3, "LayOut": [1004]}]}}]},
        "PlayerCityInfo": {"PlayerCityList": [{"NodeId": 203}]},
        "FreeTaskInfo": {"FreeTaskList": [{"NodeId": 301, "TaskIdInfo": [5, 6]}]},
        "TaskStateInfo": {"TaskStateListLen": 1, "TaskStateList": [
            {"NodeId": 301, "NodeTaskStateList": [{"NodeId": 301, "TaskId": 5, "LeftTm": 30, "HeroTidList": [1005]},
                                                  {"NodeId": 301, "TaskId": 6, "LeftTm": 12, "HeroTidList": [1006]}]}]},
        "BgzEventInfo": {"NodeId": 401, "TaskList": [{"TaskId": 1}]},
        "DfEventInfo": {"NodeId": 402}
    })");
}

// Fixture for the world tests: the player owns five heroes and has entered the game with
// worldMap() held. Requests land in transport->sent, and map() reads the handler's held data, so a
// test sees patches as they are made.
class WorldHandlerTest : public nettest::NetTest {
protected:
    WorldHandlerTest() {
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::parse(R"([
            {"TemplateId": 1001, "Level": 5, "Quality": 2}, {"TemplateId": 1002, "Level": 9, "Quality": 2},
            {"TemplateId": 1005, "Level": 3, "Quality": 4}, {"TemplateId": 1006, "Level": 7, "Quality": 1},
            {"TemplateId": 1007, "Level": 1, "Quality": 5}])");
        // Entering the game comes before the map, as updates are then applied to a handler in its
        // started state.
        world().onAfterEnterGame();
        world().updateWorldData(worldMap());
        // Forgets whatever the setup itself sent, so a test can count its own requests from zero.
        transport->sent.clear();
    }
    kqWorldHandler& world() { return *g_Self->kWorldHandler; }
    const Json& map() { return world().worldData(); }
    // Takes its argument by value, so the caller's list stays as it was. Zeros are dropped because
    // they stand for empty slots and not for heroes.
    static std::vector<int> sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        v.erase(std::remove(v.begin(), v.end(), 0), v.end());
        return v;
    }
    // Keeps the given order, since the tests that use it check the sorting as well as the choice.
    static std::vector<int> ids(const std::vector<Json>& heroes) {
        std::vector<int> out;
        for (const Json& h : heroes) out.push_back(h["TemplateId"].get<int>());
        return out;
    }
};

TEST_F(WorldHandlerTest, LookupsByNodeTable) {
    struct Case {
        const char* name;
        const Json* found;
        bool expected;
    };
    // The look-ups run while this table is built, so they all see the same unchanged map. Some
    // nodes are there but of another kind: 102 exists as a guarded resource, yet the search among
    // the player's own must not find it.
    const Case cases[] = {
        {"own resource", world().getNodeResInfo(101), true},
        {"own resource missing", world().getNodeResInfo(102), false},
        {"own city", world().getOccupyCityInfo(202), true},
        {"another player's resource", world().getPlayerResInfo(103), true},
        {"another player's city", world().getPlayerCityInfo(203), true},
        {"offered tasks", world().getWorldFreeTaskList(301), true},
        {"running tasks", world().getWorldDoingTaskList(301), true},
        {"running tasks of another node", world().getWorldDoingTaskList(302), false},
        {"the expedition event's node", world().getWorldEventTaskList(401), true},
        {"the expedition event elsewhere", world().getWorldEventTaskList(402), false},
        {"the bandits' node", world().getWorldEventDaoFeiData(402), true},
        {"the bandits elsewhere", world().getWorldEventDaoFeiData(401), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found != nullptr, c.expected) << c.name;
    // The look-up gives the node's TaskIdInfo itself and not the entry around it.
    EXPECT_EQ(*world().getWorldFreeTaskList(301), Json::array({5, 6}));
    EXPECT_TRUE(world().isAreaOpen(3));
    EXPECT_FALSE(world().isAreaOpen(2));
    // Without world data every lookup answers none.
    world().init();
    EXPECT_EQ(world().getWorldData(), nullptr);
    EXPECT_EQ(world().getNodeResInfo(101), nullptr);
    EXPECT_EQ(world().getWorldYuanzhengTaskList(), nullptr);
    // Area 1 was open in the map, so a false here shows that the open areas went away with the
    // data.
    EXPECT_FALSE(world().isAreaOpen(1));
    EXPECT_FALSE(world().isHadGuideTaskNode());
    world().updateNodeInfoById(102, E_NPC_OCCUPY_RES, Json{{"NodeId", 102}});
    EXPECT_EQ(world().getWorldData(), nullptr) << "patches need held data";
}

TEST_F(WorldHandlerTest, AWonOccupationMovesItsNodeTable) {
    struct Case {
        int kind;
        double node;
        const char* from;
        const char* fromList;
        const char* to;
        const char* toList;
    };
    const Case cases[] = {
        {E_NPC_OCCUPY_RES, 102, "NpcResInfo", "NpcResList", "OccupyResInfo", "OccupyResList"},
        {E_PLAYER_OCCUPY_RES, 103, "PlayerResInfo", "PlayerResList", "OccupyResInfo", "OccupyResList"},
        {E_PLAYER_OCCUPY_CITY, 203, "PlayerCityInfo", "PlayerCityList", "OccupyCityInfo", "OccupyCityList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The target list already holds nodes, and it grows from row to row, so the check is on
        // the growth and not on a fixed size.
        const size_t before = map()[c.to][c.toList].size();
        // The node is a double here and a whole number in the map. JSON numbers compare by value
        // across both kinds, so 102.0 finds the entry with 102.
        world().updateNodeInfoById(c.node, c.kind, Json{{"NodeId", c.node}, {"New", true}});
        EXPECT_EQ(map()[c.to][c.toList].size(), before + 1);
        // The node must also leave its old list, or it would count as won and still to be won.
        // Node 104 stays behind in the guarded list.
        for (const Json& e : map()[c.from][c.fromList]) EXPECT_NE(e["NodeId"], c.node);
    }
    EXPECT_NE(world().getNodeResInfo(102), nullptr);
    // Other kinds move nothing.
    const Json before = map();
    // Node 104 is still a guarded resource, so there would be something to move if the kind were
    // not checked.
    world().updateNodeInfoById(104, E_ROB, Json{{"NodeId", 104}});
    EXPECT_EQ(map(), before);
}

TEST_F(WorldHandlerTest, TheTaskTickCountsDownByTheSecondsPassed) {
    h.stepSeconds(10);
    // The argument is 0, so the passed time has to come from the clock: after 10 seconds 30
    // becomes 20 and 12 becomes 2.
    world().update(0);
    // Refers into the held map, so the values below change with each tick without being fetched
    // again. It must not be used after the map is replaced further down.
    const Json& tasks = map()["TaskStateInfo"]["TaskStateList"][0]["NodeTaskStateList"];
    EXPECT_EQ(tasks[0]["LeftTm"], 20) << "a 10 s gap lowers by 10";
    EXPECT_EQ(tasks[1]["LeftTm"], 2);
    EXPECT_FALSE(world().needShowRedNotify());
    // Less than a second later: no tick.
    h.stepSeconds(0.5);
    world().update(0);
    EXPECT_EQ(tasks[0]["LeftTm"], 20);
    // Both tasks of node 301 run out in one tick: the node is listed once.
    h.stepSeconds(30);
    world().update(0);
    // The gap is longer than the 20 and 2 seconds left, so both counts stop at 0 and do not go
    // negative.
    EXPECT_EQ(tasks[0]["LeftTm"], 0);
    EXPECT_EQ(tasks[1]["LeftTm"], 0);
    // The list is keyed by node, and its value stays 1 although two tasks ended there.
    EXPECT_EQ(world().notifyTaskList(), (std::map<int, int>{{301, 1}}));
    EXPECT_TRUE(world().needShowRedNotify());
    // A map without running tasks clears the dot at the next frame.
    Json next = worldMap();
    next.erase("TaskStateInfo");
    world().updateWorldData(next);
    world().update(0);
    EXPECT_FALSE(world().needShowRedNotify());
    EXPECT_TRUE(world().notifyTaskList().empty());
    // A world-log notice lights the dot too.
    world().raiseNotice(kqWorldHandler::Notice::Log);
    EXPECT_TRUE(world().needShowRedNotify());
}

TEST_F(WorldHandlerTest, ACompletedTaskOfANewNodeTurnsTheTaskGuideOn) {
    Json next = worldMap();
    // Starts from an empty task list, so that the guide's answer is false before the completed
    // task arrives.
    next["TaskStateInfo"] = {{"TaskStateList", Json::array()}, {"TaskStateListLen", 0}};
    world().updateWorldData(next);
    EXPECT_FALSE(world().isHadGuideTaskNode());
    // The answer brings a single node's entry as an object under TaskStateList, not as an array
    // like the map does. It has no tasks in it, and the entry alone is enough for the guide.
    world().updateWorldTaskComplete(Json{{"TaskStateList", {{"NodeId", 302}, {"NodeTaskStateList", Json::array()}}}});
    EXPECT_TRUE(world().isHadGuideTaskNode());
    EXPECT_TRUE(world().isHadGuidePlayerNode());
    EXPECT_FALSE(world().isHadGuideResNode());
}

TEST_F(WorldHandlerTest, HeroesOnATaskAreFoundAndLeftOutOfTheTaskWindow) {
    // Stops the test on null, since the next line dereferences the result.
    ASSERT_NE(world().getHeroWorldTaskState(1006), nullptr);
    EXPECT_EQ((*world().getHeroWorldTaskState(1006))["TaskId"], 6);
    EXPECT_EQ(world().getHeroWorldTaskState(1001), nullptr);
    // 1005 and 1006 are away on tasks. Of the rest, 1007 leads with quality 5 in spite of level 1,
    // and the two of quality 2 follow by level, 9 before 5.
    EXPECT_EQ(ids(world().getSortedHerosByNotHasWorldTask(EHeroType::EHeroType_All)), (std::vector<int>{1007, 1002, 1001}));
    // Quality does not lead here: 1006 with quality 1 comes before 1005 with quality 4.
    EXPECT_EQ(ids(world().getSortedHerosByHasWorldTask()), (std::vector<int>{1006, 1005}));
}

TEST_F(WorldHandlerTest, AreasAndTheirBoxes) {
    kqDataConfig tables;
    tables.put<kqWorldAreaTable>();
    tables.edit<kqWorldAreaTable>().records[1].pos = {100, 600};
    // The handler reads its tables through this global pointer, which now points to a local
    // object.
    g_DataConfig = &tables;
    const kqWorldPoint centre = world().getAreaCenterPos(1);
    EXPECT_EQ(centre.x, 100);
    // The vertical axis is turned round: the table counts from the other edge, so the result is
    // the map's height less 600.
    EXPECT_EQ(centre.y, WORLD_MAP_SIZE.y - 600);
    EXPECT_EQ(world().getAreaCenterPos(9).x, 0);
    // Reset before the local tables are destroyed, and before the ASSERT below, which could leave
    // the test early and skip a later reset.
    g_DataConfig = nullptr;
    world().addAwardBox(Json{{"AreaId", 4}});
    world().addAwardBox(Json{{"AreaId", 4}, {"Second", true}});
    // Two boxes of area 4 are waiting, and one call takes just the first. The box marked Second
    // has to remain.
    world().removeAreaAwardBox(4);
    ASSERT_EQ(map()["AreaAwardInfo"]["AreaAwardList"].size(), 1u);
    EXPECT_TRUE(map()["AreaAwardInfo"]["AreaAwardList"][0]["Second"]);
}

// ---- the player's cities --------------------------------------------------------------------------

TEST_F(WorldHandlerTest, ACityAnswerRefillsTheDefenceLineupsFromTheServersView) {
    world().cityDefence2Formation()->replace(7, 1007);  // an edit the answer overrides
    world().updateOccupyCityData(Json::parse(R"({
        "OccupyCityBaseInfo": {"NodeId": 201, "Fresh": true, "CityFormationBaseInfo": {"FormationList": [
            {"FormationType": 2, "FightValue": 1200, "LayOut": [1001]}]}},
        "CityFormationInfo": {"FormationList": [
            {"FormationType": 1, "FormationHeroInfo": {"HeroList": [{"FormationIndex": 1, "TemplateId": 3001},
                                                                     {"FormationIndex": 2, "TemplateId": 1001}]}},
            {"FormationType": 2, "FormationHeroInfo": {"HeroList": [{"FormationIndex": 4, "TemplateId": 1002}]}}]}})"));
    // Places count from 1 in the answer and from 0 in slots, so place 1 is slots[0]. Hero 3001 is
    // not in the player's hero list, so the slot is left at 0.
    EXPECT_EQ(world().cityDefence1Formation()->slots[0], 0) << "a lent hero the player does not own";
    EXPECT_EQ(world().cityDefence1Formation()->slots[1], 1001);
    EXPECT_EQ(world().cityDefence2Formation()->slots[3], 1002);
    // The edit had put 1007 in place 7, which is slots[6]. The answer refills the whole lineup, so
    // places it does not name are emptied.
    EXPECT_EQ(world().cityDefence2Formation()->slots[6], 0);
    // The answer has no lineup of type 3, so that one ends up empty.
    EXPECT_EQ(sorted({world().cityDefence3Formation()->slots.begin(), world().cityDefence3Formation()->slots.end()}),
              std::vector<int>{});
    EXPECT_TRUE(map()["OccupyCityInfo"]["OccupyCityList"][0]["Fresh"]);
    // The value comes from the city's new base info, where 1200 took the place of 900. Type 3 is
    // no longer listed there, hence no value for it.
    EXPECT_EQ(world().getFormationFightValue(2), 1200);
    EXPECT_EQ(world().getFormationFightValue(3), std::nullopt);
    ASSERT_NE(world().getCityFormationInfoByType(1), nullptr);
    EXPECT_EQ(world().getCityFormationInfoByType(3), nullptr);
}

TEST_F(WorldHandlerTest, TheDefenceEditorsLeaveOutTheOtherOwnLineupsTable) {
    struct Case {
        const char* name;
        double city;
        int lineupType;  // the type passed: the other own lineup
        std::vector<int> left;
    };
    // Heroes bound elsewhere are left out: those of the other own lineup and both own lineups of
    // the other city. Editing lineup 2 of A passes type 3 and gives 1002 from A plus 1003 and 1004
    // from B; 1001 stays available, as it stands in the lineup being edited.
    const Case cases[] = {
        {"lineup 2 of A", 201, 3, {1002, 1003, 1004}},
        {"lineup 3 of A", 201, 2, {1001, 1003, 1004}},
        {"lineup 2 of B", 202, 3, {1001, 1002, 1004}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler takes the edited city from the pending request and not from an argument, so
        // NodeId has to be set before each call.
        msgTemplate("SetCityFormationReq")["NodeId"] = c.city;
        // Never the friends' lent heroes 3001 and 3002.
        EXPECT_EQ(sorted(world().getHerosByInformation(c.lineupType)), c.left);
    }
}

TEST_F(WorldHandlerTest, AFriendHelpsOneCityOnly) {
    // The friend already helping the edited city is not barred from it. For A that leaves out
    // 7002, who helps B, and for B it is 7001.
    msgTemplate("SetCityFriendsFormationReq")["NodeId"] = 201;
    EXPECT_EQ(world().getLimitFriend(), std::vector<double>{7002});
    msgTemplate("SetCityFriendsFormationReq")["NodeId"] = 202;
    EXPECT_EQ(world().getLimitFriend(), std::vector<double>{7001});
}

TEST_F(WorldHandlerTest, TheAttackEditorsLeaveOutTheOtherAttackLineupsTable) {
    world().fightFormation1()->replace(1, 1001);
    world().fightFormation2()->replace(2, 1002);
    world().fightFormation3()->replace(3, 1005);
    struct Case {
        int kind;
        std::vector<int> left;
    };
    // Each attack editor leaves out the heroes of the other two attack lineups but not its own. A
    // kind that is no attack lineup gives an empty list.
    for (const Case& c : {Case{FormationType_WorldCityFight1, {1002, 1005}}, {FormationType_WorldCityFight2, {1001, 1005}},
                          {FormationType_WorldCityFight3, {1001, 1002}}, {FormationType_WorldCityDefence2, {}}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(sorted(world().getHerosLimitOnFightCity(c.kind)), c.left);
    }
}

TEST_F(WorldHandlerTest, ADefenceLineupEqualToItsCopySendsNothing) {
    Json& request = msgTemplate("SetCityFormationReq");
    request["NodeId"] = 201;
    world().cityDefence2Formation()->replace(1, 1001);
    // The copy is the state that closing compares with. It is taken after the edit above, so the
    // first closing finds no difference.
    world().copyDefenceFormation(2);
    world().closeDefenceEditor(2);
    EXPECT_TRUE(transport->sent.empty());
    // Placing one more hero after the copy makes the lineup differ from it, and closing the editor
    // now sends a request.
    world().cityDefence2Formation()->replace(2, 1002);
    world().closeDefenceEditor(2);
    // Guards the reading of the first request below, and shows that the earlier closing added
    // none.
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->msgIdOf(0), MSG_ID::SetCityFormation_Req);
    const Json body = transport->envelope(0)["Msg"];
    EXPECT_EQ(body["NodeId"], 201);
    EXPECT_EQ(body["FormationType"], 2);
    // The layout goes out with all twelve places, empty ones as 0. Places 1 and 2 hold the two
    // heroes placed above.
    EXPECT_EQ(body["LayOut"], Json::array({1001, 1002, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(WorldHandlerTest, TheLastAnswersTheWindowsReadAreHeldByKindTable) {
    using A = kqWorldHandler::Answer;
    struct Case {
        const char* name;
        A kind;
        const char* answer;
        long long nodeId, areaId;
        int result;
        bool wealth;
    };
    // An id inside the answer's entry wins over one beside it: 103 is read and not 7. Wealth
    // counts as brought when it is an object, even an empty one, but not when it is null. A
    // missing result reads as 0, and so does an id that comes as text.
    const Case cases[] = {
        {"another holder's node names it in its entry", A::PlayerResource,
         R"({"PlayerRes": {"NodeId": 103}, "NodeId": 7})", 103, 0, 0, false},
        {"a harvest names it in its entry", A::GainResource, R"({"OccupyRes": {"NodeId": 101}, "Wealth": {}})", 101, 0, 0, true},
        {"an area's box", A::AreaAward, R"({"AreaId": 2, "Wealth": {"MoneyGold": 5}})", 0, 2, 0, true},
        {"a won guarded node", A::NpcResourceFightResult, R"({"NodeId": 102, "Result": 3})", 102, 0, 3, false},
        {"a lost rob point", A::RandResourceFightResult, R"({"AreaId": 1, "Result": 0, "Wealth": null})", 0, 1, 0, false},
        {"a city result without a grade is a fail", A::PlayerCityFightResult, R"({"NodeId": 202})", 202, 0, 0, false},
        {"a node id beyond 2^53 stays exact", A::OccupiedEmptyCity, R"({"NodeId": 9007199254740993})", 9007199254740993LL, 0, 0,
         false},
        {"an id as text names nothing", A::GiveUpRandResource, R"({"AreaId": "2"})", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer = Json::parse(c.answer);
        world().holdAnswer(c.kind, answer);
        // Looked up again for each row, after the answer is held, so the pointer belongs to the
        // answer just given.
        const kqWorldHandler::HeldAnswer* held = world().heldAnswer(c.kind);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->nodeId, c.nodeId);
        EXPECT_EQ(held->areaId, c.areaId);
        EXPECT_EQ(held->result, c.result);
        EXPECT_EQ(held->broughtWealth, c.wealth);
        EXPECT_EQ(held->record, answer) << "the result windows show the answer as it came";
    }
    // Each kind is its own: another kind's answer leaves it, its own next answer replaces it.
    EXPECT_FALSE(world().heldAnswer(A::PlayerCity));
    // The area's box was held with area 2 by the table above, so the 3 read next shows the
    // replacement, while the harvest keeps its node 101.
    world().holdAnswer(A::AreaAward, Json{{"AreaId", 3}});
    EXPECT_EQ(world().heldAnswer(A::AreaAward)->areaId, 3);
    EXPECT_EQ(world().heldAnswer(A::GainResource)->nodeId, 101);
    // A window clears one before its request; an answer that is no record holds none.
    world().clearAnswer(A::RandResourceFightResult);
    EXPECT_FALSE(world().heldAnswer(A::RandResourceFightResult));
    // An answer that is null also removes the older one, so a window does not take the last
    // harvest for the new one.
    world().holdAnswer(A::GainResource, nullptr);
    EXPECT_FALSE(world().heldAnswer(A::GainResource));
    // A new player object holds none.
    world().init();
    // Both kinds were still held before init(): the box with area 3 and the fight result from the
    // table.
    EXPECT_FALSE(world().heldAnswer(A::AreaAward));
    EXPECT_FALSE(world().heldAnswer(A::NpcResourceFightResult));
}

}  // namespace
