// The stand-in's tower battle and the campaign's sweeps as the server checks them: a tower
// result stands only with the ticket over the level index of the kept battle, the server's own
// run decides the outcome, and what a request may not have is refused with our error codes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerStage.hpp"
#include "tests/support/HeldServerClock.hpp"
#include "tests/server/ServerTestSupport.hpp"

namespace {

using kqserver::Json;

using kqserver::test::kLoginTicket;
constexpr long long kModesSeed = 777;

class ServerBattleModesTest : public ::testing::Test {
protected:
    ServerBattleModesTest() : state(kqserver::loadFixture(kqserver::defaultFixturePath())) {
        state.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", kLoginTicket}}, {});
        state.battles().useSeeds([] { return kModesSeed; });
        state.battles().useRunner([this](const Json& input) {
            runs.push_back(input);
            kqserver::BattleRun run;
            run.outcome = Json{{"result", outcome}};
            return run;
        });
    }
    Json send(int msgId, Json msg) { return state.answerHttp(msgId, std::move(msg), {})["Msg"]; }
    Json fight(long long floor = 1, long long side = 1) {
        return send(MSG_ID::PataFight_Req, Json{{"CurLevel", floor}, {"LevelIndex", side}, {"FormationId", 0},
                                                {"LayOut", Json::array({0, 1001})}, {"GodEquipId", 0}});
    }
    Json report(long long result, long long ticketLevel, long long floor = 1, long long side = 1, long long seed = kModesSeed) {
        return send(MSG_ID::PataFightResult_Req,
                    Json{{"CurLevel", floor}, {"LevelIndex", side}, {"RandomSeed", seed},
                         {"BattleResult",
                          {{"Result", result},
                           {"Energy", 0},
                           {"Ticket", kqserver::resultTicket(result, 0, seed, ticketLevel, 0, kLoginTicket)}}}});
    }
    static int code(const Json& msg) { return msg.value("RetCode", 0); }
    Json& pata() { return const_cast<Json&>(state.fixture())["Pata"]["Info"]; }

    kqserver::PlayerState state;
    int outcome = 3;
    std::vector<Json> runs;
};

TEST_F(ServerBattleModesTest, ATowerResultStandsOnlyWithTheLevelIndexTicketOfTheKeptBattle) {
    EXPECT_EQ(code(fight(2)), EErrorCode_InvalidRequest);  // not the current floor
    EXPECT_EQ(code(fight(1, 3)), EErrorCode_InvalidRequest);
    EXPECT_EQ(code(report(3, 1)), EErrorCode_BattleTicketWrong);  // no battle kept
    const Json ready = fight(1, 2);
    ASSERT_EQ(ready["Ret"], 0) << ready.dump();
    EXPECT_EQ(ready["RetData"]["BattleInfo"]["Ticket"], kqserver::startTicket(ready["RetData"]["BattleInfo"], kLoginTicket));
    struct Case {
        const char* name;
        Json answer;
        int code;
    };
    const Case cases[] = {
        {"the floor as the ticket's level", report(3, 1, 1, 2), EErrorCode_BattleTicketWrong},
        {"another seed", report(3, 2, 1, 2, kModesSeed + 1), EErrorCode_BattleTicketWrong},
        {"the other side", report(3, 1, 1, 1), EErrorCode_BattleTicketWrong},
        {"one star, which a lineup of one cannot win", report(1, 2, 1, 2), EErrorCode_BattleResultRefused},
    };
    for (const Case& c : cases) EXPECT_EQ(code(c.answer), c.code) << c.name << " " << c.answer.dump();
    const Json won = report(3, 2, 1, 2);
    ASSERT_EQ(won["Ret"], 0) << won.dump();
    EXPECT_TRUE(runs.empty()) << "a floor is fought by hand: kept as reported, never re-run";
    EXPECT_EQ(won["RetData"]["PataInfo"]["CurLevel"], 2);
    EXPECT_EQ(won["RetData"]["PataInfo"]["PataScoreInfo"]["TotalScore"], 15);
    EXPECT_EQ(report(3, 2, 1, 2), won);  // settled: the same answer again
    EXPECT_EQ(code(report(2, 2, 1, 2)), EErrorCode_BattleTicketWrong);
}

// A tower door fights the shipped lineup its pre-fight page shows, at the floor's level, and
// never one a fixture writes.
TEST_F(ServerBattleModesTest, ATowerDoorFightsTheShippedLineupItsPageShowsAtTheFloorsLevel) {
    // Floor 1's right door (type 2, lineup 1), given one weak enemy of a fixture's; floor 12 is in
    // no fixture.
    Json& floors = const_cast<Json&>(state.fixture())["Pata"]["Floors"];
    floors["1"]["Levels"][1]["Waves"] =
        Json::parse(R"([[{"TemplateId": 100, "Level": 1, "FormationIndex": 1, "HP": 300, "Attack": 30, "Defend": 10}]])");
    const auto heroes = [](const Json& answer) {
        std::vector<std::vector<long long>> found;
        for (const Json& h : answer["RetData"]["BattleInfo"]["EnemyHeroList"]["FightSideList"][0]["BattleHeroList"])
            found.push_back({h["HeroBaseInfo"]["TemplateId"].get<long long>(), h["HeroBaseInfo"]["FormationIndex"].get<long long>(),
                             h["HeroBaseInfo"]["Level"].get<long long>()});
        return found;
    };
    const Json right = fight(1, 2);
    ASSERT_EQ(right["Ret"], 0) << right.dump();
    EXPECT_EQ(heroes(right), (std::vector<std::vector<long long>>{
                                 {1021, 1, 10}, {1022, 2, 10}, {1025, 4, 10}, {1001, 5, 10}, {1002, 7, 10}}));
    // Floor 12 (growth level 26, weight 3.05): the gold door's second lineup, stronger.
    pata()["CurLevel"] = 12;
    pata()["CurLevelInfo"]["LevelList"] = Json::parse(R"([{"LevelType": 1, "EnemyIndex": 2}, {"LevelType": 9, "EnemyIndex": 1}])");
    const Json twelfth = fight(12, 1);
    ASSERT_EQ(twelfth["Ret"], 0) << twelfth.dump();
    const std::vector<std::vector<long long>> found = heroes(twelfth);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0], (std::vector<long long>{1007, 2, 26}));
    const auto hp = [](const Json& answer) {
        return answer["RetData"]["BattleInfo"]["EnemyHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroExtraAttrInfo"]["HP"]
            .get<double>();
    };
    EXPECT_GT(hp(twelfth), 3 * hp(right));
    // A door type the table lacks is not fought.
    EXPECT_EQ(code(fight(12, 2)), EErrorCode_InvalidRequest);
}

TEST_F(ServerBattleModesTest, ALostFloorCountsAFailureUntilNoneIsLeft) {
    outcome = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(fight()["Ret"], 0);
        const Json lost = report(0, 1);
        ASSERT_EQ(lost["Ret"], 0) << lost.dump();
        EXPECT_EQ(lost["RetData"]["PataInfo"]["FailedCount"], i + 1);
        EXPECT_EQ(lost["RetData"]["PataInfo"]["CurLevel"], 1);
    }
    EXPECT_EQ(code(fight()), EErrorCode_LevelLimit);
    // No card after a loss.
    EXPECT_EQ(code(send(MSG_ID::PataRandAward_Req, Json{{"AwardIndex", 1}})), EErrorCode_AwardNotDue);
}

TEST_F(ServerBattleModesTest, TowerSweepsAndScoreAwardsHoldToTheRecord) {
    pata()["CurLevel"] = 3;
    EXPECT_EQ(code(send(MSG_ID::PataSaoDang_Req, Json{{"CurLevel", 3}, {"LevelIndex", 1}})), EErrorCode_LevelLimit);
    pata()["CurLevel"] = 1;
    EXPECT_EQ(code(send(MSG_ID::PataScoreAward_Req, Json{{"Score", 300}})), EErrorCode_AwardNotDue);
    const Json swept = send(MSG_ID::PataSaoDang_Req, Json{{"CurLevel", 1}, {"LevelIndex", 1}});
    ASSERT_EQ(swept["Ret"], 0) << swept.dump();
    EXPECT_EQ(swept["RetData"]["PataInfo"]["CurLevel"], 3);
    EXPECT_EQ(swept["RetData"]["PataInfo"]["PataScoreInfo"]["TotalScore"], 30);
    EXPECT_EQ(swept["RetData"]["RewardData"], Json::parse(R"([{"AwardType": 1, "AwardId": -1, "AwardCount": 500}, {"AwardType": 1, "AwardId": -1, "AwardCount": 700}])"));
    // The shipped thresholds (300, 500, 1000, ...): 30 points claim none, 500 claim the first two.
    EXPECT_EQ(code(send(MSG_ID::PataScoreAward_Req, Json{{"Score", 300}})), EErrorCode_AwardNotDue);
    pata()["PataScoreInfo"]["TotalScore"] = 500;
    const double diamonds = state.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"].get<double>();
    const Json claimed = send(MSG_ID::PataScoreAward_Req, Json{{"Score", 300}});
    ASSERT_EQ(claimed["Ret"], 0) << claimed.dump();
    EXPECT_EQ(claimed["RetData"]["Wealth"]["MoneyDiamond"].get<double>() - diamonds, 10) << "the threshold's 10 diamonds";
    EXPECT_EQ(code(send(MSG_ID::PataScoreAward_Req, Json{{"Score", 300}})), EErrorCode_AwardNotDue);
    EXPECT_EQ(send(MSG_ID::PataScoreAward_Req, Json{{"Score", 500}})["Ret"], 0);
    EXPECT_EQ(code(send(MSG_ID::PataScoreAward_Req, Json{{"Score", 1000}})), EErrorCode_AwardNotDue);
    EXPECT_EQ(code(send(MSG_ID::PataScoreAward_Req, Json{{"Score", 30}})), EErrorCode_InvalidRequest);
}

TEST_F(ServerBattleModesTest, ACampaignWinRecordsItsStarsAndAnEliteAttempt) {
    const long long before = state.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["Junling"].get<long long>();
    const Json ready = send(MSG_ID::LevelBattleReady_Req, Json{{"LevelMode", 2}, {"ForceMapId", 1}, {"ForceLevelId", 10002},
                                                               {"FormationId", 0}, {"LayOut", Json::array({0, 1001})}});
    ASSERT_EQ(ready["Ret"], 0) << ready.dump();
    const Json won = send(MSG_ID::LevelBattleResultSyn_Req,
                          Json{{"LevelMode", 2}, {"ForceMapId", 1}, {"ForceLevelId", 10002}, {"RandomSeed", kModesSeed},
                               {"BattleResult",
                                {{"Result", 3}, {"Energy", 0},
                                 {"Ticket", kqserver::resultTicket(3, 0, kModesSeed, 10002, 0, kLoginTicket)}}}});
    ASSERT_EQ(won["Ret"], 0) << won.dump();
    EXPECT_EQ(won["RetData"]["LevelInfo"], Json::parse(R"({"LevelId": 10002, "ObtainStar": 3, "Count": 1, "MaxCount": 3, "RefreshCount": 0})"));
    // An elite fight costs the force's 1 on entering and 11 on winning, as the dialog's 12 says.
    EXPECT_EQ(before - won["RetData"]["BaseInfo"]["Wealth"]["Junling"].get<long long>(), 12 * 360);
    // Now won with three stars, it can be swept on its two attempts left, each round for a sweep
    // token and 12 stamina.
    const Json sweep = {{"LevelMode", 2}, {"ForceMapId", 1}, {"ForceLevelId", 10002}, {"Count", 2}};
    Json& game = const_cast<Json&>(state.fixture())["EnterGame"];
    Json& tokens = game["BagInfo"]["BagItemInfo"]["BagEquipList"];
    tokens = Json::array({{{"ItemId", 9}, {"TemplateId", 9000001}, {"Count", 1}, {"Level", 1}}});
    EXPECT_EQ(code(send(MSG_ID::SaoDang_Req, sweep)), EErrorCode_ResourceNotEnough) << "one token for two rounds";
    tokens[0]["Count"] = 2;
    const long long stamina = game["BaseInfo"]["Wealth"]["Junling"].get<long long>();
    const Json swept = send(MSG_ID::SaoDang_Req, sweep);
    ASSERT_EQ(swept["Ret"], 0) << swept.dump();
    EXPECT_EQ(stamina - game["BaseInfo"]["Wealth"]["Junling"].get<long long>(), 2 * 12 * 360);
    for (const Json& item : tokens) EXPECT_NE(item["TemplateId"], 9000001) << tokens.dump();
    EXPECT_EQ(swept["RetData"]["RewardData"]["RewardList"].size(), 2u);
    // The sweep's extra awards come once, after its rounds.
    EXPECT_EQ(swept["RetData"]["RewardData"]["ExtraRewardList"],
              Json::parse(R"([{"AwardType": 6, "AwardId": 4004000, "AwardCount": 1}])"));
    for (const Json& bad : {Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10003}, {"Count", 11}},
                            Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10003}, {"Count", 0}},
                            Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 99999}, {"Count", 1}},
                            Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", "10003"}, {"Count", 1}}})
        EXPECT_EQ(code(send(MSG_ID::SaoDang_Req, bad)), EErrorCode_InvalidRequest) << bad.dump();
}

// Each mode pays what its window showed before the fight, from the shipped tables: the award
// cells (gold among them, and a role-experience cell of 5 on force 1's normal stages), the
// force's role experience of the dialog's label, and each fighting hero the stage's hero
// experience and the mode's skill points, the heroes' new records in the answer's DataChange; a
// sweep round pays the cells and the label, and no hero, since none fights.
TEST_F(ServerBattleModesTest, EveryModePaysTheFiguresItsWindowShowedToTheRoleAndToEachFighter) {
    enum Kind { kStage, kSweep, kTrial };
    struct Case {
        const char* name;
        Kind kind;
        long long mode, level;
        long long roleExp, gold;       // the cells' and the label's role experience, the gold cells
        long long heroLevel, heroExp;  // the fighter's (level 8, no experience) afterwards
        long long skillPoints;         // the fighter's, from 1
    } const cases[] = {
        // Cells 50 gold, an iron sword, 5 role experience, 110 gold; label +10; 21 hero experience, 1 point.
        {"normal stage 1", kStage, 1, 10001, 15, 160, 8, 21, 2},
        // Cells 100 gold, a piece, two fragments, 230 gold; label +20; 43 hero experience (a level), 2 points.
        {"elite stage 3", kStage, 2, 10003, 20, 330, 9, 13, 3},
        {"nightmare stage 9", kStage, 3, 10009, 20, 690, 9, 39, 3},
        {"a sweep of normal stage 1", kSweep, 1, 10001, 15, 160, 8, 0, 1},
        // The card's 10000 gold and skill book; the type's 10 role and 10 hero experience, 1 point.
        {"trial of women 1", kTrial, 1, 1, 10, 10000, 8, 10, 2},
    };
    const Json layOut = Json::array({0, 1002, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state = kqserver::PlayerState(kqserver::loadFixture(kqserver::defaultFixturePath()));
        state.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", kLoginTicket}}, {});
        state.battles().useSeeds([] { return kModesSeed; });
        state.battles().useRunner([](const Json&) {
            kqserver::BattleRun run;
            run.outcome = Json{{"result", 3}};
            return run;
        });
        Json& game = const_cast<Json&>(state.fixture())["EnterGame"];
        game["BaseInfo"]["Exp"] = 0;  // level 12 rises at 50: every gain below shows as it is
        const long long gold = game["BaseInfo"]["Wealth"]["MoneyGold"].get<long long>();
        Json answer;
        if (c.kind == kStage) {
            const Json where = {{"LevelMode", c.mode}, {"ForceMapId", 1}, {"ForceLevelId", c.level}};
            Json ready = where;
            ready.update(Json{{"FormationId", 0}, {"LayOut", layOut}});
            ASSERT_EQ(send(MSG_ID::LevelBattleReady_Req, ready)["Ret"], 0);
            Json result = where;
            result.update(Json{{"RandomSeed", kModesSeed},
                               {"BattleResult",
                                {{"Result", 3}, {"Energy", 0},
                                 {"Ticket", kqserver::resultTicket(3, 0, kModesSeed, c.level, 0, kLoginTicket)}}}});
            answer = send(MSG_ID::LevelBattleResultSyn_Req, result);
        } else if (c.kind == kSweep) {
            const_cast<Json&>(state.fixture())["Campaign"]["Progress"]["1"]["10001"] =
                {{"LevelId", 10001}, {"ObtainStar", 3}, {"Count", 0}, {"MaxCount", 0}, {"RefreshCount", 0}};
            game["BagInfo"]["BagItemInfo"]["BagEquipList"] = Json::array({{{"ItemId", 9}, {"TemplateId", 9000001}, {"Count", 1}, {"Level", 1}}});
            answer = send(MSG_ID::SaoDang_Req, Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10001}, {"Count", 1}});
        } else {
            ASSERT_EQ(send(MSG_ID::HeroTrialFight_Req,
                           Json{{"HeroTrialType", 1}, {"Level", c.level}, {"FormationId", 0}, {"LayOut", layOut}})["Ret"], 0);
            answer = send(MSG_ID::HeroTrialFightResult_Req,
                          Json{{"HeroTrialType", 1}, {"Level", c.level}, {"RandomSeed", kModesSeed},
                               {"BattleResult",
                                {{"Result", 3}, {"Energy", 0},
                                 {"Ticket", kqserver::resultTicket(3, 0, kModesSeed, c.level, 0, kLoginTicket)}}}});
        }
        ASSERT_EQ(answer["Ret"], 0) << answer.dump();
        const Json& base = answer["RetData"]["BaseInfo"];
        EXPECT_EQ(base["Level"], 12);
        EXPECT_EQ(base["Exp"], c.roleExp) << "the lord, not the heroes, takes the role experience";
        EXPECT_EQ(base["Wealth"]["MoneyGold"].get<long long>() - gold, c.gold);
        const Json* fighter = nullptr;
        for (const Json& hero : answer["RetData"]["DataChange"]["Hero"]["Change"]["HeroDataList"])
            if (hero["TemplateId"] == 1002) fighter = &hero;
        if (c.kind == kSweep) {
            EXPECT_EQ(fighter, nullptr) << "no hero fights a sweep";
            continue;
        }
        ASSERT_NE(fighter, nullptr) << answer["RetData"]["DataChange"].dump();
        EXPECT_EQ((*fighter)["Level"], c.heroLevel);
        EXPECT_EQ((*fighter)["Exp"], c.heroExp);
        EXPECT_EQ((*fighter)["SkillPoint"], c.skillPoints);
        const Json& held = *kqserver::heroOf(game, 1002);
        EXPECT_EQ(held["Exp"], c.heroExp) << "kept as sent";
    }
}

TEST_F(ServerBattleModesTest, AnExpeditionResultIsCheckedFromTheCarriedStatesAndCarriesItsOwn) {
    // Floor 1's right gate is 3; gate 2 is held by the fixture's second rival.
    Json& yuanZheng = const_cast<Json&>(state.fixture())["YuanZheng"];
    yuanZheng["RivalStates"]["1:3"] = Json::parse(R"([{"HeroTemplateId": 1006, "CurHp": 40, "CurMp": 0}])");
    EXPECT_EQ(code(send(MSG_ID::YuanZhengLevelRival_Req, Json{{"Level", 2}, {"BaseIndex", 3}})), EErrorCode_InvalidRequest);
    EXPECT_EQ(code(send(MSG_ID::YuanZhengLevelRival_Req, Json{{"Level", 1}, {"BaseIndex", 9}})), EErrorCode_InvalidRequest);
    const Json rival = send(MSG_ID::YuanZhengLevelRival_Req, Json{{"Level", 1}, {"BaseIndex", 3}})["RetData"];
    EXPECT_EQ(rival["BaseIndex"], 3);
    EXPECT_EQ(rival["PlayerInfo"]["ArenaBaseInfo"]["PlayerId"], 200003);
    EXPECT_FALSE(rival["PlayerInfo"]["FormationHeroInfo"]["HeroList"].empty());
    EXPECT_EQ(rival["PlayerHeroStateListInfo"]["HeroStateList"][0]["CurHp"], 40);
    const Json fightMsg = {{"BaseIndex", 3}, {"FormationId", 0}, {"RivalId", 200003}, {"LayOut", Json::array({0, 1001})}};
    EXPECT_EQ(code(send(MSG_ID::YuanZhengLevelFight_Req, Json{{"BaseIndex", 3}, {"RivalId", 9}, {"LayOut", Json::array({0, 1001})}})),
              EErrorCode_InvalidRequest);
    const Json ready = send(MSG_ID::YuanZhengLevelFight_Req, fightMsg);
    ASSERT_EQ(ready["Ret"], 0) << ready.dump();
    EXPECT_EQ(ready["RetData"]["BattleInfo"]["EnemyRoleId"], 200003);
    EXPECT_EQ(ready["RetData"]["PlayerHeroStateListInfo"]["HeroStateList"][0]["CurHp"], 40);
    const auto result = [&](long long gate, long long rivalId, long long ticketPlayer, Json states) {
        return send(MSG_ID::YuanZhengFightResultSyn_Req,
                    Json{{"BaseIndex", gate}, {"PlayerId", rivalId}, {"RandomSeed", kModesSeed}, {"HpMpState", states},
                         {"PlayerHpMpState", Json::array()},
                         {"BattleResult",
                          {{"Result", 3}, {"Energy", 0},
                           {"Ticket", kqserver::resultTicket(3, 0, kModesSeed, gate, ticketPlayer, kLoginTicket)}}}});
    };
    EXPECT_EQ(code(result(3, 200003, 0, Json::parse("[[1001, 50, 20]]"))), EErrorCode_BattleTicketWrong);
    EXPECT_EQ(code(result(3, 200003, 200003, Json::parse("[[1001, 50]]"))), EErrorCode_InvalidRequest);
    const double gold = state.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"].get<double>();
    const Json won = result(3, 200003, 200003, Json::parse("[[1001, 150, -3]]"));
    ASSERT_EQ(won["Ret"], 0) << won.dump();
    // A won fight pays the floor's awards of the shipped table, which the rival window showed.
    EXPECT_EQ(won["RetData"]["RewardData"], Json::parse(R"([{"AwardType": 1, "AwardId": -1, "AwardCount": 2000}])"));
    EXPECT_EQ(won["RetData"]["Wealth"]["MoneyGold"].get<double>() - gold, 2000);
    // The server's own run started from the same states.
    EXPECT_EQ(runs.back()["PlayerHeroStateListInfo"]["HeroStateList"][0]["CurHp"], 40);
    EXPECT_EQ(runs.back()["combatType"], 3);
    EXPECT_EQ(won["RetData"]["HeroStateListInfo"]["HeroStateList"][0],
              Json::parse(R"({"HeroTemplateId": 1001, "CurHp": 100, "CurMp": 0})"));
    // The right gate passes floor 1 with its chest waiting and the floor's whole score (three stars).
    EXPECT_EQ(won["RetData"]["YuanZhengResult"], 1);
    EXPECT_EQ(won["RetData"]["LevelListInfo"]["LevelStateList"][0], Json::parse(R"({"BaseIndex": 3, "PassLevel": 1})"));
    EXPECT_EQ(won["RetData"]["ScoreInfo"]["TodayScore"], 500);
    // While the chest waits no gate is fought; the chest opens once, at the gate that passed it.
    EXPECT_EQ(code(send(MSG_ID::YuanZhengLevelRival_Req, Json{{"Level", 1}, {"BaseIndex", 1}})), EErrorCode_InvalidRequest);
    EXPECT_EQ(code(send(MSG_ID::YuanZhengLevelBoxAward_Req, Json{{"Level", 1}, {"BaseIndex", 2}})), EErrorCode_AwardNotDue);
    const Json box = send(MSG_ID::YuanZhengLevelBoxAward_Req, Json{{"Level", 1}, {"BaseIndex", 3}});
    ASSERT_EQ(box["Ret"], 0) << box.dump();
    EXPECT_EQ(box["RetData"]["LevelListInfo"]["LevelStateList"][0]["PassLevel"], -1);
    EXPECT_EQ(box["RetData"]["RewardBoxData"]["AwardItemList"][0]["AwardCount"], 20000);  // floor 2's chest
    EXPECT_EQ(code(send(MSG_ID::YuanZhengLevelBoxAward_Req, Json{{"Level", 1}, {"BaseIndex", 3}})), EErrorCode_AwardNotDue);

    // Floor 2: a win at a wrong gate closes it and passes nothing.
    ASSERT_EQ(send(MSG_ID::YuanZhengLevelFight_Req,
                   Json{{"BaseIndex", 1}, {"FormationId", 0}, {"RivalId", 200003}, {"LayOut", Json::array({0, 1001})}})["Ret"],
              0);
    const Json wrong = result(1, 200003, 200003, Json::parse("[[1001, 90, 10]]"));
    ASSERT_EQ(wrong["Ret"], 0) << wrong.dump();
    EXPECT_EQ(wrong["RetData"]["YuanZhengResult"], 2);
    EXPECT_EQ(wrong["RetData"]["RewardData"], Json::parse(R"([{"AwardType": 1, "AwardId": -1, "AwardCount": 4000}])"));
    EXPECT_EQ(wrong["RetData"]["LevelIndexInfo"]["LevelIndexList"], Json::parse(R"([{"BaseIndex": 1}])"));
    EXPECT_EQ(wrong["RetData"]["LevelListInfo"]["LevelStateList"][1]["PassLevel"], 0);
    EXPECT_EQ(code(send(MSG_ID::YuanZhengLevelRival_Req, Json{{"Level", 2}, {"BaseIndex", 1}})), EErrorCode_InvalidRequest);

    // The reset is the VIP table's: none below VIP 11, one a day from it.
    EXPECT_EQ(code(send(MSG_ID::YuanZhengReset_Req, Json::object())), EErrorCode_LevelLimit);
    const_cast<Json&>(state.fixture())["EnterGame"]["BaseInfo"]["VipLevel"] = 11;
    const Json reset = send(MSG_ID::YuanZhengReset_Req, Json::object());
    ASSERT_EQ(reset["Ret"], 0);
    EXPECT_EQ(reset["RetData"]["LevelListInfo"]["LevelStateList"][0]["PassLevel"], 0);
    EXPECT_TRUE(reset["RetData"]["LevelIndexInfo"]["LevelIndexList"].empty());
    EXPECT_EQ(reset["RetData"]["YuanZhengBaseInfo"]["ResetCount"], 1);
    EXPECT_EQ(code(send(MSG_ID::YuanZhengReset_Req, Json::object())), EErrorCode_LevelLimit);
}

TEST_F(ServerBattleModesTest, AScoreRankingListsTenWithTheOwnPlaceOrNone) {
    // The fixture's ten expedition entries all score above a role without a score.
    const Json outside = send(MSG_ID::TopBgzScoreList_Req, Json::object())["RetData"];
    EXPECT_EQ(outside["SelfRankInfo"]["RankValue"], -1);
    ASSERT_EQ(outside["RankList"].size(), 10u);
    EXPECT_EQ(outside["RankList"][0]["Rank"], 1);
    EXPECT_EQ(outside["RankList"][0]["PlayerInfo"]["RoleName"], "Tào Tháo");
    EXPECT_TRUE(outside["RankList"][0].contains("Level"));
    const_cast<Json&>(state.fixture())["YuanZheng"]["Info"]["ScoreInfo"]["TotalScore"] = 18000;
    const Json inside = send(MSG_ID::TopBgzScoreList_Req, Json::object())["RetData"];
    EXPECT_EQ(inside["SelfRankInfo"], Json::parse(R"({"Rank": 3, "RankValue": 18000})"));
    EXPECT_EQ(inside["RankList"].size(), 10u);
    EXPECT_EQ(inside["RankList"][2]["PlayerInfo"]["PlayerId"], state.fixture()["EnterGame"]["BaseInfo"]["PlayerId"]);
    // The tower's three, the role not among them before it scores.
    const Json tower = send(MSG_ID::TopPataScoreList_Req, Json::object())["RetData"];
    EXPECT_EQ(tower["RankList"].size(), 3u);
    EXPECT_EQ(tower["SelfRankInfo"]["RankValue"], -1);
}

TEST_F(ServerBattleModesTest, EveryShippedStageIsFoughtInItsModesAgainstItsOwnLineup) {
    const auto ready = [&](long long mode, long long levelId) {
        return send(MSG_ID::LevelBattleReady_Req, Json{{"LevelMode", mode}, {"ForceMapId", levelId / 10000}, {"ForceLevelId", levelId},
                                                       {"FormationId", 0}, {"LayOut", Json::array({0, 1001})}});
    };
    struct Case {
        long long mode, levelId;
        std::vector<long long> enemies;  // template ids of the shipped lineup, by cell order
        bool boss;
    };
    // Stage 10 of force 1 (soldiers of lineup 101101, the first a boss), the nightmare place 9.
    for (const Case& c : {Case{1, 10010, {10, 13, 16, 19}, true}, Case{3, 10009, {10, 12, 24, 16, 18}, true}}) {
        SCOPED_TRACE(c.levelId);
        const Json answer = ready(c.mode, c.levelId);
        ASSERT_EQ(answer["Ret"], 0) << answer.dump();
        const Json& waves = answer["RetData"]["BattleInfo"]["EnemyHeroList"]["FightSideList"];
        ASSERT_EQ(waves.size(), 1u) << waves.dump();
        std::vector<long long> ids;
        for (const Json& h : waves[0]["BattleHeroList"]) ids.push_back(h["HeroBaseInfo"]["TemplateId"].get<long long>());
        EXPECT_EQ(ids, c.enemies) << waves.dump();
        EXPECT_EQ(waves[0]["BattleHeroList"][0]["HeroBaseInfo"]["IsBoss"], c.boss ? 1 : 0);
    }
    // Won, the shipped stage keeps its stars like a fixture's.
    const Json won = send(MSG_ID::LevelBattleResultSyn_Req,
                          Json{{"LevelMode", 3}, {"ForceMapId", 1}, {"ForceLevelId", 10009}, {"RandomSeed", kModesSeed},
                               {"BattleResult",
                                {{"Result", 3}, {"Energy", 0},
                                 {"Ticket", kqserver::resultTicket(3, 0, kModesSeed, 10009, 0, kLoginTicket)}}}});
    ASSERT_EQ(won["Ret"], 0) << won.dump();
    EXPECT_EQ(won["RetData"]["LevelInfo"]["ObtainStar"], 3);
    // Elite offers no soldier stage; a level the tables lack is refused.
    EXPECT_EQ(code(ready(2, 10010)), EErrorCode_InvalidRequest);
    EXPECT_EQ(code(ready(1, 19999)), EErrorCode_InvalidRequest);
}

TEST_F(ServerBattleModesTest, AHeroTrialResultIsSignedOverItsLevel) {
    const Json body = {{"HeroTrialType", 1}, {"Level", 2}, {"FormationId", 0}, {"LayOut", Json::array({0, 1001})}};
    EXPECT_EQ(code(send(MSG_ID::HeroTrialFight_Req, Json{{"HeroTrialType", 1}, {"Level", 3}, {"LayOut", Json::array({0, 1001})}})),
              EErrorCode_LevelLimit);  // level 2 is not won yet
    ASSERT_EQ(send(MSG_ID::HeroTrialFight_Req, body)["Ret"], 0);
    const auto result = [&](long long ticketLevel) {
        return send(MSG_ID::HeroTrialFightResult_Req,
                    Json{{"HeroTrialType", 1}, {"Level", 2}, {"RandomSeed", kModesSeed},
                         {"BattleResult",
                          {{"Result", 3}, {"Energy", 0},
                           {"Ticket", kqserver::resultTicket(3, 0, kModesSeed, ticketLevel, 0, kLoginTicket)}}}});
    };
    EXPECT_EQ(code(result(1)), EErrorCode_BattleTicketWrong);
    const Json won = result(2);
    ASSERT_EQ(won["Ret"], 0) << won.dump();
    EXPECT_TRUE(runs.empty()) << "a trial is fought by hand: kept as reported, never re-run";
    EXPECT_EQ(won["RetData"]["HeroTrial"]["CombatCount"], 1);
    // A sweep takes a token and the trial's two stamina.
    Json& game = const_cast<Json&>(state.fixture())["EnterGame"];
    Json& bag = game["BagInfo"]["BagItemInfo"]["BagEquipList"];
    bag = Json::array();
    EXPECT_EQ(code(send(MSG_ID::HeroTrialSaoDang_Req, Json{{"HeroTrialType", 1}, {"Level", 2}})), EErrorCode_ResourceNotEnough)
        << "no token";
    bag = Json::array({{{"ItemId", 9}, {"TemplateId", 9000001}, {"Count", 5}, {"Level", 1}}});
    const long long stamina = game["BaseInfo"]["Wealth"]["Junling"].get<long long>();
    const Json swept = send(MSG_ID::HeroTrialSaoDang_Req, Json{{"HeroTrialType", 1}, {"Level", 2}});
    ASSERT_EQ(swept["Ret"], 0) << swept.dump();
    EXPECT_EQ(stamina - game["BaseInfo"]["Wealth"]["Junling"].get<long long>(), 2 * 360);
    EXPECT_EQ(bag[0]["Count"], 4);
    const Json& answer = swept["RetData"];
    EXPECT_EQ(answer["HeroTrialType"], 1);
    EXPECT_EQ(answer["Level"], 2);
    EXPECT_EQ(answer["HeroTrial"]["CombatCount"], 2);
    ASSERT_EQ(answer["RewardData"]["RewardList"].size(), 1u);
    // The difficulty's awards its card shows, from the shipped table: 20000 gold, two skill books.
    EXPECT_EQ(answer["RewardData"]["RewardList"][0]["AwardGold"], 20000);
    EXPECT_EQ(answer["RewardData"]["RewardList"][0]["ItemList"][0], Json::parse(R"({"AwardType": 6, "AwardId": 4009001, "AwardCount": 2})"));
    EXPECT_EQ(answer["RewardData"]["ExtraRewardList"].size(), 1u);
    EXPECT_EQ(send(MSG_ID::HeroTrialSaoDang_Req, Json{{"HeroTrialType", 1}, {"Level", 1}})["Ret"], 0);
    // Three of VIP 0's three used; VIP 6 enters four times a day.
    EXPECT_EQ(code(send(MSG_ID::HeroTrialSaoDang_Req, Json{{"HeroTrialType", 1}, {"Level", 1}})), EErrorCode_LevelLimit);
    game["BaseInfo"]["VipLevel"] = 6;
    EXPECT_EQ(send(MSG_ID::HeroTrialSaoDang_Req, Json{{"HeroTrialType", 1}, {"Level", 1}})["Ret"], 0);
    EXPECT_EQ(code(send(MSG_ID::HeroTrialSaoDang_Req, Json{{"HeroTrialType", 1}, {"Level", 1}})), EErrorCode_LevelLimit);
}

TEST_F(ServerBattleModesTest, ATrialDifficultyIsFoughtAgainstTheShippedLineupItsEnemyIndexNamesForItsAwards) {
    // Today's trial of women: difficulties 1 and 4 with the shipped table's lineups and awards,
    // won at level 30 (difficulty 4 needs 55, a rule the client keeps).
    Json& game = const_cast<Json&>(state.fixture())["EnterGame"];
    const auto enemies = [](const Json& answer) {
        std::vector<std::pair<long long, long long>> found;
        for (const Json& h : answer["RetData"]["BattleInfo"]["EnemyHeroList"]["FightSideList"][0]["BattleHeroList"])
            found.emplace_back(h["HeroBaseInfo"]["TemplateId"].get<long long>(), h["HeroBaseInfo"]["FormationIndex"].get<long long>());
        return found;
    };
    const auto fight = [&](long long level) {
        return send(MSG_ID::HeroTrialFight_Req,
                    Json{{"HeroTrialType", 1}, {"Level", level}, {"FormationId", 0}, {"LayOut", Json::array({0, 1001})}});
    };
    const auto result = [&](long long level) {
        return send(MSG_ID::HeroTrialFightResult_Req,
                    Json{{"HeroTrialType", 1}, {"Level", level}, {"RandomSeed", kModesSeed},
                         {"BattleResult",
                          {{"Result", 3}, {"Energy", 0},
                           {"Ticket", kqserver::resultTicket(3, 0, kModesSeed, level, 0, kLoginTicket)}}}});
    };
    const Json first = fight(1);
    ASSERT_EQ(first["Ret"], 0) << first.dump();
    EXPECT_EQ(enemies(first), (std::vector<std::pair<long long, long long>>{{1022, 2}, {1025, 5}}));
    const Json won = result(1);
    ASSERT_EQ(won["Ret"], 0) << won.dump();
    // The win window's rewards as [type, id, count]: the awards the difficulty's card shows.
    EXPECT_EQ(won["RetData"]["RewardData"], Json::parse("[[1, -1, 10000], [6, 4009001, 1], [8, -1, 10]]"));
    // Difficulties 2 and 3 won, difficulty 4's shipped lineup and awards.
    Json& levels = const_cast<Json&>(state.fixture())["HeroTrials"]["Info"]["HeroTrialList"][0]["HeroTrialLevelList"];
    levels.push_back({{"Level", 2}, {"StartCount", 3}, {"EnemyIndex", 1}});
    levels.push_back({{"Level", 3}, {"StartCount", 3}, {"EnemyIndex", 1}});
    const double gold = game["BaseInfo"]["Wealth"]["MoneyGold"].get<double>();
    const Json fourth = fight(4);
    ASSERT_EQ(fourth["Ret"], 0) << fourth.dump();
    EXPECT_EQ(enemies(fourth), (std::vector<std::pair<long long, long long>>{{1005, 2}, {1022, 5}, {1025, 8}}));
    const Json wonFourth = result(4);
    ASSERT_EQ(wonFourth["Ret"], 0) << wonFourth.dump();
    EXPECT_EQ(wonFourth["RetData"]["RewardData"][0], Json::parse("[1, -1, 40000]"));
    EXPECT_EQ(game["BaseInfo"]["Wealth"]["MoneyGold"].get<double>() - gold, 40000);
    // A type not open today is not fought.
    EXPECT_EQ(code(send(MSG_ID::HeroTrialFight_Req, Json{{"HeroTrialType", 2}, {"Level", 1}, {"LayOut", Json::array({0, 1001})}})),
              EErrorCode_InvalidRequest);
}

TEST_F(ServerBattleModesTest, ADuelResultStandsOnlyWithTheTicketOverLevelZeroAndTheOpponent) {
    const auto duel = [&](long long playerId) {
        return send(MSG_ID::ArenaFight_Req, Json{{"FormationId", 0}, {"LayOut", Json::array({0, 1001})}, {"PlayerId", playerId},
                                                 {"GodEquipId", 0}});
    };
    const auto result = [&](long long result, long long ticketLevel, long long ticketPlayer, long long playerId = 100002) {
        return send(MSG_ID::ArenaFightResultSyn_Req,
                    Json{{"FormationId", 0}, {"LayOut", Json::array()}, {"PlayerId", playerId}, {"RandomSeed", kModesSeed},
                         {"GodEquipId", 0},
                         {"BattleResult",
                          {{"Result", result},
                           {"Energy", 0},
                           {"Ticket", kqserver::resultTicket(result, 0, kModesSeed, ticketLevel, ticketPlayer, kLoginTicket)}}}});
    };
    Json& combat = const_cast<Json&>(state.fixture())["Arena"]["Info"]["CombatInfo"];
    EXPECT_EQ(code(result(3, 0, 100002)), EErrorCode_BattleTicketWrong);  // no duel kept
    EXPECT_EQ(code(duel(100099)), EErrorCode_InvalidRequest);             // not offered
    combat["CombatCount"] = 5;
    EXPECT_EQ(code(duel(100002)), EErrorCode_LevelLimit);
    combat["CombatCount"] = 0;
    const Json ready = duel(100002);
    ASSERT_EQ(ready["Ret"], 0) << ready.dump();
    const Json& info = ready["RetData"]["BattleInfo"];
    EXPECT_EQ(info["EnemyRoleId"], 100002);
    EXPECT_EQ(info["Ticket"], kqserver::startTicket(info, kLoginTicket));
    struct Case {
        const char* name;
        Json answer;
        int code;
    };
    const Case cases[] = {
        {"the ticket over a level", result(3, 1, 100002), EErrorCode_BattleTicketWrong},
        {"the ticket over player 0", result(3, 0, 0), EErrorCode_BattleTicketWrong},
        {"another opponent", result(3, 0, 100003, 100003), EErrorCode_BattleTicketWrong},
        {"a loss the server's run does not give", result(0, 0, 100002), EErrorCode_BattleResultRefused},
    };
    for (const Case& c : cases) EXPECT_EQ(code(c.answer), c.code) << c.name << " " << c.answer.dump();
    // Nothing to check the duel with: the battle stays for the next try.
    const kqserver::BattleRunner runner = state.battles().runner();
    state.battles().useRunner([](const Json&) { return kqserver::BattleRun{std::nullopt, "no program"}; });
    EXPECT_EQ(code(result(3, 0, 100002)), EErrorCode_UnknownError);
    state.battles().useRunner(runner);
    const Json won = result(3, 0, 100002);
    ASSERT_EQ(won["Ret"], 0) << won.dump();
    EXPECT_EQ(runs.back()["combatType"], 2);
    EXPECT_EQ(won["RetData"]["Rank"], 98);
    EXPECT_EQ(won["RetData"]["IsBestRank"], 1);
    EXPECT_EQ(won["RetData"]["CombatInfo"]["CombatCount"], 1);
    EXPECT_EQ(result(3, 0, 100002), won);  // settled: the same answer again
    EXPECT_EQ(code(result(2, 0, 100002)), EErrorCode_BattleTicketWrong);

    // A lost duel against a worse rank moves no rank; its report replays the battle fought.
    outcome = 0;
    ASSERT_EQ(duel(100003)["Ret"], 0);
    const Json lost = result(0, 0, 100003, 100003);
    ASSERT_EQ(lost["Ret"], 0) << lost.dump();
    EXPECT_EQ(lost["RetData"]["Rank"], 98);
    EXPECT_EQ(lost["RetData"]["IsBestRank"], 0);
    EXPECT_EQ(lost["RetData"]["RewardData"], Json::parse(R"({"ItemList": [{"AwardType": 1, "AwardId": -1, "AwardCount": 500}, {"AwardType": 11, "AwardId": -1, "AwardCount": 5}]})"));
    const Json reports = send(MSG_ID::FightReportList_Req, Json{{"FightType", 1}})["RetData"]["FightReportList"];
    // The two duels, newest first, then the fixture's defence.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0]["EnemyRoleId"], 100003);
    EXPECT_EQ(reports[0]["BattleResult"], 0);
    EXPECT_EQ(reports[0]["ChangeRank"], 0);
    EXPECT_EQ(reports[0]["PlayerName"], "Tôn Quyền");
    EXPECT_EQ(reports[1]["BattleResult"], 1);
    EXPECT_EQ(reports[1]["ChangeRank"], 120 - 98);
    EXPECT_EQ(reports[1]["HeadIconId"], 1003);
    EXPECT_EQ(reports[2]["EnemyRoleId"], 100001);
    const Json replay = send(MSG_ID::FightReportInfo_Req, Json{{"Id", reports[1]["Id"]}});
    EXPECT_EQ(replay["RetData"]["BattleInfo"], info);
    EXPECT_EQ(replay["RetData"]["EnemyRoleId"], 100002);
    EXPECT_EQ(code(send(MSG_ID::FightReportList_Req, Json{{"FightType", 2}})), EErrorCode_InvalidRequest);
}

TEST_F(ServerBattleModesTest, AWonDuelThatBettersTheBestRankPaysTheTablesDiamondsForEachPlaceGained) {
    struct Case {
        long long rank, best, theirs;
        long long diamonds;  // config/arenaBestRankAward: 200 a place to 3, 100 to 6, ... 10 to 100, 5 to 200
        long long isBest;
    };
    const Case cases[] = {
        {120, 120, 98, 3 * 10 + 19 * 5, 1},  // two bands
        {5, 5, 2, 2 * 200 + 1 * 100, 1},     // the top bands
        {120, 90, 98, 0, 0},                 // a better rank short of the best
        {120, 0, 98, 0, 1},                  // no best rank yet: the first is no gain
        {2500, 2500, 2100, 0, 1},            // beyond the table's last band
    };
    Json& info = const_cast<Json&>(state.fixture())["Arena"]["Info"];
    for (const Case& c : cases) {
        info["ArenaBaseInfo"]["Rank"] = c.rank;
        info["ArenaBaseInfo"]["BestRank"] = c.best;
        info["CombatInfo"]["CombatCount"] = 0;
        for (Json& o : const_cast<Json&>(state.fixture())["Arena"]["Opponents"])
            if (o["ArenaBaseInfo"]["PlayerId"] == 100002) o["ArenaBaseInfo"]["Rank"] = c.theirs;
        const Json& wealth = state.fixture()["EnterGame"]["BaseInfo"]["Wealth"];
        const long long diamonds = wealth["MoneyDiamond"].get<long long>();
        ASSERT_EQ(send(MSG_ID::ArenaFight_Req, Json{{"FormationId", 0}, {"LayOut", Json::array({0, 1001})}, {"PlayerId", 100002},
                                                    {"GodEquipId", 0}})["Ret"],
                  0);
        const Json won = send(MSG_ID::ArenaFightResultSyn_Req,
                              Json{{"FormationId", 0}, {"LayOut", Json::array()}, {"PlayerId", 100002}, {"RandomSeed", kModesSeed},
                                   {"GodEquipId", 0},
                                   {"BattleResult",
                                    {{"Result", 3}, {"Energy", 0}, {"Ticket", kqserver::resultTicket(3, 0, kModesSeed, 0, 100002, kLoginTicket)}}}});
        ASSERT_EQ(won["Ret"], 0) << won.dump();
        const std::string what = std::to_string(c.rank) + " best " + std::to_string(c.best) + " beats " + std::to_string(c.theirs);
        EXPECT_EQ(won["RetData"]["Rank"], c.theirs) << what;
        EXPECT_EQ(won["RetData"]["IsBestRank"], c.isBest) << what;
        EXPECT_EQ(wealth["MoneyDiamond"].get<long long>() - diamonds, c.diamonds) << what;
        EXPECT_EQ(won["RetData"]["Wealth"]["MoneyDiamond"], wealth["MoneyDiamond"]) << what;
        // The diamonds lead the rewards the popup and the result window show, after them the win's.
        const Json& items = won["RetData"]["RewardData"]["ItemList"];
        Json expected = Json::array();
        if (c.diamonds > 0) expected.push_back({{"AwardType", 2}, {"AwardId", -1}, {"AwardCount", c.diamonds}});
        for (const Json& a : state.fixture()["Arena"]["WinAwards"]) expected.push_back(a);
        EXPECT_EQ(items, expected) << what;
    }
}

TEST_F(ServerBattleModesTest, ARoleRankedAboveTheWholePoolIsOfferedTheRivalsJustAroundHimAndAWinRaisesHisRank) {
    // Rank 3, where the pool stands at 98 to 125: no win could carry him past any of them.
    Json& info = const_cast<Json&>(state.fixture())["Arena"]["Info"];
    info["ArenaBaseInfo"]["Rank"] = 3;
    info["ArenaBaseInfo"]["BestRank"] = 3;
    const auto offeredRanks = [&] {
        std::vector<long long> ranks;
        const Json players = send(MSG_ID::ArenaInfo_Req, Json::object())["RetData"]["PlayersInfo"]["RankList"];
        for (const Json& p : players) ranks.push_back(p["ArenaBaseInfo"]["Rank"].get<long long>());
        return ranks;
    };
    EXPECT_EQ(offeredRanks(), (std::vector<long long>{1, 2, 4, 5}));
    const Json first = send(MSG_ID::ArenaInfo_Req, Json::object())["RetData"]["PlayersInfo"]["RankList"][0]["ArenaBaseInfo"];
    const long long rival = first["PlayerId"].get<long long>();
    ASSERT_EQ(send(MSG_ID::ArenaFight_Req, Json{{"FormationId", 0}, {"LayOut", Json::array({0, 1001})}, {"PlayerId", rival}, {"GodEquipId", 0}})["Ret"], 0);
    const Json won = send(MSG_ID::ArenaFightResultSyn_Req,
                          Json{{"FormationId", 0}, {"LayOut", Json::array()}, {"PlayerId", rival}, {"RandomSeed", kModesSeed},
                               {"GodEquipId", 0},
                               {"BattleResult",
                                {{"Result", 3}, {"Energy", 0}, {"Ticket", kqserver::resultTicket(3, 0, kModesSeed, 0, rival, kLoginTicket)}}}});
    ASSERT_EQ(won["Ret"], 0) << won.dump();
    EXPECT_EQ(won["RetData"]["Rank"], 1);
    EXPECT_EQ(won["RetData"]["IsBestRank"], 1);
    // At the top, the rivals are those just below, the beaten one at the rank he gave up.
    EXPECT_EQ(offeredRanks(), (std::vector<long long>{2, 3, 4, 5}));
}

TEST_F(ServerBattleModesTest, TheFixturesDefenceReportReplaysTheAttackersWavesAgainstTheDefenceOfThatDay) {
    const auto replay = [&] { return send(MSG_ID::FightReportInfo_Req, Json{{"Id", 1}}); };
    const Json first = replay();
    ASSERT_EQ(first["Ret"], 0) << first.dump();
    const Json& data = first["RetData"];
    // The attacker (Vien Thuat, an opponent) on the own side, the player as the attacked one.
    EXPECT_EQ(data["SelfRoleId"], 100005);
    EXPECT_EQ(data["EnemyRoleId"], 100001);
    const Json& info = data["BattleInfo"];
    EXPECT_EQ(info["RandomSeed"], 20270101) << "the fixture's seed, not a fresh one";
    auto templates = [](const Json& side) {
        std::vector<long long> ids;
        for (const Json& wave : side["FightSideList"])
            for (const Json& h : wave["BattleHeroList"]) ids.push_back(h["HeroBaseInfo"]["TemplateId"].get<long long>());
        return ids;
    };
    std::vector<long long> attackers;
    for (const Json& o : state.fixture()["Arena"]["Opponents"])
        if (o["ArenaBaseInfo"]["PlayerId"] == 100005)
            for (const Json& wave : o["Waves"])
                for (const Json& h : wave) attackers.push_back(h["TemplateId"].get<long long>());
    ASSERT_FALSE(attackers.empty());
    EXPECT_EQ(templates(info["SelfHeroList"]), attackers);
    // The stored defence's battle heroes in cell order; its support does not fight.
    EXPECT_EQ(templates(info["EnemyHeroList"]), (std::vector<long long>{1014, 1005, 1001, 1006, 1015}));

    // A new defence changes nothing of a fight already fought.
    const Json saved = send(MSG_ID::SaveArenaFormation_Req,
                            Json{{"FormationId", 2001}, {"LayOut", Json::parse("[0,0,0,0,1001,0,0,0,0,0,0,0]")}, {"GodEquipId", 0}});
    ASSERT_EQ(saved["Ret"], 0) << saved.dump();
    EXPECT_EQ(replay()["RetData"], data);
    // The list carries no battle.
    const Json list = send(MSG_ID::FightReportList_Req, Json{{"FightType", 1}})["RetData"]["FightReportList"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].count("Battle"), 0u);
}

// At every stage the defence is the role's own heroes as they stand, so the report of an attack
// on it replays: the late role holds none of two heroes the first fixture defended with.
TEST(ServerArenaStages, EveryStagesDefenceIsTheRolesHeroesAndItsReportReplays) {
    for (const std::string& stage : kqserver::stageNames()) {
        SCOPED_TRACE(stage);
        kqserver::PlayerState state(kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), stage));
        state.noteLoginTicket(Json{{"Ticket", "LT-1"}});
        const Json replay = state.answerHttp(MSG_ID::FightReportInfo_Req, Json{{"Id", 1}}, {})["Msg"];
        EXPECT_EQ(replay["Ret"], 0) << replay.dump();
        const Json& game = state.fixture()["EnterGame"];
        for (const Json& hero : state.fixture()["Arena"]["Info"]["FormationInfo"]["FormationHeroInfo"]["HeroList"]) {
            const Json* held = nullptr;
            for (const Json& h : game["HeroList"]["HeroDataList"])
                if (h["TemplateId"] == hero["TemplateId"]) held = &h;
            ASSERT_NE(held, nullptr) << hero.dump();
            EXPECT_EQ(hero["Level"], (*held)["Level"]);
        }
    }
}

TEST_F(ServerBattleModesTest, ADefenceReportTheFixtureCannotFightIsListedAndItsReplayRefused) {
    // Its attacker is no opponent of the pool.
    Json& report = const_cast<Json&>(state.fixture())["Arena"]["Reports"][0];
    report["SelfRoleId"] = 100099;
    EXPECT_EQ(send(MSG_ID::FightReportList_Req, Json{{"FightType", 1}})["RetData"]["FightReportList"].size(), 1u);
    EXPECT_EQ(code(send(MSG_ID::FightReportInfo_Req, Json{{"Id", 1}})), EErrorCode_InvalidRequest);
}

}  // namespace

TEST_F(ServerBattleModesTest, AWonFloorDealsThreeCardsTheFirstFreeTheOthersForDiamonds) {
    auto card = [this](int index) { return send(MSG_ID::PataRandAward_Req, Json{{"AwardIndex", index}}); };
    // Looked up each time: the answers add members, which moves the others.
    auto diamonds = [this]() -> Json& { return const_cast<Json&>(state.fixture())["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"]; };
    EXPECT_EQ(code(card(1)), EErrorCode_AwardNotDue);  // nothing won yet
    ASSERT_EQ(fight(1, 2)["Ret"], 0);
    ASSERT_EQ(report(3, 2, 1, 2)["Ret"], 0);
    diamonds() = 15;
    const Json first = card(3);
    ASSERT_EQ(first["Ret"], 0) << first.dump();
    EXPECT_EQ(first["RetData"]["AwardIndex"], 3);
    EXPECT_EQ(diamonds(), 15);
    EXPECT_EQ(code(card(3)), EErrorCode_AwardNotDue);  // a card turns once
    EXPECT_EQ(code(card(4)), EErrorCode_InvalidRequest);
    ASSERT_EQ(card(1)["Ret"], 0);
    EXPECT_EQ(diamonds(), 5);
    EXPECT_EQ(code(card(2)), EErrorCode_DiamondNotEnough);  // 20 for the third
    diamonds() = 20;
    const Json third = card(2);
    ASSERT_EQ(code(third), 0) << third.dump();
    EXPECT_EQ(diamonds(), 5);  // 20 paid, and the deal's third card gives 5
    EXPECT_EQ(code(card(2)), EErrorCode_AwardNotDue);

    // A sweep deals three more.
    pata()["SaoDangLevel"] = 2;
    ASSERT_EQ(send(MSG_ID::PataSaoDang_Req, Json{{"CurLevel", 2}, {"LevelIndex", 1}})["Ret"], 0);
    EXPECT_EQ(card(2)["Ret"], 0);
}

namespace {

// The tutorial's lessons of the training rooms and the trials, played at a level of the run
// option: the new player's room 1 is still closed and opens for its price, free; the trials
// come dated now, so the client takes them for today's.
TEST(ServerLessonStateTest, TheNewPlayersRoomOneOpensAtItsRequestAndTheTrialsAreIssuedNow) {
    const kqtest::HeldServerClock held;
    kqserver::PlayerState state(kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "new", 16));
    state.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", kLoginTicket}}, {});
    EXPECT_EQ(state.fixture()["EnterGame"]["TrainRoomInfo"]["FreeRoomInfo"], Json::array());
    const Json opened = state.answerHttp(MSG_ID::OpenTrainRoom_Req, Json{{"Index", 1}}, {})["Msg"];
    ASSERT_EQ(opened.value("Ret", -1), 0) << opened.dump();
    EXPECT_EQ(opened["RetData"]["TrainRoomInfo"]["FreeRoomInfo"], Json::array({1}));
    const Json again = state.answerHttp(MSG_ID::OpenTrainRoom_Req, Json{{"Index", 1}}, {})["Msg"];
    EXPECT_NE(again.value("Ret", 0), 0) << "open already";

    const Json trials = state.answerHttp(MSG_ID::HeroTrialInfo_Req, Json::object(), {})["Msg"];
    const long long issued = trials["RetData"].value("LastUpdateTm", 0LL);
    EXPECT_LE(std::llabs(issued + kqserver::kTimeDelt - kqserver::secondsNow()), 5) << trials.dump();
    EXPECT_FALSE(trials["RetData"]["HeroTrialList"].empty());
}

// A star box gives what the client's award table shows in its award window: chapter 1's 5-star
// box Trieu Van's four fragments, 5000 gold and 50 diamonds; the 15-star one 15000 and 100.
TEST(ServerStarAwardTest, AStarBoxGivesTheAwardsOfTheClientsTable) {
    kqserver::PlayerState state(kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "chapter3"));
    state.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", kqserver::test::kLoginTicket}}, {});
    auto wealth = [&](const char* key) { return state.fixture()["EnterGame"]["BaseInfo"]["Wealth"][key].get<long long>(); };
    auto frags = [&] {
        for (const Json& f : state.fixture()["EnterGame"]["BagInfo"]["HeroFragInfo"]["HeroFragList"])
            if (f["TemplateId"] == 1021) return f["Count"].get<long long>();
        return 0LL;
    };
    struct Case {
        long long stars, gold, diamonds, frags;
    };
    for (const Case& c : {Case{5, 5000, 50, 4}, Case{15, 15000, 100, 4}}) {
        SCOPED_TRACE(c.stars);
        const long long gold = wealth("MoneyGold"), diamonds = wealth("MoneyDiamond"), held = frags();
        const Json answer = state.answerHttp(MSG_ID::ForceStarAwardObtain_Req,
                                             Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"StarCount", c.stars}}, {})["Msg"];
        ASSERT_EQ(answer.value("RetCode", 0), 0) << answer.dump();
        EXPECT_EQ(wealth("MoneyGold") - gold, c.gold);
        EXPECT_EQ(wealth("MoneyDiamond") - diamonds, c.diamonds);
        EXPECT_EQ(frags() - held, c.frags);
        EXPECT_EQ(answer["RetData"]["Wealth"]["MoneyGold"], wealth("MoneyGold"));
    }
}

}  // namespace

namespace {

// A force's stars are those of its general and boss stages: three-star wins of soldier stages
// alone reach no star box; stages 3 and 6 at three and two stars reach the 5-star one.
TEST(ServerStarAwardTest, OnlyTheGeneralAndBossStagesStarsReachABox) {
    // Chapter 3's stage: no star box of chapter 1 taken.
    kqserver::PlayerState state(kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "chapter3"));
    state.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", kqserver::test::kLoginTicket}}, {});
    // Read anew each time: an answer may add members beside it.
    const auto progress = [&]() -> Json& { return const_cast<Json&>(state.fixture())["Campaign"]["Progress"]["1"]; };
    const auto won = [](long long level, long long stars) {
        return Json{{"LevelId", level}, {"ObtainStar", stars}, {"Count", 0}, {"MaxCount", 0}, {"RefreshCount", 0}};
    };
    progress() = Json::object();
    for (long long level : {10001, 10002, 10004, 10005}) progress()[std::to_string(level)] = won(level, 3);
    const Json claim = {{"LevelMode", 1}, {"ForceMapId", 1}, {"StarCount", 5}};
    EXPECT_EQ(state.answerHttp(MSG_ID::ForceStarAwardObtain_Req, claim, {})["Msg"].value("RetCode", 0), EErrorCode_AwardNotDue);
    progress()["10003"] = won(10003, 3);
    progress()["10006"] = won(10006, 2);
    const Json answer = state.answerHttp(MSG_ID::ForceStarAwardObtain_Req, claim, {})["Msg"];
    EXPECT_EQ(answer.value("RetCode", 0), 0) << answer.dump();
}

}  // namespace
