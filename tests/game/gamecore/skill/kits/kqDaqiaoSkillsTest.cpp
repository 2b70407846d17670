// Daqiao's skills, made by the registry from her classes: the shield's points by level and as
// the legion boss, made in her own look with the shared row restored at once; the attack rise,
// and no rise for an ally without physical attack; the reflection of a fifth of a blow; the MP
// of each missile; her calm mind switched on at the show.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kits/kqDaqiaoKit.hpp"
#include "game/gamecore/skill/kqDaqiao.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace {

constexpr int kDaqiaoHero = 1022, kShieldRow = 37;

class DaqiaoSkillsTest : public herokittest::HeroSkillsTest {
protected:
    DaqiaoSkillsTest() : HeroSkillsTest({kDaqiaoHero}) {
        kqBuffRecord& shield = config->edit<kqBuffTable>().records[kShieldRow];
        shield.id = kShieldRow;
        shield.buffType = BUFF_TYPE_SHIELD_PHYSICMAGIC;
        shield.param1 = 100;
        shield.round = 3;
    }
};

TEST_F(DaqiaoSkillsTest, HerShieldIsHerBaseMagicAttackTimesTheLevelsFactorAndTheRowKeepsItsValue) {
    struct Case {
        int level;
        bool boss;
        double factor;
    };
    for (const Case& c : {Case{10, false, 0.9}, Case{1, false, 0.8}, Case{9, false, 0.88}, Case{10, true, 0.3},
                          Case{1, true, 0.3}}) {
        system->combatType = c.boss ? COMBAT_TYPE_LEGIONBOSS : COMBAT_TYPE_LEVEL;
        combattest::Values v;
        v.magicAttack = 1000;
        v.physicAttack = 500;
        kqHero* hero = addHero(c.boss ? ForceType::Right : ForceType::Left, 5, v, kDaqiaoHero);
        auto& main = *hero->heroBattleData->HeroMainAttrInfo;
        for (size_t s = 0; s < 5; ++s) {
            main.SkillId[s] = kqSkillIdOf(kDaqiaoHero, static_cast<int>(s));
            main.SkillLevel[s] = c.level;
        }
        hero->loadSkill();
        auto* big = dynamic_cast<kqDaqiao_1*>(slot(hero, 1));
        ASSERT_NE(big, nullptr);
        const double base = hero->state().base(kqFightValue::MagicAttack);
        if (!c.boss) { EXPECT_EQ(base, 1000); }
        const double points = base * c.factor;
        EXPECT_DOUBLE_EQ(big->shieldPoints(), points) << c.level << (c.boss ? " boss" : "");
        big->execSuperSkill();
        runActions(4);
        const auto shield = buffOn(hero, kShieldRow);
        ASSERT_NE(shield, nullptr);
        EXPECT_DOUBLE_EQ(shield->getParam1(), points);
        EXPECT_EQ(config->find<kqBuffTable>()->getRecord(kShieldRow)->param1, 100) << "the row's own value again";
        // Alone on her side she is the ally raised: 0.1 of her base over her current attack.
        EXPECT_NEAR(hero->state().ratio(kqFightValue::PhysicAttack), 0.1, 1e-12);
        clearField();
    }
}

TEST_F(DaqiaoSkillsTest, AnAllyWithoutPhysicalAttackGetsNoRise) {
    kqHero* hero = fighter(ForceType::Left, 5, kDaqiaoHero, 10);  // no physical attack
    slot(hero, 1)->execSuperSkill();
    runActions(4);
    EXPECT_EQ(hero->state().ratio(kqFightValue::PhysicAttack), 0);
    EXPECT_EQ(hero->state().ratio(kqFightValue::MagicAttack), 0);
}

TEST_F(DaqiaoSkillsTest, APassingReflectRollSendsAFifthOfTheBlowBack) {
    combattest::Values strong;
    strong.physicAttack = 1000;
    kqHero* attacker = addHero(ForceType::Right, 1, strong);
    for (bool passes : {true, false}) {
        kqHero* hero = fighter(ForceType::Left, 5, kDaqiaoHero, 10, 1e6);
        hero->execPassiveSkill(EPassiveTriggerType::InitShow);
        ASSERT_TRUE(hero->kitAs<kqDaqiaoKit>()->hasCalmMind());
        const double before = hero->state().hp(), attackerBefore = attacker->state().hp();
        EXPECT_DOUBLE_EQ(hero->state().modifier(kqModifier::ReflectRate), 0.4);
        EXPECT_DOUBLE_EQ(hero->state().modifier(kqModifier::ReflectPercent), 0.2);
        // The hit lands; every later roll draws a value that fails the blow's 50-per-mille rolls
        // and passes (or fails) the reflection's 400: (r * 10) % 1000 against the rate.
        const auto reflectOnly = [passes](int r) { return passes ? r >= 6 && r <= 40 : r >= 41; };
        drawNext({atMost(70), reflectOnly, reflectOnly, reflectOnly, reflectOnly});
        const kqDamageOutcome hit = formula->calcDamage(attacker, hero, skillOf(attacker, kPhysicSkill));
        const double taken = before - hero->state().hp(), sent = attackerBefore - attacker->state().hp();
        ASSERT_GT(taken + sent, 0);
        if (passes) {
            EXPECT_NEAR(sent, (taken + sent) * 0.2, 1.0) << "a fifth of the blow goes back";
        } else {
            EXPECT_EQ(sent, 0);
        }
        (void)hit;
        hero->free();
    }
}

TEST_F(DaqiaoSkillsTest, EachMissileGivesHerTheLevelsMp) {
    for (int level : {1, 10}) {
        kqHero* hero = fighter(ForceType::Left, 5, kDaqiaoHero, level);
        const double mp = hero->state().mp();
        static_cast<kqDaqiao_0*>(slot(hero, 0))->hited(nullptr, false, 0);
        EXPECT_DOUBLE_EQ(hero->state().mp() - mp, level) << level;
        hero->free();
    }
}

}  // namespace
