// The legion-battle and legion-boss handlers: where the battle's state leads with the shipped
// configuration, the teams barred from each other, the server's teams and the reset, the
// setters without a state, and the boss look-ups.
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "native/kqGameCore.hpp"
#include "tests/game/gamecore/SocialTestSupport.hpp"

namespace {

using socialtest::Json;

// Counts the requests for matched legions instead of sending them, so that a test can tell this
// path from an opened window or a bubble.
class LegionBattleHandlerTest : public socialtest::SocialTest {
protected:
    LegionBattleHandlerTest() {
        kqLegionBattleHandler::sendMatchingLegionRequest = [this] { ++matchingAsked; };
    }
    // The callback is static and holds this fixture's address, so it must be cleared before the
    // fixture goes, or a later call would reach a destroyed object.
    ~LegionBattleHandlerTest() override { kqLegionBattleHandler::sendMatchingLegionRequest = nullptr; }
    kqLegionBattleHandler& battle() { return *g_Self->kLegionBattleHandler; }
    // By default the season runs from 0 to 1e9; a test that depends on the season passes its own
    // bounds.
    Json state(int s, int applied, double start = 0, double end = 1e9) {
        return {{"State", s}, {"StartApplyTime", start}, {"EndFightTime", end}, {"LegionFightSelf", {{"SelfApplyState", applied}}}};
    }
    int matchingAsked = 0;
};

TEST_F(LegionBattleHandlerTest, TheShippedSignUpPeriodIsMondayEightToWednesdayMidnight) {
    // Uses the configuration file as shipped rather than made-up values, so a change of the
    // sign-up days there shows up here.
    config->put(kqLegionBattleCfg{loadStructuredModule("config.legion/legionfight_base")});
    ASSERT_TRUE(kqTables::json<kqLegionBattleCfg>());
    const std::string period = getStringTable(400122) + "T2 8:00-T4 24:00)";
    // Neither state lets in a legion that has not signed up: both give the period as a bubble,
    // without a window or a request. The lists are emptied on each pass because they gather over
    // calls.
    for (int s : {1, 2}) {
        ui.bubbles.clear();
        ui.opened.clear();
        battle().updateLegionFightStateInfo(state(s, 0));
        ASSERT_EQ(ui.bubbles.size(), 1u);
        EXPECT_EQ(ui.bubbles[0], period);
        EXPECT_TRUE(ui.opened.empty());
        EXPECT_EQ(matchingAsked, 0);
    }
}

TEST_F(LegionBattleHandlerTest, TheStateLeadsToTheFightTheSignUpOrTheOutOfSeasonBubble) {
    // TIME_DELT is added so that the season bounds below compare against exactly 10000.
    g_Self->kSeasonHandler->setServerTime(10000 + TIME_DELT);
    struct Case {
        const char* name;
        Json info;
        int matching;
        bool signUp;
        bool outOfSeason;
    };
    // With the clock at 10000, a start of 10001 is one second too early and an end of 9999 one
    // second too late. The bounds 5000 and 20000 enclose it, and there the sign-up window opens
    // both for state 0 and for state 1 with a legion already signed up.
    const Case cases[] = {
        {"fight running, signed up", state(2, 1), 1, false, false},
        {"sign-up open", state(0, 0, 5000, 20000), 0, true, false},
        {"sign-up closed, signed up, in season", state(1, 1, 5000, 20000), 0, true, false},
        {"before the season", state(0, 0, 10001, 20000), 0, false, true},
        {"after the season", state(0, 0, 0, 9999), 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.bubbles.clear();
        ui.opened.clear();
        matchingAsked = 0;
        battle().updateLegionFightStateInfo(c.info);
        // The state is stored wherever it leads, even when only the out-of-season bubble is shown.
        EXPECT_EQ(battle().legionFightStateInfo(), c.info);
        EXPECT_EQ(matchingAsked, c.matching);
        // The emptiness check comes first because reading element 0 of an empty list is undefined;
        // it also lets one line cover both outcomes.
        EXPECT_EQ(!ui.opened.empty() && ui.opened[0] == "LegionBattleSign", c.signUp);
        EXPECT_EQ(!ui.bubbles.empty() && ui.bubbles[0] == getStringTable(500003), c.outOfSeason);
    }
}

TEST_F(LegionBattleHandlerTest, EachTeamIsBarredTheOtherTwoTeamsSlotsInTeamOrder) {
    // Creates the three fight formations, which must exist before their slots can be filled.
    battle().onAfterEnterGame();
    // Only slots 0 and 4 are taken, with ids that name their place: team 3 holds 300 and 304. An
    // id from the wrong team or slot can thus be told at once.
    for (int team = 1; team <= 3; ++team)
        for (int slot = 0; slot < 12; ++slot) battle().fightFormation(team)->slots[slot] = slot == 4 || slot == 0 ? team * 100 + slot : 0;
    struct Case {
        int type;
        int first, second;  // 0: an empty result
    };
    // Each fight type is barred the two teams other than its own, the lower team first. A
    // formation type from outside the legion battle is barred nothing.
    const Case cases[] = {{FormationType_LegionBattleFight1, 2, 3},
                          {FormationType_LegionBattleFight2, 1, 3},
                          {FormationType_LegionBattleFight3, 1, 2},
                          {FormationType_WorldCityFight1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::vector<int> barred = battle().getHerosLimitOnFight(c.type);
        if (!c.first) {
            EXPECT_TRUE(barred.empty());
            continue;
        }
        // The expected list joins both teams' slots whole, empty ones included as 0, so a hero's
        // position in it tells its team and slot.
        std::vector<int> expected;
        for (int team : {c.first, c.second})
            expected.insert(expected.end(), battle().fightFormation(team)->slots.begin(), battle().fightFormation(team)->slots.end());
        EXPECT_EQ(barred, expected);
    }
    // Team 2's picker: team 3's slot 5 stands at position 17, team 2's own heroes are absent.
    const std::vector<int> forTeam2 = battle().getHerosLimitOnFight(FormationType_LegionBattleFight2);
    // Two teams of 12 slots each; the check stops the test before index 16 is read from a shorter
    // list.
    ASSERT_EQ(forTeam2.size(), 24u);
    // Team 1 fills indexes 0 to 11, so team 3's slot index 4 lands at 12 + 4 = 16.
    EXPECT_EQ(forTeam2[16], 304);
    EXPECT_EQ(std::count(forTeam2.begin(), forTeam2.end(), 204), 0);
}

TEST_F(LegionBattleHandlerTest, TheServersTeamsReplaceTheSlotsAndAResetEmptiesAllThreeOnceTheyExist) {
    // Before the game is entered there is nothing to reset or fill.
    battle().resetLegionBattleTeam();
    // The layout names team 1, yet an answer that comes before the game is entered must not create
    // the formations.
    battle().updateLegionBattleFormation(Json::parse(R"({"LegionFormation": {"FormationList": [{"FormationType": 1, "LayOut": [7]}]}})"));
    EXPECT_FALSE(battle().hasFightFormations());

    battle().onAfterEnterGame();
    ASSERT_TRUE(battle().hasFightFormations());
    // Set beforehand to show that the server's answer replaces the slots and leaves the rest of
    // the formation alone.
    battle().fightFormation(2)->techId = 3002;
    // Type 4 matches none of the three teams, so its nines must not turn up in the slots checked
    // below. The good entry after it is still read, so one unknown type does not end the loop.
    battle().updateLegionBattleFormation(Json::parse(R"({"LegionFormation": {"FormationList": [
        {"FormationType": 2, "LayOut": [0, 1025, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1031]},
        {"FormationType": 4, "LayOut": [9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9]},
        {"FormationType": 3, "LayOut": [5]}]}})"));
    EXPECT_EQ(battle().fightFormation(2)->slots[1], 1025);
    EXPECT_EQ(battle().fightFormation(2)->slots[11], 1031);
    EXPECT_EQ(battle().fightFormation(2)->techId, 3002);
    EXPECT_EQ(battle().fightFormation(3)->slots[0], 5);
    EXPECT_EQ(battle().fightFormation(3)->slots[1], 0) << "a short layout leaves the rest empty";
    // Team 1 is not in the answer and keeps its empty slots.
    EXPECT_EQ(battle().fightFormation(1)->slots[0], 0);
    // Reads the saved text under the formation's own key; a key with no value gives an empty text,
    // which fails the comparisons below.
    auto stored = [](const kqBaseFormation* f) { return kqGameCore::Instance().getConfigValue(f->storeKey()).value_or(""); };
    // The answer is saved as well as held: twelve ids in slot order, joined by commas.
    EXPECT_EQ(stored(battle().fightFormation(2)), "0,1025,0,0,0,0,0,0,0,0,0,1031");

    battle().resetLegionBattleTeam();
    for (int team = 1; team <= 3; ++team) {
        for (int id : battle().fightFormation(team)->slots) EXPECT_EQ(id, 0);
        // The reset must reach the saved text too, or it would still name the heroes taken out.
        EXPECT_EQ(stored(battle().fightFormation(team)), "0,0,0,0,0,0,0,0,0,0,0,0");
    }
}

TEST_F(LegionBattleHandlerTest, WithoutAStateTheSettersChangeNothingAndNoMatchedLegionsOpenNothing) {
    // None of the three setters may build a state out of nothing: the record stays null, which is
    // how an unanswered state is told from an empty one.
    battle().setSelfApplyState(1);
    battle().setLegionFightStateInfoState(2);
    battle().updateselfLegionInfo({{"SelfGrade", 3}});
    EXPECT_TRUE(battle().legionFightStateInfo().is_null());
    // A null answer opens no window, while an answer with an empty LegionList does open it.
    battle().updateLegionFightList(nullptr);
    EXPECT_TRUE(ui.opened.empty());
    battle().updateLegionFightList({{"LegionList", Json::array()}});
    EXPECT_EQ(ui.opened, std::vector<std::string>{"LegionBattleFight"});

    // An empty object counts as a state, so the same setters now work and create the missing
    // LegionFightSelf on the way.
    battle().updateLegionFightStateInfo(Json::object());
    battle().setSelfApplyState(1);
    battle().setLegionFightStateInfoState(2);
    EXPECT_EQ(battle().legionFightStateInfo().at("LegionFightSelf").at("SelfApplyState"), 1);
    EXPECT_EQ(battle().legionFightStateInfo().at("State"), 2);
}

TEST_F(LegionBattleHandlerTest, TheBossListAnswersLookUpsAndAMissingAnswerKeepsIt) {
    kqLegionBossHandler& boss = *g_Self->kLegionBossHandler;
    // Before a list has arrived the look-ups must cope with a null record: no boss is nullptr, and
    // no boss with an award is -1.
    EXPECT_EQ(boss.getLegionBossInfo(1), nullptr);
    EXPECT_EQ(boss.getAwardbossId(), -1);
    const Json list = Json::parse(R"({"LegionBossBaseInfo": {"LeftCount": 2},
        "LegionBossList": [{"BossId": 1, "State": 0, "LeftHP": 60}, {"BossId": 2, "State": 3, "LeftHP": 100}]})");
    boss.updateLegionBossInfo(list);
    EXPECT_EQ(ui.opened, std::vector<std::string>{"LegionBoss"});
    ASSERT_NE(boss.getLegionBossInfo(2), nullptr);
    EXPECT_EQ(boss.getLegionBossInfo(2)->at("State"), 3);
    // An id that is not in the list gives nullptr, so callers have to check before they read a
    // field.
    EXPECT_EQ(boss.getLegionBossInfo(9), nullptr);
    // Null answers to both updates leave the earlier list whole and open no second window.
    boss.updateLegionBossInfo(nullptr);
    boss.updateLegionBossListData(nullptr);
    EXPECT_EQ(boss.bossInfo(), list);
    EXPECT_EQ(ui.opened.size(), 1u);
}

TEST_F(LegionBattleHandlerTest, TheBossChosenForTheNextFightIsHeldTyped) {
    kqLegionBossHandler& boss = *g_Self->kLegionBossHandler;
    // No boss is chosen at first, so the result has to be tested before it is read.
    EXPECT_FALSE(boss.fightBoss());
    boss.chooseFightBoss(Json::parse(R"({"BossId": 2, "State": 1, "LeftHP": 37.5})"));
    ASSERT_TRUE(boss.fightBoss());
    EXPECT_EQ(boss.fightBoss()->bossId, 2);
    EXPECT_EQ(boss.fightBoss()->state, 1);
    EXPECT_EQ(boss.fightBoss()->leftHpPercent, 37.5);
    // A boss whose health share is not given leaves the fighter its whole health.
    boss.chooseFightBoss(Json::parse(R"({"BossId": 3, "LeftHP": "40"})"));
    ASSERT_TRUE(boss.fightBoss());
    // The text "40" is not read as a number, so the share stays unset instead of becoming 40 or 0.
    EXPECT_FALSE(boss.fightBoss()->leftHpPercent);
    // Null takes the choice back, so the boss picked before cannot carry over.
    boss.chooseFightBoss(nullptr);
    EXPECT_FALSE(boss.fightBoss());
    boss.chooseFightBoss(Json::parse(R"({"BossId": 1, "LeftHP": 60})"));
    // A boss is chosen again just before this, so that init has something to clear.
    boss.init();
    EXPECT_FALSE(boss.fightBoss());
    EXPECT_TRUE(boss.bossInfo().is_null());
}

// The matching and boss-fight answers leave what the results send: ids as whole numbers, the
// seed as it came, the next answer replacing it, a new player object holding none.
TEST_F(LegionBattleHandlerTest, TheMatchedFightAndTheBossSeedAreHeldUntilTheNextAnswer) {
    // The ids are long long because a double cannot hold every whole number beyond 2^53; the seed
    // stays JSON since it may come as an array, a number or a text.
    struct Case {
        const char* name;
        Json answer;
        long long legion, player;
        Json seed;
    };
    // The order matters: the answer without ids follows one that had both, so ids left over from
    // the first would show as 7 and 100004 instead of 0. The id 9007199254740993 is 2^53 + 1,
    // which a double would turn into ...992. The fraction 7.9 becomes 7, while the text "7" is not
    // converted and gives 0.
    const Case cases[] = {
        {"whole answer", {{"LegionId", 7}, {"PlayerId", 100004}, {"BattleInfo", {{"RandomSeed", Json::array({3, 9})}}}}, 7, 100004,
         Json::array({3, 9})},
        {"no ids, number seed", {{"BattleInfo", {{"RandomSeed", 42}}}}, 0, 0, 42},
        {"an id beyond a double's whole numbers stays exact, a fraction is dropped, a text is none",
         {{"LegionId", 9007199254740993LL}, {"PlayerId", 7.9}, {"BattleInfo", {{"RandomSeed", "s"}}}},
         9007199254740993LL, 7, "s"},
        {"an id as text", {{"LegionId", "7"}}, 0, 0, Json()},
        {"nothing", Json(), 0, 0, Json()},
    };
    kqLegionBossHandler& boss = *g_Self->kLegionBossHandler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle().holdMatchedFight(c.answer);
        EXPECT_EQ(battle().matchedFight().legionId, c.legion);
        EXPECT_EQ(battle().matchedFight().playerId, c.player);
        EXPECT_EQ(battle().matchedFight().randomSeed, c.seed);
        // The same answer goes to the boss handler, which keeps the seed alone and follows the
        // same rule: a missing seed replaces the old one with null.
        boss.holdFightSeed(c.answer);
        EXPECT_EQ(boss.fightSeed(), c.seed);
    }
    // Both handlers are filled first; the last case left them empty, and init would then have
    // nothing to prove.
    battle().holdMatchedFight({{"LegionId", 5}, {"BattleInfo", {{"RandomSeed", 1}}}});
    boss.holdFightSeed({{"BattleInfo", {{"RandomSeed", 1}}}});
    battle().init();
    boss.init();
    EXPECT_EQ(battle().matchedFight().legionId, 0);
    EXPECT_TRUE(battle().matchedFight().randomSeed.is_null());
    EXPECT_TRUE(boss.fightSeed().is_null());
}

}  // namespace
