// The battle's states: switches that change nothing, the fight state's wait for the badges and
// the opening talk, wave changes one side at a time, the boss warning, and the finish state's
// one end event 3.5 s of unpaused time after the finishing talk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/gamecore/battle/kqCombatFinishStates.hpp"
#include "game/gamecore/battle/kqCombatKinds.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

// The battle screen's and talk window's parts, as the battle calls them.
struct CombatFlowScreen {
    // Nothing else shows.
    kqScreens::Quiet quiet;
    std::vector<std::string> calls;
    std::vector<kqBattleOutcome> balances;
    bool badges = false;
    int subStateAtGather = 0;
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    kqScreens::Scoped<kqStartCombatTalk> talk{
        [this](const kqStartCombatTalk& r) { calls.push_back("talk " + std::to_string(r.section)); }};
    kqScreens::Scoped<kqFinishCombatTalk> finishTalk{[this](const kqFinishCombatTalk&) { calls.push_back("finishTalk"); }};
    kqScreens::Scoped<kqShowBalance> balance{[this](const kqShowBalance& r) {
        calls.push_back("balance " + std::to_string(r.outcome.result));
        balances.push_back(r.outcome);
    }};
    kqScreens::Scoped<kqShowFormationEffect> formation{[this](const kqShowFormationEffect&) { return badges; }};
    kqScreens::Scoped<kqGatherEnergyBallImmediate> gather{[this](const kqGatherEnergyBallImmediate&) {
        calls.push_back("gather");
        if (auto* fight = dynamic_cast<kqCombatState_Fight*>(g_CombatStateMachine->getCurrState()))
            subStateAtGather = fight->getSubStateId();
    }};
    kqScreens::Scoped<kqShowBossWarning> boss{[this](const kqShowBossWarning&) { calls.push_back("boss"); }};
};

class CombatStateMachineTest : public BattleSystemTest {
protected:
    kqCombatState_Fight& fight() { return *dynamic_cast<kqCombatState_Fight*>(g_CombatStateMachine->getState(CombatState_Fight)); }
    kqCombatState_Finish& finish() { return *dynamic_cast<kqCombatState_Finish*>(g_CombatStateMachine->getState(CombatState_Finish)); }
    static void wipe(kqCombatPlayer& side) {
        for (const auto& h : side.heros) {
            h->setHp(0);
            h->isRealDied = true;
        }
    }
    static void allReady() {
        for (int s : {ForceType::Left, ForceType::Right})
            for (kqHero* h : g_CombatSystem->getHeros(s)) h->isReadyFight = true;
    }
    // A battle of two waves a side, in its fight state.
    void startTwoWaves(int levelId = 10001) {
        const Json self = side({wave({hero(kZhaoyun, 1)}), wave({hero(kLvbu, 2)})});
        const Json enemy = side({wave({hero(kDaodunbing, 1)}), wave({hero(kDaoshi, 2)})});
        g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"LevelMode", 1}, {"ForceMapId", levelId / 10000},
                                              {"ForceLevelId", levelId}, {"BattleInfo", battleInfo(self, enemy)}});
        g_CombatStateMachine->setCurrState(CombatState_Fight);
        fight().checkCombatTalked = true;
    }

    CombatFlowScreen screen;
};

TEST_F(CombatStateMachineTest, ASwitchToTheCurrentStateOrToNoStateDoesNothing) {
    g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}});
    ASSERT_EQ(g_CombatStateMachine->getCurrStateId(), CombatState_Ready);
    g_CombatRound->started = true;  // the ready state's enter would reset it
    for (int id : {CombatState_Ready, 0, 5}) g_CombatStateMachine->setCurrState(id);
    EXPECT_EQ(g_CombatStateMachine->getCurrStateId(), CombatState_Ready);
    EXPECT_TRUE(g_CombatRound->started);
}

TEST_F(CombatStateMachineTest, BadgesHoldTheOpeningTalkForMoreThanOneAndAHalfSeconds) {
    g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}});
    screen.badges = true;
    g_CombatStateMachine->setCurrState(CombatState_Fight);
    g_CombatRound->start();
    const double clock = g_CombatRound->sequenceRound.lastNormalSeqTime;
    for (int i = 0; i < 3; ++i) fight().update(0.5);  // exactly 1.5 s: still waiting
    EXPECT_EQ(screen.count("talk 1"), 0);
    fight().update(0.01);
    EXPECT_EQ(screen.count("talk 1"), 1);
    // Neither the wait nor the talk's tick ran the rounds.
    EXPECT_EQ(g_CombatRound->sequenceRound.lastNormalSeqTime, clock);
}

TEST_F(CombatStateMachineTest, TwoWavesBeatenInOneTickChangeLeftFirstThenRight) {
    startTwoWaves();
    wipe(*data().leftPlayer);
    wipe(*data().rightPlayer);
    fight().update(0.03);
    EXPECT_EQ(screen.subStateAtGather, FightSubState_Fight);
    EXPECT_EQ(fight().getSubStateId(), FightSubState_NextSection);
    EXPECT_EQ(data().leftPlayer->curSection, 2);
    EXPECT_EQ(data().rightPlayer->curSection, 1);
    EXPECT_EQ(g_CombatStateMachine->getCurrStateId(), CombatState_Fight);
    // The new wave walks in; once it stands, its talk is asked for and the right side follows.
    fight().update(0.03);
    EXPECT_EQ(data().rightPlayer->curSection, 1);
    allReady();
    fight().update(0.03);
    fight().update(0.03);
    EXPECT_EQ(data().rightPlayer->curSection, 2);
    EXPECT_EQ(screen.count("talk 1"), 1);
}

TEST_F(CombatStateMachineTest, ASideBeatenOnItsLastWaveEndsTheBattleMidWaveChange) {
    startTwoWaves();
    wipe(*data().leftPlayer);
    fight().update(0.03);  // the left side's second wave comes in
    wipe(*data().rightPlayer);
    data().rightPlayer->gotoNextSection();
    wipe(*data().rightPlayer);
    fight().update(0.03);
    EXPECT_EQ(g_CombatStateMachine->getCurrStateId(), CombatState_Finish);
}

TEST_F(CombatStateMachineTest, TheBossWarningFlashesWhenTheRightSideReachesTheLastWaveOfABossLevel) {
    for (int level : {10014, 10015}) {
        screen.calls.clear();
        startTwoWaves(level);
        wipe(*data().rightPlayer);
        fight().update(0.03);
        EXPECT_EQ(screen.count("boss"), level == 10015 ? 1 : 0) << level;
    }
}

TEST_F(CombatStateMachineTest, TheEndEventGoesOutOnceAtThreeAndAHalfSecondsOfUnpausedTime) {
    g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}});
    int levelEnds = 0, arenaEnds = 0;
    engine::RefPtr<engine::Node> owner = engine::Node::create();
    g_GameEventMgr->registerEvent(owner.get(), [&] { ++levelEnds; }, kqGameEvent::Event_LevelBattleEnd);
    g_GameEventMgr->registerEvent(owner.get(), [&] { ++arenaEnds; }, kqGameEvent::Event_ArenaBattleEnd);
    g_CombatStateMachine->setCurrState(CombatState_Finish);
    EXPECT_EQ(screen.count("finishTalk"), 1);
    finish().update(10);  // the talk still shows
    finish().talkOver();
    finish().update(1);
    g_GameEventMgr->sendEvent(kqGameEvent::Event_LevelBattleResultSyn_Ack);
    g_GameEventMgr->sendEvent(kqGameEvent::Event_ArenaFightResultSyn_Ack);
    finish().update(2.4);
    EXPECT_EQ(levelEnds, 0);
    finish().update(0.1);
    EXPECT_EQ(levelEnds, 1);
    finish().update(1);
    EXPECT_EQ(levelEnds, 1);
    EXPECT_EQ(arenaEnds, 0);
    kqGameEventMgr::unregisterAllEvents(owner.get());
}

// A result the server refused gets no answer: at three and a half seconds the battle ends in
// the lose window, once, whatever its kind (one ended by its end event, by its result window,
// or by its answer's own handler), and no end event tells the mode of a result it never got.
TEST_F(CombatStateMachineTest, ARefusedResultEndsTheBattleInTheLoseWindowOnceWhateverItsKind) {
    engine::RefPtr<engine::Node> owner = engine::Node::create();
    int ends = 0;
    for (const char* end : {kqGameEvent::Event_LevelBattleEnd, kqGameEvent::Event_PataBattleEnd,
                            kqGameEvent::Event_YuanZhengBattleEnd})
        g_GameEventMgr->registerEvent(owner.get(), [&] { ++ends; }, end);
    for (int type : {COMBAT_TYPE_LEVEL, COMBAT_TYPE_PATA, COMBAT_TYPE_YUANZHENG, COMBAT_TYPE_FRIEND, COMBAT_TYPE_OCCUPY_RES}) {
        SCOPED_TRACE(type);
        screen.calls.clear();
        g_CombatSystem->startBattle(type, Json{{"BattleInfo", fiveAgainstFive({})}});
        g_CombatStateMachine->setCurrState(CombatState_Finish);
        finish().talkOver();
        g_CombatSystem->combatResult->refuse();
        EXPECT_FALSE(g_CombatSystem->combatResult->breqCombatResult);
        finish().update(3.4);
        EXPECT_EQ(screen.count("balance 0"), 0);
        finish().update(0.1);
        finish().update(5);
        EXPECT_EQ(screen.count("balance 0"), 1);
        EXPECT_EQ(kqCombatResult::runningOutcome(), kqBattleOutcome(EBattleResult::EBattleResult_fail));
        g_CombatSystem->finish();
    }
    EXPECT_EQ(ends, 0);
    // The next battle's result is its own again.
    g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", fiveAgainstFive({})}});
    g_CombatStateMachine->setCurrState(CombatState_Finish);
    finish().talkOver();
    EXPECT_FALSE(g_CombatSystem->combatResult->refused());
    kqGameEventMgr::unregisterAllEvents(owner.get());
}

TEST_F(CombatStateMachineTest, AFriendDuelOpensItsResultWindowAndAReplayEndsOnce) {
    g_CombatSystem->startBattle(COMBAT_TYPE_FRIEND, Json{{"BattleInfo", fiveAgainstFive({})}});
    g_CombatStateMachine->setCurrState(CombatState_Finish);
    finish().talkOver();
    g_CombatSystem->combatResult->keepAnswer(Json{{"Result", 2}, {"RewardData", Json::parse("[[1, 0, 300], [5, 7, 2]]")}});
    g_GameEventMgr->sendEvent(kqGameEvent::Event_FriendFightResultSyn_Ack);
    finish().update(3.5);
    EXPECT_EQ(screen.count("balance 2"), 1);
    // The window is handed the answer's outcome, awards and all.
    ASSERT_EQ(screen.balances.size(), 1u);
    EXPECT_EQ(screen.balances[0], kqBattleOutcome(2, {{1, 0, 300}, {5, 7, 2}}));

    int recordEnds = 0;
    engine::RefPtr<engine::Node> owner = engine::Node::create();
    g_GameEventMgr->registerEvent(owner.get(), [&] { ++recordEnds; }, kqGameEvent::Event_ArenaBattleRecordEnd);
    g_CombatSystem->startBattle(COMBAT_TYPE_ARENARECORD, Json{{"BattleInfo", fiveAgainstFive({})}});
    g_CombatStateMachine->setCurrState(CombatState_Finish);
    finish().talkOver();  // the replay answers itself here
    EXPECT_FALSE(g_CombatSystem->combatResult->breqCombatResult);
    finish().update(3.4);
    EXPECT_EQ(recordEnds, 0);
    finish().update(0.2);
    finish().update(5);
    EXPECT_EQ(recordEnds, 1);
    kqGameEventMgr::unregisterAllEvents(owner.get());
}

TEST_F(CombatStateMachineTest, AFinishStateLetGoOfListensNoMoreForResultAnswers) {
    // Set up twice, and gone without being freed: a result answer after it must reach nothing
    // of it (the address sanitizer sees a call into the freed state).
    auto state = std::make_unique<kqCombatState_Finish>();
    state->init(CombatState_Finish);
    state->init(CombatState_Finish);
    state.reset();
    for (const kqCombatKind& kind : kqCombatKinds::all())
        if (kind.resultEvent) g_GameEventMgr->sendEvent(kind.resultEvent);
    // The battle's own finish state still hears its answer.
    g_CombatSystem->startBattle(COMBAT_TYPE_FRIEND, Json{{"BattleInfo", fiveAgainstFive({})}});
    g_CombatStateMachine->setCurrState(CombatState_Finish);
    finish().talkOver();
    g_CombatSystem->combatResult->keepAnswer(Json{{"Result", 2}});
    g_GameEventMgr->sendEvent(kqGameEvent::Event_FriendFightResultSyn_Ack);
    finish().update(3.5);
    EXPECT_EQ(screen.count("balance 2"), 1);
}

}  // namespace
