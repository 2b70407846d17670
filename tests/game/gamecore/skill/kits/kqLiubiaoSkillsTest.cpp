// Liubiao's skills, made by the registry from his classes: the cross strike full only for the
// least intelligent of it; the answer to each enemy big skill from a base of a share of his own
// maximum HP (the ordinary base in the prologue); the big skill's cleansing of his allies at its
// end; and the defence he gives his allies until he dies.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/skill/kqLiubiao.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace liubiaotest {

constexpr int kLiubiaoHero = 1009, kSilence = 5;

class LiubiaoSkillsTest : public herokittest::HeroSkillsTest {
protected:
    LiubiaoSkillsTest() : HeroSkillsTest({kLiubiaoHero}) {
        kqBuffRecord& silence = config->edit<kqBuffTable>().records[kSilence];
        silence.id = kSilence;
        silence.buffType = BUFF_TYPE_CONTROL_CHENMO;
        silence.round = 2;
        // The cleansing test takes this silence off again, so the record is marked as clearable.
        silence.canClear = true;
    }
    // The role name is global and outlives the fixture. Resetting it here, and not at the end of
    // the test, also covers a test that an ASSERT leaves early; otherwise the prologue setting
    // would reach the tests that run next.
    ~LiubiaoSkillsTest() override { kqCombatGlobal::setHeadlessRoleName(std::nullopt); }
    kqHero* liubiao(int level, double hp = 100000) { return fighter(ForceType::Left, 2, kLiubiaoHero, level, hp); }
    kqHero* withIntelligence(int cell, double intelligence) {
        kqHero* hero = addHero(ForceType::Right, cell);
        hero->heroBattleData->HeroMainAttrInfo->Intelligence = intelligence;
        // The battle values are worked out again after the edit, so that the strike sees the new
        // intelligence.
        hero->caclServerProperty(*hero->heroBattleData);
        return hero;
    }
};

// The aimed target in cell 5 draws in its neighbours in cells 2 and 4. Level 10 has a ratio of
// 0.6; the least intelligent, at 120, takes all of it and the other two 0.8 of it, 0.48. Being the
// aimed target brings no favour.
TEST_F(LiubiaoSkillsTest, TheCrossStrikeIsFullOnlyForItsLeastIntelligentTarget) {
    kqHero* hero = liubiao(10);
    kqHero* chosen = withIntelligence(5, 300);
    kqHero* least = withIntelligence(2, 120);
    kqHero* middle = withIntelligence(4, 150);
    kqBaseSkill* strike = slot(hero, 0);
    strike->execNormalSkill();
    // The least intelligent is sought among the targets struck, so all three must be in the list
    // before the ratios mean anything.
    ASSERT_EQ(strike->targetList.size(), 3u);
    EXPECT_DOUBLE_EQ(strike->getDamageRatio(least), 0.6);
    EXPECT_DOUBLE_EQ(strike->getDamageRatio(middle), 0.8 * 0.6);
    EXPECT_DOUBLE_EQ(strike->getDamageRatio(chosen), 0.8 * 0.6);
}

// Values under 0 are raised to 0 before they are compared, so 0 and -50 tie and both take the full
// 0.5. Compared as they are, only -50 would be the least and the other would drop to 0.4.
TEST_F(LiubiaoSkillsTest, AnIntelligenceBelowNoughtCountsAsNone) {
    kqHero* hero = liubiao(1);
    kqHero* chosen = withIntelligence(5, 300);
    kqHero* none = withIntelligence(2, 0);
    kqHero* below = withIntelligence(4, -50);
    kqBaseSkill* strike = slot(hero, 0);
    strike->execNormalSkill();
    ASSERT_EQ(strike->targetList.size(), 3u);
    EXPECT_DOUBLE_EQ(strike->getDamageRatio(none), 0.5) << "tied with the one below 0";
    EXPECT_DOUBLE_EQ(strike->getDamageRatio(below), 0.5);
    EXPECT_DOUBLE_EQ(strike->getDamageRatio(chosen), 0.4);
}

TEST_F(LiubiaoSkillsTest, EachEnemyBigSkillsCasterIsStruckFromAShareOfHisMaximumHp) {
    struct Case {
        bool prologue;
        double expected;
    };
    // At level 10 the base is 0.15 of his maximum: 0.15 * 20000 = 3000.
    for (const Case& c : {Case{false, 3000}, Case{true, 0}}) {
        // Both passes set the role name, nullopt removing the override, so neither case depends on
        // what ran before it.
        kqCombatGlobal::setHeadlessRoleName(c.prologue ? std::optional<std::string>("") : std::nullopt);
        kqHero* hero = liubiao(10, 20000);
        kqHero* caster = addHero(ForceType::Right, 1);
        const double hp = caster->state().hp();
        drawNext({atMost(95), is(50), atLeast(6), atLeast(6)});
        // The answer is called directly with the caster, so no enemy cast of its own adds damage
        // or uses up the queued draws.
        hero->getSkillById(SKILLID_LIUBIAO_3)->onEnemyBigSkillEnd(caster);
        if (!c.prologue) {
            // The later steps may move the result by a tenth, so a loss from 2699 to 3301 passes.
            EXPECT_NEAR(hp - caster->state().hp(), c.expected, c.expected * 0.1 + 1) << "3000 before the later steps";
        } else {
            EXPECT_LT(hp - caster->state().hp(), 3000) << "the ordinary base, an attack of 0";
        }
        clearField();
    }
}

TEST_F(LiubiaoSkillsTest, HisBigSkillCleansesHisAlliesAtItsEnd) {
    kqHero* hero = liubiao(1);
    kqHero* ally = addHero(ForceType::Left, 1);
    kqHero* enemy = addHero(ForceType::Right, 1);
    // The silence is put on the ally by an enemy before the cast. It must still be there once the
    // cast has begun and be gone when the action is over.
    g_BuffSystem->createBuff(enemy, ally, kSilence, 0, 0);
    slot(hero, 1)->execSuperSkill();
    EXPECT_TRUE(ally->hasBuff(kSilence)) << "not at the cast's start";
    runActions(4);
    EXPECT_FALSE(ally->hasBuff(kSilence));
    EXPECT_FALSE(slot(hero, 1)->isActioning());
}

TEST_F(LiubiaoSkillsTest, HisAlliesDefenceRisesAtHisShowAndFallsAtHisDeath) {
    kqHero* hero = liubiao(1);
    kqHero* ally = addHero(ForceType::Left, 1);
    kqHero* fallen = addHero(ForceType::Left, 3);
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    // The bonus covers his whole side, himself included: 0.05 to both defences at level 1.
    for (kqHero* h : {hero, ally, fallen}) {
        EXPECT_DOUBLE_EQ(h->getSkillPhysicDefend(), 0.05);
        EXPECT_DOUBLE_EQ(h->getSkillMagicDefend(), 0.05);
    }
    // The order matters: this ally is already dead when Liubiao's death is handled. The bonus is
    // taken back from the living only, so the fallen one still shows 0.05 afterwards.
    fallen->setHp(0);
    hero->setHp(0);
    slot(hero, 4)->onHeroDied();
    EXPECT_DOUBLE_EQ(ally->getSkillPhysicDefend(), 0);
    EXPECT_DOUBLE_EQ(ally->getSkillMagicDefend(), 0);
    EXPECT_DOUBLE_EQ(fallen->getSkillPhysicDefend(), 0.05) << "an ally dead before him keeps it";
}

}  // namespace liubiaotest
