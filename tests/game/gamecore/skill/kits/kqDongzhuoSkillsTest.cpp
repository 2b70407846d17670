// Dongzhuo's skills, made by the registry from his classes: the automatic heal by the living
// heroes of both sides; the even chance of turning a killing blow into nothing, a heal and a coma,
// and the death it cannot stop within that coma; the maximum HP the women of the battle give him
// at the show, the dead counted, and nothing without a woman.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kqDongzhuo.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace dongzhuotest {

constexpr int kDongzhuoHero = 1006, kWoman = 9301, kComa = 1;

class DongzhuoSkillsTest : public herokittest::HeroSkillsTest {
protected:
    DongzhuoSkillsTest() : HeroSkillsTest({kDongzhuoHero}) {
        addTemplate(kWoman);
        config->edit<kqHeroTable>().records[kWoman].gender = ESex::ESex_Female;
        kqBuffRecord& coma = config->edit<kqBuffTable>().records[kComa];
        coma.id = kComa;
        coma.buffType = BUFF_TYPE_CONTROL_HUNMI;
        coma.round = 1;
    }
    kqHero* dongzhuo(int level, double hp = 10000) { return fighter(ForceType::Left, 1, kDongzhuoHero, level, hp); }
};

TEST_F(DongzhuoSkillsTest, TheAutomaticHealCountsTheLivingHeroesOfBothSides) {
    struct Case {
        int level, others;
        double healed;
    };
    for (const Case& c : {Case{10, 9, 5000}, Case{10, 0, 500}, Case{1, 3, 200}, Case{11, 0, 500}}) {
        kqHero* hero = dongzhuo(c.level);
        hero->addAndDecHp(-8000);
        for (int i = 0; i < c.others; ++i) addHero(i % 2 ? ForceType::Left : ForceType::Right, 2 + i / 2);
        // A dead hero is not counted.
        addHero(ForceType::Right, 9)->setHp(0);
        slot(hero, 2)->execNormalSkill();
        EXPECT_TRUE(slot(hero, 2)->isActioning());
        runActions(3);
        EXPECT_EQ(hero->state().hp(), 2000 + c.healed) << "level " << c.level << ", " << c.others + 1 << " living";
        EXPECT_FALSE(slot(hero, 2)->isActioning());
        clearField();
    }
}

TEST_F(DongzhuoSkillsTest, APassingRollTurnsAKillingBlowIntoAHealAndAComaAndTheNextBlowKillsHim) {
    kqHero* hero = dongzhuo(10);
    hero->addAndDecHp(-9000);
    combattest::Values strong;
    strong.physicAttack = 100000;
    kqHero* enemy = addHero(ForceType::Right, 1, strong);
    // The hit's own draws, then the escape's 500 per mille and the coma's sure roll.
    drawNext({atMost(95), is(50), atLeast(6), atLeast(6), [](int r) { return (r * 10) % 1000 <= 500; }});
    const kqDamageOutcome saved = g_CombatFormula->calcDamage(enemy, hero, skillOf(enemy, 1));
    EXPECT_EQ(saved.damage, 0);
    EXPECT_FALSE(hero->isDie());
    EXPECT_EQ(hero->state().hp(), 1000 + 3000);
    EXPECT_NE(buffOn(hero, kComa), nullptr);
    EXPECT_TRUE(hero->isHunmi());
    g_CombatFormula->calcDamage(enemy, hero, skillOf(enemy, 1));
    EXPECT_TRUE(hero->isDie()) << "no passive runs within the coma";
}

TEST_F(DongzhuoSkillsTest, AFailingRollLetsTheKillingBlowLand) {
    kqHero* hero = dongzhuo(10);
    combattest::Values strong;
    strong.physicAttack = 1000000;
    kqHero* enemy = addHero(ForceType::Right, 1, strong);
    drawNext({atMost(95), is(50), atLeast(6), atLeast(6), [](int r) { return (r * 10) % 1000 > 500; }});
    g_CombatFormula->calcDamage(enemy, hero, skillOf(enemy, 1));
    EXPECT_TRUE(hero->isDie());
    EXPECT_EQ(buffOn(hero, kComa), nullptr);
}

TEST_F(DongzhuoSkillsTest, TheWomenOfTheBattleRaiseHisMaximumAtTheShowTheDeadCounted) {
    struct Case {
        int women;
        double maxAfter;
    };
    for (const Case& c : {Case{2, 11000}, Case{0, 10000}}) {
        kqHero* hero = dongzhuo(10);
        for (int i = 0; i < c.women; ++i) addHero(i ? ForceType::Right : ForceType::Left, 2, {}, kWoman);
        if (c.women) system->heroes.back()->setHp(0);
        addHero(ForceType::Right, 3);
        hero->execPassiveSkill(EPassiveTriggerType::InitShow);
        EXPECT_EQ(hero->state().maxHp(), c.maxAfter) << c.women << " women";
        EXPECT_EQ(hero->state().hp(), c.maxAfter);
        EXPECT_EQ(kqHeroView::of(hero)->spriteSkillBubble && kqHeroView::of(hero)->spriteSkillBubble->isVisible(), c.women > 0);
        clearField();
    }
}

TEST_F(DongzhuoSkillsTest, TheBigSkillsSilenceHasTheLevelsChanceAndItsStrikeTheLevelsRatio) {
    kqHero* hero = dongzhuo(10);
    EXPECT_DOUBLE_EQ(slot(hero, 1)->getBuffId1Rate(), 0.2);
    EXPECT_DOUBLE_EQ(slot(hero, 1)->getDamageRatio(nullptr), 0.4);
    EXPECT_EQ(slot(hero, 0)->buffId1, 6);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getBuffId1Rate(), 0.5);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), 1);
    EXPECT_TRUE(slot(hero, 2)->isAutoSkill);
    EXPECT_DOUBLE_EQ(slot(hero, 5)->getDamageRatio(nullptr), 1);
}

}  // namespace dongzhuotest
