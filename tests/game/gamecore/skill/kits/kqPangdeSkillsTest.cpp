// Pangde's skills, made by the registry from his classes: the one escape from a killing blow a
// battle (his HP brought up to the level's share, or one more), the big skill's raise and the
// immunity on every living ally, the heal of his own, and the cavalry's rally at the show.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kqPangde.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace pangdetest {

// The hero's id, the id given to the cavalry template, and the buff row that the big skill's
// immunity is looked up by.
constexpr int kPangdeHero = 1036, kCavalry = 9302, kImmune = 11;

class PangdeSkillsTest : public herokittest::HeroSkillsTest {
protected:
    // The cavalry template and the immunity row have to be in the test's own tables before a
    // fighter is made or a skill cast, since the tests below look the buff up by this id.
    PangdeSkillsTest() : HeroSkillsTest({kPangdeHero}) {
        addTemplate(kCavalry, EArmsType::EArmsType_Cavalry);
        kqBuffRecord& immune = config->edit<kqBuffTable>().records[kImmune];
        immune.id = kImmune;
        immune.buffType = BUFF_TYPE_IMMUNE_ALLDAMAGE;
        immune.round = 1;
    }
    kqHero* pangde(int level, double hp = 1000) { return fighter(ForceType::Left, 1, kPangdeHero, level, hp); }
    // A blow of exactly `damage` on him, through the formula's death step.
    double blow(kqHero* target, double damage) { return kqCombatFormula::calcImmuneDeathAttackRate(target, damage); }
};

TEST_F(PangdeSkillsTest, OneKillingBlowABattleDealsNothingAndBringsHisHpUpToTheLevelsShare) {
    struct Case {
        double hp, damage, after;
    };
    // At level 10 the share is 0.3 of his 1000 maximum. From 50 HP he is brought up to 300; from
    // 400, already above the share, he gets 401; from exactly 300 he gets 301, so the escape gives
    // at least one HP more than he had.
    for (const Case& c : {Case{50, 100, 300}, Case{400, 450, 401}, Case{300, 300, 301}}) {
        kqHero* hero = pangde(10);
        hero->setHp(c.hp);
        EXPECT_EQ(blow(hero, c.damage), 0) << c.hp << " against " << c.damage;
        EXPECT_EQ(hero->state().hp(), c.after);
        // 5000 is more than any of the three HP values left by the escape, so a second escape
        // would show here as 0.
        EXPECT_EQ(blow(hero, 5000), 5000) << "the next killing blow goes through";
        // The escape is spent for this hero, so the next case needs a new one on an empty field.
        clearField();
    }
}

TEST_F(PangdeSkillsTest, ABlowThatDoesNotKillLeavesTheEscapeUnspent) {
    kqHero* hero = pangde(1);
    // 100 against 1000 HP does not kill, so it comes back whole.
    EXPECT_EQ(blow(hero, 100), 100);
    hero->setHp(100);
    // A blow equal to his HP counts as killing. At level 1 the share is 0.2, so he goes from 100
    // to 200.
    EXPECT_EQ(blow(hero, 100), 0);
    EXPECT_EQ(hero->state().hp(), 200);
}

TEST_F(PangdeSkillsTest, HisBigSkillRaisesHisMaximumAndMakesEveryLivingAllyImmuneEachCastAgain) {
    kqHero* hero = pangde(10, 10000);
    std::vector<kqHero*> side = {hero};
    for (int cell : {2, 3, 4, 5}) side.push_back(addHero(ForceType::Left, cell));
    kqHero* enemy = addHero(ForceType::Right, 1);
    slot(hero, 1)->execSuperSkill();
    runActions(4);
    EXPECT_EQ(hero->state().maxHp(), 12000);
    // He was full at 10000, and his HP rises by the same 2000 as his maximum.
    EXPECT_EQ(hero->state().hp(), 12000);
    for (kqHero* ally : side) EXPECT_NE(buffOn(ally, kImmune), nullptr);
    EXPECT_EQ(buffOn(enemy, kImmune), nullptr);
    EXPECT_FALSE(slot(hero, 1)->isActioning());
    slot(hero, 1)->execSuperSkill();
    runActions(4);
    // The raise is taken from the base: 12000 + 2000 = 14000, where a fifth of the raised maximum
    // would give 14400.
    EXPECT_EQ(hero->state().maxHp(), 14000) << "another fifth of his base maximum";
}

TEST_F(PangdeSkillsTest, HisHealAtLevel1GivesATenthOfHisMaximumTwentyThirtiethsIn) {
    // The odd maximum shows the rounding: a tenth of 10001 is 1000.1, and the heal gives 1001.
    // After the loss of 5000 he stands at 5001.
    kqHero* hero = pangde(1, 10001);
    hero->addAndDecHp(-5000);
    slot(hero, 2)->execNormalSkill();
    // One thirtieth before the heal is due, so his HP must not have moved yet.
    runActions(19 / 30.0);
    EXPECT_EQ(hero->state().hp(), 5001);
    runActions(3);
    EXPECT_EQ(hero->state().hp(), 5001 + 1001);
}

TEST_F(PangdeSkillsTest, TheShowStrengthensOnlyTheCavalryOfHisSide) {
    kqHero* hero = pangde(1, 10000);
    combattest::Values v;
    v.hp = 1000;
    kqHero* rider = addHero(ForceType::Left, 2, v, kCavalry);
    kqHero* foot = addHero(ForceType::Left, 3, v);
    kqHero* enemyRider = addHero(ForceType::Right, 2, v, kCavalry);
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    // A tenth more than 1000 at level 1, with the attack share checked next. The foot soldier and
    // the enemy rider have the same starting values, so a difference can come only from arms type
    // or side.
    EXPECT_EQ(rider->state().maxHp(), 1100);
    EXPECT_DOUBLE_EQ(rider->getSkillPhysicDamage(), 0.15);
    EXPECT_EQ(foot->state().maxHp(), 1000);
    EXPECT_DOUBLE_EQ(foot->getSkillPhysicDamage(), 0);
    EXPECT_EQ(enemyRider->state().maxHp(), 1000);
    EXPECT_EQ(hero->state().maxHp(), 10000);
}

}  // namespace pangdetest
