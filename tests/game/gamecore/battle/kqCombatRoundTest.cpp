// The round controller and the heroes' turns: who acts next, a hero that cannot act, the turn's
// MP, a wave that starts its count again, and the time-out of an actor that never ends.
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

}  // namespace
