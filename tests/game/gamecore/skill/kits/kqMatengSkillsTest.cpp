// Mateng's skills, made by the registry from his classes: the row strike's share by depth, the
// escape from one killing blow into a coma and a heal, the counter-attack chance armed only by his
// own normal attack, and the cavalry rally that raises his attack for each rider.
#include <gtest/gtest.h>

#include "engine/Label.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqMateng.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace matengtest {

constexpr int kMatengHero = 1010, kRider = 9303, kComa = 1, kRally = 40;

// Adds the two buff rows his skills create, a coma of one round and a rally of 30, and a cavalry
// template for allies, which the rally test sets beside a foot soldier.
class MatengSkillsTest : public herokittest::HeroSkillsTest {
protected:
    MatengSkillsTest() : HeroSkillsTest({kMatengHero}) {
        addTemplate(kRider, EArmsType::EArmsType_Cavalry);
        for (int id : {kComa, kRally}) {
            kqBuffRecord& row = config->edit<kqBuffTable>().records[id];
            row.id = id;
            row.buffType = id == kComa ? BUFF_TYPE_CONTROL_HUNMI : BUFF_TYPE_PROPERTY_PHYSICATTACK;
            row.param1 = 0.1;
            row.round = id == kComa ? 1 : 30;
        }
    }
    kqHero* mateng(int level, double hp = 100000) { return fighter(ForceType::Left, 2, kMatengHero, level, hp); }
};

// The shares are 0.7, then 0.56 (0.8 of it), then 0.28 (0.4 of it). Depth counts the enemies
// present, not the cells: with cells 2 and 8 filled, the one in cell 8 is second and gets 0.56.
TEST_F(MatengSkillsTest, HisRowStrikeFallsFromTheFrontOfTheRowToTheBack) {
    struct Case {
        std::vector<int> cells;
        std::vector<double> ratios;
    };
    for (const Case& c : {Case{{2, 5, 8}, {0.7, 0.56, 0.28}}, Case{{2, 8}, {0.7, 0.56}}, Case{{5, 8}, {0.7, 0.56}},
                          Case{{8}, {0.7}}}) {
        kqHero* hero = mateng(10);
        std::vector<kqHero*> enemies;
        for (int cell : c.cells) enemies.push_back(addHero(ForceType::Right, cell));
        // This enemy stands in another row and must stay out of the target list, which the size
        // check below confirms.
        addHero(ForceType::Right, 1);
        kqBaseSkill* strike = slot(hero, 0);
        strike->execNormalSkill();
        ASSERT_EQ(strike->targetList.size(), c.cells.size());
        for (size_t i = 0; i < enemies.size(); ++i)
            EXPECT_NEAR(strike->getDamageRatio(enemies[i]), c.ratios[i], 1e-12) << "cell " << c.cells[i];
        runActions(4);
        clearField();
    }
}

TEST_F(MatengSkillsTest, HisFirstKillingBlowDealsNothingGivesAComaAndHealsAndTheSecondKillsHim) {
    kqHero* hero = mateng(10, 1000);
    hero->setHp(50);
    EXPECT_EQ(kqCombatFormula::calcImmuneDeathAttackRate(hero, 500), 0);
    EXPECT_NE(buffOn(hero, kComa), nullptr);
    EXPECT_EQ(hero->state().hp(), 350);
    // Out of the coma, the escape is spent.
    hero->setHunmi(false);
    EXPECT_EQ(kqCombatFormula::calcImmuneDeathAttackRate(hero, 500), 500);
}

TEST_F(MatengSkillsTest, OnlyHisOwnNormalAttackArmsTheCounterAttackChance) {
    kqHero* hero = mateng(10);
    addHero(ForceType::Right, 2);
    EXPECT_EQ(hero->rebackFightRate, 0);
    // The swing rolls against 200 per mille: a draw of 21 gives 210 and fails, one of 20 gives 200
    // and passes. The chance of 0.4 is armed even though this roll fails.
    drawNext({[](int r) { return (r * 10) % 1000 > 200; }});
    slot(hero, 0)->execNormalSkill();
    EXPECT_DOUBLE_EQ(hero->rebackFightRate, 0.4);
    EXPECT_FALSE(hero->getAddAttackFlag());
    runActions(4);
    // The second swing passes its roll, which sets the added attack flag and shows the skill name
    // label.
    drawNext({[](int r) { return (r * 10) % 1000 <= 200; }});
    slot(hero, 0)->execNormalSkill();
    EXPECT_TRUE(hero->getAddAttackFlag()) << "the second swing at 200 per mille";
    EXPECT_EQ(kqHeroView::of(hero)->lbSkillName ? kqHeroView::of(hero)->lbSkillName->getString() : "", getStringTable(400022));
}

// Each hero with the rally adds 20 to his attack: three riders give 60, and 80 once he rides
// himself and counts as the fourth.
TEST_F(MatengSkillsTest, EachRiderOfHisSideGetsTheRallyAndRaisesHisAttack) {
    for (bool riding : {false, true}) {
        // The edit stays in the table for the rest of the test, so the case on foot has to come
        // first. It is made before the hero is created.
        if (riding) config->edit<kqHeroTable>().records[kMatengHero].armsType = EArmsType::EArmsType_Cavalry;
        kqHero* hero = mateng(10);
        std::vector<kqHero*> riders;
        for (int cell : {1, 3, 4}) riders.push_back(addHero(ForceType::Left, cell, {}, kRider));
        kqHero* foot = addHero(ForceType::Left, 5);
        // Read before the entrance, so that it serves as the base for the expected sum.
        const double attack = hero->state().value(kqFightValue::PhysicAttack);
        hero->execPassiveSkill(EPassiveTriggerType::InitShow);
        for (kqHero* rider : riders) EXPECT_NE(buffOn(rider, kRally), nullptr);
        EXPECT_EQ(buffOn(foot, kRally), nullptr);
        EXPECT_EQ(buffOn(hero, kRally) != nullptr, riding);
        // The attack is worked out again here before it is compared.
        hero->updateFightProperty();
        EXPECT_EQ(hero->state().value(kqFightValue::PhysicAttack), attack + (riding ? 80 : 60));
        clearField();
    }
}

}  // namespace matengtest
