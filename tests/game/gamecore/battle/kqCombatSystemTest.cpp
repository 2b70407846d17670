// The battle system: its parts made and freed with it, the tick's clock, the starts (round
// limit, seed, refused records), pause, the outcome's grading, and whole battles played by the
// headless runner: the same file gives the same fight at every speed.
#include <gtest/gtest.h>
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include "engine/FileUtils.hpp"
#include "engine/Scheduler.hpp"
#include "game/gamecore/battle/kqCombatKinds.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqDarkNode.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/battle/kqCombatFinishStates.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatRunner.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqForceTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "server/kqServerBattle.hpp"

namespace {

using namespace battletest;

class CombatSystemTest : public BattleSystemTest {};

TEST_F(CombatSystemTest, TheSystemThatIsReplacedFreesEveryPartAndItsListeners) {
    EXPECT_TRUE(g_CombatStateMachine && g_CombatRound && g_SkillSystem && g_EffectSystem && g_BuffSystem &&
                g_CombatBubble && g_CombatFormula);
    g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}});
    delete g_CombatSystem;
    g_CombatSystem = nullptr;
    EXPECT_FALSE(g_CombatStateMachine || g_CombatRound || g_SkillSystem || g_EffectSystem || g_BuffSystem ||
                 g_CombatBubble || g_CombatFormula);
    // The finish state's listeners went with it: a result answer now reaches nothing.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_LevelBattleResultSyn_Ack);
    g_CombatSystem = kqCombatSystem::create();
}

TEST_F(CombatSystemTest, AnotherBattleHostInTheProcessSearchesTheSameFoldersAndKeepsWhatItFound) {
    // A process that plays one fight after another (the stand-in's check) makes a host a fight:
    // the searches must neither lengthen nor forget the files found, or every fight is slower.
    engine::FileUtils* files = director()->getFileUtils();
    const std::vector<std::string> paths = files->getSearchPaths();
    ASSERT_TRUE(files->fullPathForFilename("config/timing.json"));
    for (int i = 0; i < 3; ++i) {
        host.reset();
        host = std::make_unique<kqBattleHost>(kqBattleHost::Watched{});
    }
    EXPECT_EQ(files->getSearchPaths(), paths);
    EXPECT_TRUE(files->rememberedPathFor("config/timing.json"));
}

TEST_F(CombatSystemTest, TheFirstTickGetsNoTimeAndAPausedBattleSeesNone) {
    g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}});
    // The finish state counts the unpaused time it is given once its talk is over.
    auto* finish = dynamic_cast<kqCombatState_Finish*>(g_CombatStateMachine->getState(CombatState_Finish));
    g_CombatStateMachine->setCurrStateId(CombatState_Finish);
    finish->talking = false;
    finish->accumTime = 0;
    for (int i = 0; i < 10; ++i) director()->stepFrame();
    g_CombatSystem->update();
    EXPECT_EQ(finish->accumTime, 0);
    tickFor(0.5);
    EXPECT_NEAR(finish->accumTime, 0.5, 2e-3);

    g_CombatSystem->pause();
    tickFor(2);
    EXPECT_NEAR(finish->accumTime, 0.5, 2e-3);
    for (kqHero* h : g_CombatSystem->getHeros(ForceType::Left))
        EXPECT_TRUE(h->isPaused());
    // Time spent paused is not made up.
    g_CombatSystem->resume();
    tickFor(1);
    EXPECT_NEAR(finish->accumTime, 1.5, 2e-3);
}

TEST_F(CombatSystemTest, ARecordWithoutBothSidesIsNotStartedAndTheLogNamesTheField) {
    Json info = fiveAgainstFive({});
    info.erase("EnemyHeroList");
    EXPECT_FALSE(g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", info}}));
    EXPECT_EQ(countLogs("BattleInfo.EnemyHeroList"), 1);
    EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_UNKNOWN);
    // A cell that only an int's wrap would bring into range is refused the same way.
    Json wrapped = fiveAgainstFive({});
    wrapped["EnemyHeroList"]["FightSideList"][0]["BattleHeroList"][1]["HeroBaseInfo"]["FormationIndex"] = 1099511627777LL;
    EXPECT_FALSE(g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", wrapped}}));
    EXPECT_EQ(countLogs("BattleInfo.EnemyHeroList.FightSideList[0].BattleHeroList[1].HeroBaseInfo.FormationIndex"), 1);
    EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_UNKNOWN);
    EXPECT_FALSE(g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json::object()));
    EXPECT_NE(h.logs().back().find("the record's BattleInfo is missing"), std::string::npos) << h.logs().back();
}

// A battle no screen watches (the headless runner's) gives its heroes neither HP bars, shadows
// nor buff marks, and no skeleton, though their figures play: the engine counts that many nodes
// fewer for the same ten heroes. (That it fights the same battle as the screen is the battle
// screen's test's to show.)
TEST_F(CombatSystemTest, ABattleNoScreenWatchesMakesItsHeroesNoHpBarsOrShadows) {
    size_t nodes[2] = {};
    for (const bool watched : {true, false}) {
        g_CombatSystem->watched = watched;
        const size_t before = engine::Node::liveCount();
        ASSERT_TRUE(g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}}));
        nodes[watched] = engine::Node::liveCount() - before;
        std::vector<kqHero*> heroes = g_CombatSystem->getHeros(ForceType::Left);
        for (kqHero* hero : g_CombatSystem->getHeros(ForceType::Right)) heroes.push_back(hero);
        ASSERT_EQ(heroes.size(), 10u);
        for (kqHero* hero : heroes) {
            // Its bars, shadow and buff visuals are the screen's picture of it.
            EXPECT_EQ(kqHeroView::of(hero) != nullptr, watched) << hero->getTemplateId();
            EXPECT_EQ(fighterSkeleton(hero->animationPart()) != nullptr, watched) << hero->getTemplateId();
            EXPECT_TRUE(hero->animationPart()->hasBody()) << hero->getTemplateId();
        }
        g_CombatSystem->finish();
    }
    g_CombatSystem->watched = true;
    // Each hero's bars hang on a node of their own, two backgrounds and two fills; and its shadow.
    EXPECT_GE(nodes[true], nodes[false] + 10 * 6);
}

TEST_F(CombatSystemTest, ALocalBattleKeepsThirtyRoundsAndSeedsItselfFromItsRecord) {
    kqCombatFormula::setRandomSeed(1);
    g_CombatSystem->startBattle(COMBAT_TYPE_LOCALTEST, Json{{"BattleInfo", fiveAgainstFive({}, 777, 10)}});
    EXPECT_EQ(g_CombatRound->maxRound, 30);
    EXPECT_EQ(kqCombatFormula::getRandomSeed(), 777);
    g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({}, 777, 10)}});
    EXPECT_EQ(g_CombatRound->maxRound, 10);
    EXPECT_EQ(director()->getAnimationInterval(), 1.0 / 32);
    g_CombatSystem->finish();
    EXPECT_EQ(director()->getAnimationInterval(), 1.0 / 30);
    EXPECT_TRUE(g_CombatSystem->getHeros(ForceType::Left).empty());
}

TEST_F(CombatSystemTest, ABattleEndingWhileAHerosDarkLayerIsUpLetsThatHeroGo) {
    int holds[2] = {0, 0};
    for (bool dark : {false, true}) {
        g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}});
        const engine::RefPtr<kqHero> caster = g_CombatSystem->getHeros(ForceType::Left).front();
        if (dark) g_DarkNode->showDarkNode(caster.get());
        g_CombatSystem->finish();
        EXPECT_FALSE(g_DarkNode->isDarking());
        EXPECT_EQ(g_DarkNode->getHero(), nullptr);
        holds[dark] = caster->referenceCount();
    }
    EXPECT_EQ(holds[true], holds[false]) << "the layer cut off mid-cast holds its caster no longer";
}

// The stand-in re-runs and compares a result only where the client fights on automatic from
// start to end: a kind whose row starts it so.
TEST(CombatKinds, TheStandInTakesForAutomaticTheKindsWhoseRowStartsThemSo) {
    for (const kqCombatKind& kind : kqCombatKinds::all())
        EXPECT_EQ(kqserver::fightsOnAutomatic(kind.type), kind.autoStart == 1) << kind.type;
}

TEST_F(CombatSystemTest, EveryKindStartsAsItsRowSaysSeededFromItsRecordWhateverWasSeededBefore) {
    for (const kqCombatKind& kind : kqCombatKinds::all()) {
        kqCombatFormula::setRandomSeed(1);
        g_CombatSystem->autoCombat = true;
        ASSERT_TRUE(g_CombatSystem->startBattle(kind.type, Json{{"BattleInfo", fiveAgainstFive({}, 900 + kind.type)}}))
            << kind.type;
        EXPECT_EQ(kqCombatFormula::getRandomSeed(), 900 + kind.type) << kind.type;
        EXPECT_EQ(g_CombatSystem->combatType, kind.type);
        EXPECT_EQ(g_CombatSystem->autoCombat, kind.autoStart != 0) << kind.type;
        EXPECT_EQ(g_CombatSystem->isPvPCombatType(), kind.bothPlayers) << kind.type;
        if (kind.scene) {
            EXPECT_EQ(data().combatSceneId, kind.scene) << kind.type;
        }
        g_CombatSystem->finish();
    }
    // The kinds no battle starts with.
    for (int type : {COMBAT_TYPE_UNKNOWN, COMBAT_TYPE_CAMPAIGIN, COMBAT_TYPE_DAOFEI_TASK, 99}) {
        EXPECT_FALSE(g_CombatSystem->startBattle(type, Json{{"BattleInfo", fiveAgainstFive({})}})) << type;
        EXPECT_EQ(kqCombatKinds::find(type), nullptr);
    }
}

TEST_F(CombatSystemTest, EveryFighterOfTheCampaignsLineupsHasTheSkillsOfItsTurns) {
    const auto& lineups = kqTables::get<kqForceHeroDataTable>().records;
    ASSERT_FALSE(lineups.empty());
    const Json self = side({wave({hero(kZhaoyun, 1)})});
    for (const auto& [npcId, lineup] : lineups) {
        std::vector<Json> fighters;
        for (const kqForceHeroEntry& e : lineup.heroList)
            fighters.push_back(hero(static_cast<int>(e.templateId.value_or(0)), static_cast<int>(e.formationIndex.value_or(1))));
        g_CombatSystem->startBattle(COMBAT_TYPE_LOCALTEST, Json{{"BattleInfo", battleInfo(self, side({wave(fighters)}))}});
        ASSERT_EQ(g_CombatSystem->getHeros(ForceType::Right).size(), lineup.heroList.size()) << npcId;
        // What a turn looks up: each slot of the fighter's sequence, and its big skill.
        for (kqHero* fighter : g_CombatSystem->getHeros(ForceType::Right)) {
            std::vector<int> slots = fighter->mySkillSequence;
            slots.push_back(1);
            for (int slot : slots) {
                const int id = fighter->getSkillIdBySequence(slot);
                // The registry never loads some kits (the formation master's): nothing makes them.
                if (!g_SkillSystem->isSkillExist(id)) continue;
                EXPECT_NE(fighter->getSkillById(id), nullptr)
                    << "lineup " << npcId << ": " << fighter->getTemplateId() << " slot " << slot;
            }
        }
        g_CombatSystem->finish();
    }
}

TEST_F(CombatSystemTest, EachStartForgetsTheSidesLastBigSkillTime) {
    // Zhaoyun's big skill, as a plain skill.
    const int bigSkill = static_cast<int>(kqTables::get<kqHeroTable>().getRecord(kZhaoyun)->skillId[1].value_or(0));
    g_SkillSystem->registerSkill(bigSkill, [](kqHero* hero, int id) { return std::make_unique<kqBaseSkill>(hero, id); });
    g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}});
    tickFor(1);
    kqHero* caster = g_CombatSystem->getHero(ForceType::Left, 1);
    ASSERT_EQ(caster->getTemplateId(), kZhaoyun);
    // A big skill cast now holds the side's next automatic one for 5/6 s...
    g_CombatStateMachine->setCurrStateId(CombatState_Fight);
    caster->setMp(caster->state().maxMp());
    caster->checkAndExecBigSkill(true);
    EXPECT_DOUBLE_EQ(kqHero::getSideBigSkillTime(ForceType::Left), director()->getTotalTime());
    // ...but not into the next battle.
    g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}});
    EXPECT_LE(kqHero::getSideBigSkillTime(ForceType::Left), director()->getTotalTime() - FIGHT_SUPERSKILLWAIT_TIME);
}

TEST_F(CombatSystemTest, SpeedChangesOnlyTheStepsPerRealSecond) {
    g_CombatSystem->setSpeed(COMBAT_SPEED_20);
    EXPECT_EQ(g_CombatSystem->getSpeed(), 1.6);
    EXPECT_EQ(director()->getStepRate(), 1.6);
    EXPECT_EQ(director()->getScheduler()->getTimeScale(), 1.0f);
    g_CombatSystem->setSpeed(COMBAT_SPEED_10);
}

TEST_F(CombatSystemTest, LegionBattleIsPlayerAgainstPlayerWithoutAName) {
    g_CombatSystem->startBattle(COMBAT_TYPE_LEGIONBATTLE, Json{{"BattleInfo", fiveAgainstFive({})}});
    EXPECT_TRUE(g_CombatSystem->isPvPCombatType());
    EXPECT_EQ(g_CombatSystem->getPvPCombatTypeDesc(), "");
    EXPECT_EQ(data().combatSceneId, COMBAT_SCENE_HEROTRIAL);
    g_CombatSystem->startBattle(COMBAT_TYPE_ARENA, Json{{"BattleInfo", fiveAgainstFive({})}});
    EXPECT_EQ(g_CombatSystem->getPvPCombatTypeDesc(), getStringTable(600345));
    EXPECT_FALSE(getStringTable(600345).empty());
}

// ---- Grading ------------------------------------------------------------------------------

struct GradeCase {
    const char* name;
    int type;
    int ownDead;   // of five
    int enemyAlive;
    int round;
    int result;
};

class GradeTest : public BattleSystemTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(GradeTest, TheCurrentWaveIsGradedFromTheViewersSide) {
    const GradeCase& c = GetParam();
    g_CombatSystem->startBattle(c.type, Json{{"BattleInfo", fiveAgainstFive({})}});
    const auto left = g_CombatSystem->getHeros(ForceType::Left);
    const auto right = g_CombatSystem->getHeros(ForceType::Right);
    for (int i = 0; i < c.ownDead; ++i) left[static_cast<size_t>(i)]->setHp(0);
    for (size_t i = static_cast<size_t>(c.enemyAlive); i < right.size(); ++i) right[i]->setHp(0);
    g_CombatRound->maxRound = 30;
    g_CombatRound->setCurRound(c.round);
    const auto [winSide, result] = g_CombatSystem->combatResult->calcFightResult();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(winSide, result > 0 ? ForceType::Left : ForceType::Right);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradeTest,
    ::testing::Values(GradeCase{"BothWiped", COMBAT_TYPE_LEVEL, 5, 0, 5, EBattleResult::EBattleResult_fail},
                      GradeCase{"BothWipedInAnExpedition", COMBAT_TYPE_YUANZHENG, 5, 0, 5, EBattleResult::EBattleResult_win1},
                      GradeCase{"AnEnemyLeft", COMBAT_TYPE_LEVEL, 0, 1, 5, EBattleResult::EBattleResult_fail},
                      GradeCase{"RoundsUsedUp", COMBAT_TYPE_LEVEL, 0, 0, 31, EBattleResult::EBattleResult_fail},
                      GradeCase{"NoOwnDeath", COMBAT_TYPE_LEVEL, 0, 0, 30, EBattleResult::EBattleResult_win3},
                      GradeCase{"OneOwnDeath", COMBAT_TYPE_LEVEL, 1, 0, 4, EBattleResult::EBattleResult_win2},
                      GradeCase{"TwoOwnDeaths", COMBAT_TYPE_LEVEL, 2, 0, 4, EBattleResult::EBattleResult_win1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Whole battles --------------------------------------------------------------------------

class RunnerTest : public BattleSystemTest {};

TEST_F(RunnerTest, ThirtyRoundsWithBothSidesAliveEndAfterRound30AsAFailure) {
    const Json out = play(Json{{"BattleInfo", fiveAgainstFive({1e9, 10, 10})}, {"combatType", COMBAT_TYPE_LEVEL}});
    ASSERT_FALSE(out.contains("error")) << out.dump();
    // The thirty rounds allowed are reported, the last with its actions; the step past the limit
    // that tells time over is no round of its own.
    EXPECT_EQ(out["rounds"], 30);
    ASSERT_FALSE(out["log"].empty());
    EXPECT_EQ(out["log"].back()["round"], 30);
    EXPECT_FALSE(out["log"].back()["actions"].empty());
    EXPECT_EQ(out["result"], EBattleResult::EBattleResult_fail);
    EXPECT_EQ(out["winSide"], ForceType::Right);
    // Rounds alternate the sides, the left first, and every round has its actions.
    const Json& first = out["log"][0];
    ASSERT_FALSE(first["actions"].empty());
    EXPECT_EQ(first["actions"][0]["side"], ForceType::Left);
    EXPECT_EQ(first["actions"][1]["side"], ForceType::Right);
}

TEST_F(RunnerTest, AFightIsTheSameRunTwiceAndAtEverySpeed) {
    const Json input = Json{{"BattleInfo", fiveAgainstFive({2500, 400, 50}, 4711)}, {"combatType", COMBAT_TYPE_LEVEL},
                            {"auto", true}};
    const Json once = play(input);
    ASSERT_FALSE(once.contains("error")) << once.dump();
    EXPECT_LT(once["rounds"].get<int>(), 30);  // ended before its round limit
    bool killed = false, damaged = false, drew = false;
    for (const auto& round : once["log"]) {
        drew = drew || !round["draws"].empty();
        for (const auto& a : round["actions"]) {
            damaged = damaged || a["damage"].get<double>() > 0;
            killed = killed || !a["kills"].empty();
        }
    }
    EXPECT_TRUE(damaged && killed && drew);
    EXPECT_EQ(play(input), once);
    g_CombatSystem->setSpeed(COMBAT_SPEED_20);
    EXPECT_EQ(play(input), once);
    g_CombatSystem->setSpeed(COMBAT_SPEED_10);
    // Another seed, another fight.
    Json other = input;
    other["BattleInfo"]["RandomSeed"] = 4712;
    EXPECT_NE(play(other)["log"], once["log"]);
}

TEST_F(RunnerTest, TheLogTellsEachBlowAndEachRollWithinTheActionThatMadeThem) {
    const Json out = play(Json{{"BattleInfo", fiveAgainstFive({2500, 400, 50}, 4711)}, {"combatType", COMBAT_TYPE_LEVEL},
                               {"auto", true}});
    ASSERT_FALSE(out.contains("error")) << out.dump();
    int blows = 0;
    double lastTime = 0;
    // Every roll is one draw of the battle generator: the actions' rolls, in the log's order,
    // come in the order of the draws, and each passed exactly when its draw met its rate.
    std::vector<int> draws, rolled;
    for (const auto& round : out["log"]) {
        for (int d : round["draws"]) draws.push_back(d);
        for (const auto& a : round["actions"]) {
            for (const auto& event : a["events"]) {
                if (event["kind"] == "roll") {
                    const int draw = event["draw"];
                    EXPECT_EQ(event["passed"].get<bool>(), (draw * 10) % 1000 <= event["rate"].get<double>())
                        << event.dump();
                    rolled.push_back(draw);
                }
                if (event["kind"] != "blow") continue;
                ++blows;
                EXPECT_GE(event["time"].get<double>(), lastTime) << "blows come in the battle's time";
                lastTime = event["time"];
                EXPECT_GT(event["ratio"].get<double>(), 0);
            }
        }
    }
    EXPECT_GT(blows, 0);
    ASSERT_FALSE(rolled.empty());
    size_t at = 0;
    for (int d : rolled) {
        while (at < draws.size() && draws[at] != d) ++at;
        ASSERT_LT(at, draws.size()) << "a roll of " << d << " out of the draws' order";
        ++at;
    }
    // A battle's time runs with its speed: the log is the same at every speed.
    g_CombatSystem->setSpeed(COMBAT_SPEED_20);
    EXPECT_EQ(play(Json{{"BattleInfo", fiveAgainstFive({2500, 400, 50}, 4711)}, {"combatType", COMBAT_TYPE_LEVEL},
                        {"auto", true}}),
              out);
    g_CombatSystem->setSpeed(COMBAT_SPEED_10);
}

// What a fighter's turn start brings (here Zhaoyun's price in HP at each of his turns) happens
// before that fighter acts: the log files it with its round, not in the action before it, whose
// actor did not cause it (and whose damage it swelled).
TEST_F(RunnerTest, WhatATurnsStartCostsIsTheRoundsAndNotTheActionBeforeIt) {
    const Json out = play(Json{{"BattleInfo", fiveAgainstFive({1e8, 10, 10})}, {"combatType", COMBAT_TYPE_LEVEL}});
    ASSERT_FALSE(out.contains("error")) << out.dump();
    auto isZhaoyun = [](const Json& place) { return place["side"] == ForceType::Left && place["cell"] == 1; };
    int priced = 0;
    for (const auto& round : out["log"]) {
        SCOPED_TRACE(testing::Message() << "round " << round["round"]);
        for (const auto& e : round["events"]) priced += e["kind"] == "hpCost" && isZhaoyun(e["hero"]);
        for (const auto& a : round["actions"]) {
            if (isZhaoyun(a)) continue;
            for (const auto& e : a["events"])
                EXPECT_FALSE(e["kind"] == "hpCost" && isZhaoyun(e["hero"])) << "in the action of " << a["side"] << "/" << a["cell"];
        }
    }
    EXPECT_GT(priced, 0) << "his price is in the log";
}

// An expedition's fallen hero carries 0 HP into the next fight: it is dead from the start, the
// others fight without waiting for it, and it counts as fallen in the grade.
TEST_F(RunnerTest, AFighterThatStartsDeadTakesNoTurnAndTheFightEndsNormally) {
    Json info = fiveAgainstFive({2500, 400, 50}, 4711);
    info["SelfHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroExtraAttrInfo"]["HP"] = 0;
    const Json out = play(Json{{"BattleInfo", info}, {"combatType", COMBAT_TYPE_LEVEL}, {"auto", true}});
    ASSERT_FALSE(out.contains("error")) << out.dump();
    EXPECT_LT(out["rounds"].get<int>(), 30);  // ended before its round limit
    for (const auto& round : out["log"])
        for (const auto& a : round["actions"])
            EXPECT_FALSE(a["side"] == ForceType::Left && a["cell"] == 1) << round.dump();
    EXPECT_NE(out["result"], EBattleResult::EBattleResult_win3) << out.dump();

    // A whole side that starts dead loses at once, without a blow.
    Json fallen = fiveAgainstFive({2500, 400, 50}, 4711);
    for (auto& fighter : fallen["SelfHeroList"]["FightSideList"][0]["BattleHeroList"]) fighter["HeroExtraAttrInfo"]["HP"] = 0;
    const Json lost = play(Json{{"BattleInfo", fallen}, {"combatType", COMBAT_TYPE_LEVEL}, {"auto", true}});
    ASSERT_FALSE(lost.contains("error")) << lost.dump();
    EXPECT_EQ(lost["result"], EBattleResult::EBattleResult_fail);
}

// Played without a player object, a legion boss comes back with the health the input gives it,
// and the run reports what the boss's result request would carry.
TEST_F(RunnerTest, ALegionBossStartsAtTheInputsShareAndTheRunReportsItsLoss) {
    const Json info = fiveAgainstFive({2500, 400, 50}, 4711);
    const Json fresh = play(Json{{"BattleInfo", info}, {"combatType", COMBAT_TYPE_LEGIONBOSS}, {"auto", true}});
    const Json half = play(Json{{"BattleInfo", info}, {"combatType", COMBAT_TYPE_LEGIONBOSS}, {"auto", true}, {"LegionBossLeftHP", 50}});
    ASSERT_FALSE(fresh.contains("error")) << fresh.dump();
    ASSERT_TRUE(fresh.contains("legionBoss") && half.contains("legionBoss")) << half.dump();
    EXPECT_GT(fresh["legionBoss"]["HpValue"].get<double>(), 0);
    EXPECT_GT(fresh["legionBoss"]["HpPercent"].get<double>(), 0);
    EXPECT_LE(half["legionBoss"]["HpPercent"].get<double>(), 50) << "no more than the half it came back with";
    EXPECT_NE(half["log"], fresh["log"]) << "the weakened boss fights another fight";
    // The share is the boss's alone: the next run without it fights the fresh boss again.
    EXPECT_EQ(play(Json{{"BattleInfo", info}, {"combatType", COMBAT_TYPE_LEGIONBOSS}, {"auto", true}}), fresh);
    EXPECT_FALSE(play(Json{{"BattleInfo", info}, {"combatType", COMBAT_TYPE_LEVEL}, {"auto", true}}).contains("legionBoss"));
}

TEST_F(RunnerTest, ALocalTestBattleIsAnsweredWithNothingLeftPending) {
    const Json out = play(Json{{"BattleInfo", fiveAgainstFive({})}});
    ASSERT_FALSE(out.contains("error")) << out.dump();
    EXPECT_EQ(out["seed"], 4096);
    EXPECT_FALSE(g_CombatSystem->combatResult->breqCombatResult);
}

struct BadInput {
    const char* name;
    Json input;
    const char* field;
};

class RunnerInputTest : public BattleSystemTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(RunnerInputTest, BadInputNamesItsField) {
    std::string error;
    EXPECT_FALSE(kqCombatRunner::parseInput(GetParam().input, error));
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

Json withInfo(const std::function<void(Json&)>& change) {
    Json info = battleInfo(side({wave({Json{{"HeroBaseInfo", {{"TemplateId", 1025}, {"FormationIndex", 1}}}}})}),
                           side({wave({Json{{"HeroBaseInfo", {{"TemplateId", 1025}, {"FormationIndex", 1}}}}})}));
    change(info);
    return Json{{"BattleInfo", info}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerInputTest,
    ::testing::Values(
        BadInput{"NoBattleInfo", Json::object(), "BattleInfo"},
        BadInput{"NoEnemy", withInfo([](Json& i) { i.erase("EnemyHeroList"); }), "BattleInfo.EnemyHeroList"},
        BadInput{"NoWaves", withInfo([](Json& i) { i["SelfHeroList"]["FightSideList"] = Json::array(); }),
                 "BattleInfo.SelfHeroList.FightSideList"},
        BadInput{"NoCell",
                 withInfo([](Json& i) { i["SelfHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroBaseInfo"].erase("FormationIndex"); }),
                 "BattleInfo.SelfHeroList.FightSideList[0].BattleHeroList[0].HeroBaseInfo.FormationIndex"},
        BadInput{"HpAsText",
                 withInfo([](Json& i) { i["EnemyHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroExtraAttrInfo"] = {{"HP", "abc"}}; }),
                 "BattleInfo.EnemyHeroList.FightSideList[0].BattleHeroList[0].HeroExtraAttrInfo.HP"},
        BadInput{"HpNull",
                 withInfo([](Json& i) { i["SelfHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroExtraAttrInfo"] = {{"HP", nullptr}}; }),
                 "BattleInfo.SelfHeroList.FightSideList[0].BattleHeroList[0].HeroExtraAttrInfo.HP"},
        BadInput{"HpMissing",
                 withInfo([](Json& i) { i["SelfHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroExtraAttrInfo"] = {{"Hit", 1}}; }),
                 "BattleInfo.SelfHeroList.FightSideList[0].BattleHeroList[0].HeroExtraAttrInfo.HP"},
        BadInput{"HpAsObject",
                 withInfo([](Json& i) { i["SelfHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroExtraAttrInfo"] = {{"HP", {{"v", 1}}}}; }),
                 "BattleInfo.SelfHeroList.FightSideList[0].BattleHeroList[0].HeroExtraAttrInfo.HP"},
        // 2^40 + 1 would read as cell 1 once narrowed to an int.
        BadInput{"CellThatWrapsIntoRange",
                 withInfo([](Json& i) { i["SelfHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroBaseInfo"]["FormationIndex"] = 1099511627777LL; }),
                 "BattleInfo.SelfHeroList.FightSideList[0].BattleHeroList[0].HeroBaseInfo.FormationIndex"},
        BadInput{"CellBeyondAnyWhole",
                 withInfo([](Json& i) { i["SelfHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroBaseInfo"]["FormationIndex"] = 18446744073709551615ULL; }),
                 "BattleInfo.SelfHeroList.FightSideList[0].BattleHeroList[0].HeroBaseInfo.FormationIndex"},
        BadInput{"CellZero",
                 withInfo([](Json& i) { i["EnemyHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroBaseInfo"]["FormationIndex"] = 0; }),
                 "BattleInfo.EnemyHeroList.FightSideList[0].BattleHeroList[0].HeroBaseInfo.FormationIndex"},
        BadInput{"EmptyEnemyWave",
                 withInfo([](Json& i) { i["EnemyHeroList"]["FightSideList"].push_back(wave({})); }),
                 "BattleInfo.EnemyHeroList.FightSideList[1].BattleHeroList"},
        BadInput{"RoundsBelowOne", withInfo([](Json& i) { i["MaxRoundNum"] = -1; }), "BattleInfo.MaxRoundNum"},
        BadInput{"RoundsZero", withInfo([](Json& i) { i["MaxRoundNum"] = 0; }), "BattleInfo.MaxRoundNum"},
        BadInput{"RoundsBeyondAnyBattle", withInfo([](Json& i) { i["MaxRoundNum"] = 1000000000000LL; }), "BattleInfo.MaxRoundNum"},
        BadInput{"RoundsAsFraction", withInfo([](Json& i) { i["MaxRoundNum"] = 30.5; }), "BattleInfo.MaxRoundNum"},
        BadInput{"TextSeed", withInfo([](Json& i) { i["RandomSeed"] = "4096"; }), "BattleInfo.RandomSeed"},
        BadInput{"NoSuchType", [] { Json j = withInfo([](Json&) {}); j["combatType"] = 99; return j; }(), "combatType"},
        BadInput{"AutoAsText", [] { Json j = withInfo([](Json&) {}); j["auto"] = "yes"; return j; }(), "auto"},
        BadInput{"BossHealthAboveFull", [] { Json j = withInfo([](Json&) {}); j["LegionBossLeftHP"] = 100.5; return j; }(),
                 "LegionBossLeftHP"},
        BadInput{"BossHealthAsText", [] { Json j = withInfo([](Json&) {}); j["LegionBossLeftHP"] = "50"; return j; }(),
                 "LegionBossLeftHP"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
