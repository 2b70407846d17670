// The heavy shields: buff 54 on every fighter of their side, each cutting physical blows by the
// level's share and not magic. The lanterns: the rain of fire whose three waves strike each
// chosen enemy three times, and the show passives' dodge and defence.
#include <gtest/gtest.h>

#include <map>

#include "game/gamecore/skill/kqJudunzhongjiabing.hpp"
#include "game/gamecore/skill/kqKongmingdeng.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace {

constexpr int kJudun = 3, kKongmingdeng = 20;

// Both troops are tested on one fixture; row 54 is needed by the heavy shields' buff.
class ShieldLanternSkillsTest : public kittest::TroopSkillsTest {
protected:
    ShieldLanternSkillsTest() : TroopSkillsTest({kJudun, kKongmingdeng}) { addBuff(54, 3004, 2); }
    // Damage from attacker to target with full HP and four fixed draws, so a blow measured before
    // the shields can be compared with one after.
    double blow(kqHero* attacker, kqHero* target, int skillId) {
        target->setHp(target->state().maxHp());
        drawNext({atMost(95), is(50), atLeast(6), atLeast(6)});
        return static_cast<double>(g_CombatFormula->calcDamage(attacker, target, skillOf(attacker, skillId)).damage);
    }
};

TEST_F(ShieldLanternSkillsTest, TheHeavyShieldsCutEachOfTheirSidesPhysicalBlowsAndNotMagic) {
    kqHero* shield = fighter(ForceType::Left, 1, kJudun, 1);
    std::vector<kqHero*> side = {shield, addHero(ForceType::Left, 2), addHero(ForceType::Left, 3)};
    combattest::Values strong;
    strong.physicAttack = 5000;
    strong.magicAttack = 5000;
    kqHero* enemy = addHero(ForceType::Right, 1, strong);
    // The blows each fighter takes without a shield, in the order of `side`, so that index n below
    // compares a fighter with himself.
    std::vector<double> physic, magic;
    for (kqHero* h : side) {
        physic.push_back(blow(enemy, h, kPhysicSkill));
        magic.push_back(blow(enemy, h, kMagicSkill));
    }
    kqBaseSkill* big = slot(shield, 1);
    ASSERT_NE(dynamic_cast<kqJudunzhongjiabing_1*>(big), nullptr);
    big->execSuperSkill();
    // Just short of 35/30 s; the longer run after it takes the cast past that point and to its
    // end.
    runActions(35.0 / 30 - 0.02);
    EXPECT_TRUE(watch.buffs.empty()) << "the shields come at 35/30 s";
    runActions(3);
    EXPECT_FALSE(big->isActioning());
    for (size_t n = 0; n < side.size(); ++n) {
        // One buff apiece, the caster included, and no second one on anybody.
        EXPECT_EQ(madeOn(side[n], 54), 1) << n;
        // The level 1 share, so 0.6 of a physical blow is left.
        EXPECT_DOUBLE_EQ(side[n]->getFixPhysicRoundReduce(), 0.4);
        EXPECT_NEAR(blow(enemy, side[n], kPhysicSkill), physic[n] * 0.6, 1) << "1000 becomes 600";
        EXPECT_EQ(blow(enemy, side[n], kMagicSkill), magic[n]);
    }
    EXPECT_EQ(slot(shield, 0)->hitFrame, 8.0 / 30);
    EXPECT_EQ(slot(shield, 2)->hitFrame, 0.25);
    EXPECT_DOUBLE_EQ(slot(shield, 2)->getDamageRatio(nullptr), 1);
}

TEST_F(ShieldLanternSkillsTest, TheRainStrikesEachOfThreeEnemiesThreeTimes) {
    kqHero* lantern = fighter(ForceType::Left, 1, kKongmingdeng, 10);
    // Cells 1, 5 and 9 lie in three different lanes, so a rain that kept to one lane would miss
    // two of them.
    std::vector<kqHero*> enemies = {addHero(ForceType::Right, 1), addHero(ForceType::Right, 5),
                                    addHero(ForceType::Right, 9)};
    kqBaseSkill* rain = slot(lantern, 1);
    ASSERT_NE(dynamic_cast<kqBaseSuperMissileRainSkill*>(rain), nullptr);
    EXPECT_TRUE(kqSkillSystem::isLeadAttackSkill(SKILLID_KONGMINGDENG_1));
    rain->execSuperSkill();
    run(240);
    std::map<const kqHero*, int> struck;
    for (const auto& b : watch.blows) {
        // Counted by target: three on each of the three enemies makes 9, the whole record, so no
        // blow went to anyone else.
        ++struck[b.target];
        // The level 10 ratio of a single strike; an enemy struck three times takes 0.9 in all.
        EXPECT_DOUBLE_EQ(b.ratio, 0.3);
    }
    EXPECT_EQ(watch.blows.size(), 9u) << "9 of the 27 missiles strike; 18 land elsewhere";
    for (kqHero* enemy : enemies) EXPECT_EQ(struck[enemy], 3);
}

TEST_F(ShieldLanternSkillsTest, TheLanternsShowPassivesGiveDodgeAtTheirChanceAndDefenceByLevel) {
    // The second lantern stands on the other side, so both can use cell 1 without the field being
    // cleared between them.
    for (const bool passes : {true, false}) {
        kqHero* lantern = fighter(passes ? ForceType::Left : ForceType::Right, 1, kKongmingdeng, 10);
        const double dodge = lantern->state().value(kqFightValue::Dodge);
        // Earlier rolls are dropped so that rolls[0] is the first one of this show.
        watch.rolls.clear();
        // The dodge's roll is the first of the show; at level 10, 700 per mille.
        drawNext({passes ? atMost(70) : atLeast(71)});
        lantern->execPassiveSkill(EPassiveTriggerType::InitShow);
        ASSERT_FALSE(watch.rolls.empty());
        EXPECT_EQ(watch.rolls[0].perMille, 700);
        // The dodge is a ratio on the fighter's value: 0.2 after a passed roll and nothing after a
        // failed one.
        EXPECT_DOUBLE_EQ(lantern->state().ratio(kqFightValue::Dodge), passes ? 0.2 : 0) << passes;
        (void)dodge;
        // The defence does not hang on the roll, so it is expected in both passes of the loop.
        EXPECT_DOUBLE_EQ(lantern->getSkillPhysicDefend(), 0.1);
        EXPECT_DOUBLE_EQ(lantern->getSkillMagicDefend(), 0.1);
    }
    // Cell 2, since the first lantern still holds cell 1 on the left.
    kqHero* low = fighter(ForceType::Left, 2, kKongmingdeng, 1);
    low->execPassiveSkill(EPassiveTriggerType::InitShow);
    // 0.01 at level 1 against 0.1 at level 10.
    EXPECT_DOUBLE_EQ(low->getSkillPhysicDefend(), 0.01);
    EXPECT_EQ(slot(low, 0)->hitFrame, 10.0 / 30);
    EXPECT_EQ(slot(low, 2)->sequenceName, "skill2");
    EXPECT_EQ(slot(low, 2)->buffId1, 18);
}

}  // namespace
