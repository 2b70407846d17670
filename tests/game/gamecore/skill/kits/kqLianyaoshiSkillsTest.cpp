// The alchemists: the NaHun points their big skill may earn, each spent on one killing hit on
// any fighter of their side; the balm on the most wounded ally; the poisoned body's chance.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqHeroEnergy.hpp"
#include "game/gamecore/skill/kqLianyaoshi.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace {

// The template id under which the alchemists are made; the fixture hands it to its base so that
// fighters of this kind can be built.
constexpr int kLianyaoshi = 25;

// Each test builds its own field from this fixture and steers chance in one of two ways: it queues
// draws with drawNext, or it lets the roll happen and reads the result from watch.rolls.
class LianyaoshiSkillsTest : public kittest::TroopSkillsTest {
protected:
    LianyaoshiSkillsTest() : TroopSkillsTest({kLianyaoshi}) {
        // Buff 36 is the one the balm must create, and buff 8 the one the poisoned body names as
        // its buffId1.
        addBuff(36, 2016, 2);
        addBuff(8, 2004, 3);
    }
    // A blow from the enemy that lands and would kill a fighter of 100 HP.
    bool killingBlow(kqHero* attacker, kqHero* target) {
        // HP is put back to 100 before each blow, so every call faces the same target whatever the
        // blow before it did.
        target->setHp(100);
        // The draws are queued before calcDamage uses them, in the order given here, so whether
        // the blow lands doesn't hang on the random seed.
        drawNext({atMost(95), is(50), atLeast(6), atLeast(6)});
        g_CombatFormula->calcDamage(attacker, target, skillOf(attacker, kPhysicSkill, 1000));
        return target->isDie();
    }
};

// Two points are added by hand, because the big skill gives one only on a passing roll. The ally's
// blow takes the count from 2 to 1, the alchemist's own from 1 to 0, and the third blow meets no
// point and kills.
TEST_F(LianyaoshiSkillsTest, EachNaHunPointCancelsOneKillingHitOnItsSideAndTheNextLands) {
    kqHero* alchemist = fighter(ForceType::Left, 1, kLianyaoshi, 1);
    kqHero* ally = addHero(ForceType::Left, 2);
    combattest::Values strong;
    // An attack of 100000 against 100 HP leaves no doubt that the blow kills, so a survivor can
    // only owe its life to a point.
    strong.physicAttack = 100000;
    kqHero* enemy = addHero(ForceType::Right, 1, strong);
    alchemist->energy->addNaHun();
    alchemist->energy->addNaHun();
    EXPECT_FALSE(killingBlow(enemy, ally)) << "the first point";
    EXPECT_EQ(ally->state().hp(), 100) << "the whole damage cancelled";
    EXPECT_FALSE(killingBlow(enemy, alchemist)) << "the second, for itself";
    EXPECT_EQ(alchemist->energy->getNaHun(), 0);
    EXPECT_TRUE(killingBlow(enemy, ally)) << "none left: the third lands";
}

// The alchemist in cell 1 has no point and the one in cell 2 has one, so the search must go on
// past a fighter that can't pay. The first must also stay at 0 and not fall below it.
TEST_F(LianyaoshiSkillsTest, TheSecondAlchemistSpendsItsPointWhenTheFirstHasNone) {
    kqHero* first = fighter(ForceType::Left, 1, kLianyaoshi, 1);
    kqHero* second = fighter(ForceType::Left, 2, kLianyaoshi, 1);
    kqHero* ally = addHero(ForceType::Left, 3);
    combattest::Values strong;
    strong.physicAttack = 100000;
    kqHero* enemy = addHero(ForceType::Right, 1, strong);
    second->energy->addNaHun();
    EXPECT_FALSE(killingBlow(enemy, ally));
    EXPECT_EQ(second->energy->getNaHun(), 0);
    EXPECT_EQ(first->energy->getNaHun(), 0);
}

TEST_F(LianyaoshiSkillsTest, TheBigSkillStrikesTheHealthiestAndRollsItsPointAsItEnds) {
    kqHero* alchemist = fighter(ForceType::Left, 1, kLianyaoshi, 9);
    kqHero* weaker = addHero(ForceType::Right, 1);
    kqHero* healthiest = addHero(ForceType::Right, 2);
    // The weaker enemy stands in the earlier cell, so a choice by cell order would take it and
    // fail the target check.
    weaker->setHp(500);
    kqBaseSkill* big = slot(alchemist, 1);
    ASSERT_NE(dynamic_cast<kqLianyaoshi_1*>(big), nullptr);
    EXPECT_DOUBLE_EQ(big->getDamageRatio(nullptr), 0.96);
    big->execSuperSkill();
    EXPECT_EQ(big->targetList, std::vector<kqHero*>{healthiest});
    // A frame is 1/30 s. This stops at about 0.853 s, between frame 25 (0.833 s) and frame 26
    // (0.867 s); the next 0.04 s reaches 0.893 s and so crosses frame 26, where the damage falls.
    runActions(25.0 / 30 + 0.02);
    EXPECT_EQ(healthiest->state().hp(), healthiest->state().maxHp()) << "the damage a frame after the dark layer";
    runActions(0.04);
    EXPECT_LT(healthiest->state().hp(), healthiest->state().maxHp());
    EXPECT_TRUE(big->isActioning());
    runActions(4);
    EXPECT_FALSE(big->isActioning());
    // The list must hold a roll before back() is read, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(watch.rolls.empty());
    EXPECT_EQ(watch.rolls.back().perMille, 500) << "the last draw of the cast";
    // The roll at 500 per mille is not scripted here. The point count is compared with what the
    // roll gave, so both outcomes are valid.
    EXPECT_EQ(alchemist->energy->getNaHun(), watch.rolls.back().passed ? 1 : 0);
}

TEST_F(LianyaoshiSkillsTest, TheBalmHealsTheMostWoundedByItsOwnMaximumAndGivesBuff36) {
    combattest::Values v;
    v.hp = 8000;
    kqHero* alchemist = fighter(ForceType::Left, 1, kLianyaoshi, 10);
    kqHero* wounded = addHero(ForceType::Left, 2, v);
    // Only this ally is below its maximum. The heal is 0.15 of its 8000, which is 1200, so 5000
    // becomes 6200.
    wounded->setHp(5000);
    kqBaseSkill* balm = slot(alchemist, 2);
    ASSERT_NE(dynamic_cast<kqLianyaoshi_2*>(balm), nullptr);
    EXPECT_TRUE(balm->isAutoSkill);
    balm->execNormalSkill();
    EXPECT_EQ(balm->targetList, std::vector<kqHero*>{wounded});
    runActions(15.0 / 30 + 0.01);
    EXPECT_EQ(wounded->state().hp(), 6200) << "0.15 of 8000";
    EXPECT_EQ(madeOn(wounded, 36), 1);
}

TEST_F(LianyaoshiSkillsTest, ThePoisonedBodysChanceIsTheSameAtLevelsSixAndSeven) {
    struct Case {
        int level;
        double chance;
    };
    // Levels 6 and 7 share 0.45, the chance rises again at 8, and level 12 gets the same 0.5 as
    // level 10, so levels past the tenth add nothing.
    for (const Case& c : {Case{1, 0.4}, Case{6, 0.45}, Case{7, 0.45}, Case{8, 0.47}, Case{10, 0.5}, Case{12, 0.5}}) {
        kqHero* alchemist = fighter(ForceType::Right, 5, kLianyaoshi, c.level);
        kqBaseSkill* body = slot(alchemist, 4);
        ASSERT_NE(dynamic_cast<kqLianyaoshi_4*>(body), nullptr);
        EXPECT_DOUBLE_EQ(body->buffId1Rate, c.chance) << c.level;
        EXPECT_EQ(body->buffId1, 8);
        EXPECT_EQ(body->getSideType(), ESideType::LastAttacker);
        EXPECT_EQ(body->passiveTriggerType, EPassiveTriggerType::Beattacking);
        // The next pass puts a new alchemist in the same cell 5, so this one is released first.
        alchemist->free();
    }
}

}  // namespace
