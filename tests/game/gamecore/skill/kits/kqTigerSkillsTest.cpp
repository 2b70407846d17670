// The tiger troops: the tiger cavalry's lane charge whose every end may raise its physical
// damage by 0.05, its round-end strike by level, its share on infantry from the show; the tiger
// guard's draining big skill, its stance from the show by HP, its infantry share from creation.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kits/kqHubenjunKit.hpp"
#include "game/gamecore/skill/kqHubaoqi.hpp"
#include "game/gamecore/skill/kqHubenjun.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace {

// Puts the two troops' fighters on a small field, uses their skills by slot and checks the result
// in the fighters' state, the cavalry's also in the rolls and blows kept by the fixture's watch.
// Skills used through an exec call are played out with runActions before their effects are read.
// The watch keeps growing, so tests that count rolls or use a skill repeatedly clear it first.
constexpr int kHubaoqi = 10, kHubenjun = 5;

class TigerSkillsTest : public kittest::TroopSkillsTest {
protected:
    TigerSkillsTest() : TroopSkillsTest({kHubaoqi, kHubenjun}) {}
};

// Cells 2, 5 and 8 make up the rider's lane. The enemy in cell 1 stands outside it, so a charge
// that spilled over would record a fourth blow.
TEST_F(TigerSkillsTest, TheLaneChargeStrikesTheWholeLaneAndEachEndMayRaiseItsDamage) {
    kqHero* rider = fighter(ForceType::Left, 2, kHubaoqi, 10);
    std::vector<kqHero*> lane = {addHero(ForceType::Right, 2), addHero(ForceType::Right, 5), addHero(ForceType::Right, 8)};
    addHero(ForceType::Right, 1);
    kqBaseSkill* charge = slot(rider, 2);
    ASSERT_NE(dynamic_cast<kqHubaoqi_2*>(charge), nullptr);
    EXPECT_EQ(charge->hitFrame, 14.0 / 30);
    int rises = 0;
    for (int use = 0; use < 4; ++use) {
        // Without this clearing the second use would show six blows instead of three, and the
        // rolls of earlier uses would still be listed.
        watch.rolls.clear();
        watch.blows.clear();
        charge->execNormalSkill();
        runActions(4);
        ASSERT_FALSE(charge->isActioning());
        ASSERT_EQ(watch.blows.size(), 3u) << "the three of the lane, once each";
        for (size_t n = 0; n < 3; ++n) {
            EXPECT_EQ(watch.blows[n].target, lane[n]);
            EXPECT_EQ(watch.blows[n].ratio, 1);
        }
        ASSERT_FALSE(watch.rolls.empty());
        EXPECT_EQ(watch.rolls.back().perMille, 700) << "the end's roll, the last of the use";
        // The outcome is counted instead of forced, so the test holds for whatever is drawn: two
        // passes in four uses must leave the bonus at 0.05 * 2 = 0.1.
        rises += watch.rolls.back().passed;
        EXPECT_DOUBLE_EQ(rider->getSkillPhysicDamage(), 0.05 * rises);
    }
}

TEST_F(TigerSkillsTest, TheRoundEndStrikeFiresAndStrikesByLevel) {
    struct Case {
        int level;
        double chance, ratio;
    };
    for (const Case& c : {Case{1, 100, 1}, Case{10, 200, 1.2}}) {
        // The first rider stays on the field, so each level gets a cell of its own.
        kqHero* rider = fighter(ForceType::Left, c.level == 1 ? 1 : 3, kHubaoqi, c.level);
        auto* strike = dynamic_cast<kqHubaoqi_3*>(slot(rider, 3));
        ASSERT_NE(strike, nullptr);
        EXPECT_EQ(strike->passiveTriggerType, EPassiveTriggerType::MyRoundEnd);
        EXPECT_DOUBLE_EQ(strike->getDamageRatio(nullptr), c.ratio);
        watch.rolls.clear();
        // No draw is queued. The answer is compared with the recorded roll, and the single entry
        // shows that one call rolls once.
        const bool fires = strike->isCanTrigger();
        ASSERT_EQ(watch.rolls.size(), 1u);
        EXPECT_EQ(fires, watch.rolls[0].passed);
        EXPECT_EQ(watch.rolls[0].perMille, c.chance) << c.level;
    }
}

TEST_F(TigerSkillsTest, TheInfantryShareRaisesBlowsOnInfantryOnly) {
    addTemplate(9302, EArmsType::EArmsType_Cavalry);
    kqHero* rider = fighter(ForceType::Left, 1, kHubaoqi, 10);
    kqHero* infantry = addHero(ForceType::Right, 1);
    kqHero* cavalry = addHero(ForceType::Right, 2, {}, 9302);
    const auto blow = [&](kqHero* target) {
        target->setHp(target->state().maxHp());
        // Every blow gets the same four draw conditions, so the figures before and after the show
        // can be compared.
        drawNext({atMost(95), is(50), atLeast(6), atLeast(6)});
        return static_cast<double>(g_CombatFormula->calcDamage(rider, target, skillOf(rider, kPhysicSkill)).damage);
    };
    rider->addAbsPhysicAttack(5000);
    // Both baselines must be taken before InitShow, which sets the share. Taken later they would
    // already contain the 0.3.
    const double onInfantry = blow(infantry), onCavalry = blow(cavalry);
    rider->execPassiveSkill(EPassiveTriggerType::InitShow);
    EXPECT_DOUBLE_EQ(rider->state().modifier(kqModifier::InfantryDamage), 0.3);
    EXPECT_NEAR(blow(infantry), onInfantry * 1.3, 1);
    EXPECT_EQ(blow(cavalry), onCavalry);
}

TEST_F(TigerSkillsTest, TheGuardsBigSkillDrainsTwentyMpFromEachEnemyItDamagesAndLeavesAlive) {
    kqHero* guard = fighter(ForceType::Left, 1, kHubenjun, 10);
    combattest::Values nimble;
    nimble.dodge = 1e9;
    std::vector<kqHero*> enemies = {addHero(ForceType::Right, 1), addHero(ForceType::Right, 2),
                                    addHero(ForceType::Right, 3), addHero(ForceType::Right, 4, nimble)};
    for (kqHero* enemy : enemies) enemy->setMp(50);
    kqBaseSkill* big = slot(guard, 1);
    ASSERT_NE(dynamic_cast<kqHubenjun_1*>(big), nullptr);
    big->execSuperSkill();
    runActions(4);
    // The dodged blow is recorded too, so the count is four although three enemies are damaged.
    ASSERT_EQ(watch.blows.size(), 4u);
    for (const auto& blow : watch.blows) EXPECT_DOUBLE_EQ(blow.ratio, 0.5);
    // A blow taken gives 2 MP first; the drain comes after it.
    for (int n : {0, 1, 2}) EXPECT_EQ(enemies[static_cast<size_t>(n)]->state().mp(), 32) << n;
    // Neither step touches the dodger, while the others go 50 + 2 - 20 = 32.
    EXPECT_EQ(enemies[3]->state().mp(), 50) << "dodged: no drain";
}

TEST_F(TigerSkillsTest, TheGuardsStanceFollowsItsHpFromTheShow) {
    kqHero* guard = fighter(ForceType::Left, 1, kHubenjun, 10);
    auto* kit = guard->kitAs<kqHubenjunKit>();
    ASSERT_NE(kit, nullptr);
    EXPECT_FALSE(kit->hasStance());
    guard->execPassiveSkill(EPassiveTriggerType::InitShow);
    ASSERT_TRUE(kit->hasStance());
    guard->setHp(guard->state().maxHp() / 2);
    // The stance is read only after a frame has followed the change of HP. Exactly half still
    // counts as the attack side; 0.49 is the first value tried on the other.
    kit->onFrame(*guard, 0);
    EXPECT_DOUBLE_EQ(kit->stanceShare(kqKit::Share::PhysicAttack), 0.1) << "at half: on attack";
    EXPECT_DOUBLE_EQ(kit->stanceShare(kqKit::Share::PhysicDefend), 0);
    guard->setHp(guard->state().maxHp() * 0.49);
    kit->onFrame(*guard, 0);
    EXPECT_DOUBLE_EQ(kit->stanceShare(kqKit::Share::PhysicAttack), 0);
    EXPECT_DOUBLE_EQ(kit->stanceShare(kqKit::Share::PhysicDefend), 0.1) << "below half: on defence";
}

TEST_F(TigerSkillsTest, TheGuardsInfantryShareCountsFromItsMakingWithNoBubble) {
    kqHero* guard = fighter(ForceType::Left, 1, kHubenjun, 1);
    ASSERT_NE(dynamic_cast<kqHubenjun_4*>(slot(guard, 4)), nullptr);
    // No InitShow is run here, unlike for the cavalry: the modifier is already there once the
    // fighter is made.
    EXPECT_DOUBLE_EQ(guard->state().modifier(kqModifier::InfantryDamage), 0.03);
    EXPECT_EQ(slot(guard, 0)->getSubTargetType(), ESubTargetType::Column);
    EXPECT_EQ(slot(guard, 0)->hitFrame, 1.0 / 30);
    EXPECT_EQ(slot(guard, 2)->sequenceName, "skill2");
    EXPECT_EQ(slot(guard, 2)->buffId1, 2);
}

}  // namespace
