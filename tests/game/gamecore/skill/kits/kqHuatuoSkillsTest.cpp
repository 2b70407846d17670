// Huatuo's skills, made by the registry from his classes: the cure list of his big skill (the
// pool shared over up to count + 1 pulses on the most wounded ally, the prologue's pool), the
// cross heal's ratio by HP points, the intelligence turned into maximum HP and the defence, and the
// hit turned into healing.
#include <gtest/gtest.h>

#include <memory>

#include "game/gamecore/battle/kqCombatFormulaCure.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/skill/kqHuatuo.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace huatuotest {

// Follows healing from the attack value to the HP it restores. The fixture supplies the global
// cure formula the skills use, and its helpers make a healer with a chosen attack and allies with
// a chosen wound. The big skill works in two stages: the cast fills targetCureList from the HP of
// that moment, and the pulses then work through the list as the actions run. Tests therefore read
// the list right after the cast and the HP only after runActions. The passives are started by
// their trigger and read from the fighter's state.
constexpr int kHuatuoHero = 1003;

class HuatuoSkillsTest : public herokittest::HeroSkillsTest {
protected:
    HuatuoSkillsTest() : HeroSkillsTest({kHuatuoHero}) {
        cure.reset(kqCombatFormulaCure::create());
        g_CombatFormulaCure = cure.get();
    }
    // The global is only a plain pointer to the formula the fixture owns, so it is cleared before
    // that member is destroyed. The role name is reset too, or the prologue test would leave it
    // set for the tests after it.
    ~HuatuoSkillsTest() override {
        g_CombatFormulaCure = nullptr;
        kqCombatGlobal::setHeadlessRoleName(std::nullopt);
    }
    std::unique_ptr<kqCombatFormulaCure> cure;

    kqHero* huatuo(int cell, int level, double magicAttack, double hp = 100000) {
        kqHero* hero = fighter(ForceType::Left, cell, kHuatuoHero, level, hp);
        // Both attacks, so that the heal is the same whichever its record's damage type.
        auto& x = hero->heroBattleData->HeroExtraAttrInfo;
        x.MagicAttack = magicAttack;
        x.PhysicAttack = magicAttack;
        // The fighter was made with its earlier attributes; without working the values out again
        // the new attacks would stay in the data and not reach the heal.
        hero->caclServerProperty(*hero->heroBattleData);
        return hero;
    }
    // Leaves the ally at maxHp - missing, so wounded(3, 2000, 300) stands at 1700.
    kqHero* wounded(int cell, double maxHp, double missing) {
        kqHero* ally = plain(ForceType::Left, cell, maxHp);
        ally->addAndDecHp(-missing);
        return ally;
    }
    // Keeps the order of the list, which is the order in which the pulses land.
    static std::vector<double> cures(const kqHuatuo_1& big) {
        std::vector<double> out;
        for (const auto& entry : big.targetCureList) out.push_back(entry.cureHp);
        return out;
    }
};

TEST_F(HuatuoSkillsTest, EverySlotIsItsOwnClass) {
    kqHero* hero = huatuo(1, 1, 100);
    EXPECT_NE(dynamic_cast<kqHuatuo_0*>(slot(hero, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqHuatuo_1*>(slot(hero, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqHuatuo_2*>(slot(hero, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqHuatuo_3*>(slot(hero, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqHuatuo_4*>(slot(hero, 4)), nullptr);
    EXPECT_NE(dynamic_cast<kqHuatuo_5*>(slot(hero, 5)), nullptr);
    // Hit times are in seconds, written as frames at 30 a second: frame 15 is 0.5 s.
    EXPECT_DOUBLE_EQ(slot(hero, 0)->hitFrame, 15 / 30.0);
    EXPECT_DOUBLE_EQ(slot(hero, 1)->hitFrame, 25 / 30.0);
    EXPECT_TRUE(slot(hero, 2)->isAutoSkill);
    EXPECT_EQ(slot(hero, 2)->buffId1, 1);
    EXPECT_DOUBLE_EQ(slot(hero, 2)->getDamageRatio(nullptr), 0.5);
    EXPECT_DOUBLE_EQ(slot(hero, 2)->getBuffId1Rate(), 0.1);
    EXPECT_DOUBLE_EQ(slot(hero, 5)->getDamageRatio(nullptr), 1);
}

TEST_F(HuatuoSkillsTest, TheBigSkillsRatioIsTheSameOnEveryPlatformAndItsCountFollowsTheLevel) {
    struct Case {
        int level;
        double ratio;
        int count;
    };
    // The ratio grows by 0.01 a level from 0.7 to 0.78 at level 9, then jumps to 0.8 at level 10.
    // The levels sit on both sides of each change in the count: 5 and 6, 9 and 10.
    for (const Case& c : {Case{1, 0.7, 1}, Case{5, 0.74, 1}, Case{6, 0.75, 2}, Case{9, 0.78, 2}, Case{10, 0.8, 3}}) {
        auto* big = dynamic_cast<kqHuatuo_1*>(slot(huatuo(1, c.level, 100), 1));
        ASSERT_NE(big, nullptr);
        EXPECT_DOUBLE_EQ(big->getDamageRatio(nullptr), c.ratio) << c.level;
        EXPECT_EQ(big->getCureHeroCount(), c.count) << c.level;
        clearField();
    }
}

TEST_F(HuatuoSkillsTest, APoolLargerThanTheWoundPulsesTwiceAtLevel5AndBothShowOnTheMostWoundedAlly) {
    // 1351 magic attack at 0.74 gives a pool of about 1000, never below 900.
    kqHero* hero = huatuo(1, 5, 1351);
    kqHero* most = wounded(2, 1000, 300);
    // He misses the same 300 points but stands at 85 % against 70 %, so the size of the wound
    // alone does not choose the target.
    wounded(3, 2000, 300);
    auto* big = dynamic_cast<kqHuatuo_1*>(slot(hero, 1));
    big->execSuperSkill();
    ASSERT_EQ(big->targetCureList.size(), 2u);
    // Level 5 counts 1, which makes two entries. Both are measured against the wound at the cast:
    // the first takes 300 of about 1000, and the second takes 300 again from what is left of the
    // pool.
    EXPECT_EQ(cures(*big), (std::vector<double>{300, 300}));
    for (const auto& entry : big->targetCureList) EXPECT_EQ(entry.target, most);
    EXPECT_EQ(most->state().hp(), 700) << "no pulse lands before its time";
    runActions(6);
    // The first pulse already fills him; the second finds him whole and must not lift him above
    // his maximum.
    EXPECT_EQ(most->state().hp(), 1000);
    // One past the last entry: the whole list has been worked through.
    EXPECT_EQ(big->curCureTargetIndex, 2);
    EXPECT_FALSE(big->isActioning());
}

TEST_F(HuatuoSkillsTest, ASmallPoolAtLevel10MakesFourEntriesOfWhichOnlyTheFirstHeals) {
    // 200 magic attack at 0.8 gives a pool below 300 even with a critical heal.
    kqHero* hero = huatuo(1, 10, 200);
    kqHero* most = wounded(2, 1000, 300);
    auto* big = dynamic_cast<kqHuatuo_1*>(slot(hero, 1));
    big->execSuperSkill();
    ASSERT_EQ(big->targetCureList.size(), 4u);
    // Read from the list because a critical heal changes its size from run to run. The first entry
    // takes the whole pool, as it is smaller than the wound, and leaves 0 for the other three.
    const double pool = big->targetCureList[0].cureHp;
    EXPECT_GT(pool, 0);
    EXPECT_LT(pool, 300);
    EXPECT_EQ(cures(*big), (std::vector<double>{pool, 0, 0, 0}));
    runActions(6);
    EXPECT_EQ(most->state().hp(), 700 + pool);
}

TEST_F(HuatuoSkillsTest, WithoutAttackThePoolIsEmptyAndTheEntriesHealNothing) {
    kqHero* hero = huatuo(1, 10, 0);
    kqHero* most = wounded(2, 1000, 300);
    auto* big = dynamic_cast<kqHuatuo_1*>(slot(hero, 1));
    big->execSuperSkill();
    // The entries are made even when there is nothing to share out, so the pulses run their course
    // with a heal of 0.
    EXPECT_EQ(cures(*big), (std::vector<double>{0, 0, 0, 0}));
    runActions(6);
    EXPECT_EQ(most->state().hp(), 700);
}

TEST_F(HuatuoSkillsTest, InThePrologueThePoolIsSevenTenthsOfHisMaximumOverUpToFourEntries) {
    kqCombatGlobal::setHeadlessRoleName("");
    kqHero* hero = huatuo(1, 1, 100, 1000);
    kqHero* most = wounded(2, 2000, 1500);
    auto* big = dynamic_cast<kqHuatuo_1*>(slot(hero, 1));
    big->execSuperSkill();
    // Level and attack do not matter here: level 1 would otherwise allow two entries, and 100
    // attack a pool of about 70. Seven tenths of his 1000 HP fit into the wound of 1500 at once,
    // taking the ally from 500 to 1200.
    EXPECT_EQ(cures(*big), (std::vector<double>{700, 0, 0, 0}));
    runActions(6);
    EXPECT_EQ(most->state().hp(), 1200);
}

TEST_F(HuatuoSkillsTest, TheCrossHealGivesTheFullRatioToThoseWithTheFewestPointsAndFourFifthsToTheOthers) {
    huatuo(9, 10, 1000);
    // The cross around cell 5 (the lowest share, 50 %): cells 2 (80 %) and 4 (62.5 %) are in it,
    // 9 is not; their points are 500, 800 and 500.
    kqHero* centre = wounded(5, 1000, 500);
    kqHero* healthier = wounded(2, 1000, 200);
    kqHero* tied = wounded(4, 800, 300);
    // He was the first fighter made, so he is at the front of the list.
    kqHero* hero = system->heroes.front().get();
    kqBaseSkill* cross = slot(hero, 0);
    // The cast comes first because it chooses the targets among whom the fewest points are then
    // looked for.
    cross->execNormalSkill();
    ASSERT_EQ(cross->targetList.size(), 3u);
    EXPECT_DOUBLE_EQ(cross->getDamageRatio(centre), 0.4);
    EXPECT_DOUBLE_EQ(cross->getDamageRatio(tied), 0.4) << "tied at the fewest points";
    EXPECT_DOUBLE_EQ(cross->getDamageRatio(healthier), 0.8 * 0.4);
}

TEST_F(HuatuoSkillsTest, HisIntelligenceBecomesMaximumHpAndHisStaminaIntelligence) {
    struct Case {
        double missing, intelligence, tili, maxAfter, hpAfter, intelligenceAfter;
    };
    // Intelligence 120 adds 120 to the maximum, and stamina 55 adds 6 to the intelligence; those 6
    // do not count towards the maximum. At full HP he ends at the new maximum of 10120, while from
    // 7000 he comes to 7240. Negative attributes change nothing, so neither value can be lowered
    // by them.
    for (const Case& c : {Case{0, 120, 55, 10120, 10120, 126}, Case{3000, 120, 55, 10120, 7240, 126},
                          Case{0, -50, -10, 10000, 10000, -50}}) {
        kqHero* hero = fighter(ForceType::Left, 1, kHuatuoHero, 10, 10000);
        auto& main = *hero->heroBattleData->HeroMainAttrInfo;
        main.Intelligence = c.intelligence;
        main.Tili = c.tili;
        hero->caclServerProperty(*hero->heroBattleData);
        hero->addAndDecHp(-c.missing);
        hero->execPassiveSkill(EPassiveTriggerType::InitShow);
        EXPECT_EQ(hero->state().maxHp(), c.maxAfter) << c.intelligence;
        EXPECT_EQ(hero->state().hp(), c.hpAfter) << c.missing;
        EXPECT_EQ(hero->state().value(kqFightValue::Intelligence), c.intelligenceAfter);
        EXPECT_DOUBLE_EQ(hero->getSkillPhysicDefend(), 0.1);
        EXPECT_DOUBLE_EQ(hero->getSkillMagicDefend(), 0.1);
        clearField();
    }
}

TEST_F(HuatuoSkillsTest, AtLevel10APassingRollTurnsAFifthOfTheHitIntoHealingAfterIt) {
    kqHero* hero = huatuo(1, 10, 0, 10000);
    hero->execPassiveSkill(EPassiveTriggerType::InitEnter);
    const auto [rate, share] = dynamic_cast<kqHuatuo_3*>(slot(hero, 3))->getDamage2CureRatePercent();
    // The rate is in thousandths, so 300 is a 30 % chance, while the share is a plain fraction.
    EXPECT_EQ(rate, 300);
    EXPECT_EQ(share, 0.2);
    EXPECT_EQ(hero->state().modifier(kqModifier::Damage2CureRate), 300);
    EXPECT_EQ(hero->state().modifier(kqModifier::Damage2CurePercent), 0.2);
    EXPECT_EQ(hero->getDamage2CureSkill(), slot(hero, 3));
    double d = 1000;
    drawNext({[](int r) { return (r * 10) % 1000 <= 300; }});
    // The hit is passed by reference: a fifth of 1000 is returned as healing and d itself drops to
    // 800.
    EXPECT_EQ(kqCombatFormula::calcDamage2Cure(hero, d), 200);
    EXPECT_EQ(d, 800);
}

}  // namespace huatuotest
