// The monks: one shield a cast on every fighter of their side, of the monk's physical attack
// at the moment of the shields; the MP a hit survived may give a male monk.
#include <gtest/gtest.h>

#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/skill/kqChanshi.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace {

// Follows a monk's timed cast up to and past the moment its shields appear, and fires its passive
// for a hit by hand with a chosen draw. The cast is judged by the buffs the watch saw and by the
// shield points on each fighter, the passive by the monk's MP. Both lean on table rows that the
// tests edit, so a case sets its row before it fields the monk.
constexpr int kChanshi = 29;

class ChanshiSkillsTest : public kittest::TroopSkillsTest {
protected:
    ChanshiSkillsTest() : TroopSkillsTest({kChanshi}) {
        addBuff(37, 4002, 3);
        // The skill writes its points into this shared row for a moment; 100 is unlike those
        // points, so a row left changed would show.
        config->edit<kqBuffTable>().records[37].param1 = 100;
    }
};

TEST_F(ChanshiSkillsTest, EveryFighterOfItsSideGetsOneShieldOfTheMonksAttackAtTheShieldsMoment) {
    combattest::Values v;
    v.physicAttack = 1000;
    kqHero* monk = addHero(ForceType::Left, 5, v, kChanshi);
    auto& main = *monk->heroBattleData->HeroMainAttrInfo;
    for (size_t n = 0; n < 6; ++n) {
        main.SkillId[n] = kqSkillIdOf(kChanshi, static_cast<int>(n));
        main.SkillLevel[n] = 10;
    }
    // The ids and levels must stand in the hero's data first, as the skills are made from them
    // here.
    monk->loadSkill();
    std::vector<kqHero*> side = {monk, addHero(ForceType::Left, 1), addHero(ForceType::Left, 2),
                                 addHero(ForceType::Left, 7), addHero(ForceType::Left, 9)};
    addHero(ForceType::Right, 1);
    kqBaseSkill* big = slot(monk, 1);
    ASSERT_NE(dynamic_cast<kqChanshi_1*>(big), nullptr);
    big->execSuperSkill();
    runActions(0.5);
    // A rise of its attack before the shields counts: 1000 * 1.5 * 0.7.
    monk->addBuffPhysicAttack(0.5);
    // Read after the rise, this is 1050; points fixed at the start of the cast would be 700.
    const double points = monk->state().value(kqFightValue::PhysicAttack) * 0.7;
    // The shields are due at 25/30 + 5/30 = 1 s. With 0.5 s already run, this stops at 0.98 s, and
    // the next 0.04 s crosses the moment.
    runActions(25.0 / 30 + 5.0 / 30 - 0.5 - 0.02);
    EXPECT_EQ(madeOn(monk, 37), 0) << "5/30 s after the dark layer";
    runActions(0.04);
    for (kqHero* fighter : side) {
        EXPECT_EQ(madeOn(fighter, 37), 1) << "one shield each";
        EXPECT_DOUBLE_EQ(fighter->getPMDamageShield(), points);
    }
    EXPECT_EQ(config->edit<kqBuffTable>().records[37].param1, 100) << "the row is given back its value";
    runActions(3);
    EXPECT_FALSE(big->isActioning());
}

TEST_F(ChanshiSkillsTest, AHitSurvivedMayGiveAMaleMonkTenMpAndNeverAFemaleOne) {
    struct Case {
        int gender;
        bool passes;
        double mp;
    };
    // The female case draws a passing number too, so her unchanged 20 MP comes from her sex and
    // not from the dice.
    for (const Case& c : {Case{ESex::ESex_Male, true, 30}, Case{ESex::ESex_Male, false, 20},
                          Case{ESex::ESex_Female, true, 20}}) {
        config->edit<kqHeroTable>().records[kChanshi].gender = c.gender;
        kqHero* monk = fighter(ForceType::Left, 1, kChanshi, 1);
        monk->lastAttacker = addHero(ForceType::Right, 1);
        monk->setMp(20);
        // Level 1: a chance of 0.2, (r * 10) <= 200.
        drawNext({c.passes ? atMost(20) : atLeast(21)});
        monk->execPassiveSkill(EPassiveTriggerType::Beattacking);
        EXPECT_EQ(monk->state().mp(), c.mp) << c.gender << c.passes;
        // The attacker is reached through the monk, so it is freed before him; both cells are then
        // empty for the next case.
        monk->lastAttacker->free();
        monk->free();
    }
}

}  // namespace
