// The arena's requests and answers: what each request sends, what its answer leaves in the
// arena handler and which windows and events follow, by hand-made answers and against the
// stand-in server; a duel is fought end to end, its battle played headless by the battle
// program as the server checks it.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamelogic/arena/kqNetMsgArena.hpp"
#include "native/kqGlobalUtil.hpp"
#include "protocol/EErrorCode.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerBattle.hpp"
#include "game/gamecore/arena/kqArenaScreens.hpp"
#include "tests/game/e2e/StandInRequestsSupport.hpp"

namespace {

using nettest::Json;
using nettest::upperMd5;

// The server's game entry, the client's login and the text hashed for the duel's result ticket
// must all use this one value; with different ones the expected hash in the duel test would not
// match.
constexpr const char* kArenaLoginTicket = "AR-LOGIN-TICKET";
// Twelve slots of hero template ids, 0 for an empty one. Positions in the records count from 1, so
// 1001 at index 4 comes back as FormationIndex 5.
const Json kDefence = Json::array({0, 0, 0, 0, 1001, 0, 0, 0, 0, 0, 0, 0});

using standin::kGuanYu;
// Differs from kDefence in both hero and slot, so a request body shows which of the two lineups it
// was built from.
const Json kZhangFei = Json::array({0, 0, 0, 0, 0, 0, 0, 1002, 0, 0, 0, 0});

struct ArenaStandInScreens : standin::RecordedScreens {
    int arenaWnds = 0, recordWnds = 0;
    // Stays -1 if the duel's event never comes or comes while there is no combat system, which
    // keeps both apart from a combat type that was really read.
    int battleAtFightEvent = -1;
};

// Records as recordShown does, and the arena's windows, and which battle ran at the duel's event.
void recordArena(standin::Listening& listening, ArenaStandInScreens& ui) {
    standin::recordShown(listening, ui);
    listening.on<kqShowArena>([&ui](const kqShowArena&) { ++ui.arenaWnds; });
    listening.on<kqShowArenaFightRecord>([&ui](const kqShowArenaFightRecord&) { ++ui.recordWnds; });
    // The combat type has to be read inside the listener: once the answer is handled the battle
    // has begun, and a later look could not tell whether the event came before it or after.
    listening.on<kqFollowGameEvent>([&ui](const kqFollowGameEvent& r) {
        ui.events.push_back(r.name);
        if (r.name == "Event_ArenaFight_Ack") ui.battleAtFightEvent = g_CombatSystem ? g_CombatSystem->combatType : -1;
    });
}

// Joins the real client handlers to an in-process server through StandInTransport. A test either
// calls an _Ack handler with a hand-made answer, or sends a _Req and lets flush or settle deliver
// what the server queued. ui collects the events and windows that follow, and sentCount and
// lastBody show what went out.
class ArenaRequestsTest : public standin::StandInTest {
protected:
    // Both sides begin from the same fixture: the server enters the game by a direct request, the
    // client gets the EnterGame part copied into its data and is marked logged in with the same
    // ticket. The listeners come last, so nothing raised during this set-up is recorded.
    ArenaRequestsTest() {
        const Json fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
        server = std::make_shared<standin::StandInTransport>(fixture);
        server->state.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", kArenaLoginTicket}}, {});
        net().setTransport(server);
        *g_GameData = fixture["EnterGame"];
        login->markLoggedIn(Json(7), "account", kArenaLoginTicket);
        arenaListening.emplace();
        recordArena(*arenaListening, ui);
    }
    kqArenaHandler& arena() { return *g_Self->kArenaHandler; }
    // Delivers the answers, and those of the requests they send, until none is left.
    void settle() {
        while (!server->answers.empty()) flush();
    }
    // The server's own arena record, open to writing. Tests put it into the state a request should
    // meet, such as used-up challenges, and read it back to see what the server kept as opposed to
    // what the client holds.
    Json& serverArena() { return const_cast<Json&>(server->state.fixture())["Arena"]; }
    // The brackets are part of the search, so code 7 is not found inside [17].
    bool refusedWith(int code) const { return lastBubble().find("[" + std::to_string(code) + "]") != std::string::npos; }
    // Finds a refusal with whatever code, by the full stop that stands directly before the
    // bracketed number. It therefore depends on how the bubble's text is put together.
    bool refused() const { return lastBubble().find(".[") != std::string::npos; }
    // Takes the whole players record and keeps the order of its RankList, so comparing the result
    // checks the order of the opponents as well as their ranks.
    static std::vector<long long> ranksOf(const Json& players) {
        std::vector<long long> ranks;
        for (const Json& p : players["RankList"]) ranks.push_back(p["ArenaBaseInfo"]["Rank"].get<long long>());
        return ranks;
    }
    static Json ack(Json data) { return Json{{"Ret", 0}, {"RetData", std::move(data)}}; }
    // The device's defence lineup, as the lineup window leaves it.
    static void storeDefence(const Json& layOut) {
        // Saves through a lineup object of its own, not the one the arena handler holds. Tests
        // call this before onAfterEnterGame, which is where the handler's lineups are made; stored
        // later, the defence would not be in them.
        kqArenaShieldFormation lineup;
        lineup.replaceSlots(layOut.get<std::vector<int>>());
        lineup.save();
    }
    std::vector<std::string> eventsFrom(size_t first) const {
        // The start is held to the list's size, so an index past the end gives an empty list and
        // not an invalid range.
        return {ui.events.begin() + static_cast<long>(std::min(first, ui.events.size())), ui.events.end()};
    }

    ArenaStandInScreens ui;
    // Last, so its openers go first.
    std::optional<standin::Listening> arenaListening;
};

// The rows share one handler and run in order, each building on what the earlier ones left: the
// last row expects the count 5 and the player 91 set by rows before it. Moving or removing a row
// changes what later ones find.
TEST_F(ArenaRequestsTest, AnswersUpdateTheArenaHandlerTable) {
    // The device's defence, copied on entering the game: an accepted save rebuilds the held
    // defence from that copy.
    storeDefence(kDefence);
    arena().onAfterEnterGame();
    const Json base{{"Rank", 40}, {"BestRank", 30}, {"GodEquipId", 4}, {"PlayerId", 7}};
    const Json combat{{"CombatCount", 3}, {"MaxCombatCount", 5}, {"LastCombatTm", 100}};
    const Json stored{{"FormationId", 2},
                      {"FormationHeroInfo", {{"HeroList", Json::array({{{"FormationIndex", 5}, {"TemplateId", 1001}}})}}}};
    const Json players = Json::array({{{"ArenaBaseInfo", {{"PlayerId", 90}, {"Rank", 39}}}}});
    struct Case {
        const char* name;
        std::function<void()> run;
        // The exact events of this row in their order; one too many fails as much as one missing.
        std::vector<std::string> events;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"info keeps its four parts and opens the window once",
         [&] {
             kqNetMsgArena::ArenaInfo_Ack(ack({{"ArenaBaseInfo", base}, {"CombatInfo", combat}, {"FormationInfo", stored},
                                               {"PlayersInfo", players}}));
         },
         // The device's defence takes the server's first.
         {"Event_ArenaShieldFormation_SlotHeroChanged", "Event_ArenaInfoUpdate"},
         [&] {
             EXPECT_EQ(*arena().arenaBaseInfo(), base);
             // The later rows overwrite the combat record and the players, so the parts are
             // compared here, straight after the first answer.
             EXPECT_EQ(*arena().combatInfo(), combat);
             EXPECT_EQ(*arena().formationInfo(), stored);
             EXPECT_EQ(*arena().playersInfo(), players);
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
             // The answer's CombatInfo reaches the arena's record, while its Wealth goes into the
             // player's game data.
             EXPECT_EQ((*arena().combatInfo())["LastCombatTm"], 0);
             EXPECT_EQ(game()["BaseInfo"]["Wealth"]["Gold"], 123);
         }},
        {"bought challenges",
         [&] { kqNetMsgArena::ResetArenaCombatCount_Ack(ack({{"CombatInfo", {{"CombatCount", 5}}}})); },
         {"Event_ArenaCombatCountUpdate"},
         [&] { EXPECT_EQ((*arena().combatInfo())["CombatCount"], 5); }},
        {"refreshed opponents",
         [&] { kqNetMsgArena::ReFreshArenaPlayers_Ack(ack(Json::array({{{"ArenaBaseInfo", {{"PlayerId", 91}}}}}))); },
         {"Event_ArenaInfoUpdate"},
         [&] { EXPECT_EQ((*arena().playersInfo())[0]["ArenaBaseInfo"]["PlayerId"], 91); }},
        {"a refused defence save keeps the stored lineup, still with its event",
         [&] {
             // The refusal carries no data, so the lineup must still equal the one kept by the
             // first row; the event is raised all the same.
             kqNetMsgArena::SaveArenaFormation_Ack(Json{{"Ret", 1}});
         },
         {"Event_ArenaMyFormationUpdate"},
         [&] { EXPECT_EQ(*arena().formationInfo(), stored); }},
        {"an accepted defence save rebuilds the hero list from the lineup sent",
         [&] {
             kqNetMsgArena::SaveArenaFormation_Ack(Json{{"Ret", 0}});
         },
         {"Event_ArenaMyFormationUpdate"},
         [&] {
             // The answer brings only Ret, so all that is checked here comes from the client: the
             // id from newFormationId and the heroes from the device's copy. Of the twelve slots
             // only index 4 is filled, which gives one entry with FormationIndex 5 and TemplateId
             // 1001.
             EXPECT_EQ((*arena().formationInfo())["FormationId"], arena().newFormationId());
             const Json& list = (*arena().formationInfo())["FormationHeroInfo"]["HeroList"];
             ASSERT_EQ(list.size(), 1u);
             EXPECT_EQ(list[0]["FormationIndex"], 5);
             EXPECT_EQ(list[0]["TemplateId"], 1001);
         }},
        {"the report list opens the record window",
         [&] { kqNetMsgArena::FightReportList_Ack(ack(Json::array({{{"Id", 3}}}))); },
         {},
         [&] {
             EXPECT_EQ((*arena().fightReportListAckData())[0]["Id"], 3);
             EXPECT_EQ(ui.recordWnds, 1);
         }},
        {"answers without their parts change nothing",
         [&] {
             // Null, a string and a number in place of the data, each given to four handlers. None
             // of these twelve answers may raise an event: the single one expected for this row
             // belongs to the call after the loop.
             for (const Json& data : {Json(), Json("x"), Json(5)}) {
                 kqNetMsgArena::ArenaInfo_Ack(ack(data));
                 kqNetMsgArena::ClearArenaCombatCD_Ack(ack(data));
                 kqNetMsgArena::ReFreshArenaPlayers_Ack(ack(data));
                 kqNetMsgArena::FightReportList_Ack(ack(data));
             }
             // Here the data is a record but its parts are not. The count event still comes,
             // without a wealth event, and the count stays at 5.
             kqNetMsgArena::ResetArenaCombatCount_Ack(ack({{"CombatInfo", 4}, {"Wealth", "x"}}));
         },
         {"Event_ArenaCombatCountUpdate"},
         [&] {
             EXPECT_EQ((*arena().combatInfo())["CombatCount"], 5);
             EXPECT_EQ((*arena().playersInfo())[0]["ArenaBaseInfo"]["PlayerId"], 91);
             EXPECT_EQ(ui.recordWnds, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks where this row's events begin, since ui.events grows over the whole test.
        const size_t from = ui.events.size();
        c.run();
        EXPECT_EQ(eventsFrom(from), c.events);
        c.check();
    }
}

// The second round starts from the rank the first one left. Rank 35 without the best flag moves
// the rank from 40 and leaves the best at 30; rank 20 with the flag sets both to 20.
TEST_F(ArenaRequestsTest, TheResultAnswerMovesTheRankAndRaisesItsEventsInOrder) {
    arena().updateArenaRoleInfoData(Json{{"Rank", 40}, {"BestRank", 30}});
    struct Case {
        Json isBest, rank;
        int bestAfter;
    };
    for (const Case& c : {Case{0, 35, 30}, Case{1, 20, 20}}) {
        const size_t from = ui.events.size();
        // A copy, because the answer overwrites the rank: 40 in the first round, 35 in the second.
        // oldRank must then give this value.
        const Json before = (*arena().arenaBaseInfo())["Rank"];
        kqNetMsgArena::ArenaFightResultSyn_Ack(ack({{"IsBestRank", c.isBest}, {"Rank", c.rank}, {"Result", 1},
                                                    {"RewardData", Json::array({{{"type", 3}}})}}));
        EXPECT_EQ(eventsFrom(from), (std::vector<std::string>{"Event_ArenaInfoUpdate", "Event_ArenaFightResultSyn_Ack"}));
        EXPECT_EQ(arena().oldRank(), before);
        EXPECT_EQ((*arena().arenaBaseInfo())["Rank"], c.rank);
        EXPECT_EQ((*arena().arenaBaseInfo())["BestRank"], c.bestAfter);
        // No battle runs: no battle's result keeps the answer.
        EXPECT_TRUE(kqCombatResult::runningAnswer().empty());
        EXPECT_EQ(arena().result(), 1);
    }
    // An answer with nothing in it still lets the battle finish.
    const size_t from = ui.events.size();
    // The data is null, so there is no rank to take over. Only the last event is looked at, the
    // one that tells the battle its result was answered.
    kqNetMsgArena::ArenaFightResultSyn_Ack(ack(Json()));
    EXPECT_EQ(eventsFrom(from).back(), "Event_ArenaFightResultSyn_Ack");
}

// Bodies are mostly compared whole, so a field too many fails like a missing one. The first save
// has to come before updateArenaRoleInfoData, since afterwards the arena record supplies the
// treasure.
TEST_F(ArenaRequestsTest, RequestsSendTheirFields) {
    // Before any arena record the defence save carries the selected treasure.
    g_Self->kGodEquipHandler->setCurGodEquipId(6);
    kqNetMsgArena::SaveArenaFormation_Req(3, kDefence);
    EXPECT_EQ(lastBody(), (Json{{"FormationId", 3}, {"LayOut", kDefence}, {"GodEquipId", 6}}));
    // With one, the record's treasure.
    arena().updateArenaRoleInfoData(Json{{"GodEquipId", 4}});
    kqNetMsgArena::SaveArenaFormation_Req(3, kDefence);
    EXPECT_EQ(lastBody()["GodEquipId"], 4);
    kqNetMsgArena::ArenaFight_Req(2, kDefence, 90);
    // The attack carries the selected treasure 6 even though the arena record now says 4; only the
    // defence save follows the record.
    EXPECT_EQ(lastBody(), (Json{{"FormationId", 2}, {"LayOut", kDefence}, {"PlayerId", 90}, {"GodEquipId", 6}}));
    arena().enterArenaFightRecordReq();
    EXPECT_EQ(lastBody(), (Json{{"FightType", EFightType::EFightType_Arena}}));
    kqNetMsgArena::FightReportInfo_Req(12);
    EXPECT_EQ(lastBody(), (Json{{"Id", 12}}));
}

TEST_F(ArenaRequestsTest, AnEmptyStoredDefenceIsFilledFromTheDeviceAndSaved) {
    storeDefence(kDefence);
    arena().onAfterEnterGame();  // the lineups are made on entering the game
    // The stored formation has an id but no hero list at all, which counts as an empty defence
    // just as an empty list does.
    kqNetMsgArena::ArenaInfo_Ack(ack({{"ArenaBaseInfo", {{"Rank", 40}}}, {"FormationInfo", {{"FormationId", 0}}}}));
    // The info answer was handed in directly, so the one request counted is the save that the
    // handler sent by itself.
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_EQ(lastSent()["Header"]["MsgID"], MSG_ID::SaveArenaFormation_Req);
    EXPECT_EQ(lastBody()["LayOut"], kDefence);
}

// The first opening only asks, and its window comes with the answer. The second opens a window
// from the data held and sends nothing, hence two windows for one request. After kRefreshSeconds
// the data is too old and an opening asks again.
TEST_F(ArenaRequestsTest, TheArenaOpensFromItsDataWhileFresh) {
    arena().openArenaWnd();
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_EQ(lastSent()["Header"]["MsgID"], MSG_ID::ArenaInfo_Req);
    // The hero list must not be empty here: an empty defence would be saved at once, and that
    // request would upset the counts below.
    kqNetMsgArena::ArenaInfo_Ack(ack({{"ArenaBaseInfo", {{"Rank", 40}}}, {"FormationInfo", {{"FormationHeroInfo", {{"HeroList", {1}}}}}}}));
    arena().openArenaWnd();
    EXPECT_EQ(sentCount(), 1u);
    EXPECT_EQ(ui.arenaWnds, 2);
    h.stepSeconds(kqArenaHandler::kRefreshSeconds);
    arena().openArenaWnd();
    EXPECT_EQ(sentCount(), 2u);
}

// ---- against the stand-in server ----------------------------------------------------------

class ArenaStandInTest : public ArenaRequestsTest {
protected:
    // Duels and replays need a combat system and the game's data tables, which the hand-made
    // answers above do without.
    ArenaStandInTest() {
        g_CombatSystem = kqCombatSystem::create();
        // The shipped data: the heroes fight.
        config.init();
        g_DataConfig = &config;
    }
    // config is destroyed before the base fixture is, so the global pointer is cleared first;
    // otherwise it would point to a dead object during the rest of the teardown.
    ~ArenaStandInTest() override { g_DataConfig = nullptr; }
    // Read from the client's data, so a price shows here only once the server's answer has been
    // delivered.
    long long diamonds() const { return game()["BaseInfo"]["Wealth"]["MoneyDiamond"].get<long long>(); }

    kqDataConfig config;
};

// All rows talk to one server and run in order: prices add up, and the opponents offered and the
// stored defence carry over. A refused row must raise no event, and several check that nothing was
// spent or started either.
TEST_F(ArenaStandInTest, TheArenaRequestsTable) {
    storeDefence(kDefence);
    arena().onAfterEnterGame();  // the lineups are made on entering the game
    // A player whose defence the server does not hold yet, at a VIP level of two rounds a day.
    serverArena()["Info"]["FormationInfo"] = Json{{"FormationId", 0}, {"FormationHeroInfo", {{"HeroList", Json::array()}}}};
    const_cast<Json&>(server->state.fixture())["EnterGame"]["BaseInfo"]["VipLevel"] = 3;
    struct Case {
        const char* name;
        std::function<void()> send;
        int refusedWith;  // 0: answered
        std::vector<std::string> events;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"the first opening asks for the record, whose empty defence is filled from the device and saved",
         [&] { arena().openArenaWnd(); }, 0, {"Event_ArenaInfoUpdate", "Event_ArenaMyFormationUpdate"},
         [&] {
             // Settling delivers two answers in this row. The record's answer makes the client
             // send a save, so the first request is the info and the last one is the save.
             EXPECT_EQ(server->sent[0]["Header"]["MsgID"], MSG_ID::ArenaInfo_Req);
             EXPECT_EQ((*arena().arenaBaseInfo())["Rank"], 120);
             EXPECT_EQ(ranksOf(*arena().playersInfo()), (std::vector<long long>{98, 105, 110, 115}));
             EXPECT_EQ(ui.arenaWnds, 1);
             EXPECT_EQ(lastSent()["Header"]["MsgID"], MSG_ID::SaveArenaFormation_Req);
             EXPECT_EQ(lastBody()["LayOut"], kDefence);
             // The server's own copy. The save sends only template ids by slot, so the level 12
             // was filled in by the server from the hero it holds.
             const Json& held = serverArena()["Info"]["FormationInfo"]["FormationHeroInfo"]["HeroList"];
             ASSERT_EQ(held.size(), 1u);
             EXPECT_EQ(held[0]["FormationIndex"], 5);
             EXPECT_EQ(held[0]["Level"], 12);
             EXPECT_EQ((*arena().formationInfo())["FormationHeroInfo"]["HeroList"][0]["TemplateId"], 1001);
         }},
        {"a refresh offers the next opponents", [] { kqNetMsgArena::ReFreshArenaPlayers_Req(); }, 0,
         {"Event_ArenaInfoUpdate"},
         [&] { EXPECT_EQ(ranksOf(*arena().playersInfo()), (std::vector<long long>{105, 110, 115, 125})); }},
        {"no cool-down to clear before a duel", [] { kqNetMsgArena::ClearArenaCombatCD_Req(); },
         EErrorCode_InvalidRequest, {}, nullptr},
        {"the cool-down cleared for the game's price",
         [&] {
             // A time other than 0 gives the request a cool-down to clear; the row before shows it
             // refused without one.
             serverArena()["Info"]["CombatInfo"]["LastCombatTm"] = 1000;
             kqNetMsgArena::ClearArenaCombatCD_Req();
         },
         0, {"Event_Update_Wealth", "Event_ArenaCombatClearCD"},
         [&] {
             EXPECT_EQ((*arena().combatInfo())["LastCombatTm"], 0);
             EXPECT_EQ(diamonds(), 490);
         }},
        {"no new round of challenges while some are left", [] { kqNetMsgArena::ResetArenaCombatCount_Req(); },
         EErrorCode_InvalidRequest, {}, nullptr},
        {"new rounds of challenges at the game's prices",
         [&] {
             // The first round is settled here and the second by the loop that runs the rows, so
             // the events come as two pairs of wealth and count.
             for (int round = 0; round < 2; ++round) {
                 // Uses up the challenges on the server, since a new round is refused while some
                 // are left.
                 serverArena()["Info"]["CombatInfo"]["CombatCount"] = 5;
                 kqNetMsgArena::ResetArenaCombatCount_Req();
                 if (round == 0) settle();
             }
         },
         0, {"Event_Update_Wealth", "Event_ArenaCombatCountUpdate", "Event_Update_Wealth", "Event_ArenaCombatCountUpdate"},
         [&] {
             EXPECT_EQ((*arena().combatInfo())["CombatCount"], 0);
             EXPECT_EQ((*arena().combatInfo())["ResetCount"], 2);
             // The first round costs 20 and the second 50, which leaves 420 of the 490 that
             // remained after the cool-down.
             EXPECT_EQ(diamonds(), 490 - 20 - 50);
         }},
        {"a round more than the VIP level allows",
         [&] {
             // The challenges are used up again, so the refusal comes from the limit on rounds and
             // not from challenges left over.
             serverArena()["Info"]["CombatInfo"]["CombatCount"] = 5;
             kqNetMsgArena::ResetArenaCombatCount_Req();
         },
         EErrorCode_LevelLimit, {}, [&] { EXPECT_EQ(diamonds(), 490 - 20 - 50); }},
        {"a defence of a hero not held is refused and the stored one kept",
         [] { kqNetMsgArena::SaveArenaFormation_Req(0, Json::array({0, 0, 9999, 0, 0, 0, 0, 0, 0, 0, 0, 0})); },
         EErrorCode_InvalidRequest, {},
         [&] { EXPECT_EQ(serverArena()["Info"]["FormationInfo"]["FormationHeroInfo"]["HeroList"][0]["TemplateId"], 1001); }},
        {"a duel with an opponent not offered", [] { kqNetMsgArena::ArenaFight_Req(0, kGuanYu, 100002); },
         EErrorCode_InvalidRequest, {}, [&] { EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_UNKNOWN); }},
        {"no duel yet: the record window opens on the fixture's defence", [&] { arena().enterArenaFightRecordReq(); }, 0, {},
         [&] {
             const Json& list = (*arena().fightReportListAckData())["FightReportList"];
             ASSERT_EQ(list.size(), 1u);
             // The report concerns the defence, so the enemy it names is the one who attacked the
             // player.
             EXPECT_EQ(list[0]["EnemyRoleId"], 100001);
             EXPECT_EQ(ui.recordWnds, 1);
         }},
        {"a report the server does not hold", [] { kqNetMsgArena::FightReportInfo_Req(99); },
         EErrorCode_InvalidRequest, {}, [&] { EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_UNKNOWN); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bubble keeps its last text, and without this a refusal from an earlier row would be
        // taken for this row's.
        g_Bubble->clearLastBubbleText();
        const size_t from = ui.events.size();
        c.send();
        settle();
        if (c.refusedWith)
            EXPECT_TRUE(refusedWith(c.refusedWith)) << lastBubble();
        else
            EXPECT_FALSE(refused()) << lastBubble();
        EXPECT_EQ(eventsFrom(from), c.events);
        // Rows with nothing more to check pass nullptr, which makes an empty function; calling it
        // would throw.
        if (c.check) c.check();
    }
}

// Takes one duel through its whole course: opening, fight request, battle played by the separate
// program, result sent, rank and rewards, then the report and its replay. Each step uses what the
// previous one left in the handler or on the server.
TEST_F(ArenaStandInTest, ADuelIsFoughtEndToEnd) {
    const std::string program = kqserver::defaultBattleProgram();
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "kq-battle is not built beside the test at " << program;
    storeDefence(kDefence);
    arena().onAfterEnterGame();  // the lineups are made on entering the game
    arena().openArenaWnd();
    settle();
    ASSERT_TRUE(arena().playersInfo().has_value());
    // Copied before the fight, because the result's answer changes the wealth in place and the
    // rewards are checked as differences.
    const Json wealth = game()["BaseInfo"]["Wealth"];

    // The best-ranked opponent offered, fought with the attack lineup.
    const Json rival = (*arena().playersInfo())["RankList"][0]["ArenaBaseInfo"];
    // The rival is a copy too: the result's answer brings a new list of opponents in which he no
    // longer stands.
    ASSERT_EQ(rival["Rank"], 98);
    g_Self->kGodEquipHandler->setCurGodEquipId(5);
    const size_t from = ui.events.size();
    kqNetMsgArena::ArenaFight_Req(3, kGuanYu, rival["PlayerId"].get<long long>());
    EXPECT_EQ(lastBody()["LayOut"], kGuanYu);
    flush();
    ASSERT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_ARENA);
    // The arena's event comes before its battle starts.
    EXPECT_EQ(ui.battleAtFightEvent, COMBAT_TYPE_UNKNOWN);
    ASSERT_FALSE(eventsFrom(from).empty());
    EXPECT_EQ(eventsFrom(from)[0], "Event_ArenaFight_Ack");

    // The defence lineup is edited while the duel runs.
    arena().curShieldFormation()->replaceSlots(kZhangFei.get<std::vector<int>>());
    arena().curShieldFormation()->save();
    const int defenceFormation = arena().curShieldFormation()->techId;

    // The record the client was given for this duel. It supplies the input of the battle program
    // and the seed the result must repeat.
    const Json* battle = g_CombatSystem->combatData ? g_CombatSystem->combatData->getRecord(COMBAT_TYPE_ARENA) : nullptr;
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ((*battle)["BattleInfo"]["EnemyRoleId"], rival["PlayerId"]);
    // The program gets the same BattleInfo as the client, so its result belongs to the fight the
    // server set up.
    const kqserver::BattleRun run =
        kqserver::runBattleProgram(program, Json{{"BattleInfo", (*battle)["BattleInfo"]}, {"combatType", 2}, {"auto", true}});
    ASSERT_TRUE(run.outcome) << run.error;
    const int result = (*run.outcome)["result"].get<int>();
    EXPECT_GT(result, 0) << run.outcome->dump();

    // The battle is not played in the client. The program's result is put where a finished battle
    // leaves it, and sending it from there builds the request and its ticket.
    g_CombatSystem->combatResult->clientBattleResult.Result = result;
    g_CombatSystem->combatResult->sendServerResult();
    EXPECT_EQ(lastSent()["Header"]["MsgID"], MSG_ID::ArenaFightResultSyn_Req);
    const Json sent = lastBody();
    // The defence as it stands when the result goes, not the attack lineup.
    EXPECT_EQ(sent["FormationId"], defenceFormation);
    EXPECT_EQ(sent["LayOut"], kZhangFei);
    EXPECT_EQ(sent["PlayerId"], rival["PlayerId"]);
    EXPECT_EQ(sent["GodEquipId"], 5);
    const Json seed = (*battle)["BattleInfo"]["RandomSeed"];
    EXPECT_EQ(sent["RandomSeed"], seed);
    // The ticket is a hash over one text in fixed order. For a result of 1 it begins
    // Result:1;Energy: and ends with the rival's id and the login ticket, so another order,
    // separator or number format gives a different hash.
    EXPECT_EQ(sent["BattleResult"]["Ticket"],
              upperMd5("Result:" + std::to_string(result) + ";Energy:" +
                       kqserver::ticketNumber(sent["BattleResult"]["Energy"]) + ";RandomSeed:" + seed.dump() +
                       ";LevelId:0;PlayerId:" + rival["PlayerId"].dump() + ";Ticket:" + kArenaLoginTicket));
    const size_t beforeResult = ui.events.size();
    flush();
    EXPECT_FALSE(refused()) << lastBubble();
    EXPECT_EQ(eventsFrom(beforeResult),
              (std::vector<std::string>{"Event_Update_Wealth", "Event_ArenaInfoUpdate", "Event_ArenaFightResultSyn_Ack"}));
    EXPECT_FALSE(g_CombatSystem->combatResult->breqCombatResult);
    // With a battle running its result keeps the answer, unlike the hand-made answer earlier,
    // which found no battle and left this empty.
    EXPECT_EQ(kqCombatResult::runningAnswer()["Result"], result);
    // The won duel took the better rank, a best one.
    EXPECT_EQ(arena().isBestRank(), 1);
    // 120 is the rank from the opening. The winner takes the beaten rival's 98, and his best rank
    // moves with it.
    EXPECT_EQ(arena().oldRank(), 120);
    EXPECT_EQ((*arena().arenaBaseInfo())["Rank"], 98);
    EXPECT_EQ((*arena().arenaBaseInfo())["BestRank"], 98);
    EXPECT_EQ((*arena().combatInfo())["CombatCount"], 1);
    // Now above the whole pool, he is offered the rivals ranked just around his new rank.
    EXPECT_EQ(ranksOf(*arena().playersInfo()), (std::vector<long long>{95, 96, 97, 99}));
    // The gold paid is the AwardCount 2000 in the reward list below, and the diamonds paid are its
    // 125.
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyGold"], wealth["MoneyGold"].get<long long>() + 2000);
    // The places 98 to 119 gained beyond the best rank pay the best-rank table's diamonds: three
    // at 10, nineteen at 5.
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyDiamond"], wealth["MoneyDiamond"].get<long long>() + 125);
    EXPECT_EQ(arena().rewardData(), Json::parse(R"({"ItemList": [{"AwardType": 2, "AwardId": -1, "AwardCount": 125}, {"AwardType": 11, "AwardId": -1, "AwardCount": 20}, {"AwardType": 1, "AwardId": -1, "AwardCount": 2000}]})"));

    // The duel's report, and its replay, which no result follows.
    arena().enterArenaFightRecordReq();
    flush();
    const Json& reports = (*arena().fightReportListAckData())["FightReportList"];
    ASSERT_EQ(reports.size(), 2u);  // the duel, then the fixture's defence
    EXPECT_EQ(reports[0]["EnemyRoleId"], rival["PlayerId"]);
    // The list leaves the battle out of its entries; it has to be asked for by the report's id, as
    // is done next.
    EXPECT_EQ(reports[0].count("Battle"), 0u);
    // Ends the duel's battle before the replay is requested. The count taken after it then allows
    // for one request only, the one for the report.
    g_CombatSystem->finish();
    const size_t sentBefore = sentCount();
    kqNetMsgArena::FightReportInfo_Req(reports[0]["Id"]);
    flush();
    EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_ARENARECORD);
    EXPECT_EQ(sentCount(), sentBefore + 1);
}

// Catches the server's answer before the client sees it, spoils the ticket and delivers it by
// hand. The client must then start no battle and raise no event, and log the mismatch once.
TEST_F(ArenaStandInTest, ADuelReadyAnswerWithABadTicketStartsNothing) {
    arena().openArenaWnd();
    settle();
    kqNetMsgArena::ArenaFight_Req(0, kGuanYu, 100002);
    ASSERT_EQ(server->answers.size(), 1u);
    Json answer = Json::parse(server->answers[0].second);
    // Drops the genuine answer, so that only the changed one can reach the client.
    server->answers.clear();
    answer["Msg"]["RetData"]["BattleInfo"]["Ticket"] = "not the ticket";
    const size_t from = ui.events.size();
    net().onAnswer(server->last, answer.dump());
    EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_UNKNOWN);
    EXPECT_EQ(eventsFrom(from), std::vector<std::string>{});
    EXPECT_EQ(countLogs("arena: the start ticket does not match"), 1);
}

}  // namespace
