// Luxun's skills, made by the registry from his classes: the spread of buff 18 over the side of a
// target that carries it, a miss included, leaving those who carry one theirs; his immunity to
// fire; the curse chance by level; the missile's burn chance.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kqLuxun.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace luxuntest {

// Both skill records are magic and differ only in the Huo type, so the immunity test compares the
// type alone.
constexpr int kLuxunHero = 1018, kBurn = 18, kFireSkill = 9901, kPlainSkill = 9902;

// The constructor fills the burn and skill records before a hero is made, and the tests then read
// the spread through buffsOf.
class LuxunSkillsTest : public herokittest::HeroSkillsTest {
protected:
    LuxunSkillsTest() : HeroSkillsTest({kLuxunHero}) {
        kqBuffRecord& burn = config->edit<kqBuffTable>().records[kBurn];
        burn.id = kBurn;
        burn.buffType = BUFF_TYPE_PROPERTY_PHYSICDEFEND;
        burn.param1 = -0.1;
        burn.round = 3;
        addSkillRecord(kFireSkill, ESkillDamageType::Magic, ESkillType::ESkillType_Huo);
        addSkillRecord(kPlainSkill, ESkillDamageType::Magic);
    }
    kqHero* luxun(int level) { return fighter(ForceType::Left, 2, kLuxunHero, level); }
    // Counts copies instead of testing for presence, so a second buff 18 stacked on one hero would
    // show as 2 and fail the spread test.
    int buffsOf(const kqHero* hero, int id) const {
        int n = 0;
        for (const auto& b : g_BuffSystem->buffs()) n += b->hero.get() == hero && b->buffId == id;
        return n;
    }
};

// Target and carrier start with the burn while bare and ally do not. After the strike each hero on
// the right must hold exactly one, and the ally who created the buffs none.
TEST_F(LuxunSkillsTest, ABurningTargetSpreadsTheBurnOverItsSideEvenWhenTheBlowMisses) {
    kqHero* hero = luxun(1);
    // The front enemy of his own row is the one struck.
    kqHero* target = addHero(ForceType::Right, 2);
    kqHero* carrier = addHero(ForceType::Right, 1);
    kqHero* bare = addHero(ForceType::Right, 3);
    kqHero* ally = addHero(ForceType::Left, 1);
    // Both immunities are set, so the test does not depend on the damage type of the strike.
    target->setImmunePhysic(true);
    target->setImmuneMagic(true);
    for (kqHero* burning : {target, carrier}) g_BuffSystem->createBuff(ally, burning, kBurn, 0, 0);
    kqBaseSkill* strike = slot(hero, 2);
    strike->targetType = ETargetType::Default;
    strike->execNormalSkill();
    ASSERT_EQ(strike->targetList, std::vector<kqHero*>{target});
    runActions(3);
    EXPECT_EQ(buffsOf(bare, kBurn), 1);
    EXPECT_EQ(buffsOf(carrier, kBurn), 1) << "one carried keeps its own";
    EXPECT_EQ(buffsOf(target, kBurn), 1);
    EXPECT_EQ(buffsOf(ally, kBurn), 0) << "only the target's side";
}

// Neither enemy starts with buff 18, so there is nothing to spread whichever of them is struck.
TEST_F(LuxunSkillsTest, AStrikeOnATargetWithoutTheBurnSpreadsNothing) {
    kqHero* hero = luxun(1);
    addHero(ForceType::Right, 1);
    kqHero* other = addHero(ForceType::Right, 2);
    slot(hero, 2)->execNormalSkill();
    runActions(3);
    EXPECT_EQ(buffsOf(other, kBurn), 0);
}

TEST_F(LuxunSkillsTest, AFireBlowDoesHimNoHarmAndAnotherDoes) {
    kqHero* hero = luxun(1);
    combattest::Values strong;
    strong.magicAttack = 10000;
    kqHero* enemy = addHero(ForceType::Right, 1, strong);
    const double hp = hero->state().hp();
    g_CombatFormula->calcDamage(enemy, hero, skillOf(enemy, kFireSkill));
    EXPECT_EQ(hero->state().hp(), hp);
    // The draws of the plain blow are scripted in this order, so that chance does not decide
    // whether his hp falls.
    drawNext({atMost(95), is(50), atLeast(6), atLeast(6)});
    g_CombatFormula->calcDamage(enemy, hero, skillOf(enemy, kPlainSkill));
    EXPECT_LT(hero->state().hp(), hp);
}

TEST_F(LuxunSkillsTest, TheCurseAndBurnChancesFollowTheirLevels) {
    EXPECT_DOUBLE_EQ(slot(luxun(1), 3)->getBuffId1Rate(), 0.5);
    // Both heroes are placed in cell 2 on the left, so the level 1 one has to leave before the
    // level 10 one is made.
    clearField();
    kqHero* hero = luxun(10);
    EXPECT_DOUBLE_EQ(slot(hero, 3)->getBuffId1Rate(), 0.7);
    EXPECT_EQ(slot(hero, 3)->sideType, ESideType::LastAttacker);
    EXPECT_EQ(slot(hero, 0)->buffId1, kBurn);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getBuffId1Rate(), 0.2);
    EXPECT_DOUBLE_EQ(slot(hero, 1)->getDamageRatio(nullptr), 0.4);
}

}  // namespace luxuntest
