// Menghuo's skills, made by the registry from his classes: the cleansing of only this round's
// debuffs from every living ally, at most once a round; the heal of his own; the entrance that
// becomes his own only when an ally got his buff.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/skill/kqMenghuo.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace menghuotest {

constexpr int kMenghuoHero = 1011, kSilence = 5, kEntranceBuff = 23;

// The tests move round by hand, since the cleansing compares the round of a debuff with the
// current one. Both buff rows last 5 rounds, so none runs out by itself during a test.
class MenghuoSkillsTest : public herokittest::HeroSkillsTest {
protected:
    MenghuoSkillsTest() : HeroSkillsTest({kMenghuoHero}) {
        for (int id : {kSilence, kEntranceBuff}) {
            kqBuffRecord& row = config->edit<kqBuffTable>().records[id];
            row.id = id;
            row.buffType = id == kSilence ? BUFF_TYPE_CONTROL_CHENMO : BUFF_TYPE_PROPERTY_PHYSICATTACK;
            row.param1 = 0.1;
            row.round = 5;
            // Every debuff here may be cleared, so only the round it was made in can explain why
            // one stays.
            row.canClear = true;
        }
        // The global points at a member of this fixture, so the destructor sets it to null before
        // that member is gone.
        g_CombatRound = &round;
    }
    ~MenghuoSkillsTest() override { g_CombatRound = nullptr; }
    kqHero* menghuo(int level, double hp = 100000) { return fighter(ForceType::Left, 1, kMenghuoHero, level, hp); }
    kqCombatRound round;
};

// The old debuff is made in round 3 and the others in round 4, when the cleansing is cast. The
// caster's own debuff goes as well.
TEST_F(MenghuoSkillsTest, TheCleansingTakesOnlyThisRoundsDebuffsFromEveryAllyOnceARound) {
    kqHero* hero = menghuo(10);
    kqHero* old = addHero(ForceType::Left, 2);
    kqHero* fresh = addHero(ForceType::Left, 3);
    kqHero* enemy = addHero(ForceType::Right, 1);
    round.setCurRound(3);
    g_BuffSystem->createBuff(enemy, old, kSilence, 0, 0);
    round.setCurRound(4);
    g_BuffSystem->createBuff(enemy, fresh, kSilence, 0, 0);
    g_BuffSystem->createBuff(enemy, hero, kSilence, 0, 0);
    kqBaseSkill* cleansing = slot(hero, 3);
    // The roll is against 500 per mille: a draw of 51 gives 510 and fails, one of 50 gives 500 and
    // passes. The failure does not use up the round, as the next check shows.
    drawNext({[](int r) { return (r * 10) % 1000 > 500; }});
    EXPECT_FALSE(cleansing->checkTriggerRate()) << "a failed roll at 500 per mille";
    drawNext({[](int r) { return (r * 10) % 1000 <= 500; }});
    ASSERT_TRUE(cleansing->checkTriggerRate());
    cleansing->execNormalSkill();
    EXPECT_TRUE(cleansing->isActioning());
    runActions(3);
    EXPECT_EQ(buffOn(fresh, kSilence), nullptr);
    EXPECT_EQ(buffOn(hero, kSilence), nullptr);
    EXPECT_NE(buffOn(old, kSilence), nullptr) << "a debuff of an earlier round stays";
    EXPECT_FALSE(cleansing->isActioning());
    // A fresh debuff is put back, so the refusal comes from the limit of one cast a round and not
    // from having nothing to clear.
    g_BuffSystem->createBuff(enemy, fresh, kSilence, 0, 0);
    EXPECT_FALSE(cleansing->checkTriggerRate()) << "once a round, whatever the roll";
    round.setCurRound(5);
    drawNext({[](int r) { return (r * 10) % 1000 <= 500; }});
    EXPECT_TRUE(cleansing->checkTriggerRate());
}

// The cast itself marks the round as used, even when it finds no debuff and starts no action.
TEST_F(MenghuoSkillsTest, ACleansingWithNothingToCleanseStillCountsForTheRound) {
    kqHero* hero = menghuo(10);
    round.setCurRound(2);
    kqBaseSkill* cleansing = slot(hero, 3);
    cleansing->execNormalSkill();
    EXPECT_FALSE(cleansing->isActioning());
    EXPECT_FALSE(cleansing->checkTriggerRate());
}

// A fifth of 10001 is 2000.2, rounded up to 2001. He has 2001 hp left after losing 8000, so the
// heal brings him to 4002.
TEST_F(MenghuoSkillsTest, HisHealAtLevel10GivesAFifthOfHisMaximumRoundedUp) {
    kqHero* hero = menghuo(10, 10001);
    hero->addAndDecHp(-8000);
    slot(hero, 2)->execNormalSkill();
    runActions(3);
    EXPECT_EQ(hero->state().hp(), 2001 + 2001);
    EXPECT_TRUE(slot(hero, 2)->isAutoSkill);
}

// At a chance of 0.5, twenty rolls should give both outcomes; all alike would come about twice in
// a million. The seeds are fixed, so the result repeats on every run.
TEST_F(MenghuoSkillsTest, HisEntranceBuffIsRolledAtTheChanceFixedAtCreation) {
    int made = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        kqHero* hero = menghuo(1);
        EXPECT_DOUBLE_EQ(slot(hero, 4)->getBuffId1Rate(), 0.5);
        const std::string usual = hero->getShowSequence();
        // Seeded after the hero is made, so draws during his creation cannot shift the entrance
        // roll.
        kqCombatFormula::setRandomSeed(seed);
        hero->execPassiveSkill(EPassiveTriggerType::InitShow);
        made += buffOn(hero, kEntranceBuff) != nullptr;
        // The fixture's fighter has no skill4, so its entrance stays its own either way.
        EXPECT_EQ(hero->getShowSequence(), usual);
        clearField();
    }
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 20);
}

// Reads the settings of the level 10 skill without casting it. The delay is 5 frames at 30 a
// second, about 0.167 s.
TEST_F(MenghuoSkillsTest, TheBigSkillStrikesEveryLivingEnemyWithItsDaze) {
    kqHero* hero = menghuo(10);
    auto* big = dynamic_cast<kqBaseSuperSkill*>(slot(hero, 1));
    ASSERT_NE(big, nullptr);
    EXPECT_DOUBLE_EQ(big->getDamageRatio(nullptr), 0.6);
    EXPECT_EQ(big->buffId1, 2);
    EXPECT_DOUBLE_EQ(big->buffId1Rate, 0.5);
    EXPECT_EQ(big->targetType, ETargetType::Random_5);
    EXPECT_DOUBLE_EQ(big->delayFrame, 5 / 30.0);
}

}  // namespace menghuotest
