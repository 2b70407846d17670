// Dianwei's skills, made by the registry from his classes: the turn-end price of a share of his
// current HP (a loss rounded away from zero, so 1 HP kills him) for 0.1 more physical share each
// turn; the kill's heal and share; his stance switched on at the show; the big skill on every
// living enemy up to five.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "game/gamecore/skill/kits/kqDianweiKit.hpp"
#include "game/gamecore/skill/kqDianwei.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace dianweitest {

// Checks Dianwei's passives by firing their triggers or by sending a blow through the combat
// formula, and his big skill by casting it and counting whom it struck. His physical share is a
// running total that both the turn's end and a kill add to, so the tests compare it with the value
// read just before. Time must run after a turn-end trigger or a cast, while a kill's passive has
// done its work when the damage call returns.
constexpr int kDianweiHero = 1034;

// Keeps one entry a blow, repeats included, so that the list's length can be set against the
// number of distinct targets. The pointers are borrowed from the battle.
struct Struck : kqBattleWatch {
    void onBlow(const kqHero&, const kqHero& target, double, const kqDamageOutcome&) override { targets.push_back(&target); }
    std::vector<const kqHero*> targets;
};

class DianweiSkillsTest : public herokittest::HeroSkillsTest {
protected:
    DianweiSkillsTest() : HeroSkillsTest({kDianweiHero}) {}
    // The attack is written into the hero's server data after he is made, so his properties are
    // worked out again from it.
    kqHero* dianwei(int level, double hp, double physicAttack = 0) {
        kqHero* hero = fighter(ForceType::Left, 2, kDianweiHero, level, hp);
        hero->heroBattleData->HeroExtraAttrInfo.PhysicAttack = physicAttack;
        hero->caclServerProperty(*hero->heroBattleData);
        return hero;
    }
};

TEST_F(DianweiSkillsTest, HisTurnEndCostsAShareOfHisCurrentHpAndGivesATenthMoreShareEveryTurn) {
    struct Case {
        int level;
        double hp, after;
        bool dies;
    };
    // The share lost is 0.2 at level 1, 0.12 at level 9 and 0.1 from level 10 on. At 1 HP the loss
    // of 0.2 is rounded up to 1, which leaves 0.
    for (const Case& c : {Case{1, 1000, 800, false}, Case{10, 1000, 900, false},
                          Case{12, 1000, 900, false}, Case{9, 1000, 880, false}, Case{1, 1, 0, true}}) {
        kqHero* hero = dianwei(c.level, c.hp);
        const double share = hero->getSkillPhysicDamage();
        hero->execPassiveSkill(EPassiveTriggerType::MyRoundEnd);
        EXPECT_TRUE(slot(hero, 2)->isActioning()) << "his turn stays open while it plays";
        // The loss and the rise come at the start of the skill; the 3 s further down only let it
        // play out.
        runActions(0.05);
        EXPECT_EQ(hero->state().hp(), c.after) << "level " << c.level << " at " << c.hp;
        EXPECT_EQ(hero->isDie(), c.dies);
        EXPECT_NEAR(hero->getSkillPhysicDamage(), share + 0.1, 1e-12);
        runActions(3);
        EXPECT_FALSE(slot(hero, 2)->isActioning());
        if (!c.dies) {
            hero->execPassiveSkill(EPassiveTriggerType::MyRoundEnd);
            runActions(0.05);
            EXPECT_NEAR(hero->getSkillPhysicDamage(), share + 0.2, 1e-12) << "every turn again";
        }
        clearField();
    }
}

TEST_F(DianweiSkillsTest, AKillAtLevel10HealsAFifthOfHisMaximumAndAddsAFifthToHisShare) {
    kqHero* hero = dianwei(10, 10000, 50000);
    // Half his HP is taken so the heal has room: a fifth of the maximum is 2000, while a fifth of
    // his current HP would be 1000.
    hero->addAndDecHp(-5000);
    combattest::Values weak;
    weak.hp = 10;
    kqHero* enemy = addHero(ForceType::Right, 1, weak);
    const double share = hero->getSkillPhysicDamage();
    // The draws are pinned so that the killing blow does not hang on chance.
    drawNext({atMost(95), is(50), atLeast(6), atLeast(6)});
    g_CombatFormula->calcDamage(hero, enemy, slot(hero, 0));
    ASSERT_TRUE(enemy->isDie());
    EXPECT_EQ(hero->state().hp(), 5000 + 2000);
    EXPECT_NEAR(hero->getSkillPhysicDamage(), share + 0.2, 1e-12);
    // A blow on one already dead runs nothing.
    g_CombatFormula->calcDamage(hero, enemy, slot(hero, 0));
    EXPECT_EQ(hero->state().hp(), 7000);
}

TEST_F(DianweiSkillsTest, ABlowThatLeavesItsTargetAliveRunsNoKillPassive) {
    kqHero* hero = dianwei(10, 10000, 100);
    hero->addAndDecHp(-5000);
    kqHero* enemy = addHero(ForceType::Right, 1);
    // A kill passive run by mistake would lift him to 7000, as in the test before.
    g_CombatFormula->calcDamage(hero, enemy, slot(hero, 0));
    ASSERT_FALSE(enemy->isDie());
    EXPECT_EQ(hero->state().hp(), 5000);
}

TEST_F(DianweiSkillsTest, HisShowTurnsHisStanceOnWithTheLevelsShare) {
    kqHero* hero = dianwei(10, 10000);
    ASSERT_FALSE(hero->kitAs<kqDianweiKit>()->hasStance());
    for (int cell : {1, 2, 3}) addHero(ForceType::Right, cell);
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    ASSERT_TRUE(hero->kitAs<kqDianweiKit>()->hasStance());
    // The stance weighs the living enemies in onFrame, so it is called by hand here and again
    // after the death. Three enemies give the attack share; with two left the share moves to
    // defence.
    hero->kit->onFrame(*hero, 0);
    EXPECT_DOUBLE_EQ(hero->kit->stanceShare(kqKit::Share::PhysicAttack), 0.2);
    system->heroes.back()->setHp(0);
    hero->kit->onFrame(*hero, 0);
    EXPECT_DOUBLE_EQ(hero->kit->stanceShare(kqKit::Share::PhysicAttack), 0);
    EXPECT_DOUBLE_EQ(hero->kit->stanceShare(kqKit::Share::PhysicDefend), 0.2);
}

TEST_F(DianweiSkillsTest, TheBigSkillStrikesEveryLivingEnemyUpToFiveOnce) {
    Struck struck;
    system->watch = &struck;
    kqHero* hero = dianwei(1, 10000, 100);
    // One and two enemies stay below the limit; six exceed it, and min(6, 5) leaves five blows.
    for (int enemies : {1, 2, 6}) {
        struck.targets.clear();
        std::vector<kqHero*> placed;
        for (int cell = 1; cell <= enemies; ++cell) placed.push_back(addHero(ForceType::Right, cell));
        slot(hero, 1)->execSuperSkill();
        runActions(4);
        std::set<const kqHero*> distinct(struck.targets.begin(), struck.targets.end());
        EXPECT_EQ(struck.targets.size(), static_cast<size_t>(std::min(enemies, 5))) << enemies;
        EXPECT_EQ(distinct.size(), struck.targets.size());
        EXPECT_FALSE(slot(hero, 1)->isActioning());
        // The dead stay on the field, so the next round also shows that they are passed over and
        // not counted.
        for (kqHero* enemy : placed) enemy->setHp(0);
    }
    // The watch is a local of this test, so the battle must let go of it before it is destroyed.
    system->watch = nullptr;
}

}  // namespace dianweitest
