/*
 * Heals and treasure hits run with the battle's random draws fixed beforehand, and the amounts,
 * HP, bubbles and number of draws that follow are checked. A test names the draws it wants in the
 * order the formula takes them, seeds the generator to get them and then calls the formula. Both
 * formulas draw from the one generator, so the seeding has to come right before the call.
 * drawsSince then tells how many draws of that seed were used.
 */
#include <gtest/gtest.h>

#include "engine/LabelAtlas.hpp"
#include "game/gamecore/battle/kqCombatFormulaCure.hpp"
#include "game/gamecore/battle/kqCombatFormulaLegend.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

namespace {

using combattest::CombatFormulaTest;
using combattest::Values;

// ---- Heals --------------------------------------------------------------------------------

class CureFormulaTest : public CombatFormulaTest {
protected:
    kqHero* healer() {
        Values v;
        v.magicAttack = 1000;
        v.physicAttack = 400;
        return addHero(ForceType::Left, 1, v);
    }
    std::unique_ptr<kqCombatFormulaCure> cure{kqCombatFormulaCure::create()};
};

// The amount is attack x variance x critical. The first draw r gives the variance 0.9 + 0.2 * r /
// 100, so draw 99 makes 1098 of 1000, and a critical raises that to 1647. The magic skill uses the
// attack of 1000, the physical one the 400.
TEST_F(CureFormulaTest, AmountFromTheHealersAttackVarianceAndCritical) {
    kqHero* h = healer();
    Values v;
    v.hp = 5000;
    kqHero* target = addHero(ForceType::Left, 2, v);
    struct Case {
        int skill;
        int variance, critical;
        bool isCritical;
        int amount;
    };
    // The hero record's base critical multiplier is 1.5; draws 0 to 5 of the second draw crit.
    const Case cases[] = {
        {kMagicSkill, 0, 6, false, 900},   {kMagicSkill, 50, 6, false, 1000}, {kMagicSkill, 99, 6, false, 1098},
        {kMagicSkill, 50, 5, true, 1500},  {kMagicSkill, 99, 0, true, 1647},  {kPhysicSkill, 50, 6, false, 400},
    };
    for (const Case& c : cases) {
        // HP goes back to 100 for each case so the heals do not add up; the maximum of 5000 leaves
        // room for the largest, 100 + 1647.
        target->setHp(100);
        const int64_t seed = seedFor({is(c.variance), is(c.critical)});
        kqCombatFormula::setRandomSeed(seed);
        const kqCureOutcome out = cure->calcCure(h, target, skillOf(h, c.skill));
        EXPECT_EQ(out.critical, c.isCritical) << c.variance << " " << c.critical;
        EXPECT_EQ(out.amount, c.amount) << c.variance << " " << c.critical;
        EXPECT_EQ(target->state().hp(), 100 + c.amount);
        EXPECT_EQ(drawsSince(seed), 2);
    }
}

// No target is involved: 1000 x 1.0 x the skill's ratio 0.5 gives 500. Two draws are used up as in
// a real heal, so asking in the middle of a battle shifts what the later draws decide.
TEST_F(CureFormulaTest, AskingForAnAmountDrawsButAppliesNothing) {
    kqHero* h = healer();
    const int64_t seed = seedFor({is(50), atLeast(6)});
    kqCombatFormula::setRandomSeed(seed);
    const kqCureOutcome out = cure->getCureValue(h, skillOf(h, kMagicSkill, 0.5));
    EXPECT_EQ(out.amount, 500);
    EXPECT_EQ(drawsSince(seed), 2);
    EXPECT_TRUE(bubbles("LabelAtlas").empty());
}

// The colour follows the side of the healed hero, not the healer's: the left side gets the Self
// bubbles and the right side the Enemy ones.
TEST_F(CureFormulaTest, TheHealShowsInTheTargetsColours) {
    kqHero* h = healer();
    kqHero* right = addHero(ForceType::Right, 1, Values{});
    struct Case {
        const kqHero* target;
        bool critical;
        int bubble;
    };
    for (const Case& c : {Case{h, false, ECombatBubble::SelfAddHp}, Case{h, true, ECombatBubble::SelfViolentAddHp},
                          Case{right, false, ECombatBubble::EnemyAddHp},
                          Case{right, true, ECombatBubble::EnemyViolentAddHp}}) {
        EXPECT_EQ(kqCombatFormulaCure::getCureBubbleType(c.target, c.critical), c.bubble);
    }
    // A plain heal of 1000 on a left hero: the green plain digits.
    Values v;
    v.hp = 5000;
    kqHero* target = addHero(ForceType::Left, 3, v);
    target->setHp(1000);
    drawNext({is(50), atLeast(6)});
    cure->calcCure(h, target, skillOf(h, kMagicSkill));
    const auto labels = bubbles("LabelAtlas");
    ASSERT_EQ(labels.size(), 1u);
    auto* label = static_cast<engine::LabelAtlas*>(labels[0]);
    EXPECT_EQ(label->getString(), "+1000");
    EXPECT_NE(label->getTexture()->getKey().find("self_pj_green.png"), std::string::npos);
}

// ---- Treasure damage -------------------------------------------------------------------------

class LegendFormulaTest : public CombatFormulaTest {
protected:
    std::unique_ptr<kqCombatFormulaLegend> legend{kqCombatFormulaLegend::create()};
};

TEST_F(LegendFormulaTest, ChanceTestsOfATargetWithoutConversionDrawNothing) {
    // Variance and resist only: no draw for damage to heal or HP back at a rate of 0.
    kqHero* target = addHero(ForceType::Right, 1, Values{});
    const int64_t seed = seedFor({is(0), atLeast(6)});
    kqCombatFormula::setRandomSeed(seed);
    EXPECT_EQ(legend->calcLegendDamage(target, ESkillDamageType::Physic, 1000), 900);
    EXPECT_EQ(drawsSince(seed), 2);
    EXPECT_EQ(target->state().hp(), 100000 - 900);

    // With the conversions on, each draws once.
    target->addDamage2CureRate(1000);
    target->addDamage2CurePercent(0.5);
    target->addDamage2HpBackRate(10);
    // The draws are variance, resist, damage to heal, HP back. A rate of 1000 succeeds on any draw
    // up to 99, while a rate of 10 succeeds on 0 and 1, so a draw of 2 or more keeps the HP back
    // out. The share of 0.5 turns half of the 1000 into healing and leaves 500.
    const int64_t seed2 = seedFor({is(50), atLeast(6), atMost(99), atLeast(2)});
    kqCombatFormula::setRandomSeed(seed2);
    target->setHp(50000);
    EXPECT_EQ(legend->calcLegendDamage(target, ESkillDamageType::Physic, 1000), 500);
    EXPECT_EQ(drawsSince(seed2), 4);
    // The 500 turned into healing comes back 0.4 s later as a heal.
    EXPECT_EQ(target->state().hp(), 50000);
}

// The resist of 600 lies above either limit. A chance succeeds while draw x 10 does not exceed the
// rate, so the limit 500 still holds at draw 50 and fails at 51, and 350 does so at 35 and 36. A
// hero's hit draws hit chance, variance and critical first, so its resist draw is the fourth.
TEST_F(LegendFormulaTest, TreasuresAreResistedUpTo500PerMilleHeroesUpTo350) {
    struct Case {
        int draw;
        bool legendResisted, heroResisted;
    };
    const Case cases[] = {{35, true, true}, {36, true, false}, {50, true, false}, {51, false, false}};
    std::unique_ptr<kqCombatFormula> formula{kqCombatFormula::create()};
    Values a;
    a.physicAttack = 300;
    int cell = 1;
    for (const Case& c : cases) {
        Values t;
        t.resist = 600;
        t.resistPercent = 1;
        kqHero* attacker = addHero(ForceType::Left, cell, a);
        kqHero* target = addHero(ForceType::Right, cell++, t);
        // A full resist leaves 1.
        drawNext({is(50), is(c.draw)});
        EXPECT_EQ(legend->calcLegendDamage(target, ESkillDamageType::Physic, 300) == 1, c.legendResisted) << c.draw;
        drawNext({atMost(95), is(50), atLeast(6), is(c.draw)});
        EXPECT_EQ(formula->calcDamage(attacker, target, skillOf(attacker, kPhysicSkill)).damage == 1, c.heroResisted)
            << c.draw;
    }
}

// The block of 50 exceeds the 10 damage, yet 1 stays. The magic hit then loses 50 to the block and
// 150 to the shield, 250 - 200 = 50; the third hit loses the block alone.
TEST_F(LegendFormulaTest, BlockLeavesAtLeastOneAndShieldsTakeTheRest) {
    Values t;
    t.block = 50;
    kqHero* target = addHero(ForceType::Right, 1, t);
    drawNext({is(50), atLeast(6)});
    EXPECT_EQ(legend->calcLegendDamage(target, ESkillDamageType::Physic, 10), 1);
    target->setMagicShield(150);
    drawNext({is(50), atLeast(6)});
    EXPECT_EQ(legend->calcLegendDamage(target, ESkillDamageType::Magic, 250), 50);
    // Neither physical nor magic: no resist draw, no shield.
    target->setPMDamageShield(1000);
    const int64_t seed = seedFor({is(50)});
    kqCombatFormula::setRandomSeed(seed);
    EXPECT_EQ(legend->calcLegendDamage(target, ESkillDamageType::All, 250), 200);
    EXPECT_EQ(drawsSince(seed), 1);
}

// A friend's DeathAttack_NahunCheck skill, which does save a hero from another hero's hit, has no
// effect on a treasure. The target's own DeathAttack skill sets the immunity before HP is taken,
// so the hit ends at 0 with neither HP lost nor MP gained.
TEST_F(LegendFormulaTest, OnlyTheTargetsOwnDeathImmunityCancelsALethalTreasure) {
    Values weak;
    weak.hp = 100;
    kqHero* guarded = addHero(ForceType::Right, 1, weak);
    kqHero* guard = addHero(ForceType::Right, 2, Values{});
    guard->skillList.push_back(
        std::make_unique<combattest::TestPassiveSkill>(guard, 1, EPassiveTriggerType::DeathAttack_NahunCheck));
    drawNext({is(50), atLeast(6)});
    EXPECT_EQ(legend->calcLegendDamage(guarded, ESkillDamageType::Physic, 300), 300);
    EXPECT_TRUE(guarded->isDie());

    kqHero* own = addHero(ForceType::Right, 3, weak);
    own->skillList.push_back(std::make_unique<combattest::TestPassiveSkill>(
        own, 1, EPassiveTriggerType::DeathAttack, [](kqHero* h) { h->setImmuneDeathAttack(true); }));
    drawNext({is(50), atLeast(6)});
    EXPECT_EQ(legend->calcLegendDamage(own, ESkillDamageType::Physic, 300), 0);
    EXPECT_EQ(own->state().hp(), 100);
    EXPECT_EQ(own->state().mp(), 0);
}

// Immunity is decided before the first draw, so the battle's random sequence stays where it was.
TEST_F(LegendFormulaTest, AnImmuneTargetTakesNothingAndNothingIsDrawn) {
    kqHero* target = addHero(ForceType::Right, 1, Values{});
    target->setImmuneMagic(true);
    const int64_t seed = seedFor({});
    kqCombatFormula::setRandomSeed(seed);
    EXPECT_EQ(legend->calcLegendDamage(target, ESkillDamageType::Magic, 500), 0);
    EXPECT_EQ(drawsSince(seed), 0);
    EXPECT_EQ(target->state().hp(), 100000);
    ASSERT_EQ(kqHeroView::of(target)->bubbleNodes.size(), 1u);
    EXPECT_EQ(kqHeroView::of(target)->bubbleNodes[0].bubbleType, ECombatBubble::ImmuneMagic);
    EXPECT_TRUE(h.logged("legend hit hero9001, immune damage"));
    // MP for a treasure hit: at least 2, no template adjustment.
    drawNext({is(50), atLeast(6)});
    // 500 of 100000 HP is half a percent, which the minimum lifts to 2 MP.
    EXPECT_EQ(legend->calcLegendDamage(target, ESkillDamageType::Physic, 500), 500);
    EXPECT_EQ(target->state().mp(), 2);
}

}  // namespace
