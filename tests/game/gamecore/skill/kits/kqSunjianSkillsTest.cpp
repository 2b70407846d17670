// Sunjian's skills, made by the registry from his classes: the big skill that strikes a target
// of equal Force and takes 30 MP from a weaker one instead; the charge that gives him back MP
// by level plus his energy back; the void of a blow at the level's chance, rolled before the
// hit; at his death the five bonuses for the first Wu ally drawn, or the heal of the drawn.
#include <gtest/gtest.h>

#include <memory>

#include "game/gamecore/battle/kqCombatFormulaCure.hpp"
#include "game/gamecore/skill/kqSunjian.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace {

constexpr int kSunjian = 1029, kWu = 9111, kShu = 9112;

class SunjianSkillsTest : public herokittest::HeroSkillsTest {
protected:
    SunjianSkillsTest() : HeroSkillsTest({kSunjian}) {
        for (int id : {kWu, kShu}) addTemplate(id);
        config->edit<kqHeroTable>().records[kWu].country = ECountryType::ECountryType_Wu;
        config->edit<kqHeroTable>().records[kShu].country = ECountryType::ECountryType_Shu;
        config->edit<kqHeroTable>().records[kSunjian].country = ECountryType::ECountryType_Wu;
        cure.reset(kqCombatFormulaCure::create());
        g_CombatFormulaCure = cure.get();
    }
    ~SunjianSkillsTest() override { g_CombatFormulaCure = nullptr; }

    kqHero* sunjian(int level, double force = 100, double energyBack = 0) {
        combattest::Values v;
        v.physicAttack = v.magicAttack = 1000;
        v.force = force;
        v.energyBack = energyBack;
        kqHero* hero = addHero(ForceType::Left, 5, v, kSunjian);
        auto& main = *hero->heroBattleData->HeroMainAttrInfo;
        for (size_t s = 0; s < 5; ++s) {
            main.SkillId[s] = kqSkillIdOf(kSunjian, static_cast<int>(s));
            main.SkillLevel[s] = level;
        }
        hero->loadSkill();
        return hero;
    }
    kqHero* enemy(int cell, double force) {
        combattest::Values v;
        v.force = force;
        v.hp = 1e6;
        return addHero(ForceType::Right, cell, v);
    }

    std::unique_ptr<kqCombatFormulaCure> cure;
};

TEST_F(SunjianSkillsTest, EverySlotIsItsOwnClass) {
    kqHero* hero = sunjian(10);
    EXPECT_NE(dynamic_cast<kqSunjian_0*>(slot(hero, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqSunjian_1*>(slot(hero, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqSunjian_2*>(slot(hero, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqSunjian_3*>(slot(hero, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqSunjian_4*>(slot(hero, 4)), nullptr);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), 0.5);
    EXPECT_DOUBLE_EQ(slot(hero, 1)->getDamageRatio(nullptr), 0.9);
    EXPECT_DOUBLE_EQ(slot(hero, 2)->getDamageRatio(nullptr), 1);
    EXPECT_DOUBLE_EQ(slot(hero, 4)->getDamageRatio(nullptr), 0.6);
    EXPECT_EQ(slot(hero, 4)->passiveTriggerType, EPassiveTriggerType::Died_Begin);
}

TEST_F(SunjianSkillsTest, HisBigSkillStrikesTheEqualAndTakesThirtyMpFromTheWeaker) {
    kqHero* hero = sunjian(10, 100);
    kqHero* equal = enemy(1, 100);
    kqHero* weaker = enemy(2, 99);
    equal->addAndDecMp(50);
    weaker->addAndDecMp(50);
    const double weakerMp = weaker->state().mp();
    // The two picks, then the equal one's blow lands.
    drawNext({atLeast(0), atLeast(0), atMost(94), atLeast(6), atLeast(0), atLeast(0)});
    slot(hero, 1)->execSuperSkill();
    runActions(3);
    EXPECT_LT(equal->state().hp(), 1e6) << "an equal Force takes the blow";
    EXPECT_EQ(weaker->state().hp(), 1e6) << "a weaker one takes no damage";
    EXPECT_EQ(weaker->state().mp(), weakerMp - 30);
}

TEST_F(SunjianSkillsTest, HisChargeGivesHimBackTheLevelsMpAndHisEnergyBack) {
    for (auto [level, mp] : {std::pair{10, 10.0}, std::pair{1, 1.0}}) {
        kqHero* hero = sunjian(level, 100, 2);
        enemy(1, 10);
        const double before = hero->state().mp();
        slot(hero, 2)->execNormalSkill();
        runActions(3);
        EXPECT_FALSE(slot(hero, 2)->isActioning());
        // The blow's own MP gain is the target's, not his: what he gains is the skill's.
        EXPECT_EQ(hero->state().mp() - before, mp + 2) << level;
        clearField();
    }
}

TEST_F(SunjianSkillsTest, HisShowSetsTheChanceToVoidABlowRolledBeforeTheHit) {
    kqHero* hero = sunjian(10);
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    EXPECT_DOUBLE_EQ(hero->state().modifier(kqModifier::HitImmune), 0.3);
    combattest::Values strong;
    strong.physicAttack = 1000;
    kqHero* attacker = addHero(ForceType::Right, 1, strong);
    const double hp = hero->state().hp();
    // The void roll passes at 300 per mille: no hit roll follows and nothing is taken.
    drawNext({[](int r) { return (r * 10) % 1000 <= 300; }});
    const kqDamageOutcome voided = formula->calcDamage(attacker, hero, skillOf(attacker, kPhysicSkill));
    EXPECT_EQ(voided.damage, 0);
    EXPECT_EQ(hero->state().hp(), hp);
}

TEST_F(SunjianSkillsTest, AtHisDeathTheFirstWuAllyDrawnGainsTheFiveBonusesAndNobodyIsHealed) {
    kqHero* hero = sunjian(10, 100);
    kqHero* shu = plain(ForceType::Left, 1, 10000, kShu);
    kqHero* wuA = plain(ForceType::Left, 2, 10000, kWu);
    kqHero* wuB = plain(ForceType::Left, 3, 10000, kWu);
    shu->addAndDecHp(-5000);
    hero->addAndDecHp(-hero->state().hp());
    hero->execPassiveSkill(EPassiveTriggerType::Died_Begin);
    runActions(1);
    EXPECT_NEAR(wuA->state().ratio(kqFightValue::PhysicAttack), 0.2, 1e-12) << "the first in list order";
    EXPECT_NEAR(wuA->state().ratio(kqFightValue::MagicDefend), 0.2, 1e-12);
    EXPECT_EQ(wuB->state().ratio(kqFightValue::PhysicAttack), 0);
    EXPECT_EQ(shu->state().hp(), 5000) << "nobody is healed";
    EXPECT_FALSE(slot(hero, 4)->isActioning());
}

TEST_F(SunjianSkillsTest, AtHisDeathWithNoWuAllyDrawnEachDrawnAllyIsHealed) {
    kqHero* hero = sunjian(10, 100);
    kqHero* a = plain(ForceType::Left, 1, 10000, kShu);
    kqHero* b = plain(ForceType::Left, 2, 10000, kShu);
    a->addAndDecHp(-5000);
    b->addAndDecHp(-5000);
    hero->addAndDecHp(-hero->state().hp());
    hero->execPassiveSkill(EPassiveTriggerType::Died_Begin);
    runActions(1);
    // 0.6 of his attack, within the variance, perhaps critical.
    for (kqHero* ally : {a, b}) {
        EXPECT_GE(ally->state().hp() - 5000, 540);
        EXPECT_LE(ally->state().hp() - 5000, 660 * 1.5);
    }
}

}  // namespace
