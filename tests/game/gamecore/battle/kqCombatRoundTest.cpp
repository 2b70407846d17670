// The round controller and the heroes' turns: who acts next, a hero that cannot act, the turn's
// MP, a wave that starts its count again, the time-out of an actor that never ends, and an
// out-of-turn action that ends while a big skill holds the round.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqCombatRound.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

class CombatRoundTest : public BattleSystemTest {
protected:
    void startThreeAgainstOne() {
        const Json self = side({wave({hero(kZhaoyun, 1), hero(kLvbu, 2), hero(kZhenji, 3)})});
        const Json enemy = side({wave({hero(kDaodunbing, 1)})});
        g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", battleInfo(self, enemy)}});
        g_CombatRound->start();
    }
    kqCombatRoundSequence& sequence() { return g_CombatRound->sequenceRound; }
};

TEST_F(CombatRoundTest, AStunnedHeroRegeneratesWithoutActingAndTheSearchMovesOn) {
    startThreeAgainstOne();
    kqHero* stunned = g_CombatSystem->getHero(ForceType::Left, 1);
    stunned->setHunmi(true);
    stunned->setMp(0);
    kqHero* next = sequence().getCurRoundAttackHero(ForceType::Left, 1);
    EXPECT_EQ(next, g_CombatSystem->getHero(ForceType::Left, 2));
    EXPECT_TRUE(stunned->roundEnded);
    EXPECT_EQ(stunned->state().mp(), 20);
    EXPECT_EQ(sequence().curSelfFightIndex, 3);
    // Once done it is not given a second turn without action in the same round.
    sequence().getCurRoundAttackHero(ForceType::Left, 1);
    EXPECT_EQ(stunned->state().mp(), 20);
}

TEST_F(CombatRoundTest, TheTurnsMpComesAfterTheDrain) {
    startThreeAgainstOne();
    kqHero* hero = g_CombatSystem->getHero(ForceType::Left, 1);
    hero->setMp(0);
    hero->addBuffRoundMp(-30);
    hero->newMyRound(1);
    EXPECT_EQ(hero->state().mp(), -10);
}

TEST_F(CombatRoundTest, AWaveThatEntersLateStartsAtRoundOneWithTheWholeLimit) {
    startThreeAgainstOne();
    g_CombatRound->setCurRound(7);
    g_CombatRound->resetSection();
    EXPECT_EQ(g_CombatRound->getCurRound(), 1);
    EXPECT_EQ(sequence().maxRound, 30);
    EXPECT_FALSE(g_CombatRound->isTimeOver());
}

TEST_F(CombatRoundTest, AnActorThatNeverEndsIsLeftAfterFiveAndAHalfSeconds) {
    startThreeAgainstOne();
    g_CombatRound->update(0);  // the first turn is handed out
    kqHero* first = sequence().attackerHero;
    ASSERT_EQ(first, g_CombatSystem->getHero(ForceType::Left, 1));
    first->roundEnded = false;
    first->curSkill = nullptr;  // it reports nothing, ever
    g_CombatRound->update(5.5);
    EXPECT_EQ(sequence().attackerHero, first);
    g_CombatRound->update(0.1);
    EXPECT_EQ(countLogs("warnning: normal attack timeout"), 1);
    EXPECT_EQ(sequence().attackerHero, g_CombatSystem->getHero(ForceType::Right, 1));
}

// A fight-back that ends while another hero's big skill holds the round: closing it puts back
// the open turn flag of a hero that still owed its turn. Once the big skill is over the round
// goes on at once, as after any other action, instead of waiting out the 5.5 s guard.
TEST_F(CombatRoundTest, AnActionClosedWhileABigSkillHoldsTheRoundDoesNotHoldItAfterwards) {
    startThreeAgainstOne();
    g_CombatRound->update(0);
    kqHero* striker = sequence().attackerHero;
    ASSERT_EQ(striker, g_CombatSystem->getHero(ForceType::Left, 1));
    // Its fight-back is over (its round-end step has run) and it had its turn still to come.
    striker->curSkill = nullptr;
    striker->roundEnded = true;
    striker->fightBacking = true;
    striker->oldRoundEndFlag = false;
    kqBaseSkill* big = g_CombatSystem->getHero(ForceType::Left, 2)->getBigSkill();
    ASSERT_NE(big, nullptr);
    big->actioning = true;
    g_CombatRound->update(0.1);
    EXPECT_FALSE(striker->fightBacking) << "closed";
    EXPECT_FALSE(striker->isRoundEnd()) << "its own turn is still to come";
    EXPECT_EQ(sequence().attackerHero, striker) << "the big skill holds the round";
    big->actioning = false;
    g_CombatRound->update(0.1);
    EXPECT_EQ(sequence().attackerHero, g_CombatSystem->getHero(ForceType::Right, 1));
    EXPECT_EQ(countLogs("warnning: normal attack timeout"), 0);

    // The next actor is waited for as before.
    kqHero* enemy = sequence().attackerHero;
    enemy->curSkill = nullptr;
    enemy->roundEnded = false;
    g_CombatRound->update(5.5);
    EXPECT_EQ(sequence().attackerHero, enemy);
}

// An out-of-turn action (a fight-back, an HP-full skill, a counter-attack) hands the hero back
// the turn flag it had when the action began, once the round's end step has closed it: a hero
// that had acted stays done (no second turn in the round), one that still owed its turn still
// owes it.
TEST_F(CombatRoundTest, AnOutOfTurnActionGivesBackTheTurnFlagTheHeroHadWhenItBegan) {
    enum class Kind { FightBack, HpFull, CounterAttack };
    struct Case {
        Kind kind;
        bool hadActed;
    };
    const Case cases[] = {{Kind::FightBack, true},     {Kind::FightBack, false},     {Kind::HpFull, true},
                          {Kind::HpFull, false},       {Kind::CounterAttack, true}, {Kind::CounterAttack, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << (c.hadActed ? ", had acted" : ", owed its turn"));
        const Json self = side({wave({hero(kCaocao, 1), hero(kZhaoyun, 2)})});
        const Json enemy = side({wave({hero(kDaodunbing, 1)})});
        g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", battleInfo(self, enemy)}});
        g_CombatRound->start();
        kqHero* caocao = g_CombatSystem->getHero(ForceType::Left, 1);
        ASSERT_NE(caocao, nullptr);
        // As a turn that ran to its end leaves it, or as the round's start does.
        caocao->roundEnded = caocao->isExecingPassiveRoundEndSkill = c.hadActed;
        switch (c.kind) {
        case Kind::FightBack:
            for (int point = 0; point < 5; ++point) caocao->energyPart()->addYiTian();
            ASSERT_TRUE(caocao->checkExecFightBackSkill());
            break;
        case Kind::HpFull: {
            // A skill of that trigger (his fight-back's, which does nothing without its points),
            // and the HP that reaches the top.
            kqBaseSkill* skill = nullptr;
            for (const auto& owned : caocao->skillList)
                if (owned->passiveTriggerType == EPassiveTriggerType::FightBack) skill = owned.get();
            ASSERT_NE(skill, nullptr);
            skill->passiveTriggerType = EPassiveTriggerType::HpFull;
            caocao->setHp(1);
            caocao->addAndDecHp(caocao->state().maxHp());
            ASSERT_TRUE(caocao->checkExecHpFullSkill());
            break;
        }
        case Kind::CounterAttack:
            // Struck by an enemy with every chance to strike back.
            caocao->setRebackFightRate(1);
            ASSERT_TRUE(caocao->checkRebackAttackBegin());
            break;
        }
        EXPECT_FALSE(caocao->isRoundEnd()) << "the action holds the round while it runs";
        // Its skill ends, the round's end step closes it, then the action's own end check.
        ASSERT_NE(caocao->curSkill, nullptr);
        caocao->curSkill->actioning = false;
        caocao->updateRoundEndFlag();
        ASSERT_TRUE(caocao->isRoundEnd());
        caocao->checkFightBackSkillEnd();
        caocao->checkHpFullSkillEnd();
        caocao->checkRebackAttackEnd();
        EXPECT_EQ(caocao->isRoundEnd(), c.hadActed);
        EXPECT_FALSE(caocao->fightBacking || caocao->hpFullActing || caocao->hpFullPending || caocao->rebackFighting)
            << "closed";
    }
}

}  // namespace
