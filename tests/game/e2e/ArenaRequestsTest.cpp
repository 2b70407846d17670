// The arena's requests and answers: what each request sends, what its answer leaves in the
// arena handler and which windows and events follow.
#include <gtest/gtest.h>

#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqArenaHandler.hpp"
#include "game/gamecore/kqGodEquipHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamelogic/arena/kqNetMsgArena.hpp"
#include "server/kqGameServer.hpp"
#include "tests/game/e2e/StandInRequestsSupport.hpp"

namespace {

using nettest::Json;

constexpr const char* kLoginTicket = "AR-LOGIN-TICKET";
const Json kDefence = Json::array({0, 0, 0, 0, 1001, 0, 0, 0, 0, 0, 0, 0});

class ArenaPresenter : public standin::RecordingPresenter {
public:
    void showArena() override { ++arenaWnds; }
    void showArenaFightRecord() override { ++recordWnds; }
    int arenaWnds = 0, recordWnds = 0;
};

class ArenaRequestsTest : public standin::StandInTest {
protected:
    ArenaRequestsTest() {
        const Json fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
        server = std::make_shared<standin::StandInTransport>(fixture);
        server->state.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", kLoginTicket}}, {});
        net().setTransport(server);
        *g_GameData = fixture["EnterGame"];
        login->markLoggedIn(Json(7), "account", kLoginTicket);
        kqSetUiPresenter(&ui);
    }
    kqArenaHandler& arena() { return *g_Self->kArenaHandler; }
    static Json ack(Json data) { return Json{{"Ret", 0}, {"RetData", std::move(data)}}; }
    // The device's defence lineup, as the lineup window leaves it.
    static void storeDefence(const Json& layOut) {
        kqArenaShieldFormation lineup;
        lineup.replaceSlots(layOut.get<std::vector<int>>());
        lineup.save();
    }
    std::vector<std::string> eventsFrom(size_t first) const {
        return {ui.events.begin() + static_cast<long>(std::min(first, ui.events.size())), ui.events.end()};
    }

    ArenaPresenter ui;
};

TEST_F(ArenaRequestsTest, AnswersUpdateTheArenaHandlerTable) {
    const Json base{{"Rank", 40}, {"BestRank", 30}, {"GodEquipId", 4}, {"PlayerId", 7}};
    const Json combat{{"CombatCount", 3}, {"MaxCombatCount", 5}, {"LastCombatTm", 100}};
    const Json stored{{"FormationId", 2},
                      {"FormationHeroInfo", {{"HeroList", Json::array({{{"FormationIndex", 5}, {"TemplateId", 1001}}})}}}};
    const Json players = Json::array({{{"ArenaBaseInfo", {{"PlayerId", 90}, {"Rank", 39}}}}});
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> events;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"info keeps its four parts and opens the window once",
         [&] {
             kqNetMsgArena::ArenaInfo_Ack(ack({{"ArenaBaseInfo", base}, {"CombatInfo", combat}, {"FormationInfo", stored},
                                               {"PlayersInfo", players}}));
         },
         {"Event_ArenaInfoUpdate"},
         [&] {
             EXPECT_EQ(*arena().ArenaBaseInfo, base);
             EXPECT_EQ(*arena().CombatInfo, combat);
             EXPECT_EQ(*arena().FormationInfo, stored);
             EXPECT_EQ(*arena().PlayersInfo, players);
             EXPECT_EQ(ui.arenaWnds, 1);
             EXPECT_EQ(sentCount(), 0u);  // the stored lineup has heroes: nothing is saved
         }},
        {"a second info answer opens no second window",
         [&] { kqNetMsgArena::ArenaInfo_Ack(ack({{"ArenaBaseInfo", base}})); },
         {"Event_ArenaInfoUpdate"},
         [&] { EXPECT_EQ(ui.arenaWnds, 1); }},
        {"cool-down clear takes the counts and the wealth",
         [&] {
             kqNetMsgArena::ClearArenaCombatCD_Ack(
                 ack({{"CombatInfo", {{"CombatCount", 3}, {"LastCombatTm", 0}}}, {"Wealth", {{"Gold", 123}}}}));
         },
         {"Event_Update_Wealth", "Event_ArenaCombatClearCD"},
         [&] {
             EXPECT_EQ((*arena().CombatInfo)["LastCombatTm"], 0);
             EXPECT_EQ(game()["BaseInfo"]["Wealth"]["Gold"], 123);
         }},
        {"bought challenges",
         [&] { kqNetMsgArena::ResetArenaCombatCount_Ack(ack({{"CombatInfo", {{"CombatCount", 5}}}})); },
         {"Event_ArenaCombatCountUpdate"},
         [&] { EXPECT_EQ((*arena().CombatInfo)["CombatCount"], 5); }},
        {"refreshed opponents",
         [&] { kqNetMsgArena::ReFreshArenaPlayers_Ack(ack(Json::array({{{"ArenaBaseInfo", {{"PlayerId", 91}}}}}))); },
         {"Event_ArenaInfoUpdate"},
         [&] { EXPECT_EQ((*arena().PlayersInfo)[0]["ArenaBaseInfo"]["PlayerId"], 91); }},
        {"a refused defence save keeps the stored lineup, still with its event",
         [&] {
             arena().newFormationId = 9;
             arena().newLayOut = Json::array({1001});
             kqNetMsgArena::SaveArenaFormation_Ack(Json{{"Ret", 1}});
         },
         {"Event_ArenaMyFormationUpdate"},
         [&] { EXPECT_EQ(*arena().FormationInfo, stored); }},
        {"an accepted defence save rebuilds the hero list from the lineup sent",
         [&] {
             arena().newFormationId = 0;
             arena().newLayOut = kDefence;
             kqNetMsgArena::SaveArenaFormation_Ack(Json{{"Ret", 0}});
         },
         {"Event_ArenaMyFormationUpdate"},
         [&] {
             EXPECT_EQ((*arena().FormationInfo)["FormationId"], 0);
             const Json& list = (*arena().FormationInfo)["FormationHeroInfo"]["HeroList"];
             ASSERT_EQ(list.size(), 1u);
             EXPECT_EQ(list[0]["FormationIndex"], 5);
             EXPECT_EQ(list[0]["TemplateId"], 1001);
         }},
        {"the report list opens the record window",
         [&] { kqNetMsgArena::FightReportList_Ack(ack(Json::array({{{"Id", 3}}}))); },
         {},
         [&] {
             EXPECT_EQ((*arena().FightReportListAckData)[0]["Id"], 3);
             EXPECT_EQ(ui.recordWnds, 1);
         }},
        {"answers without their parts change nothing",
         [&] {
             for (const Json& data : {Json(), Json("x"), Json(5)}) {
                 kqNetMsgArena::ArenaInfo_Ack(ack(data));
                 kqNetMsgArena::ClearArenaCombatCD_Ack(ack(data));
                 kqNetMsgArena::ReFreshArenaPlayers_Ack(ack(data));
                 kqNetMsgArena::FightReportList_Ack(ack(data));
             }
             kqNetMsgArena::ResetArenaCombatCount_Ack(ack({{"CombatInfo", 4}, {"Wealth", "x"}}));
         },
         {"Event_ArenaCombatCountUpdate"},
         [&] {
             EXPECT_EQ((*arena().CombatInfo)["CombatCount"], 5);
             EXPECT_EQ((*arena().PlayersInfo)[0]["ArenaBaseInfo"]["PlayerId"], 91);
             EXPECT_EQ(ui.recordWnds, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t from = ui.events.size();
        c.run();
        EXPECT_EQ(eventsFrom(from), c.events);
        c.check();
    }
}

TEST_F(ArenaRequestsTest, TheResultAnswerMovesTheRankAndRaisesItsEventsInOrder) {
    arena().ArenaBaseInfo = Json{{"Rank", 40}, {"BestRank", 30}};
    struct Case {
        Json isBest, rank;
        int bestAfter;
    };
    for (const Case& c : {Case{0, 35, 30}, Case{1, 20, 20}}) {
        const size_t from = ui.events.size();
        const Json before = (*arena().ArenaBaseInfo)["Rank"];
        kqNetMsgArena::ArenaFightResultSyn_Ack(ack({{"IsBestRank", c.isBest}, {"Rank", c.rank}, {"Result", 1},
                                                    {"RewardData", Json::array({{{"type", 3}}})}}));
        EXPECT_EQ(eventsFrom(from), (std::vector<std::string>{"Event_ArenaInfoUpdate", "Event_ArenaFightResultSyn_Ack"}));
        EXPECT_EQ(arena().oldRank, before);
        EXPECT_EQ((*arena().ArenaBaseInfo)["Rank"], c.rank);
        EXPECT_EQ((*arena().ArenaBaseInfo)["BestRank"], c.bestAfter);
        EXPECT_EQ(g_BattleResultSynAck["Rank"], c.rank);
        EXPECT_EQ(arena().result, 1);
    }
    // An answer with nothing in it still lets the battle finish.
    const size_t from = ui.events.size();
    kqNetMsgArena::ArenaFightResultSyn_Ack(ack(Json()));
    EXPECT_EQ(eventsFrom(from).back(), "Event_ArenaFightResultSyn_Ack");
}

TEST_F(ArenaRequestsTest, RequestsSendTheirFields) {
    // Before any arena record the defence save carries the selected treasure.
    g_Self->kGodEquipHandler->curGodEquipId = 6;
    kqNetMsgArena::SaveArenaFormation_Req(3, kDefence);
    EXPECT_EQ(lastBody(), (Json{{"FormationId", 3}, {"LayOut", kDefence}, {"GodEquipId", 6}}));
    // With one, the record's treasure.
    arena().ArenaBaseInfo = Json{{"GodEquipId", 4}};
    kqNetMsgArena::SaveArenaFormation_Req(3, kDefence);
    EXPECT_EQ(lastBody()["GodEquipId"], 4);
    kqNetMsgArena::ArenaFight_Req(2, kDefence, 90);
    EXPECT_EQ(lastBody(), (Json{{"FormationId", 2}, {"LayOut", kDefence}, {"PlayerId", 90}, {"GodEquipId", 6}}));
    arena().enterArenaFightRecordReq();
    EXPECT_EQ(lastBody(), (Json{{"FightType", EFightType::EFightType_Arena}}));
    kqNetMsgArena::FightReportInfo_Req(12);
    EXPECT_EQ(lastBody(), (Json{{"Id", 12}}));
}

TEST_F(ArenaRequestsTest, AnEmptyStoredDefenceIsFilledFromTheDeviceAndSaved) {
    storeDefence(kDefence);
    arena().onAfterEnterGame();  // the lineups are made on entering the game
    kqNetMsgArena::ArenaInfo_Ack(ack({{"ArenaBaseInfo", {{"Rank", 40}}}, {"FormationInfo", {{"FormationId", 0}}}}));
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_EQ(lastSent()["Header"]["MsgID"], MSG_ID::SaveArenaFormation_Req);
    EXPECT_EQ(lastBody()["LayOut"], kDefence);
}

TEST_F(ArenaRequestsTest, TheArenaOpensFromItsDataWhileFresh) {
    arena().openArenaWnd();
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_EQ(lastSent()["Header"]["MsgID"], MSG_ID::ArenaInfo_Req);
    kqNetMsgArena::ArenaInfo_Ack(ack({{"ArenaBaseInfo", {{"Rank", 40}}}, {"FormationInfo", {{"FormationHeroInfo", {{"HeroList", {1}}}}}}}));
    arena().openArenaWnd();
    EXPECT_EQ(sentCount(), 1u);
    EXPECT_EQ(ui.arenaWnds, 2);
    arena().updateTime -= kqArenaHandler::kRefreshSeconds;
    arena().openArenaWnd();
    EXPECT_EQ(sentCount(), 2u);
}

}  // namespace
