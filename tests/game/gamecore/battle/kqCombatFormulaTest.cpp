/*
 * Fixes the draws of the battle's random generator and checks what one hit does with them: result,
 * damage, HP and MP on both sides, bubbles and the number of draws used. The hit helper seeds the
 * generator and calls calcDamage, and the tests differ in the values, modifiers and kits their
 * heroes get beforehand. A plain hit draws hit chance, variance, critical and resist in that
 * order, and reflection comes after them. A changed order or an added draw therefore moves later
 * results even where the formulas stay the same. Case tables use a new pair of heroes per case
 * because HP, MP and bubbles stay with a hero.
 */
#include "game/gamecore/skill/kits/kqCaocaoKit.hpp"
#include "game/gamecore/skill/kits/kqHuangzhongKit.hpp"
#include "game/gamecore/skill/kits/kqLiubeiKit.hpp"
#include "game/gamecore/skill/kits/kqLusuKit.hpp"
#include "game/gamecore/skill/kits/kqLvbuKit.hpp"
#include "game/gamecore/skill/kits/kqWeiyanKit.hpp"
#include "game/gamecore/skill/kits/kqXiahoudunKit.hpp"
#include "game/gamecore/skill/kits/kqZhugeliangKit.hpp"
#include "game/gamecore/skill/kits/kqZhangchunhuaKit.hpp"
#include "game/gamecore/skill/kits/kqZhangheKit.hpp"
#include "game/gamecore/skill/kits/kqZhoutaiKit.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

namespace {

using combattest::CombatFormulaTest;
using combattest::Values;
using Draws = std::vector<std::function<bool(int)>>;

// ---- Battle random numbers ----------------------------------------------------------------

class BattleRandomTest : public CombatFormulaTest {};

// A draw r from 0 to 99 succeeds while r x 10 does not exceed the rate. A rate of 9 therefore acts
// like 1, with draw 0 alone, rate 10 adds draw 1, and rate 500 succeeds on 51 draws out of 100.
// The edge draws in the later tables follow from this rule.
TEST_F(BattleRandomTest, PerMilleTestMovesInStepsOfTenPerMille) {
    struct Case {
        double rate;
        int lastSucceedingDraw;  // -1: none succeeds
    };
    for (const Case& c : {Case{500, 50}, Case{1, 0}, Case{9, 0}, Case{10, 1}, Case{950, 95}, Case{990, 99}}) {
        for (int r = 0; r <= 99; ++r) {
            drawNext({is(r)});
            EXPECT_EQ(kqCombatFormula::isSucceedRate(c.rate), r <= c.lastSucceedingDraw)
                << "rate " << c.rate << ", draw " << r;
        }
    }
}

// A rate of 0 has to be turned away before drawing: draw 0 would satisfy 0 x 10 <= 0 and make an
// absent chance succeed once in a hundred. It also keeps effects a hero does not have out of the
// draw count.
TEST_F(BattleRandomTest, NoDrawForARateOfZeroOrLess) {
    const int64_t seed = seedFor({});
    kqCombatFormula::setRandomSeed(seed);
    EXPECT_FALSE(kqCombatFormula::isSucceedRate(0));
    EXPECT_FALSE(kqCombatFormula::isSucceedRate(-300));
    EXPECT_EQ(drawsSince(seed), 0);

    kqCombatFormula::setRandomSeed(seed);
    kqCombatFormula::isSucceedRate(1);
    EXPECT_EQ(drawsSince(seed), 1);
}

// The result is low + (high - low) x r / 100, so 0.9 to 1.1 reaches 1.098 at draw 99 and not 1.1.
// EXPECT_EQ compares the doubles exactly, so regrouping the arithmetic can fail here through a
// rounding difference.
TEST_F(BattleRandomTest, RangeMapsADrawOntoItsEnds) {
    for (auto [r, expected] : {std::pair{0, 0.9}, std::pair{50, 1.0}, std::pair{99, 1.098}}) {
        drawNext({is(r)});
        EXPECT_EQ(kqCombatFormula::randomRange(0.9, 1.1), expected) << "draw " << r;
    }
    // A range of no width still takes its draw, so the order of later draws holds.
    const int64_t seed = seedFor({});
    kqCombatFormula::setRandomSeed(seed);
    EXPECT_EQ(kqCombatFormula::randomRange(2, 2), 2);
    EXPECT_EQ(drawsSince(seed), 1);
}

// setRandomSeed restarts two generators, one for battle draws and one for picture effects. The
// five picture draws after the second seeding must not use up battle draws: 84 is what seed 4096
// gives as its first battle draw. If pictures shared the battle's generator, a drawn effect would
// change the outcome of a fight.
TEST_F(BattleRandomTest, TheSeedAlsoRestartsThePictureGenerator) {
    kqCombatFormula::setRandomSeed(4096);
    EXPECT_EQ(kqCombatFormula::getRandomSeed(), 4096);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(kqCombatGlobal::pictureRandomInt(-15, 15));
    kqCombatFormula::setRandomSeed(4096);
    std::vector<int> again;
    for (int i = 0; i < 5; ++i) again.push_back(kqCombatGlobal::pictureRandomInt(-15, 15));
    EXPECT_EQ(first, again);
    // The battle draws are the generator's own, untouched by the picture draws.
    EXPECT_EQ(kqGlobalUtil::Instance().RandomRange(), 84);
}

// ---- The hit ------------------------------------------------------------------------------

class DamageFormulaTest : public CombatFormulaTest {
protected:
    // The draws of a plain hit that lands, varies by exactly 1, is no critical and is not
    // resisted (the attacker's hit 1000 against dodge 0, critical and resist chances at 50).
    static Draws plainHit() { return {atMost(95), is(50), atLeast(6), atLeast(6)}; }

    // drawNext has to come before calcDamage with no other draw in between, or the formula would
    // get the wrong ones. The default draws leave the damage as the values give it; a test that
    // needs a miss, a critical or a resist passes its own list.
    kqDamageOutcome hit(kqHero* attacker, kqHero* target, int skillId = kPhysicSkill, const Draws& draws = plainHit(),
                        double ratio = 1) {
        drawNext(draws);
        return formula->calcDamage(attacker, target, skillOf(attacker, skillId, ratio));
    }

    std::unique_ptr<kqCombatFormula> formula{kqCombatFormula::create()};
};

// Two base rules show here. Attack 300 against defence 200 subtracts 200 x (0.6 + courage): 300 -
// 120 = 180, or 160 with courage 0.1. Attack 100 is less than that 120, so subtraction would fall
// below zero, and the quotient 19.6 is used instead. Magic damage subtracts in the same way with
// knowledge in place of courage, so mind's courage leaves it at 180.
TEST_F(DamageFormulaTest, BaseFromAttackAgainstDefence) {
    struct Case {
        int skill;
        Values attacker, target;
        int damage;
    };
    Values weak, strong, armour, armourBrave, mind, mindWise;
    weak.physicAttack = 100;
    strong.physicAttack = 300;
    strong.magicAttack = 300;
    armour.physicDefend = 200;
    armourBrave = armour;
    armourBrave.courage = 0.1;
    mind.magicDefend = 200;
    mind.courage = 0.1;  // courage counts for physical damage only
    mindWise = mind;
    mindWise.knowledge = 0.1;
    const Case cases[] = {
        {kPhysicSkill, weak, armour, 20},         // 100 * 100 / 510 = 19.6, rounded up
        {kPhysicSkill, strong, armourBrave, 160},  // 300 - 200 * 0.7
        {kPhysicSkill, strong, armour, 180},
        {kMagicSkill, strong, mind, 180},
        {kMagicSkill, strong, mindWise, 160},
    };
    int cell = 1;
    for (const Case& c : cases) {
        kqHero* attacker = addHero(ForceType::Left, cell, c.attacker);
        kqHero* target = addHero(ForceType::Right, cell++, c.target);
        const kqDamageOutcome out = hit(attacker, target, c.skill);
        EXPECT_EQ(out.result, EDamageResult::Hit);
        EXPECT_EQ(out.damage, c.damage);
        EXPECT_EQ(target->state().hp(), 100000 - c.damage);
        EXPECT_FALSE(out.killed);
    }
}

// 1000 against 0 is held down to 950, which lands up to draw 95; 1000 against 900 is lifted to
// 700, which lands up to draw 70.
TEST_F(DamageFormulaTest, HitChanceIsClampedTo700And950PerMille) {
    struct Case {
        double hit, dodge;
        int draw;
        bool lands;
    };
    const Case cases[] = {{1000, 0, 95, true}, {1000, 0, 96, false}, {1000, 900, 70, true}, {1000, 900, 71, false}};
    int cell = 1;
    for (const Case& c : cases) {
        Values a, t;
        a.physicAttack = 300;
        a.hit = c.hit;
        t.dodge = c.dodge;
        kqHero* attacker = addHero(ForceType::Left, cell, a);
        kqHero* target = addHero(ForceType::Right, cell++, t);
        const int64_t seed = seedFor({is(c.draw), is(50), atLeast(6), atLeast(6)});
        kqCombatFormula::setRandomSeed(seed);
        const kqDamageOutcome out = formula->calcDamage(attacker, target, skillOf(attacker, kPhysicSkill));
        EXPECT_EQ(out.result, c.lands ? EDamageResult::Hit : EDamageResult::Unhit) << c.dodge << " " << c.draw;
        // A miss ends the hit after its first draw; a landed hit goes on to variance, critical and
        // resist.
        EXPECT_EQ(drawsSince(seed), c.lands ? 4 : 1);
        if (!c.lands) {
            EXPECT_EQ(out.damage, 0);
            EXPECT_EQ(target->state().hp(), 100000);
            EXPECT_EQ(target->state().mp(), 0);
            EXPECT_FALSE(target->lastAttacker);
            EXPECT_TRUE(attacker->lastTargetList.empty());
            ASSERT_EQ(kqHeroView::of(target)->bubbleNodes.size(), 1u);
            EXPECT_EQ(kqHeroView::of(target)->bubbleNodes[0].bubbleType, ECombatBubble::Unhit);
        }
    }
}

// A critical multiplies the 180 by 1.5 to 270. With the same draw of 5 the Diaochan skill stays at
// a plain 180.
TEST_F(DamageFormulaTest, CriticalChanceKeepsFiftyPerMilleAndDiaochanNeverCrits) {
    addSkillRecord(SKILLID_DIAOCHAN_1, ESkillDamageType::Physic);
    struct Case {
        int skill;
        int draw;
        int result, damage;
    };
    // violent 0 against tough 1000 is clamped up to 50 per mille: draws 0 to 5 are critical.
    const Case cases[] = {{kPhysicSkill, 5, EDamageResult::Violent, 270},
                          {kPhysicSkill, 6, EDamageResult::Hit, 180},
                          {SKILLID_DIAOCHAN_1, 5, EDamageResult::Hit, 180}};
    int cell = 1;
    for (const Case& c : cases) {
        Values a, t;
        a.physicAttack = 300;
        t.physicDefend = 200;
        kqHero* attacker = addHero(ForceType::Left, cell, a);
        kqHero* target = addHero(ForceType::Right, cell++, t);
        const int64_t seed = seedFor({atMost(95), is(50), is(c.draw), atLeast(6)});
        kqCombatFormula::setRandomSeed(seed);
        const kqDamageOutcome out = formula->calcDamage(attacker, target, skillOf(attacker, c.skill));
        EXPECT_EQ(out.result, c.result) << c.skill << " " << c.draw;
        EXPECT_EQ(out.damage, c.damage);
        // The critical draw is taken for the Diaochan skill too, without effect. Skipping it would
        // hand that draw to the resist test and shift the rest of the battle.
        EXPECT_EQ(drawsSince(seed), 4);
    }
}

// With middle draws a chance effect on the target adds one draw to the hit's own four although it
// fails. An immunity chance of 0.5, for instance, is 500 per mille and ends at draw 50, below the
// 60 used here. A full immunity stops the hit before any draw.
TEST_F(DamageFormulaTest, DrawsComeInTheirOrderAndOnlyWhereTheRuleSays) {
    // Every draw in the middle: immunity and reflection chances fail, the hit lands, no
    // critical, no resist, no conversion.
    const Draws middle(8, [](int r) { return r >= 60 && r <= 94; });
    struct Case {
        const char* name;
        int skill;
        std::function<void(kqHero* attacker, kqHero* target)> setUp;
        int draws;
    };
    const Case cases[] = {
        {"physical", kPhysicSkill, nullptr, 4},
        {"magic", kMagicSkill, nullptr, 4},
        {"neither physical nor magic: no resist", kAllSkill, nullptr, 3},
        {"immunity chance", kPhysicSkill, [](kqHero*, kqHero* t) { t->setHitImmunePercent(0.5); }, 5},
        {"reflection", kPhysicSkill, [](kqHero*, kqHero* t) { t->changeModifier(kqModifier::ReflectRate, 0.1); }, 5},
        {"damage to heal", kPhysicSkill, [](kqHero*, kqHero* t) { t->addDamage2CureRate(100); }, 5},
        {"HP back", kPhysicSkill, [](kqHero*, kqHero* t) { t->addDamage2HpBackRate(100); }, 5},
        {"immune", kPhysicSkill, [](kqHero*, kqHero* t) { t->setImmunePhysic(true); }, 0},
    };
    int cell = 1;
    for (const Case& c : cases) {
        Values a;
        a.physicAttack = 300;
        a.magicAttack = 300;
        kqHero* attacker = addHero(ForceType::Left, cell, a);
        kqHero* target = addHero(ForceType::Right, cell++, Values{});
        if (c.setUp) c.setUp(attacker, target);
        const int64_t seed = seedFor(middle);
        kqCombatFormula::setRandomSeed(seed);
        formula->calcDamage(attacker, target, skillOf(attacker, c.skill));
        EXPECT_EQ(drawsSince(seed), c.draws) << c.name;
    }
}

// The check of isPrologueBattle makes sure the empty game data and the new role really give the
// prologue before any number is judged. The hit chance is not drawn there, so the first draw, 50,
// serves the variance and three draws are used instead of four.
TEST_F(DamageFormulaTest, ThePrologueNeverMisses) {
    g_GameData = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::object());
    g_GameEventMgr = createGameEventMgr();
    g_Self = createSelfRole();
    ASSERT_TRUE(kqCombatGlobal::isPrologueBattle());
    Values a;
    a.physicAttack = 300;
    a.hit = 0;  // would be clamped to a 700 per-mille chance outside the prologue
    kqHero* attacker = addHero(ForceType::Left, 1, a);
    kqHero* target = addHero(ForceType::Right, 1, Values{});
    const int64_t seed = seedFor({is(50), atLeast(6), atLeast(6), atLeast(6)});
    kqCombatFormula::setRandomSeed(seed);
    const kqDamageOutcome out = formula->calcDamage(attacker, target, skillOf(attacker, kPhysicSkill));
    EXPECT_EQ(out.result, EDamageResult::Hit);
    EXPECT_EQ(out.damage, 300);
    EXPECT_EQ(drawsSince(seed), 3);
    // MP for the hit: 300 of 100000 is 1 %, at least 2, times 2.3 in the prologue.
    EXPECT_EQ(target->state().mp(), 5);
}

// An immune target loses no HP, gains no MP and is not entered among the attacker's last targets;
// what remains is a bubble naming the kind of immunity. Physical and magic immunity together show
// as ImmuneAll, as does a hidden Zhangchunhua, even though the skill is of one type.
TEST_F(DamageFormulaTest, ImmunityTakesNothingAndTouchesNothing) {
    struct Case {
        std::function<void(kqHero*)> setUp;
        int skill;
        int bubble;
    };
    const Case cases[] = {
        {[](kqHero* t) { t->setImmunePhysic(true), t->setImmuneMagic(true); }, kMagicSkill, ECombatBubble::ImmuneAll},
        {[](kqHero* t) {
             t->kit = std::make_unique<kqZhangchunhuaKit>();
             t->kitAs<kqZhangchunhuaKit>()->setHidden(true);
         },
         kPhysicSkill, ECombatBubble::ImmuneAll},
        {[](kqHero* t) { t->setImmunePhysic(true); }, kPhysicSkill, ECombatBubble::ImmunePhysic},
        {[](kqHero* t) { t->setImmuneMagic(true); }, kMagicSkill, ECombatBubble::ImmuneMagic},
        {[](kqHero* t) { t->setImmuneSkillProperty(ESkillType::ESkillType_Huo); }, 900110,
         ECombatBubble::ImmuneSkillProperty},
    };
    // The loop's last case uses this skill, so its record is added first. Its skill type is the
    // one that target is immune to, while its damage type, magic, would get through.
    addSkillRecord(900110, ESkillDamageType::Magic, ESkillType::ESkillType_Huo);
    int cell = 1;
    for (const Case& c : cases) {
        Values a;
        a.physicAttack = a.magicAttack = 300;
        kqHero* attacker = addHero(ForceType::Left, cell, a);
        kqHero* target = addHero(ForceType::Right, cell++, Values{});
        c.setUp(target);
        const kqDamageOutcome out = hit(attacker, target, c.skill);
        EXPECT_EQ(out.result, EDamageResult::Immune);
        EXPECT_EQ(out.damage, 0);
        EXPECT_EQ(target->state().hp(), 100000);
        EXPECT_EQ(target->state().mp(), 0);
        EXPECT_TRUE(attacker->lastTargetList.empty());
        ASSERT_EQ(kqHeroView::of(target)->bubbleNodes.size(), 1u);
        EXPECT_EQ(kqHeroView::of(target)->bubbleNodes[0].bubbleType, c.bubble);
    }
    EXPECT_TRUE(h.logged("hit hero9001, immune damage"));
}

// The resist chance does not fall below 50 per mille, so a draw of at most 5 resists without any
// resist value set. resistPercent 1 takes off the whole 300, and the floor of 1 remains.
TEST_F(DamageFormulaTest, AFullyResistedHitStillCarriesOne) {
    Values a, t;
    a.physicAttack = 300;
    t.resistPercent = 1;
    kqHero* attacker = addHero(ForceType::Left, 1, a);
    kqHero* target = addHero(ForceType::Right, 1, t);
    const kqDamageOutcome out = hit(attacker, target, kPhysicSkill, {atMost(95), is(50), atLeast(6), atMost(5)});
    EXPECT_EQ(out.damage, 1);
    ASSERT_EQ(kqHeroView::of(target)->bubbleNodes.size(), 1u);
    EXPECT_EQ(kqHeroView::of(target)->bubbleNodes[0].bubbleType, ECombatBubble::Block);
}

// The result is rounded up. Bonuses multiply the base: 19.6 x 1.5 = 29.4 becomes 30, and doubling
// gives 39.2 and so 40. Pierce and block add and subtract, 19.6 + 10 - 5 = 24.6 and so 25. The
// attack share multiplies the damage rather than the attack: attack 200 would have given 200 - 120
// = 80, not 40. Block stops at 1, while a shield can take everything and leave 0.
TEST_F(DamageFormulaTest, ValueStepsOfAttackerAndTarget) {
    struct Case {
        const char* name;
        std::function<void(kqHero* attacker, kqHero* target)> setUp;
        int damage;
        // Values no buff changes, given at the start.
        std::function<void(Values& attacker, Values& target)> startValues = nullptr;
    };
    // 100 against 200 gives 19.6 before the steps.
    const Case cases[] = {
        {"none", nullptr, 20},
        {"infantry bonus", [](kqHero* a, kqHero*) { a->addBubingDamagePercent(0.5); }, 30},
        {"cavalry bonus on infantry", [](kqHero* a, kqHero*) { a->addQibingDamagePercent(0.5); }, 20},
        {"pierce and block", nullptr, 25, [](Values& a, Values& t) { a.pierceDamage = 10, t.block = 5; }},
        {"block beyond the damage", nullptr, 1, [](Values&, Values& t) { t.block = 500; }},
        {"stunned target", [](kqHero* a, kqHero* t) { a->changeModifier(kqModifier::ControlledDamage, 1), t->setHunmi(true); }, 40},
        {"attack share", [](kqHero* a, kqHero*) { a->addBuffPhysicAttack(1); }, 40},
        {"defence share", [](kqHero*, kqHero* t) { t->addBuffPhysicDefend(0.5); }, 10},
        {"round reduction", [](kqHero*, kqHero* t) { t->setFixPhysicRoundReduce(0.5); }, 10},
        {"focus", [](kqHero*, kqHero* t) { t->addFocusDamageRatio(1); }, 40},
        {"physical shield", [](kqHero*, kqHero* t) { t->setPhysicShield(15); }, 5},
        {"shield beyond the damage", [](kqHero*, kqHero* t) { t->setPMDamageShield(50); }, 0},
        {"ceiling",
         [](kqHero*, kqHero* t) {
             t->kit = std::make_unique<kqZhangheKit>();
             // The ceiling is a share of the target's HP: 0.0001 x 100000 = 10, which cuts the
             // 19.6.
             t->kitAs<kqZhangheKit>()->enableDamageCeiling(0.0001);
         },
         10},
    };
    int cell = 1;
    for (const Case& c : cases) {
        // There are more cases than the nine cells of a side, so the numbering starts over and a
        // cell is given out again.
        if (cell > 9) cell = 1;
        Values a, t;
        a.physicAttack = 100;
        t.physicDefend = 200;
        // startValues has to run before the heroes are made from the values; setUp works on the
        // finished heroes.
        if (c.startValues) c.startValues(a, t);
        kqHero* attacker = addHero(ForceType::Left, cell, a);
        kqHero* target = addHero(ForceType::Right, cell++, t);
        if (c.setUp) c.setUp(attacker, target);
        const kqDamageOutcome out = hit(attacker, target);
        EXPECT_EQ(out.damage, c.damage) << c.name;
        EXPECT_EQ(target->state().hp(), 100000 - c.damage) << c.name;
        // A hit absorbed to nothing changes no HP and gives no MP, but still counts as the attack.
        if (c.damage == 0) {
            EXPECT_EQ(target->state().mp(), 0) << c.name;
        }
        EXPECT_EQ(attacker->lastTargetList.size(), 1u) << c.name;
    }
}

// The ratio 2 doubles 19.6 to 39.2 and so 40. The percent hits use a skill of the same ratio but
// leave it out: with it, 1 % of 100000 would come to 2000.
TEST_F(DamageFormulaTest, SkillRatioScalesAllButPercentDamage) {
    Values a, t;
    a.physicAttack = 100;
    a.hp = 1000;
    t.physicDefend = 200;
    kqHero* attacker = addHero(ForceType::Left, 1, a);
    kqHero* target = addHero(ForceType::Right, 1, t);
    EXPECT_EQ(hit(attacker, target, kPhysicSkill, plainHit(), 2).damage, 40);

    drawNext(plainHit());
    const kqDamageOutcome percent =
        formula->calcDamage(attacker, target, skillOf(attacker, kPhysicSkill, 2), true, 0.01, EDamageHpCalc::Target);
    EXPECT_EQ(percent.damage, 1000);  // 1 % of the target's 100000
    drawNext(plainHit());
    const kqDamageOutcome ofAttacker =
        formula->calcDamage(attacker, target, skillOf(attacker, kPhysicSkill, 2), true, 0.1, EDamageHpCalc::Attack);
    EXPECT_EQ(ofAttacker.damage, 100);  // 10 % of the attacker's 1000
}

// For the boss, a share asked of the target's HP is taken from the attacker's: 5 % of 1000 is 50,
// where 5 % of the boss would be 50000. 50 % gives 500, which the cap of 98.04 cuts, and rounding
// up makes 99. The base enters the cap unrounded; five times a rounded 20 would be 100.
TEST_F(DamageFormulaTest, TheLegionBossTakesPercentOfTheAttackerAndAtMostFiveTimesTheBase) {
    system->combatType = COMBAT_TYPE_LEGIONBOSS;
    Values a, boss;
    a.physicAttack = 100;
    a.hp = 1000;
    boss.physicDefend = 200;
    boss.hp = 1000000;
    kqHero* attacker = addHero(ForceType::Left, 1, a);
    kqHero* target = addHero(ForceType::Right, 1, boss);
    ASSERT_TRUE(target->isBigBoss());
    struct Case {
        double percent;
        int damage;
    };
    // Base 19.6: the cap is 98.04.
    for (const Case& c : {Case{0.05, 50}, Case{0.5, 99}}) {
        drawNext(plainHit());
        kqBaseSkill* skill = skillOf(attacker, kPhysicSkill);
        const kqDamageOutcome out = formula->calcDamage(attacker, target, skill, true, c.percent, EDamageHpCalc::Target);
        EXPECT_EQ(out.damage, c.damage) << c.percent;
    }
    // An ordinary hit on the boss is capped too: a critical of 19.6 x 10 is 196.
    a.violentPercent = 10;
    // The new multiplier needs a new hero: the first was made before violentPercent was changed.
    attacker = addHero(ForceType::Left, 2, a);
    EXPECT_EQ(hit(attacker, target, kPhysicSkill, {atMost(95), is(50), atMost(5), atLeast(6)}).damage, 99);
}

// MP for a hit follows the share of HP lost, 160 of 1000 giving 16. Template 1003 gets half of it
// and 1038 three tenths. A kill gives the attacker 30, or 15 for template 1038, and the fallen
// hero gets nothing. Damage that equals the remaining HP, 160 of 160, already kills.
TEST_F(DamageFormulaTest, MpForTheHitTakenAndForTheKill) {
    struct Case {
        int targetAvatar;
        double targetHp;
        int attackerAvatar;
        int targetMp, attackerMp;
        bool killed;
    };
    // 160 damage of 1000 HP is 16 % of the maximum.
    const Case cases[] = {
        {kPlainTemplate, 1000, kPlainTemplate, 16, 0, false},
        {1003, 1000, kPlainTemplate, 8, 0, false},
        {1038, 1000, kPlainTemplate, 5, 0, false},  // 4.8, rounded away from 0
        {kPlainTemplate, 160, kPlainTemplate, 0, 30, true},
        {kPlainTemplate, 100, 1038, 0, 15, true},
    };
    int cell = 1;
    for (const Case& c : cases) {
        Values a, t;
        a.physicAttack = 300;
        t.physicDefend = 200;
        t.courage = 0.1;
        t.hp = c.targetHp;
        kqHero* attacker = addHero(ForceType::Left, cell, a, c.attackerAvatar);
        kqHero* target = addHero(ForceType::Right, cell++, t, c.targetAvatar);
        const kqDamageOutcome out = hit(attacker, target);
        EXPECT_EQ(out.killed, c.killed) << c.targetAvatar;
        EXPECT_EQ(target->state().mp(), c.targetMp) << c.targetAvatar;
        EXPECT_EQ(attacker->state().mp(), c.attackerMp) << c.attackerAvatar;
        // The left side sees its kills.
        bool killWord = false;
        for (const auto& bubble : kqHeroView::of(attacker)->bubbleNodes) killWord |= bubble.bubbleType == ECombatBubble::KillMpBack;
        EXPECT_EQ(killWord, c.killed);
    }
}

// The hero's own DeathAttack skill runs when the hit would kill and sets the immunity that cancels
// it. The lethal 300 stay readable through getDeathAttackDamage although the outcome says 0.
TEST_F(DamageFormulaTest, DeathImmunityCancelsALethalHit) {
    Values a, t;
    a.physicAttack = 300;
    t.hp = 100;
    kqHero* attacker = addHero(ForceType::Left, 1, a);
    kqHero* own = addHero(ForceType::Right, 1, t);
    own->skillList.push_back(std::make_unique<combattest::TestPassiveSkill>(
        own, 1, EPassiveTriggerType::DeathAttack, [](kqHero* h) { h->setImmuneDeathAttack(true); }));
    const kqDamageOutcome out = hit(attacker, own);
    EXPECT_EQ(out.damage, 0);
    EXPECT_EQ(own->state().hp(), 100);
    EXPECT_EQ(own->state().mp(), 0);
    EXPECT_EQ(own->getDeathAttackDamage(), 300);
    EXPECT_FALSE(out.killed);

    // A friend's guard saves another hero of the side.
    kqHero* guarded = addHero(ForceType::Right, 2, t);
    kqHero* guard = addHero(ForceType::Right, 3, Values{});
    // This skill is given no action: having it on the side is enough to hold off a hero's lethal
    // hit, whereas a treasure ignores it.
    guard->skillList.push_back(
        std::make_unique<combattest::TestPassiveSkill>(guard, 2, EPassiveTriggerType::DeathAttack_NahunCheck));
    EXPECT_EQ(hit(attacker, guarded).damage, 0);
    EXPECT_EQ(guarded->state().hp(), 100);
}

// The target holds the Guard flag and zhoutai the kit with factor 0.5, so 300 x 0.5 = 150 goes to
// him and the target keeps its HP and gains no MP. His 100 HP do not last, and the kill, the MP
// reward and the last target refer to him, not to the hero aimed at. The ZhuanYi bubble still
// appears over that hero.
TEST_F(DamageFormulaTest, ZhoutaiTakesOverTheHitAndCountsForTheKill) {
    Values a, t, z;
    a.physicAttack = 300;
    z.hp = 100;
    kqHero* attacker = addHero(ForceType::Left, 1, a);
    kqHero* target = addHero(ForceType::Right, 1, t);
    kqHero* zhoutai = addHero(ForceType::Right, 2, z, 1032);
    zhoutai->skillList.push_back(std::make_unique<kqBaseSkill>(zhoutai, SKILLID_ZHOUTAI_3));
    target->holdFlag(kqFighterFlag::Guard);
    zhoutai->kit = std::make_unique<kqZhoutaiKit>();
    zhoutai->kitAs<kqZhoutaiKit>()->setGuardDamageFactor(0.5);
    const kqDamageOutcome out = hit(attacker, target);
    EXPECT_EQ(out.damage, 150);
    EXPECT_TRUE(out.killed);
    EXPECT_EQ(target->state().hp(), 100000);
    EXPECT_EQ(target->state().mp(), 0);
    EXPECT_TRUE(zhoutai->isDie());
    EXPECT_EQ(attacker->state().mp(), 30);
    ASSERT_EQ(attacker->lastTargetList.size(), 1u);
    EXPECT_EQ(attacker->lastTargetList[0].get(), zhoutai);
    ASSERT_FALSE(kqHeroView::of(target)->bubbleNodes.empty());
    EXPECT_EQ(kqHeroView::of(target)->bubbleNodes.back().bubbleType, ECombatBubble::ZhuanYi);
}

// A quarter of the 300 goes back: the target takes 225 and the attacker 75, 1000 - 75 = 925. The
// reflect rate is a fraction, so 1 succeeds on any draw, which is still taken as the fifth.
TEST_F(DamageFormulaTest, ReflectionAndPrideHurtTheAttacker) {
    Values a, t;
    a.physicAttack = 300;
    a.hp = 1000;
    kqHero* attacker = addHero(ForceType::Left, 1, a);
    kqHero* target = addHero(ForceType::Right, 1, t);
    target->changeModifier(kqModifier::ReflectRate, 1);  // 1000 per mille
    target->changeModifier(kqModifier::ReflectPercent, 0.25);
    EXPECT_EQ(hit(attacker, target, kPhysicSkill, {atMost(95), is(50), atLeast(6), atLeast(6), atMost(99)}).damage,
              225);
    EXPECT_EQ(attacker->state().hp(), 925);

    kqHero* proud = addHero(ForceType::Right, 2, t);
    proud->kit = std::make_unique<kqWeiyanKit>();
    proud->kitAs<kqWeiyanKit>()->enablePride(0.5, 0.1);
    // Pride raises the hit by half to 450, and the attacker loses a tenth of the unraised 300: 925
    // - 30 = 895.
    EXPECT_EQ(hit(attacker, proud).damage, 450);
    EXPECT_EQ(attacker->state().hp(), 895);
    // lbSkillName may be null when no skill name was shown; the empty text then fails the
    // comparison instead of crashing the test.
    EXPECT_EQ(kqHeroView::of(proud)->lbSkillName ? kqHeroView::of(proud)->lbSkillName->getString() : "", getStringTable(600013));
}

// The buff record goes into the table before createBuff is asked for id 11. The hit itself removes
// the buff and shows the skill's name over the target, not over huangzhong.
TEST_F(DamageFormulaTest, HuangzhongBreaksFullImmunity) {
    config->put<kqBuffTable>();
    kqBuffRecord record;
    record.id = 11;
    record.buffType = BUFF_TYPE_IMMUNE_ALLDAMAGE;
    config->edit<kqBuffTable>().records[11] = record;
    Values a;
    a.physicAttack = 300;
    kqHero* huangzhong = addHero(ForceType::Left, 1, a, 1044);
    // The fixture has no skill registry: the kit the registry gives his template.
    huangzhong->kit = std::make_unique<kqHuangzhongKit>();
    kqHero* target = addHero(ForceType::Right, 1, Values{});
    // The assertion gives the later check its meaning: a buff that was not created would also
    // count as gone.
    ASSERT_TRUE(g_BuffSystem->createBuff(target, target, 11));
    hit(huangzhong, target);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(target, 11));
    EXPECT_EQ(kqHeroView::of(target)->lbSkillName ? kqHeroView::of(target)->lbSkillName->getString() : "", getStringTable(400040));
}

TEST_F(DamageFormulaTest, SurvivorsOfCaocaoAndZhugeliangGatherTheirPoints) {
    Values a;
    a.physicAttack = 300;
    kqHero* attacker = addHero(ForceType::Left, 1, a);
    kqHero* caocao = addHero(ForceType::Right, 1, Values{}, 1016);
    kqHero* zhuge = addHero(ForceType::Right, 2, Values{}, 1027);
    caocao->kit = std::make_unique<kqCaocaoKit>();
    zhuge->kit = std::make_unique<kqZhugeliangKit>();
    caocao->heroBattleData->HeroMainAttrInfo->SkillId = {0, 0, 0, 10160003, 0, 0};
    caocao->heroBattleData->HeroMainAttrInfo->SkillLevel = {0, 0, 0, 1, 0, 0};
    zhuge->heroBattleData->HeroMainAttrInfo->SkillId = {0, 0, 0, 10270003, 0, 0};
    zhuge->heroBattleData->HeroMainAttrInfo->SkillLevel = {0, 0, 0, 1, 0, 0};
    hit(attacker, caocao);
    EXPECT_EQ(caocao->energy->getYiTian(), 1);
    // Zhugeliang's point is a 500 per-mille draw of its own, after the hit's four.
    const int64_t seed = seedFor({atMost(95), is(50), atLeast(6), atLeast(6), is(51)});
    kqCombatFormula::setRandomSeed(seed);
    formula->calcDamage(attacker, zhuge, skillOf(attacker, kPhysicSkill));
    EXPECT_EQ(drawsSince(seed), 5);
    EXPECT_EQ(zhuge->energy->getLeiJie(), 0);
    hit(attacker, zhuge, kPhysicSkill, {atMost(95), is(50), atLeast(6), atLeast(6), is(50)});
    EXPECT_EQ(zhuge->energy->getLeiJie(), 1);
}

TEST_F(DamageFormulaTest, MissingPartsAreRefusedWithALogLine) {
    kqHero* hero = addHero(ForceType::Left, 1, Values{});
    // A hit without a target comes back as an outcome of 0 damage with a log line, so the caller
    // gets a usable result instead of a crash.
    const kqDamageOutcome out = formula->calcDamage(hero, nullptr, skillOf(hero, kPhysicSkill));
    EXPECT_EQ(out.damage, 0);
    EXPECT_TRUE(h.logged("calcDamage: a hit needs an attacker, a target and a skill"));

    // A share that is no number takes nothing rather than poisoning HP and the statistics.
    kqHero* target = addHero(ForceType::Right, 1, Values{});
    drawNext(plainHit());
    // Ordered comparisons with NaN are false, so a simple upper or lower limit may let it through.
    // HP and the attacker's damage statistic are both checked, because one NaN added to a sum
    // stays in it.
    const kqDamageOutcome nan = formula->calcDamage(hero, target, skillOf(hero, kPhysicSkill), true,
                                                    std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(nan.damage, 0);
    EXPECT_EQ(target->state().hp(), 100000);
    EXPECT_EQ(hero->getDamageStat(), 0);
    EXPECT_TRUE(h.logged("the damage is no finite number; counted as 0"));
}

// The function gets the target and the result, not the skill. Immune therefore gives Unknown: the
// kind of immunity, which decides that bubble, cannot be told from the result.
TEST_F(DamageFormulaTest, BubbleKindOfAHit) {
    kqHero* left = addHero(ForceType::Left, 1, Values{});
    kqHero* right = addHero(ForceType::Right, 1, Values{});
    struct Case {
        kqHero* target;
        int result, bubble;
    };
    for (const Case& c : {Case{left, EDamageResult::Hit, ECombatBubble::SelfDecHp},
                          Case{right, EDamageResult::Hit, ECombatBubble::EnemyDecHp},
                          Case{left, EDamageResult::Violent, ECombatBubble::SelfViolentDecHp},
                          Case{right, EDamageResult::Violent, ECombatBubble::EnemyViolentDecHp},
                          Case{right, EDamageResult::Unhit, ECombatBubble::Unhit},
                          Case{right, EDamageResult::Immune, ECombatBubble::Unknown}}) {
        EXPECT_EQ(kqCombatFormula::getDamageBubbleType(c.target, c.result), c.bubble);
    }
}

}  // namespace

namespace {

// Reuses the hit helper and its draws for rules that sit in a hero's kit. The tests switch a rule
// on through the kit and compare the hit, HP or MP with what the plain formula gives.
class HeroKitStepTest : public DamageFormulaTest {
protected:
    // A hero of the side with that kit in place of its own.
    template <class Kit>
    std::pair<kqHero*, Kit*> withKit(int side, int cell, const Values& v) {
        // The hero owns the kit; the second pointer of the pair leads into it and holds only as
        // long as the hero keeps that kit.
        kqHero* hero = addHero(side, cell, v);
        hero->kit = std::make_unique<Kit>();
        return {hero, hero->kitAs<Kit>()};
    }
    // Attack 300 makes a plain hit of exactly 300 on a default target, and 1000 HP keeps shares of
    // the hero's HP easy to read off.
    static Values strong() {
        Values a;
        a.physicAttack = 300;
        a.hp = 1000;
        return a;
    }
};

// At 1000 HP he adds 0.01 x 1000 = 10 to the 300 and pays 50 HP. At 400, below half, the damage is
// halved to 150 and 0.1 of it, 15, comes back as HP: 400 + 15 = 415.
TEST_F(HeroKitStepTest, LiubeisTwinSwordsAddAndCostAtHalfHpAndHalveAndHealBelow) {
    auto [liubei, kit] = withKit<kqLiubeiKit>(ForceType::Left, 1, strong());
    kqHero* target = addHero(ForceType::Right, 1, Values{});
    EXPECT_EQ(hit(liubei, target).damage, 300) << "not his rule yet";
    kit->enableTwinSwords(0.01, 0.1);
    EXPECT_EQ(hit(liubei, target).damage, 310);
    EXPECT_EQ(liubei->state().hp(), 950);
    liubei->setHp(400);
    EXPECT_EQ(hit(liubei, target).damage, 150);
    EXPECT_EQ(liubei->state().hp(), 415);
}

// The survivor is hit first, against the attack read beforehand, to show that damage alone adds
// nothing. The kill then adds the 0.1 given to enableKillBonus.
TEST_F(HeroKitStepTest, LvbuGainsSkillAttackForEachKill) {
    auto [lvbu, kit] = withKit<kqLvbuKit>(ForceType::Left, 1, strong());
    kit->enableKillBonus(0.1);
    Values weak;
    weak.hp = 100;
    kqHero* survivor = addHero(ForceType::Right, 1, Values{});
    kqHero* victim = addHero(ForceType::Right, 2, weak);
    const double attack = lvbu->getSkillPhysicDamage();
    hit(lvbu, survivor);
    EXPECT_EQ(lvbu->getSkillPhysicDamage(), attack);
    ASSERT_TRUE(hit(lvbu, victim).killed);
    EXPECT_DOUBLE_EQ(lvbu->getSkillPhysicDamage(), attack + 0.1);
    EXPECT_EQ(kqHeroView::of(lvbu)->lbSkillName ? kqHeroView::of(lvbu)->lbSkillName->getString() : "", getStringTable(400030));
}

// The plain hero takes the same hit, so the MP for the hit itself cancels out and the difference
// is the bonus: 4.5, counted as 5. The positive 200 is a heal and must not set it off.
TEST_F(HeroKitStepTest, LusuGainsMpOnEveryDamageAimedAtHim) {
    kqHero* attacker = addHero(ForceType::Left, 1, strong());
    kqHero* plain = addHero(ForceType::Right, 1, Values{});
    auto [lusu, kit] = withKit<kqLusuKit>(ForceType::Right, 2, Values{});
    kit->enableMpOnDamage(4.5, "Phản Hồi");
    hit(attacker, plain);
    hit(attacker, lusu);
    EXPECT_EQ(lusu->state().mp(), plain->state().mp() + 5) << "rounded up, as every MP change";
    EXPECT_EQ(kqHeroView::of(lusu)->lbSkillName ? kqHeroView::of(lusu)->lbSkillName->getString() : "", "Phản Hồi");
    lusu->addAndDecHp(200);
    EXPECT_EQ(lusu->state().mp(), plain->state().mp() + 5) << "a heal gives nothing";
}

// Draw 96 is just above the limit of 95, so the hit misses. The reward is 4 MP and 50 HP, and his
// HP is lowered to 500 first so that the gain has room to show.
TEST_F(HeroKitStepTest, WeiyanIsRewardedForAMiss) {
    kqHero* attacker = addHero(ForceType::Left, 1, strong());
    Values w;
    w.hp = 1000;
    auto [weiyan, kit] = withKit<kqWeiyanKit>(ForceType::Right, 1, w);
    kit->enableDodgeReward(4);
    weiyan->setHp(500);
    EXPECT_EQ(hit(attacker, weiyan, kPhysicSkill, {is(96)}).result, EDamageResult::Unhit);
    EXPECT_EQ(weiyan->state().hp(), 550);
    EXPECT_EQ(weiyan->state().mp(), 4);
    EXPECT_EQ(kqHeroView::of(weiyan)->lbSkillName ? kqHeroView::of(weiyan)->lbSkillName->getString() : "", getStringTable(600012));
}

// Of 101 he keeps 51 (50.5 rounded up) and the healer gets 51, so 100 becomes 151 for both. The
// later heals of 10 reach him whole, 151 + 10 + 10 = 171, and the healer at 1 HP stays at 1.
TEST_F(HeroKitStepTest, XiahoudunSharesAnotherHerosHealWithTheHealer) {
    Values v;
    v.hp = 1000;
    auto [xiahoudun, kit] = withKit<kqXiahoudunKit>(ForceType::Left, 1, v);
    kqHero* healer = addHero(ForceType::Left, 2, v);
    xiahoudun->setHp(100);
    healer->setHp(100);
    kit->enableSharedHealing(0.5);
    xiahoudun->addAndDecHp(101, false, 1, std::nullopt, healer);
    EXPECT_EQ(xiahoudun->state().hp(), 151) << "half of it, rounded up";
    EXPECT_EQ(healer->state().hp(), 151);
    // His own heal, and a heal by a healer at 1 HP, are not shared.
    xiahoudun->addAndDecHp(10, false, 1, std::nullopt, xiahoudun);
    healer->setHp(1);
    xiahoudun->addAndDecHp(10, false, 1, std::nullopt, healer);
    EXPECT_EQ(xiahoudun->state().hp(), 171);
    EXPECT_EQ(healer->state().hp(), 1);
}

}  // namespace
