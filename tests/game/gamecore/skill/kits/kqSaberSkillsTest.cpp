// The saber troops: the swordsmen's three cuts that deal one damage, shown in three parts,
// after an armour-break roll at the start; the sword-and-shield men's shield, which cuts their
// physical damage taken by a share of their level from 45/30 s into the cast, and not magic.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqDaobing.hpp"
#include "game/gamecore/skill/kqDaodunbing.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace {

constexpr int kDaobing = 36, kDaodunbing = 1;

// The tests read what the base class's watch has collected: the rolls, the blows and the buffs
// made. The rows added here let the skills' buffs be made, and row 54 is the shield that madeOn
// counts.
class SaberSkillsTest : public kittest::TroopSkillsTest {
protected:
    SaberSkillsTest() : TroopSkillsTest({kDaobing, kDaodunbing}) {
        addBuff(6, 2002, 3);
        addBuff(54, 3004, 2);
    }
};

TEST_F(SaberSkillsTest, TheThreeCutsDealOneDamageInThreePartsAfterTheArmourBreakRoll) {
    kqHero* swordsman = fighter(ForceType::Left, 1, kDaobing, 10);
    kqHero* front = addHero(ForceType::Right, 1);
    ASSERT_NE(dynamic_cast<kqBaseDoubleNormalAttack*>(slot(swordsman, 0)), nullptr);
    // The normal attack keeps a ratio of 1; the 1.4 below belongs to the big skill at level 10.
    EXPECT_DOUBLE_EQ(slot(swordsman, 0)->getDamageRatio(nullptr), 1);
    kqBaseSkill* big = slot(swordsman, 1);
    ASSERT_NE(dynamic_cast<kqDaobing_1*>(big), nullptr);
    EXPECT_EQ(big->hitBubbleCount, 3);
    EXPECT_DOUBLE_EQ(big->getDamageRatio(nullptr), 1.4);
    big->execSuperSkill();
    // No time has been run since the cast, so this roll belongs to the cast itself and not to a
    // hit.
    ASSERT_EQ(watch.rolls.size(), 1u) << "the armour break, before any cut";
    EXPECT_EQ(watch.rolls[0].perMille, 500);
    EXPECT_TRUE(watch.blows.empty());
    // The first cut lands 8/30 s after the charge. The extra 0.02 s is less than one thirtieth,
    // enough to step past that moment.
    runActions(FIGHT_CHARGE_TIME + 8.0 / 30 + 0.02);
    ASSERT_EQ(watch.blows.size(), 1u) << "the first cut";
    const double afterFirst = front->state().hp();
    // Two more seconds cover the other two cuts. An unchanged blow count and unchanged HP together
    // show that they deal nothing.
    runActions(2);
    EXPECT_EQ(watch.blows.size(), 1u) << "the second and third only play the strike again";
    EXPECT_EQ(front->state().hp(), afterFirst);
    EXPECT_EQ(watch.blows[0].ratio, 1.4);
    EXPECT_FALSE(big->isActioning());
}

TEST_F(SaberSkillsTest, TheShieldsShareFollowsTheLevelFrom45FramesOn) {
    struct Case {
        int level;
        double share;
    };
    // 9 × 0.08 = 0.72 and 10 × 0.08 = 0.8, but level 1 has 0.4 and not 0.08, so the low end does
    // not follow the same line.
    for (const Case& c : {Case{1, 0.4}, Case{9, 0.72}, Case{10, 0.8}}) {
        kqHero* shieldman = fighter(ForceType::Left, 1, kDaodunbing, c.level);
        kqBaseSkill* big = slot(shieldman, 1);
        ASSERT_NE(dynamic_cast<kqDaodunbing_1*>(big), nullptr);
        EXPECT_EQ(slot(shieldman, 0)->hitFrame, 7.0 / 30);
        big->execSuperSkill();
        // Stops 0.02 s short of the moment; the 0.04 s run after it ends 0.02 s past, so the buff
        // is pinned to 45/30 s from both sides.
        runActions(45.0 / 30 - 0.02);
        EXPECT_EQ(madeOn(shieldman, 54), 0) << "no buff before 45/30 s";
        runActions(0.04);
        EXPECT_EQ(madeOn(shieldman, 54), 1);
        EXPECT_DOUBLE_EQ(shieldman->getFixPhysicRoundReduce(), c.share) << c.level;
        runActions(3);
        EXPECT_FALSE(big->isActioning());
        // The next case puts a new shieldman in the same cell and expects exactly one buff, so the
        // record, the live buffs and the old fighter all have to go.
        watch.buffs.clear();
        g_BuffSystem->clear();
        shieldman->free();
    }
}

TEST_F(SaberSkillsTest, TheShieldCutsPhysicalBlowsAndNotMagic) {
    combattest::Values strong;
    strong.physicAttack = 5000;
    strong.magicAttack = 5000;
    kqHero* shieldman = fighter(ForceType::Left, 1, kDaodunbing, 1);
    kqHero* enemy = addHero(ForceType::Right, 1, strong);
    // The target is refilled and the same four draws are fixed each time, so two calls with one
    // skill can differ only by the shield.
    const auto blow = [&](int skillId) {
        shieldman->setHp(shieldman->state().maxHp());
        drawNext({atMost(95), is(50), atLeast(6), atLeast(6)});
        return static_cast<double>(g_CombatFormula->calcDamage(enemy, shieldman, skillOf(enemy, skillId)).damage);
    };
    // Measured before the shield is up, as the base for the two comparisons at the end.
    const double physic = blow(kPhysicSkill), magic = blow(kMagicSkill);
    slot(shieldman, 1)->execSuperSkill();
    runActions(2);
    ASSERT_EQ(madeOn(shieldman, 54), 1);
    // The level 1 share of 0.4 leaves 0.6 of the blow; the margin of 1 allows for rounding. Magic
    // has to match exactly.
    EXPECT_NEAR(blow(kPhysicSkill), physic * 0.6, 1);
    EXPECT_EQ(blow(kMagicSkill), magic);
}

}  // namespace
