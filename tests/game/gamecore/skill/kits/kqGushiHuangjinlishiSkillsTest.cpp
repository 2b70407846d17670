// The drummers: the blast at their death, each blow a share of their own maximum HP, and the
// poison of their blows by level. The strongmen: a fallen ally raised at once, the magic blows
// they take cut from the show on, and the buffs of the ally with the most maximum HP.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Label.hpp"
#include "game/gamecore/skill/kqGushi.hpp"
#include "game/gamecore/skill/kqHuangjinlishi.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace {

constexpr int kGushi = 26, kHuangjinlishi = 31;

// Both troops share this fixture, and its blow helper makes two blows comparable: the target
// starts from full HP and the draws meet the same conditions, so what differs is the skill used or
// what the target has gained in between.
class GushiSkillsTest : public kittest::TroopSkillsTest {
protected:
    GushiSkillsTest() : TroopSkillsTest({kGushi, kHuangjinlishi}) {}
    // A magic or physical blow of a strong enemy on `target` with the next draws steered alike.
    double blow(kqHero* attacker, kqHero* target, int skillId) {
        // Without this the second blow would fall on a target already hurt, and might kill it.
        target->setHp(target->state().maxHp());
        drawNext({atMost(95), is(50), atLeast(6), atLeast(6)});
        return static_cast<double>(g_CombatFormula->calcDamage(attacker, target, skillOf(attacker, skillId)).damage);
    }
};

TEST_F(GushiSkillsTest, ADyingDrummerStrikesFiveOfSevenEnemiesWithBlowsOfAFifthOfItsMaximumHp) {
    combattest::Values v;
    v.hp = 10000;
    kqHero* drummer = addHero(ForceType::Left, 1, v, kGushi);
    auto& main = *drummer->heroBattleData->HeroMainAttrInfo;
    for (size_t n = 0; n < 6; ++n) {
        main.SkillId[n] = kqSkillIdOf(kGushi, static_cast<int>(n));
        main.SkillLevel[n] = 10;
    }
    // The skills are made from the ids and levels just written, so loading them has to come last.
    drummer->loadSkill();
    ASSERT_NE(dynamic_cast<kqGushi_3*>(slot(drummer, 3)), nullptr);
    combattest::Values plain;
    plain.hp = 1e6;
    // Seven enemies are more than the five blows, so the test sees a choice being made, and each
    // has HP enough to survive its blow.
    for (int cell = 1; cell <= 7; ++cell) addHero(ForceType::Right, cell, plain);
    drummer->execPassiveSkill(EPassiveTriggerType::Died_Begin);
    ASSERT_EQ(watch.blows.size(), 5u);
    // A set holds each hero once, so five entries for five blows prove that nobody was struck
    // twice.
    std::set<const kqHero*> struck;
    for (const auto& b : watch.blows) {
        struck.insert(b.target);
        // 2000 within the blow's variance (no defence, no critical here).
        EXPECT_NEAR(b.damage, 2000, 200) << "a blow of 0.2 of 10000";
    }
    EXPECT_EQ(struck.size(), 5u) << "five different enemies";
}

// The only enemy is on the field but dead, so it must not be picked. The passive still runs, and
// its name is shown although no blow follows.
TEST_F(GushiSkillsTest, ADrummerDyingWithNoEnemyLeftStrikesNobody) {
    kqHero* drummer = fighter(ForceType::Left, 1, kGushi, 1);
    addHero(ForceType::Right, 1)->setHp(0);
    drummer->execPassiveSkill(EPassiveTriggerType::Died_Begin);
    EXPECT_TRUE(watch.blows.empty());
    EXPECT_FALSE(kqHeroView::of(drummer)->lbSkillName->getString().empty()) << "its bubble still shows";
}

TEST_F(GushiSkillsTest, TheDrummersRowsAndThePoisonOfTheirBlowsByLevel) {
    for (const int level : {1, 10}) {
        kqHero* drummer = fighter(ForceType::Right, 9, kGushi, level);
        kqBaseSkill* poison = slot(drummer, 2);
        ASSERT_NE(dynamic_cast<kqGushi_2*>(poison), nullptr);
        EXPECT_EQ(poison->buffId1, 30);
        EXPECT_DOUBLE_EQ(poison->buffId1Rate, level == 10 ? 0.5 : 0.3);
        EXPECT_EQ(poison->passiveTriggerType, EPassiveTriggerType::Attacking);
        kqBaseSkill* big = slot(drummer, 1);
        ASSERT_NE(dynamic_cast<kqBaseMissileSuperSkill*>(big), nullptr);
        EXPECT_EQ(big->buffId1, 31);
        EXPECT_EQ(big->buffId1Rate, 1);
        EXPECT_EQ(big->hitFrame, 12.0 / 30);
        EXPECT_EQ(big->getTargetType(), ETargetType::Random_5);
        EXPECT_EQ(slot(drummer, 0)->hitFrame, 9.0 / 30);
        // The next level's drummer is put into the same cell, so this one has to go first.
        drummer->free();
    }
}

// The cases fit 0.6 plus 0.02 for every two full levels: level 3 has one step and gives 0.62,
// levels 4 and 5 have two and give 0.64, level 10 has five and gives 0.7.
TEST_F(GushiSkillsTest, TheStrongmansStrikeByLevel) {
    struct Case {
        int level;
        double ratio;
    };
    for (const Case& c : {Case{3, 0.62}, Case{4, 0.64}, Case{5, 0.64}, Case{10, 0.7}, Case{0, 0.6}}) {
        kqHero* strongman = fighter(ForceType::Left, 9, kHuangjinlishi, c.level);
        EXPECT_DOUBLE_EQ(slot(strongman, 0)->getDamageRatio(nullptr), c.ratio) << c.level;
        EXPECT_EQ(slot(strongman, 0)->getTargetType(), ETargetType::Random_5);
        strongman->free();
    }
}

TEST_F(GushiSkillsTest, TheStrongmanRaisesOneFallenAllyAtOnceOrNothingWhenAllLive) {
    kqHero* strongman = fighter(ForceType::Left, 1, kHuangjinlishi, 1);
    kqHero* first = addHero(ForceType::Left, 2);
    kqHero* second = addHero(ForceType::Left, 3);
    kqBaseSkill* big = slot(strongman, 1);
    ASSERT_NE(dynamic_cast<kqHuangjinlishi_1*>(big), nullptr);
    big->execSuperSkill();
    EXPECT_TRUE(big->targetList.empty()) << "all live: nothing restored";
    first->setHp(0);
    second->setHp(0);
    big->execSuperSkill();
    EXPECT_FALSE(big->isActioning()) << "over within the call";
    ASSERT_EQ(big->targetList.size(), 1u);
    // Either of the two may be chosen, so the risen ally is taken from targetList. Its HP is a
    // tenth of its maximum, rounded up.
    kqHero* risen = big->targetList.front();
    EXPECT_EQ(risen->state().hp(), std::ceil(risen->state().maxHp() * 0.1));
    // Each isDie counts as 0 or 1, so a sum of 1 means that one rose and the other stayed dead.
    EXPECT_EQ(first->isDie() + second->isDie(), 1) << "one of the two";
}

// The two plain blows have to be measured before the show, because the cut holds from then on. The
// magic blow may differ by 1 for rounding, while the physical one must be exactly the same.
TEST_F(GushiSkillsTest, AfterTheShowAMagicBlowOnTheStrongmanIsCutToFortyPercent) {
    combattest::Values strong;
    strong.magicAttack = 5000;
    strong.physicAttack = 5000;
    kqHero* strongman = fighter(ForceType::Left, 1, kHuangjinlishi, 10);
    kqHero* enemy = addHero(ForceType::Right, 1, strong);
    const double magic = blow(enemy, strongman, kMagicSkill), physic = blow(enemy, strongman, kPhysicSkill);
    strongman->execPassiveSkill(EPassiveTriggerType::InitShow);
    EXPECT_NEAR(blow(enemy, strongman, kMagicSkill), magic * 0.4, 1);
    EXPECT_EQ(blow(enemy, strongman, kPhysicSkill), physic);
}

// At level 1 the share is a tenth of the ally's maximum, 500 of 5000, added to both values: 5000
// becomes 5500 and 3000 becomes 3500. Scaling the HP by a tenth would give 3300 instead, which is
// why the ally starts wounded.
TEST_F(GushiSkillsTest, TheStrongmansBuffRaisesTheBiggestAllysMaximumAndHpByItsShare) {
    combattest::Values big, small;
    big.hp = 5000;
    small.hp = 1000;
    kqHero* strongman = fighter(ForceType::Left, 1, kHuangjinlishi, 1, small);
    kqHero* ally = addHero(ForceType::Left, 2, big);
    ally->setHp(3000);
    kqBaseSkill* buff = slot(strongman, 3);
    ASSERT_NE(dynamic_cast<kqHuangjinlishi_3*>(buff), nullptr);
    EXPECT_TRUE(buff->isAutoSkill);
    buff->execNormalSkill();
    // The strongman is on the same side with 1000 HP, so the list holding just the ally shows that
    // the larger maximum decides.
    EXPECT_EQ(buff->targetList, std::vector<kqHero*>{ally});
    runActions(3);
    EXPECT_EQ(ally->state().maxHp(), 5500);
    EXPECT_EQ(ally->state().hp(), 3500);
    EXPECT_FALSE(buff->isActioning());
    // Slot 4 chooses by another measure, the highest physical attack, so the two buffs of one
    // strongman may go to different allies.
    kqBaseSkill* might = slot(strongman, 4);
    ASSERT_NE(dynamic_cast<kqHuangjinlishi_4*>(might), nullptr);
    EXPECT_EQ(might->getTargetType(), ETargetType::Condition_MaxPhyAttack);
}

}  // namespace
