// The stand-in's campaign battles: the ready answer built from the fixture with its start
// ticket, and the result check that re-runs the battle with the battle program.
#include "server/kqServerBattle.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerStage.hpp"
#include "tests/server/ServerTestSupport.hpp"

namespace {

using kqserver::Json;

using kqserver::test::kLoginTicket;
constexpr long long kBattleSeed = 4096;

std::string upperMd5(const std::string& text) {
    std::string digest = kqserver::md5Hex(text);
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return digest;
}

class ServerBattleTest : public ::testing::Test {
protected:
    ServerBattleTest() : ServerBattleTest(kqserver::loadFixture(kqserver::defaultFixturePath())) {}
    explicit ServerBattleTest(Json fixture) : state(std::move(fixture)) { enter(); }
    // The player enters, and the state's battles take the test's seed and runner.
    void enter() {
        state.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", kLoginTicket}}, {});
        state.battles().useSeeds([] { return kBattleSeed; });
        state.battles().useRunner([this](const Json& input) {
            runs.push_back(input);
            kqserver::BattleRun run;
            if (outcome) run.outcome = Json{{"result", *outcome}, {"winSide", *outcome > 0 ? 1 : 2}};
            else run.error = "no program";
            return run;
        });
    }
    // The ready answer of level 10001 with Guan Yu in cell 2; the reports name its lineup.
    Json ready(long long level = 10001, Json layOut = Json::array({0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
               long long godEquipId = 0) {
        lineup = layOut;
        return state.answerHttp(MSG_ID::LevelBattleReady_Req,
                                Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", level}, {"FormationId", 0},
                                     {"LayOut", std::move(layOut)}, {"GodEquipId", godEquipId}},
                                {})["Msg"];
    }
    Json report(Json result, Json energy, long long seed = kBattleSeed, long long level = 10001,
                std::optional<std::string> ticket = std::nullopt) {
        const std::string t = ticket.value_or(kqserver::resultTicket(result, energy, seed, level, 0, kLoginTicket));
        return state.answerHttp(MSG_ID::LevelBattleResultSyn_Req,
                                Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", level},
                                     {"BattleResult", {{"Result", result}, {"Energy", energy}, {"Ticket", t}}},
                                     {"FormationId", 0}, {"LayOut", lineup}, {"RandomSeed", seed},
                                     {"GodEquipId", 0}},
                                {})["Msg"];
    }
    static int refusal(const Json& msg) { return msg.value("RetCode", 0); }

    kqserver::PlayerState state;
    Json lineup = Json::array();
    std::optional<int> outcome = 0;
    std::vector<Json> runs;
};

TEST_F(ServerBattleTest, TheReadyAnswerHoldsTheLevelsWavesThePlayersHeroesASeedAndItsTicket) {
    const Json msg = ready();
    ASSERT_EQ(msg["Ret"], 0) << msg.dump();
    const Json& info = msg["RetData"]["BattleInfo"];
    EXPECT_EQ(info["RandomSeed"], kBattleSeed);
    EXPECT_EQ(info["MaxRoundNum"], 30);
    const Json& self = info["SelfHeroList"];
    ASSERT_EQ(self["FightSideListLen"], 1);
    ASSERT_EQ(self["FightSideList"][0]["BattleHeroListLen"], 1);
    const Json& guanyu = self["FightSideList"][0]["BattleHeroList"][0];
    EXPECT_EQ(guanyu["HeroBaseInfo"]["TemplateId"], 1001);
    EXPECT_EQ(guanyu["HeroBaseInfo"]["FormationIndex"], 2);
    EXPECT_EQ(guanyu["HeroBaseInfo"]["Level"], 12);
    EXPECT_EQ(guanyu["HeroMainAttrInfo"]["Skill0Level"], 1);
    EXPECT_EQ(info["EnemyHeroList"]["FightSideList"][0]["BattleHeroList"][1]["HeroBaseInfo"]["TemplateId"], 101);
    EXPECT_EQ(info["Ticket"], kqserver::startTicket(info, kLoginTicket));
    EXPECT_EQ(msg["RetData"]["ForceLevelId"], 10001);
}

TEST_F(ServerBattleTest, TheTreasureTheLineupTookFightsWithItsAttributesAndTheSkillsItsGradeOpened) {
    // The record holds treasure 1 at grade 2 and treasure 2; treasure 5 it does not hold.
    const Json layOut = Json::array({0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const Json info = ready(10001, layOut, 1)["RetData"]["BattleInfo"];
    ASSERT_TRUE(info.contains("SelfGodEquip")) << info.dump();
    const Json& god = info["SelfGodEquip"];
    EXPECT_EQ(god["TemplateId"], 1);
    EXPECT_EQ(god["Quality"], 2);
    EXPECT_EQ(god["Force"], 32.22);
    EXPECT_EQ(god["Intelligence"], 64.44);
    EXPECT_EQ(god["Energy"], 0);
    EXPECT_EQ(god["Skill1Id"], 111);
    EXPECT_EQ(god["Skill2Id"], 121);
    EXPECT_EQ(god["Skill3Id"], 0);
    EXPECT_EQ(god["Skill4Id"], 0);
    for (long long none : {0LL, 5LL})
        EXPECT_FALSE(ready(10001, layOut, none)["RetData"]["BattleInfo"].contains("SelfGodEquip")) << none;
}

// Every fighter carries its template's six skills of the hero table and its turn order; a
// slot's level is the hero record's own where it holds one (a skill open from the start never
// below 1), else the level the fighter's own level raises it to.
TEST(ServerFighterSkillsTest, EachSlotHoldsTheTablesSkillAtTheRecordsLevelOrTheOneItsLevelReaches) {
    struct Case {
        const char* what;
        long long templateId, level;
        Json held;  // the hero record's skill levels; null for an enemy
        std::vector<long long> ids, levels;
        const char* sequence;
    };
    const std::vector<long long> guanYu = {10010000, 10010001, 10010002, 10010003, 10010004, 10010005};
    const Case cases[] = {
        // Slots 2 to 5 open at 10, 20, 30 and 40 and rise one level every five levels after.
        {"an enemy Guan Yu below slot 2's level", 1001, 9, nullptr, guanYu, {10, 10, 0, 0, 0, 0}, "{0,0,2}"},
        {"an enemy Guan Yu at slot 2's level", 1001, 10, nullptr, guanYu, {10, 10, 1, 0, 0, 0}, "{0,0,2}"},
        {"an enemy Guan Yu of level 30", 1001, 30, nullptr, guanYu, {10, 10, 5, 3, 1, 0}, "{0,0,2}"},
        {"an enemy Guan Yu of level 60", 1001, 60, nullptr, guanYu, {10, 10, 10, 9, 7, 5}, "{0,0,2}"},
        {"a troop with two skills", 1, 6, nullptr, {10000, 10001, 0, 0, 0, 0}, {10, 10, 0, 0, 0, 0}, "{0}"},
        {"a hero record's own levels", 1001, 30, Json{{"Skill0Level", 3}, {"Skill2Level", 2}, {"Skill4Level", 0}},
         guanYu, {3, 10, 2, 3, 0, 0}, "{0,0,2}"},
        {"a record's level 0 of a skill open from the start", 1001, 12, Json{{"Skill0Level", 1}, {"Skill1Level", 0}},
         guanYu, {1, 1, 1, 0, 0, 0}, "{0,0,2}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json fighter;
        if (c.held.is_null()) {
            const auto waves = kqserver::waveFighters(
                Json::array({Json::array({kqserver::standInEnemy(c.templateId, c.level, 2)})}));
            ASSERT_TRUE(waves);
            fighter = (*waves)[0][0];
        } else {
            Json record = c.held;
            record["TemplateId"] = c.templateId;
            record["Level"] = c.level;
            // The record's own ids, whatever they are, are not the battle's: the table's are.
            record["Skill0Id"] = 100101;
            const auto own = kqserver::lineupFighters(Json::array({record}), Json::array({0, c.templateId}));
            ASSERT_TRUE(own);
            fighter = (*own)[0];
        }
        const Json& main = fighter["HeroMainAttrInfo"];
        for (int slot = 0; slot < 6; ++slot) {
            EXPECT_EQ(main["Skill" + std::to_string(slot) + "Id"], c.ids[slot]) << slot;
            EXPECT_EQ(main["Skill" + std::to_string(slot) + "Level"], c.levels[slot]) << slot;
        }
        EXPECT_EQ(main["SkillSequence"], c.sequence);
    }
}

TEST_F(ServerBattleTest, AReadyRequestWithoutALevelOrAFighterIsRefused) {
    const Json noHero = Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 1001, 0, 0});  // a support slot only
    const Json notHeld = Json::array({4242});
    const Json six = Json::array({1001, 1001, 1001, 1001, 1001, 1001});
    for (const Json& msg : {ready(99999), ready(10001, noHero), ready(10001, notHeld), ready(10001, six),
                            ready(10001, Json("1001"))})
        EXPECT_EQ(refusal(msg), EErrorCode_InvalidRequest) << msg.dump();
}

TEST_F(ServerBattleTest, TheStartTicketSignsTheEnemyThenTheOwnValuesAndTheSeed) {
    auto hero = [](int hp) {
        Json main = Json::object(), extra = Json::object();
        for (int slot = 0; slot < 6; ++slot) main["Skill" + std::to_string(slot) + "Level"] = slot == 0 ? 1 : 0;
        for (const char* key : {"HP", "PhysicAttack", "PhysicDefend", "MagicAttack", "MagicDefend", "Violent", "Tough",
                                "Hit", "Dodge", "Resist", "ResistPercent", "MagicResistPercent"})
            extra[key] = 0;
        extra["HP"] = hp;
        extra["ResistPercent"] = 0.25;
        return Json{{"HeroMainAttrInfo", main}, {"HeroExtraAttrInfo", extra}};
    };
    auto sideOf = [](Json heroes, int listed) {
        return Json{{"FightSideListLen", 1},
                    {"FightSideList", {{{"BattleHeroListLen", listed}, {"BattleHeroList", std::move(heroes)}}}}};
    };
    // The own side's second hero lies outside its count and is not signed.
    const Json info = {{"RandomSeed", 4096.0},
                       {"SelfHeroList", sideOf(Json::array({hero(500), hero(9)}), 1)},
                       {"EnemyHeroList", sideOf(Json::array({hero(700)}), 1)}};
    EXPECT_EQ(kqserver::startTicket(info, "T"),
              upperMd5("T" "100000" "7000000000000.250" "100000" "5000000000000.250" "4096"));
}

TEST_F(ServerBattleTest, TheResultTicketIsSignedOverTheFieldsAndTheLoginTicket) {
    EXPECT_EQ(kqserver::resultTicket(3, 100, 4096.0, 10015, 0, "T"),
              upperMd5("Result:3;Energy:100;RandomSeed:4096;LevelId:10015;PlayerId:0;Ticket:T"));
    EXPECT_EQ(kqserver::ticketNumber(Json("12.50")), "12.50");
    EXPECT_EQ(kqserver::ticketNumber(Json(0.1)), "0.1");
}

// A stage is fought by hand: its request does not say when the player tapped, so no run of
// the battle can tell its outcome, and the result the ticket signs is kept as reported.
TEST_F(ServerBattleTest, AStagesResultFoughtByHandIsKeptAsReportedWithoutARun) {
    ASSERT_EQ(ready()["Ret"], 0);
    outcome = 0;  // what a run on automatic would give
    const Json won = report(3, 100);
    ASSERT_EQ(won["Ret"], 0) << won.dump();
    EXPECT_EQ(won["RetData"]["Result"], 3);
    EXPECT_EQ(won["RetData"]["LevelInfo"]["ObtainStar"], 3);
    EXPECT_TRUE(runs.empty());
    // The battle is settled: the same report again gets the same answer, and another report
    // has no battle to check.
    EXPECT_EQ(report(3, 100), won);
    EXPECT_EQ(refusal(report(0, 100)), EErrorCode_BattleTicketWrong);
}

// Three stars are a win with none of the lineup fallen, two with one, one with more: a result
// the lineup cannot reach is refused, and the battle stays for its true result.
TEST_F(ServerBattleTest, StarsTheLineupCannotReachAreRefused) {
    const Json one = Json::array({0, 1001}), two = Json::array({0, 1001, 1002}), three = Json::array({2017, 1001, 1002});
    struct Case {
        const char* name;
        const Json& layOut;
        int stars;
        bool kept;
    } const cases[] = {
        {"one hero, lost", one, 0, true},      {"one hero, two stars", one, 2, false},
        {"one hero, one star", one, 1, false}, {"one hero, three stars", one, 3, true},
        {"two heroes, two stars", two, 2, true}, {"two heroes, one star", two, 1, false},
        {"three heroes, one star", three, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ready(10001, c.layOut)["Ret"], 0);
        const Json answer = report(c.stars, 0);
        if (c.kept) {
            EXPECT_EQ(answer["Ret"], 0) << answer.dump();
            continue;
        }
        EXPECT_EQ(refusal(answer), EErrorCode_BattleResultRefused);
        EXPECT_EQ(report(0, 0)["Ret"], 0) << "the battle was kept for its true result";
    }
    EXPECT_TRUE(runs.empty());
}

// A win pays what the stage dialog shows for the stage: stage 10001's award list (50 gold, an
// item, 5 role experience) and then its own 110 gold, and takes the stamina the stage's force
// asks (1 on entering, 5 on winning, held in seconds of regrowth); a loss has cost the entry
// alone and pays nothing.
TEST_F(ServerBattleTest, AWinPaysTheStagesAwardsAndTakesItsStamina) {
    const Json& wealth = state.fixture()["EnterGame"]["BaseInfo"]["Wealth"];
    const long long gold = wealth["MoneyGold"], stamina = wealth["Junling"];
    const Json readied = ready();
    ASSERT_EQ(readied["Ret"], 0);
    EXPECT_EQ(readied["RetData"]["Wealth"]["Junling"], stamina - 360) << "the ready answer carries the wealth it left";
    outcome = 3;
    const Json won = report(3, 40);
    ASSERT_EQ(won["Ret"], 0) << won.dump();
    EXPECT_EQ(won["RetData"]["LevelInfo"]["ObtainStar"], 3);
    // The dialog's cells, then the force's role experience of its label.
    EXPECT_EQ(won["RetData"]["RewardData"], Json::parse("[[1, -1, 50], [6, 1001001, 1], [8, -1, 5], [1, -1, 110], [8, -1, 10]]"));
    EXPECT_EQ(won["RetData"]["BaseInfo"]["Wealth"]["MoneyGold"], gold + 160);
    EXPECT_EQ(won["RetData"]["BaseInfo"]["Wealth"]["Junling"], stamina - 6 * 360);
    const Json& added = won["RetData"]["DataChange"]["Bag"]["New"]["BagEquipList"];
    ASSERT_EQ(added.size(), 1u) << won["RetData"]["DataChange"].dump();
    EXPECT_EQ(added[0]["TemplateId"], 1001001);
    // A later one-star win (of three heroes, two fallen) keeps the best stars.
    ASSERT_EQ(ready(10001, Json::array({2017, 1001, 1002}))["Ret"], 0);
    outcome = 1;
    EXPECT_EQ(report(1, 0)["RetData"]["LevelInfo"]["ObtainStar"], 3);
    const long long before = state.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"];
    const long long held = state.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["Junling"];
    ASSERT_EQ(ready()["Ret"], 0);
    outcome = 0;
    const Json lost = report(0, 0);
    ASSERT_EQ(lost["Ret"], 0) << lost.dump();
    EXPECT_EQ(lost["RetData"]["RewardData"], Json::array());
    EXPECT_EQ(lost["RetData"]["BaseInfo"]["Wealth"]["MoneyGold"], before);
    EXPECT_EQ(lost["RetData"]["BaseInfo"]["Wealth"]["Junling"], held - 360);
    // Without the entry's stamina no battle starts.
    const_cast<Json&>(state.fixture())["EnterGame"]["BaseInfo"]["Wealth"]["Junling"] = 359;
    EXPECT_EQ(refusal(ready()), EErrorCode_ResourceNotEnough);
}

class NewPlayerBattleTest : public ServerBattleTest {
protected:
    NewPlayerBattleTest() : ServerBattleTest(kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "new")) {}
};

// The new player's first six stages lift the role by what their dialogs show, on a win only: a
// cell of 5 and the label's 10, so that stages 1 to 4 bring levels 2 to 5 and stage 6 level 6
// (5 carried most of the way by stage 5); the answer's BaseInfo is what the client takes the new
// level from.
TEST_F(NewPlayerBattleTest, TheFirstSixStagesWonLiftTheNewRoleFromLevelTwoToSix) {
    // Three heroes, who can win with any stars.
    const Json layOut = Json::array({1015, 2015, 2001, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    struct Case {
        long long level;
        int stars;
        long long roleLevel;
        long long exp;
    } const cases[] = {{10001, 0, 1, 0}, {10001, 3, 2, 5}, {10002, 2, 3, 10}, {10003, 0, 3, 10},
                       {10003, 3, 4, 5}, {10004, 1, 5, 0}, {10005, 3, 5, 15},  {10006, 3, 6, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.stars) + " stars");
        ASSERT_EQ(ready(c.level, layOut)["Ret"], 0);
        outcome = c.stars;
        const Json answer = report(c.stars, 0, kBattleSeed, c.level);
        ASSERT_EQ(answer["Ret"], 0) << answer.dump();
        EXPECT_EQ(answer["RetData"]["BaseInfo"]["Level"], c.roleLevel);
        EXPECT_EQ(answer["RetData"]["BaseInfo"]["Exp"], c.exp);
        EXPECT_EQ(state.fixture()["EnterGame"]["BaseInfo"]["Level"], c.roleLevel);
    }
}

// The last stage of chapter 2 won for the first time brings god equipment 2 (its table row names
// chapter 2); every result carries the player's god equipment whole, since the client replaces
// its own with it.
TEST_F(ServerBattleTest, AChaptersLastStageWonTheFirstTimeBringsItsGodEquipmentAndEveryResultCarriesTheList) {
    state = kqserver::PlayerState(kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "chapter2"));
    enter();
    const auto owned = [](const Json& answer) {
        std::vector<long long> ids;
        for (const Json& g : answer["RetData"]["GodEquipsInfo"]["GodEquipList"]) ids.push_back(g["TemplateId"]);
        EXPECT_EQ(answer["RetData"]["GodEquipsInfo"]["GodEquipListLen"], ids.size());
        return ids;
    };
    struct Step {
        long long level;
        int stars;
        std::vector<long long> owned;
    };
    const Step steps[] = {
        {20014, 3, {1}},     // a stage before the last
        {20015, 0, {1}},     // the last one lost
        {20015, 2, {1, 2}},  // won: the chapter's god equipment
        {20015, 3, {1, 2}},  // won again: nothing more
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        ASSERT_EQ(ready(s.level, Json::array({2017, 1001, 1002}))["Ret"], 0);
        outcome = s.stars;
        const Json answer = report(s.stars, 0, kBattleSeed, s.level);
        ASSERT_EQ(answer["Ret"], 0) << answer.dump();
        EXPECT_EQ(owned(answer), s.owned);
    }
    const Json& god = state.fixture()["EnterGame"]["GodEquipsInfo"]["GodEquipList"][1];
    EXPECT_EQ(god["Level"], 1);
    EXPECT_EQ(god["Quality"], 1);
    EXPECT_EQ(god["EquipPartsInfo"]["EquipPartList"], Json::array());
    // Force at level 1 and grade 1: 60 x 0.6.
    EXPECT_DOUBLE_EQ(god["Force"].get<double>(), 36);
    EXPECT_GT(god["FightValue"].get<long long>(), 0);
}

// A client whose answer came late or unreadable sends its result again: it gets the first
// answer, and nothing is paid or run twice. Another result of the same battle is no repeat.
TEST_F(ServerBattleTest, ARepeatedResultGetsItsFirstAnswerAndIsPaidOnce) {
    const long long gold = state.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"];
    ASSERT_EQ(ready()["Ret"], 0);
    outcome = 3;
    const Json won = report(3, 40);
    ASSERT_EQ(won["Ret"], 0) << won.dump();
    for (int resend = 0; resend < 2; ++resend) EXPECT_EQ(report(3, 40), won);
    EXPECT_EQ(state.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"], gold + 160);
    // The battle was taken: a different result of it finds no battle.
    EXPECT_EQ(refusal(report(2, 40)), EErrorCode_BattleTicketWrong);
    // A refused result (two stars of a lineup of one) is not kept as an answer: the true one
    // after it is taken.
    ASSERT_EQ(ready()["Ret"], 0);
    EXPECT_EQ(refusal(report(2, 0)), EErrorCode_BattleResultRefused);
    EXPECT_EQ(report(3, 0)["Ret"], 0);
    EXPECT_EQ(state.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"], gold + 320);
}

// A stand-in started again holds no battle of the one before: the resend is refused, and the
// win is not paid a second time.
TEST_F(ServerBattleTest, AResultSentAgainToARestartedServerIsRefusedAndPaysNothing) {
    ASSERT_EQ(ready()["Ret"], 0);
    outcome = 3;
    ASSERT_EQ(report(3, 40)["Ret"], 0);
    kqserver::PlayerState restarted(kqserver::loadFixture(kqserver::defaultFixturePath()));
    restarted.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", kLoginTicket}}, {});
    const long long gold = restarted.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"];
    const Json again = restarted.answerHttp(
        MSG_ID::LevelBattleResultSyn_Req,
        Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10001},
             {"BattleResult", {{"Result", 3}, {"Energy", 40}, {"Ticket", kqserver::resultTicket(3, 40, kBattleSeed, 10001, 0, kLoginTicket)}}},
             {"RandomSeed", kBattleSeed}},
        {})["Msg"];
    EXPECT_EQ(refusal(again), EErrorCode_BattleTicketWrong);
    EXPECT_EQ(restarted.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"], gold);
}

TEST_F(ServerBattleTest, AResultOutsideTheBattleStartedIsRefusedBeforeAnyRun) {
    ASSERT_EQ(ready()["Ret"], 0);
    struct Case {
        const char* name;
        Json msg;
        int refusal;
    };
    const Case cases[] = {
        {"energy above 100", report(0, 101), EErrorCode_BattleResultRefused},
        {"energy below 0", report(0, -1), EErrorCode_BattleResultRefused},
        {"stars above 3", report(4, 0), EErrorCode_BattleResultRefused},
        {"another seed", report(0, 0, kBattleSeed + 1), EErrorCode_BattleTicketWrong},
        {"another level", report(0, 0, kBattleSeed, 10002), EErrorCode_BattleTicketWrong},
        {"another ticket", report(0, 0, kBattleSeed, 10001, "0123"), EErrorCode_BattleTicketWrong},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.msg), c.refusal) << c.name;
    EXPECT_TRUE(runs.empty());
    // The lineup the result names is the one the battle started with.
    lineup = Json::array({0, 1002});
    EXPECT_EQ(refusal(report(0, 0)), EErrorCode_BattleTicketWrong) << "another lineup";
    lineup = Json::array({0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(report(0, 0)["Ret"], 0);
}

// A battle program of the test's own: a shell script printing what it is given.
class BattleProgramTest : public ::testing::Test {
protected:
    std::string script(const std::string& name, const std::string& body) {
        const std::string path = (std::filesystem::temp_directory_path() / ("kq-battle-test-" + name)).string();
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0700);
        made.push_back(path);
        return path;
    }
    ~BattleProgramTest() override {
        for (const auto& p : made) std::filesystem::remove(p);
    }
    std::vector<std::string> made;
};

TEST_F(BattleProgramTest, TheProgramsOutcomeIsReadAndItsFailuresAreReasons) {
    // The program gets the record as a file.
    const std::string echo = script("echo", "printf 'log line\\n'; cat \"$1\"");
    kqserver::BattleRun run = kqserver::runBattleProgram(echo, Json{{"result", 2}});
    ASSERT_TRUE(run.outcome) << run.error;
    EXPECT_EQ((*run.outcome)["result"], 2);
    for (const auto& [name, body] : std::vector<std::pair<std::string, std::string>>{
             {"fails", "echo '{\"result\": 1}'; exit 2"}, {"silent", "echo no outcome"}}) {
        run = kqserver::runBattleProgram(script(name, body), Json::object());
        EXPECT_FALSE(run.outcome) << name;
        EXPECT_FALSE(run.error.empty()) << name;
    }
    run = kqserver::runBattleProgram("/nonexistent/kq-battle", Json::object());
    EXPECT_FALSE(run.outcome);
}

// The program sees nothing of the server beyond its three standard descriptors (a listening
// socket it held would keep the port after the server is killed), and its record has no name
// in the temporary folder even while it runs.
TEST_F(BattleProgramTest, TheProgramInheritsNoDescriptorAndItsRecordHasNoName) {
    const int held = ::open("/dev/null", O_RDONLY);  // as a socket the server holds, without close-on-exec
    ASSERT_GE(held, 3);
    const std::string probe = script("probe",
                                     "if [ -e /proc/$$/fd/" + std::to_string(held) + " ]; then inherited=1; else inherited=0; fi; "
                                     "case \"$(readlink /proc/$$/fd/0)\" in *deleted*) named=0;; *) named=1;; esac; "
                                     "printf '{\"inherited\": %s, \"named\": %s}' \"$inherited\" \"$named\"");
    const kqserver::BattleRun run = kqserver::runBattleProgram(probe, Json{{"result", 1}});
    ::close(held);
    ASSERT_TRUE(run.outcome) << run.error;
    EXPECT_EQ((*run.outcome)["inherited"], 0) << run.outcome->dump();
    EXPECT_EQ((*run.outcome)["named"], 0);
}

}  // namespace

namespace {

// The server's check with the real battle program built beside the tests.
class ServerBattleProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = kqserver::defaultBattleProgram();
        if (!std::filesystem::exists(program)) GTEST_SKIP() << "kq-battle is not built beside the test at " << program;
        state.answerHttp(MSG_ID::Enter_Game_Req, Json{{"Ticket", kLoginTicket}}, {});
    }
    Json send(int msgId, Json msg) { return state.answerHttp(msgId, std::move(msg), {})["Msg"]; }
    std::string program;
    kqserver::PlayerState state{kqserver::loadFixture(kqserver::defaultFixturePath())};
};

// A duel is fought on automatic: the server's run of it with the real program decides.
TEST_F(ServerBattleProgramTest, ADuelReportedOtherwiseThanItsRunIsRefusedAndItsTrueResultAccepted) {
    const Json ready = send(MSG_ID::ArenaFight_Req, Json{{"FormationId", 0}, {"LayOut", Json::array({0, 1001})},
                                                         {"PlayerId", 100002}, {"GodEquipId", 0}});
    ASSERT_EQ(ready["Ret"], 0) << ready.dump();
    const Json& info = ready["RetData"]["BattleInfo"];
    const kqserver::BattleRun own =
        kqserver::runBattleProgram(program, Json{{"BattleInfo", info}, {"combatType", 2}, {"auto", true}});
    ASSERT_TRUE(own.outcome) << own.error;
    EXPECT_EQ((*own.outcome)["seed"], info["RandomSeed"]);
    const int result = (*own.outcome)["result"];
    const auto report = [&](int stars) {
        return send(MSG_ID::ArenaFightResultSyn_Req,
                    Json{{"FormationId", 0}, {"LayOut", Json::array()}, {"PlayerId", 100002}, {"RandomSeed", info["RandomSeed"]},
                         {"BattleResult",
                          {{"Result", stars},
                           {"Energy", 0},
                           {"Ticket", kqserver::resultTicket(stars, 0, info["RandomSeed"], 0, 100002, kLoginTicket)}}}});
    };
    EXPECT_EQ(report(result == 0 ? 3 : 0).value("RetCode", 0), EErrorCode_BattleResultRefused);
    const Json accepted = report(result);
    EXPECT_EQ(accepted["Ret"], 0) << accepted.dump();
}

// The check reads the outcome the whole run prints, every member of it (a legion boss's damage
// and share among them) but the per-round log, which it never reads.
TEST_F(ServerBattleProgramTest, TheChecksOutcomeIsTheWholeRunsWithoutItsLog) {
    const auto fixture = [](const char* name) {
        std::ifstream in(std::string(KQ_SOURCE_ROOT) + "/tests/fixtures/battle/" + name);
        return Json::parse(in);
    };
    ASSERT_EQ(send(MSG_ID::LegionJoin_Req, Json{{"LegionId", 7}})["Ret"], 0);
    const Json boss = send(MSG_ID::LegionBossFight_Req, Json{{"BossId", 1}, {"FormationId", 0},
                                                             {"LayOut", Json::parse("[1001,0,0,0,0,0,0,0,0,0,0,0]")}});
    ASSERT_TRUE(boss["RetData"].contains("BattleInfo")) << boss.dump();
    const struct {
        const char* name;
        Json input;
        bool boss;
    } cases[] = {
        {"five against five", fixture("five_against_five.json"), false},
        {"five against three waves", fixture("five_against_three_waves.json"), false},
        {"a legion boss", Json{{"BattleInfo", boss["RetData"]["BattleInfo"]}, {"combatType", 17}, {"auto", true},
                               {"LegionBossLeftHP", 63.5}},
         true},
    };
    // The whole run: the program as the check starts it, less the check's option.
    const std::string whole = (std::filesystem::temp_directory_path() / "kq-battle-test-whole").string();
    std::ofstream(whole) << "#!/bin/sh\nexec '" << program << "' \"$1\"\n";
    chmod(whole.c_str(), 0700);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kqserver::BattleRun full = kqserver::runBattleProgram(whole, c.input);
        const kqserver::BattleRun checked = kqserver::runBattleProgram(program, c.input);
        ASSERT_TRUE(full.outcome) << full.error;
        ASSERT_TRUE(checked.outcome) << checked.error;
        ASSERT_TRUE(full.outcome->contains("log"));
        EXPECT_FALSE(full.outcome->at("log").empty());
        EXPECT_FALSE(checked.outcome->contains("log"));
        EXPECT_EQ(checked.outcome->contains("legionBoss"), c.boss);
        full.outcome->erase("log");
        EXPECT_EQ(checked.outcome->dump(), full.outcome->dump());
    }
    std::filesystem::remove(whole);
}

}  // namespace
