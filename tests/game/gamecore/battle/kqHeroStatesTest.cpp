// The hero's states: the death timer, the death sequence and its passives, the walk-in and the
// entrance pose.
#include "game/gamecore/battle/kqHeroStates.hpp"

#include <gtest/gtest.h>

#include "engine/Action.hpp"

#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "tests/game/gamecore/RecordingAudio.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

using combattest::TestPassiveSkill;

namespace {

// Takes heroes through their states in two ways: the state machine's update counts the time at no
// HP and picks the next state, while runActions moves the timed sequences of a death or a walk-in.
// Both are needed, since neither advances the other. Recording passives added to the heroes tell
// which of them a death has run, and how often.
class HeroStatesTest : public combattest::CombatFormulaTest {
protected:
    TestPassiveSkill* passive(kqHero* owner, int trigger) {
        owner->skillList.push_back(std::make_unique<TestPassiveSkill>(owner, kPhysicSkill, trigger));
        // The skill list owns the skill. The pointer stays good when the list grows, because only
        // the owning pointers move and not the skills.
        return static_cast<TestPassiveSkill*>(owner->skillList.back().get());
    }
};

TEST_F(HeroStatesTest, DeathComesOnlyAfterMoreThanPointEightSecondsAtNoHp) {
    kqHero* hero = addHero(ForceType::Left, 1);
    hero->setHp(0);
    hero->stateMachine->update(0.4);
    hero->stateMachine->update(0.4);
    EXPECT_EQ(hero->getCurrStateId(), HeroState_Fight) << "0.8 s is not more than 0.8 s";
    hero->stateMachine->update(0.01);
    EXPECT_EQ(hero->getCurrStateId(), HeroState_Die);

    // HP again: back to the fight.
    hero->setHp(10);
    hero->stateMachine->update(0.01);
    EXPECT_EQ(hero->getCurrStateId(), HeroState_Fight);

    // HP back above 0 at 0.7 s starts the count again.
    kqHero* other = addHero(ForceType::Left, 2);
    other->setHp(0);
    other->stateMachine->update(0.7);
    other->setHp(5);
    other->stateMachine->update(0.01);
    other->setHp(0);
    // 0.7 s again. Without the restart the count would stand at 1.4 s and the hero would be dying.
    other->stateMachine->update(0.7);
    EXPECT_EQ(other->getCurrStateId(), HeroState_Fight);
}

TEST_F(HeroStatesTest, AHeroWithoutAStateNeverDiesVisibly) {
    kqHero* hero = addHero(ForceType::Left, 1);
    // A machine of its own with no state ever set, apart from the one the hero already has. Five
    // seconds at no HP, far over the 0.8 s, must not push it into a death.
    kqHeroStateMachine machine(hero);
    hero->setHp(0);
    for (int i = 0; i < 10; ++i) machine.update(0.5);
    EXPECT_EQ(machine.getCurrStateId(), HeroState_Invalid);
}

TEST_F(HeroStatesTest, AStateSetForTheCurrentIdIsTheOneThatRunsFromThenOn) {
    struct Counting : kqHeroState {
        // The counter is held by reference because the machine owns the state and destroys it when
        // another is set; the count has to outlive it.
        explicit Counting(int& n) : runs(n) {}
        void update(kqHero&, double) override { ++runs; }
        int& runs;
    };
    kqHero* hero = addHero(ForceType::Left, 1);
    kqHeroStateMachine machine(hero);
    int first = 0, second = 0;
    machine.setState(HeroState_Show, std::make_unique<Counting>(first));
    machine.setCurrState(HeroState_Show);
    machine.update(0.1);
    // The state is exchanged while its id is current and setCurrState is not called again, so the
    // machine must look the object up by id on each update and not keep the old one.
    machine.setState(HeroState_Show, std::make_unique<Counting>(second));
    machine.update(0.1);
    machine.update(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // A state taken away leaves the id current with nothing to run.
    machine.setState(HeroState_Show, nullptr);
    machine.update(0.1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(machine.getCurrStateId(), HeroState_Show);
}

TEST_F(HeroStatesTest, TheDeathTimesFollowTheMeasuredDieSequence) {
    struct Case {
        double d, deathEnd, fadeStart, hidden;
    };
    // The death ends with the sequence, the fade starts at 3 s or at the end of a longer sequence,
    // and the hero is hidden 1 s after that. So 1.8 gives 3 and 4, while 3.5 gives 3.5 and 4.5.
    for (const Case& c : {Case{1.8, 1.8, 3.0, 4.0}, Case{0, 0, 3, 4}, Case{3.5, 3.5, 3.5, 4.5}}) {
        const kqHeroState_Die::Times t = kqHeroState_Die::timesFor(c.d);
        EXPECT_NEAR(t.deathEnd, c.deathEnd, 1e-9) << c.d;
        EXPECT_NEAR(t.fadeStart, c.fadeStart, 1e-9) << c.d;
        EXPECT_NEAR(t.hidden, c.hidden, 1e-9) << c.d;
    }
}

TEST_F(HeroStatesTest, ADeathRunsThePassivesOfEveryHeroClearsTheEnergyAndHidesTheHero) {
    kqHero* dying = addHero(ForceType::Left, 1);
    kqHero* mate = addHero(ForceType::Left, 2);
    kqHero* deadMate = addHero(ForceType::Left, 3);
    kqHero* enemy = addHero(ForceType::Right, 1);
    TestPassiveSkill* begin = passive(dying, EPassiveTriggerType::Died_Begin);
    TestPassiveSkill* end = passive(dying, EPassiveTriggerType::Died_End);
    TestPassiveSkill* mateNonMy = passive(mate, EPassiveTriggerType::NonMyDied);
    TestPassiveSkill* mateFriend = passive(mate, EPassiveTriggerType::FriendDied);
    TestPassiveSkill* deadFriend = passive(deadMate, EPassiveTriggerType::FriendDied);
    TestPassiveSkill* enemyNonMy = passive(enemy, EPassiveTriggerType::NonMyDied);
    TestPassiveSkill* enemyFriend = passive(enemy, EPassiveTriggerType::FriendDied);
    // Already without HP when the other one dies, so its passive must stay silent.
    deadMate->setHp(0);
    for (int i = 0; i < 4; ++i) dying->energy->addLeiJie();
    dying->setHp(0);
    dying->setCurrState(HeroState_Die);
    // This passive runs on entering the state, before any time has passed; the others wait for the
    // death end.
    EXPECT_EQ(begin->runs, 1);
    EXPECT_NEAR(dying->state().ratio(kqFightValue::MagicAttack), 0, 1e-9) << "the LeiJie share goes with the death";
    EXPECT_EQ(dying->energy->getLeiJie(), 0);
    // Without a skeleton the die sequence measures 0: the death end comes at once.
    runActions(0.05);
    EXPECT_EQ(end->runs, 1);
    EXPECT_EQ(mateNonMy->runs, 1);
    EXPECT_EQ(mateFriend->runs, 1);
    EXPECT_EQ(deadFriend->runs, 0);
    EXPECT_EQ(enemyNonMy->runs, 1);
    // The enemy is told of the death in general, but not of a friend's.
    EXPECT_EQ(enemyFriend->runs, 0);
    EXPECT_TRUE(dying->isRealDied);
    EXPECT_EQ(g_LastDiedFriendHero, dying);
    // 3.95 s in all, just short of the 4 s at which the hero is hidden; the next 0.2 s go past it.
    runActions(3.9);
    EXPECT_TRUE(dying->isVisible());
    runActions(0.2);
    EXPECT_FALSE(dying->isVisible());
}

TEST_F(HeroStatesTest, AHeroHealedDuringItsDeathNeverReallyDies) {
    kqHero* dying = addHero(ForceType::Left, 1);
    kqHero* mate = addHero(ForceType::Left, 2);
    TestPassiveSkill* mateNonMy = passive(mate, EPassiveTriggerType::NonMyDied);
    dying->setHp(0);
    // A Die whose sequence has not reached its end yet: heal before the first action step.
    dying->setCurrState(HeroState_Die);
    dying->setHp(50);
    dying->stateMachine->update(0.01);
    EXPECT_EQ(dying->getCurrStateId(), HeroState_Fight);
    // Longer than the whole death would take, so a step left over from the abandoned sequence
    // would show here.
    runActions(5);
    EXPECT_EQ(mateNonMy->runs, 0);
    EXPECT_FALSE(dying->isRealDied);
    EXPECT_TRUE(dying->isVisible());
}

TEST_F(HeroStatesTest, TheWalkInIsDrawnFromThePictureGeneratorAndEndsInTheFight) {
    const auto walkIn = [&](kqHero* hero) {
        hero->isReadyFight = false;
        // Seeding right before each entrance gives both the same random draw.
        kqCombatGlobal::seedPictureRandom(77);
        hero->setCurrState(HeroState_Enter);
        return hero->getPosition();
    };
    kqHero* hero = addHero(ForceType::Left, 1);
    const kqVec2 cell = hero->getFixPosition();
    hero->stateMachine->setCurrState(HeroState_Wait);
    const kqVec2 first = walkIn(hero);
    // The hero is still walking in, so it goes through Wait first to make the next Enter a fresh
    // start.
    hero->setCurrState(HeroState_Wait);
    const kqVec2 second = walkIn(hero);
    EXPECT_EQ(first.x, second.x) << "one seed, one walk-in";
    // A hero of the left side starts to the left of its cell, 9 to 11 units behind it, on the same
    // row.
    const float behind = cell.x - first.x;
    EXPECT_GE(behind, 9 * kqHeroState_Enter::kBehindUnit - 0.01f);
    EXPECT_LE(behind, 11 * kqHeroState_Enter::kBehindUnit + 0.01f);
    EXPECT_EQ(first.y, cell.y);
    runActions(1.95);
    EXPECT_EQ(hero->getCurrStateId(), HeroState_Show);
    EXPECT_EQ(hero->getPosition().x, cell.x);
    // A show sequence that is not measured lasts 0.3 s.
    hero->stateMachine->update(0.29);
    EXPECT_FALSE(hero->isReadyFight);
    // 0.29 and 0.02 make 0.31 s, past the 0.3 s; only then is the hero ready and fighting.
    hero->stateMachine->update(0.02);
    EXPECT_TRUE(hero->isReadyFight);
    EXPECT_EQ(hero->getCurrStateId(), HeroState_Fight);
}

TEST_F(HeroStatesTest, TheWalkInLoopsTheAvatarsRunSoundUntilItEnds) {
    gametest::RecordingAudio audio;
    kqAudioSystem* saved = g_Audio;
    // The recorder is a local object, so the old pointer must be back before the test returns. The
    // checks are all EXPECT, which never leave early, so the last line is reached.
    g_Audio = &audio;
    config->put<kqAvatarSoundTable>();
    config->edit<kqAvatarSoundTable>().subRecords[kPlainTemplate]["run"] = {"sound/run.mp3", ""};
    kqHero* runner = addHero(ForceType::Left, 1);
    // This template has no run sound in the table, so of the two walk-ins only one may start a
    // loop.
    kqHero* silent = addHero(ForceType::Left, 2, {}, 1003);
    for (kqHero* hero : {runner, silent}) {
        hero->stateMachine->setCurrState(HeroState_Wait);
        hero->setCurrState(HeroState_Enter);
    }
    EXPECT_EQ(audio.looping, std::vector<std::string>{"sound/run.mp3"});
    EXPECT_TRUE(audio.stopped.empty());
    runActions(2);
    EXPECT_EQ(runner->getCurrStateId(), HeroState_Show);
    EXPECT_EQ(audio.stopped, std::vector<int>{1}) << "the run sound stops with the walk-in; no sound, no stop";
    g_Audio = saved;
}

}  // namespace
