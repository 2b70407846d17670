// The buff kinds: what each puts on its carrier and takes back exactly, the overlaps of flags,
// the shields, the timed kinds, the hero marks and the records with bad numbers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/gamecore/skill/kits/kqZhoutaiKit.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/buff/kqControlBuffs.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "tests/game/gamecore/buff/BuffTestSupport.hpp"

namespace {

using combattest::Values;

// Shortens the steps the tests repeat: write a record, give it to a hero, strike once. Buffs end
// either by removeBuff, at once, or by an update of the buff system, so a test that changes HP,
// time or a shield must update before it looks for the end.
class BuffKindsTest : public bufftest::BuffBattleTest {
protected:
    // The defaults write real zeros into both parameters, which is not the same as a record
    // without them. The reference lets a test change the record further.
    kqBuffRecord& addBuff(int id, int type, double p1 = 0, double p2 = 0, int rounds = 2, int replace = BUFF_REPLACE) {
        return record(id, type, p1, p2, rounds, replace);
    }
    // The buffs are given without a caster. The shared pointer lets a test question the buff
    // itself.
    std::shared_ptr<kqBaseBuff> give(kqHero* target, int id) { return g_BuffSystem->createBuff(nullptr, target, id); }
    // One hit of a plain physical or magic attack that lands without critical or resist.
    kqDamageOutcome hit(kqHero* attacker, kqHero* target, int skillId = kPhysicSkill) {
        // The draws are set before each strike, so two hits differ only by the buffs between them
        // and their damage can be compared directly.
        drawNext({atMost(95), is(50), atLeast(6), atLeast(6)});
        return formula->calcDamage(attacker, target, skillOf(attacker, skillId));
    }

    // Made anew with the fixture for each test and released with it.
    std::unique_ptr<kqCombatFormula> formula{kqCombatFormula::create()};
};

// ---- Stat kinds -----------------------------------------------------------------------------------

TEST_F(BuffKindsTest, PhysicalDefenceDownMakesPhysicalDamageLargerUntilBothEnd) {
    // Both lower the same stat by a tenth but last one and two rounds, so they end one after the
    // other.
    addBuff(6, BUFF_TYPE_PROPERTY_PHYSICDEFEND, -0.1, 0, 1);
    addBuff(32, BUFF_TYPE_PROPERTY_PHYSICDEFEND, -0.1, 0, 2);
    Values a;
    a.physicAttack = 5000;
    kqHero* attacker = addHero(ForceType::Left, 1, a);
    kqHero* target = addHero(ForceType::Right, 1);
    beginRound(1);
    const double plain = static_cast<double>(hit(attacker, target).damage);
    // Above 1000 a tenth is more than 100, so the tolerance of 1 used below cannot hide a missing
    // or doubled buff.
    ASSERT_GT(plain, 1000);
    give(target, 6);
    EXPECT_NEAR(static_cast<double>(hit(attacker, target).damage), plain * 1.1, 1);
    give(target, 32);
    // The two ratios add up: -0.1 and -0.1 give 1.2 times the plain damage, not 1.1 * 1.1 = 1.21.
    EXPECT_NEAR(static_cast<double>(hit(attacker, target).damage), plain * 1.2, 1);
    // Given in round 1, the one-round buff ends as round 2 starts and the two-round buff as round
    // 3 starts. After that the damage must match the plain hit exactly.
    beginRound(2);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(target, 6));
    EXPECT_NEAR(static_cast<double>(hit(attacker, target).damage), plain * 1.1, 1) << "the other stays";
    beginRound(3);
    EXPECT_EQ(static_cast<double>(hit(attacker, target).damage), plain);
    EXPECT_EQ(target->state().ratio(kqFightValue::PhysicDefend), 0);
}

TEST_F(BuffKindsTest, EveryStatKindPutsItsValuesOnAndTakesExactlyThemOff) {
    // One row for each kind: where its parameters are added and whether it counts as a debuff. A
    // null second reader means the kind puts nothing on a second total.
    struct Case {
        int type;
        std::function<double(const kqHero&)> first, second;  // the totals p1 and p2 go to
        bool debuffWith01AndMinus02;  // param1 0.1, param2 -0.2
    };
    // The makers copy the enum value into the reader they return, so the reader stays valid after
    // the call that made it.
    const auto total = [](kqModifier m) { return [m](const kqHero& h) { return h.state().modifier(m); }; };
    const auto ratio = [](kqFightValue v) { return [v](const kqHero& h) { return h.state().ratio(v); }; };
    // The rows marked true count 0.1 as a debuff. In the other rows 0.1 is a gain, and in the
    // pairs the -0.2 beside it does not change that.
    const Case cases[] = {
        {BUFF_TYPE_PROPERTY_PHYSICATTACK, ratio(kqFightValue::PhysicAttack), nullptr, false},
        {BUFF_TYPE_PROPERTY_PHYSICDEFEND, ratio(kqFightValue::PhysicDefend), nullptr, false},
        {BUFF_TYPE_PROPERTY_MAGICATTACK, ratio(kqFightValue::MagicAttack), nullptr, false},
        {BUFF_TYPE_PROPERTY_MAGICDEFEND, ratio(kqFightValue::MagicDefend), nullptr, false},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK_PHYSICDEFEND, ratio(kqFightValue::PhysicAttack),
         ratio(kqFightValue::PhysicDefend), false},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICDEFEND, ratio(kqFightValue::PhysicAttack),
         ratio(kqFightValue::MagicDefend), false},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICATTACK, ratio(kqFightValue::PhysicAttack),
         ratio(kqFightValue::MagicAttack), false},
        {BUFF_TYPE_PROPERTY_PHYSICDEFEND_MAGICDEFEND, ratio(kqFightValue::PhysicDefend),
         ratio(kqFightValue::MagicDefend), false},
        {BUFF_TYPE_PROPERTY_MAGICATTACK_MAGICDEFEND, ratio(kqFightValue::MagicAttack), ratio(kqFightValue::MagicDefend),
         false},
        {BUFF_TYPE_PROPERTY_MAGICATTACK_PHYSICDEFEND, ratio(kqFightValue::MagicAttack),
         ratio(kqFightValue::PhysicDefend), false},
        {BUFF_TYPE_PROPERTY_HIT, ratio(kqFightValue::Hit), nullptr, false},
        {BUFF_TYPE_PROPERTY_DODGE, ratio(kqFightValue::Dodge), nullptr, false},
        {BUFF_TYPE_PROPERTY_VIOLENT, ratio(kqFightValue::Violent), nullptr, false},
        {BUFF_TYPE_PROPERTY_TOUGH, ratio(kqFightValue::Tough), nullptr, false},
        {BUFF_TYPE_PROPERTY_RESIST, ratio(kqFightValue::Resist), nullptr, false},
        {BUFF_TYPE_PROPERTY_HP, total(kqModifier::TurnHp), nullptr, false},
        {BUFF_TYPE_PROPERTY_MP, total(kqModifier::TurnMp), nullptr, false},
        {BUFF_TYPE_SKILL_PROPERTY_FENG, total(kqModifier::FengDamage), nullptr, true},
        {BUFF_TYPE_SKILL_PROPERTY_LEI, total(kqModifier::LeiDamage), nullptr, true},
        {BUFF_TYPE_SKILL_PROPERTY_SHUI, total(kqModifier::ShuiDamage), nullptr, true},
        {BUFF_TYPE_SKILL_PROPERTY_HUO, total(kqModifier::HuoDamage), nullptr, true},
        {BUFF_TYPE_SKILL_PROPERTY_TU, total(kqModifier::TuDamage), nullptr, true},
        {BUFF_TYPE_FOCUS_DAMAGE, total(kqModifier::FocusDamage), nullptr, true},
    };
    Values v;
    // A round base for the last check: 800 * 1.25 = 1000.
    v.hit = 800;
    kqHero* hero = addHero(ForceType::Left, 1, v);
    int id = 100;
    for (const Case& c : cases) {
        // Each case gets its own id, from 101 upwards and below the 200 used at the end, so no
        // record or buff replaces another.
        ++id;
        // A total that already holds something: the buff adds on top and leaves it on removal.
        const double before1 = c.first(*hero), before2 = c.second ? c.second(*hero) : 0;
        addBuff(id, c.type, 0.1, -0.2);
        auto buff = give(hero, id);
        ASSERT_TRUE(buff) << c.type;
        EXPECT_NEAR(c.first(*hero), before1 + 0.1, 1e-9) << c.type;
        if (c.second) {
            EXPECT_NEAR(c.second(*hero), before2 - 0.2, 1e-9) << c.type;
        }
        EXPECT_EQ(buff->isDebuff(), c.debuffWith01AndMinus02) << c.type;
        // Changing the shared record after the creation changes nothing at removal.
        config->edit<kqBuffTable>().records[id].param1 = 5;
        // The record now says 5 while the buff put on 0.1. A removal that read the record again
        // would leave the total 4.9 too low.
        g_BuffSystem->removeBuff(hero, id);
        EXPECT_NEAR(c.first(*hero), before1, 1e-9) << c.type;
        if (c.second) {
            EXPECT_NEAR(c.second(*hero), before2, 1e-9) << c.type;
        }
    }
    // The resist row watches only one of the two totals the kind touches; this one shows that the
    // other also came back to zero.
    EXPECT_NEAR(hero->state().ratio(kqFightValue::MagicResist), 0, 1e-9)
        << "the resist kind raised and lowered both resists";
    // The stats follow their totals at once.
    addBuff(200, BUFF_TYPE_PROPERTY_HIT, 0.25);
    // The value itself is read this time, not the ratio: it is worked out anew both when the buff
    // comes and when it goes.
    give(hero, 200);
    EXPECT_DOUBLE_EQ(hero->state().value(kqFightValue::Hit), 1000);
    g_BuffSystem->removeBuff(hero, 200);
    EXPECT_DOUBLE_EQ(hero->state().value(kqFightValue::Hit), 800);
}

// The sign decides differently by kind. A single stat or maximum HP is a debuff when lowered, a
// pair only when both halves are lowered, and a lowered skill property is not one. Focus damage is
// a debuff at -1 here and at 0.1 in the test above.
TEST_F(BuffKindsTest, DebuffRulesOfTheStatKinds) {
    struct Case {
        int type;
        double p1, p2;
        bool debuff;
    };
    const Case cases[] = {
        {BUFF_TYPE_PROPERTY_PHYSICATTACK, -0.1, 0, true},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICATTACK, -0.1, -0.1, true},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICATTACK, 0.1, -0.1, false},
        {BUFF_TYPE_PROPERTY_MAXHP, -0.1, 0, true},
        {BUFF_TYPE_SKILL_PROPERTY_HUO, -0.3, 0, false},
        {BUFF_TYPE_FOCUS_DAMAGE, -1, 0, true},
    };
    kqHero* hero = addHero(ForceType::Left, 1);
    int id = 300;
    for (const Case& c : cases) {
        // A new id for each case keeps the earlier buffs out of the way, though they all stay on
        // the same hero.
        addBuff(++id, c.type, c.p1, c.p2, 2, BUFF_ADD);
        EXPECT_EQ(give(hero, id)->isDebuff(), c.debuff) << c.type << " " << c.p1;
    }
}

TEST_F(BuffKindsTest, MaximumHpGrowsWithTheBuffAndHpIsCutBackAtItsEnd) {
    addBuff(23, BUFF_TYPE_PROPERTY_MAXHP, 0.2);
    Values v;
    v.hp = 1000;
    kqHero* hero = addHero(ForceType::Left, 1, v);
    // Below the maximum, so the change of HP can be told apart from a refill. The buff adds 200 to
    // the maximum and the same 200 to HP: 600 becomes 800.
    hero->setHp(600);
    give(hero, 23);
    EXPECT_DOUBLE_EQ(hero->state().maxHp(), 1200);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 800);
    // The added HP is not taken back: 800 still fits under 1000. Only what stands above the old
    // maximum is cut.
    g_BuffSystem->removeBuff(hero, 23);
    EXPECT_DOUBLE_EQ(hero->state().maxHp(), 1000);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 800);

    give(hero, 23);
    // 1150 fits under 1200 but not under 1000, so this removal has to cut 150.
    hero->setHp(1150);
    g_BuffSystem->removeBuff(hero, 23);
    EXPECT_DOUBLE_EQ(hero->state().hp(), 1000);
}

TEST_F(BuffKindsTest, ALoweringTheBigBossRefusedIsGivenBackAsNothing) {
    addBuff(70, BUFF_TYPE_PROPERTY_MAXHP, -0.5);
    // Set before the hero is added. With this combat type the hero on the right counts as the big
    // boss, which the assert below makes sure of.
    system->combatType = COMBAT_TYPE_LEGIONBOSS;
    Values v;
    v.hp = 1000;
    kqHero* boss = addHero(ForceType::Right, 1, v);
    ASSERT_TRUE(boss->isBigBoss());
    give(boss, 70);
    EXPECT_DOUBLE_EQ(boss->state().maxHp(), 1000);
    // The removal must undo what was applied, not what the record says. Giving back 0.5 here would
    // raise the maximum to 1500.
    g_BuffSystem->removeBuff(boss, 70);
    EXPECT_DOUBLE_EQ(boss->state().maxHp(), 1000) << "nothing given back for a change never made";
    EXPECT_DOUBLE_EQ(boss->state().maxHpRatio(), 0);
}

// ---- Flags held by several buffs --------------------------------------------------------------------

TEST_F(BuffKindsTest, TheSecondImmunityHoldsOnTheVeryNextHitAfterTheFirstEnds) {
    // The two overlap on physical damage: the first lasts one round, the second three rounds and
    // covers magic as well.
    addBuff(10, BUFF_TYPE_IMMUNE_PHYSICDAMAGE, 0, 0, 1);
    addBuff(11, BUFF_TYPE_IMMUNE_ALLDAMAGE, 0, 0, 3);
    Values a;
    a.physicAttack = 500;
    kqHero* attacker = addHero(ForceType::Left, 1, a);
    kqHero* target = addHero(ForceType::Right, 1);
    beginRound(1);
    give(target, 10);
    give(target, 11);
    // This ends the first buff while the second still holds the physical flag. If the end simply
    // cleared the flag, the next hit would land.
    beginRound(2);
    ASSERT_FALSE(g_BuffSystem->heroHasBuff(target, 10));
    EXPECT_TRUE(target->isImmunePhysic());
    EXPECT_EQ(hit(attacker, target).result, EDamageResult::Immune) << "before the carrier's own turn";
    EXPECT_EQ(hit(attacker, target, kMagicSkill).result, EDamageResult::Immune);
    // Round 3 is skipped: the end follows from the round number, 1 + 3 = 4, and not from how many
    // rounds were started.
    beginRound(4);
    EXPECT_FALSE(target->isImmunePhysic());
    EXPECT_FALSE(target->isImmuneMagic());
    EXPECT_EQ(hit(attacker, target).result, EDamageResult::Hit);
}

TEST_F(BuffKindsTest, AControlFlagStaysWithoutAGapWhileAnotherHolds) {
    // Pairs a control kind with the hero's question that must answer yes while a buff of that kind
    // is held.
    struct Case {
        int type;
        std::function<bool(const kqHero&)> flag;
    };
    const Case cases[] = {
        {BUFF_TYPE_CONTROL_HUNMI, [](const kqHero& h) { return h.isHunmi(); }},
        {BUFF_TYPE_CONTROL_MABI, [](const kqHero& h) { return h.isMabi(); }},
        {BUFF_TYPE_CONTROL_MEIHUO, [](const kqHero& h) { return h.isMeihuo(); }},
        {BUFF_TYPE_CONTROL_CHENMO, [](const kqHero& h) { return h.isChenmo(); }},
    };
    int cell = 0, id = 400;
    for (const Case& c : cases) {
        kqHero* hero = addHero(ForceType::Left, ++cell);
        // The declarators are evaluated from left to right, so the shorter buff always gets the
        // lower id, 401 and 402 in the first case.
        const int shorter = ++id, longer = ++id;
        addBuff(shorter, c.type, 0, 0, 1);
        addBuff(longer, c.type, 0, 0, 3);
        beginRound(1);
        give(hero, shorter);
        give(hero, longer);
        EXPECT_TRUE(c.flag(*hero)) << c.type;
        // Removed by hand, so no update comes between the removal and the check: the flag must
        // never drop for a moment.
        g_BuffSystem->removeBuff(hero, shorter);
        EXPECT_TRUE(c.flag(*hero)) << c.type << ": held by the other at once";
        g_BuffSystem->removeBuff(hero, longer);
        EXPECT_FALSE(c.flag(*hero)) << c.type;
        // A control ends with its carrier's death.
        give(hero, longer);
        // Setting HP to zero does not yet clear anything the test looks at; the update that
        // follows finds the dead carrier and ends the control.
        hero->setHp(0);
        g_BuffSystem->update(0);
        EXPECT_FALSE(c.flag(*hero)) << c.type;
        EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, longer)) << c.type;
    }
}

TEST_F(BuffKindsTest, AControlRunsTheBeControledPassivesFirst) {
    addBuff(1, BUFF_TYPE_CONTROL_HUNMI, 0, 0, 1);
    kqHero* hero = addHero(ForceType::Left, 1);
    // Starts as true, so a passive that never ran would fail the check below as well.
    bool comaWhenRun = true;
    hero->skillList.push_back(std::make_unique<combattest::TestPassiveSkill>(
        hero, 900200, EPassiveTriggerType::BeControled, [&](kqHero* h) { comaWhenRun = h->isHunmi(); }));
    // The list owns the skill; this pointer is good as long as the skill stays in the list.
    auto* passive = static_cast<combattest::TestPassiveSkill*>(hero->skillList.back().get());
    give(hero, 1);
    EXPECT_EQ(passive->runs, 1);
    // The passive saw the hero still free, and only afterwards did the flag go up. A passive that
    // answers a control relies on this order.
    EXPECT_FALSE(comaWhenRun);
    EXPECT_TRUE(hero->isHunmi());
}

TEST_F(BuffKindsTest, ADazeLastsThreeSecondsOfBattleTimeWhateverItsRounds) {
    // Zero rounds would end a buff counted in rounds at once, so its survival shows that only time
    // counts.
    addBuff(2, BUFF_TYPE_CONTROL_XUANYUN, 0, 0, 0);
    kqHero* hero = addHero(ForceType::Left, 1);
    beginRound(1);
    give(hero, 2);
    EXPECT_FALSE(hero->isHunmi()) << "no flag";
    // 89 frames are about 2.97 s, one frame short of the three seconds.
    for (int i = 0; i < 89; ++i) g_BuffSystem->update(1.0 / 30);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 2));
    beginRound(2);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 2)) << "rounds do not end it";
    // The round start above added no time, so this frame reaches three seconds. The small extra
    // covers rounding in the sum of many thirtieths.
    g_BuffSystem->update(1.0 / 30 + 1e-6);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 2));
}

// ---- Shields ---------------------------------------------------------------------------------------

TEST_F(BuffKindsTest, PhysicalThenBothKindsShieldTakeAHitInTurn) {
    addBuff(80, BUFF_TYPE_SHIELD_PHYSIC, 100, 0, 3);
    addBuff(37, BUFF_TYPE_SHIELD_PHYSICMAGIC, 50, 0, 3);
    kqHero* hero = addHero(ForceType::Left, 1);
    beginRound(1);
    give(hero, 80);
    give(hero, 37);
    EXPECT_EQ(hero->getMsPercent(), 100);
    // The physical shield gives its 100 first and the shared one the remaining 20, so nothing gets
    // through and 30 of the 50 are left.
    EXPECT_DOUBLE_EQ(hero->useDamageShield(120, ESkillDamageType::Physic), 0);
    EXPECT_DOUBLE_EQ(hero->getPhysicShield(), 0);
    EXPECT_DOUBLE_EQ(hero->getPMDamageShield(), 30);
    // An empty shield's buff stays until an update looks at it; zero time is enough.
    g_BuffSystem->update(0);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 80)) << "used up, it ends in its start round";
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 37));
    // Magic damage meets only the shared shield: its last 30 are used and 120 - 30 = 90 gets
    // through.
    EXPECT_DOUBLE_EQ(hero->useDamageShield(120, ESkillDamageType::Magic), 90);
    g_BuffSystem->update(0);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 37));
}

TEST_F(BuffKindsTest, AShieldNeverRunsOutByRoundsAndASecondReplacesTheAmount) {
    // One round and the adding rule, the settings under which a round limit or a sum of two
    // shields would show.
    addBuff(81, BUFF_TYPE_SHIELD_MAGIC, 100, 0, 1, BUFF_ADD);
    kqHero* hero = addHero(ForceType::Left, 1);
    beginRound(1);
    give(hero, 81);
    hero->useDamageShield(70, ESkillDamageType::Magic);
    // 30 are left from the first shield. The second sets the amount to 100 again; adding would
    // give 130.
    give(hero, 81);
    EXPECT_DOUBLE_EQ(hero->getMagicShield(), 100);
    // Four rounds past the given one, and the shield still stands. It ends by being used up or, as
    // below, by the death of its carrier.
    beginRound(5);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 81));
    hero->setHp(0);
    g_BuffSystem->update(0);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 81)) << "it ends with its carrier";
}

TEST_F(BuffKindsTest, AnAntiDamageShieldUsedUpInItsStartRoundStaysUntilTheNextRound) {
    addBuff(82, BUFF_TYPE_SHIELD_PHYSICMAGIC_ANTI, 0, 0, 3);
    kqHero* hero = addHero(ForceType::Left, 1);
    beginRound(1);
    // The size and the returned share are set on the hero, since both numbers in this record are
    // zero.
    hero->setAntiDamageShield(50);
    hero->setFantanDamagePercent(0.2);
    give(hero, 82);
    // 80 is more than the 50 available, so the shield is empty while still in round 1.
    hero->useAntiDamageShield(80);
    // Unlike the physical shield above, this one outlives an update in its start round even when
    // empty; the start of round 2 ends it, before its three rounds are over.
    g_BuffSystem->update(0);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 82));
    beginRound(2);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 82));
    EXPECT_DOUBLE_EQ(hero->getFantanDamagePercent(), 0) << "cleared with the shield";
}

// ---- Bad records ----------------------------------------------------------------------------------

TEST_F(BuffKindsTest, AMissingNumberOrAShieldBelowZeroCountsAsZeroWithALogLine) {
    kqBuffRecord& noParams = addBuff(90, BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICATTACK);
    // Reset leaves the parameters without a value, which is what the log lines are about; a
    // written zero would be an ordinary number.
    noParams.param1.reset();
    noParams.param2.reset();
    addBuff(91, BUFF_TYPE_SHIELD_PHYSIC, -40, 0, 3);
    kqHero* hero = addHero(ForceType::Left, 1);
    beginRound(1);
    auto buff = give(hero, 90);
    // A record without numbers still gives a working buff, one that changes nothing.
    ASSERT_TRUE(buff);
    EXPECT_DOUBLE_EQ(hero->state().ratio(kqFightValue::PhysicAttack), 0);
    EXPECT_DOUBLE_EQ(hero->state().ratio(kqFightValue::MagicAttack), 0);
    // One line for each missing parameter, not one for each use of it.
    EXPECT_EQ(countLogs("buff 90 has no param1"), 1);
    EXPECT_EQ(countLogs("buff 90 has no param2"), 1);
    give(hero, 91);
    EXPECT_DOUBLE_EQ(hero->getPhysicShield(), 0);
    EXPECT_EQ(countLogs("buff 91 has a shield size below 0"), 1);
    g_BuffSystem->update(0);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 91)) << "an empty shield ends at once";
}

// ---- Over time -------------------------------------------------------------------------------------

TEST_F(BuffKindsTest, ATimeHealOfThreeSecondsHealsThreeTimes) {
    // 0.01 is the share of maximum HP for each heal and 3 the seconds: 1000 * 0.01 = 10, three
    // times, takes 500 to 530. The single round does not limit it here.
    addBuff(84, BUFF_TYPE_TIME_HP, 0.01, 3, 1);
    Values v;
    v.hp = 1000;
    kqHero* hero = addHero(ForceType::Left, 1, v);
    hero->setHp(500);
    beginRound(1);
    give(hero, 84);
    // The frame limit stands for five seconds, so a heal that never ends fails the check below
    // instead of hanging the test.
    for (int frame = 0; frame < 150 && g_BuffSystem->heroHasBuff(hero, 84); ++frame) {
        // The hero and the buff system keep separate clocks here, so both have to be moved by the
        // same time in each frame.
        hero->updateTimeBuff(1.0 / 30);
        g_BuffSystem->update(1.0 / 30);
    }
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(hero, 84));
    EXPECT_DOUBLE_EQ(hero->state().hp(), 530);
    // The total that drove the heals must be empty again, or the hero would go on healing without
    // a buff.
    EXPECT_DOUBLE_EQ(hero->state().modifier(kqModifier::TimedHp), 0);
}

TEST_F(BuffKindsTest, TheDeathCountdownKillsThroughShieldsUnlessRemovedFirst) {
    addBuff(34, BUFF_TYPE_SPECIAL_IMMDEAD, 0, 0, 1);
    // Far more shield than needed to show that the death does not pass through it as damage.
    addBuff(37, BUFF_TYPE_SHIELD_PHYSICMAGIC, 500, 0, 3);
    kqHero* doomed = addHero(ForceType::Left, 1);
    kqHero* saved = addHero(ForceType::Left, 2);
    beginRound(1);
    give(doomed, 37);
    give(doomed, 34);
    give(saved, 34);
    EXPECT_EQ(doomed->countdown->getShown(), 3);
    // Taking the buff off also clears the number shown over the hero, and the count must not kill
    // him later.
    g_BuffSystem->removeBuff(saved, 34);
    EXPECT_EQ(saved->countdown->getShown(), 0);
    for (int frame = 0; frame < 90; ++frame) {
        // The countdown moves first, so that the buff system sees in the same frame that it ran
        // out. The other way round, an end on the last frame would only be seen after the loop.
        for (kqHero* h : {doomed, saved}) h->countdown->update(1.0 / 30);
        g_BuffSystem->update(1.0 / 30);
    }
    EXPECT_TRUE(doomed->isDie());
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(doomed, 34));
    EXPECT_FALSE(saved->isDie());
}

TEST_F(BuffKindsTest, TheEndOfOneOfTwoCountdownsLeavesTheOtherCounting) {
    addBuff(34, BUFF_TYPE_SPECIAL_IMMDEAD, 0, 0, 1);
    // A second record of the same kind under another id, so that both can sit on one hero and
    // share his single countdown.
    addBuff(134, BUFF_TYPE_SPECIAL_IMMDEAD, 0, 0, 1);
    kqHero* hero = addHero(ForceType::Left, 1);
    beginRound(1);
    give(hero, 34);
    give(hero, 134);
    // One second of three is gone. The removal must neither finish the count nor start it again,
    // so 2 is shown afterwards.
    hero->countdown->update(1);
    g_BuffSystem->removeBuff(hero, 34);
    g_BuffSystem->update(0);
    EXPECT_FALSE(hero->isDie()) << "a removal never reads as the count's end";
    EXPECT_EQ(hero->countdown->getShown(), 2);
    // The remaining two seconds run out for the buff that is left, and the next update kills the
    // hero.
    hero->countdown->update(2);
    g_BuffSystem->update(0);
    EXPECT_TRUE(hero->isDie());
}

// ---- Hero marks and states -------------------------------------------------------------------------

TEST_F(BuffKindsTest, SunceMarksStackAndTheFlagStaysWhileOneLives) {
    addBuff(59, BUFF_TYPE_SUNCE_BAOFENG, 0, 0, 99, BUFF_ADD);
    kqHero* hero = addHero(ForceType::Right, 1);
    beginRound(1);
    // Kept to ask the buff itself whether it is a debuff; the second copy is given under the same
    // id.
    auto first = give(hero, 59);
    give(hero, 59);
    EXPECT_TRUE(first->isDebuff());
    EXPECT_TRUE(hero->state().has(kqFighterFlag::FuryMark));
    // The flag counts its holders: with the adding rule, two copies of one record make two.
    EXPECT_EQ(hero->getFlagHolders(kqHero::HeldFlag::FuryMark), 2);
    beginRound(50);
    EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, 59)) << "a mark ignores rounds";
    // A single call takes off both copies with this id, so the count falls to zero and the flag
    // goes down.
    g_BuffSystem->removeBuff(hero, 59);
    EXPECT_FALSE(hero->state().has(kqFighterFlag::FuryMark));
}

TEST_F(BuffKindsTest, ZhoutaisGuardEndsOnTheFrameNoEnemyLeadAttackActs) {
    addBuff(203, BUFF_TYPE_ZHOUTAI_WUWEI, 0, 0, 99);
    kqHero* guarded = addHero(ForceType::Left, 1);
    kqHero* enemy = addHero(ForceType::Right, 1);
    // A skill whose acting state the test can switch, since the guard's life hangs on what an
    // enemy skill reports.
    class LeadAttack : public kqBaseSkill {
    public:
        using kqBaseSkill::kqBaseSkill;
        bool isActioning() const override { return acting; }
        bool acting = true;
    };
    // The enemy's skill needs this id to count as a lead attack, and it must be in place before
    // the guard is updated for the first time.
    enemy->skillList.push_back(std::make_unique<LeadAttack>(enemy, SKILLID_JIAXU_1));
    auto* lead = static_cast<LeadAttack*>(enemy->skillList.back().get());
    beginRound(1);
    give(guarded, 203);
    // An update while the attack acts leaves the guard alone.
    g_BuffSystem->update(1.0 / 30);
    EXPECT_TRUE(guarded->state().has(kqFighterFlag::Guard));
    // Nothing else changes, neither round nor HP, so the end that follows can only come from the
    // attack having stopped.
    lead->acting = false;
    g_BuffSystem->update(1.0 / 30);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(guarded, 203));
    EXPECT_FALSE(guarded->state().has(kqFighterFlag::Guard));
}

TEST_F(BuffKindsTest, TheEndOfTheUndyingBuffEndsTheUndyingState) {
    // The test never gives this buff itself; the kit does when the hero would die, so the record
    // has to be in the table before the blow.
    addBuff(204, BUFF_TYPE_ZHOUTAI_BUQU, 0, 0, 2);
    Values v;
    v.hp = 1000;
    kqHero* zhoutai = addHero(ForceType::Left, 1, v);
    zhoutai->kit = std::make_unique<kqZhoutaiKit>();
    // The hero owns the kit; this is the same object seen as its own class.
    auto* kit = zhoutai->kitAs<kqZhoutaiKit>();
    kit->enableUndying(0.2);
    beginRound(1);
    // Far more than his 1000 HP. Instead of dying he enters the undying state and receives the
    // buff that limits it.
    zhoutai->addAndDecHp(-5000);
    ASSERT_TRUE(kit->isBuqu());
    ASSERT_TRUE(g_BuffSystem->heroHasBuff(zhoutai, 204));
    // Two rounds after round 1 the buff runs out. Its end must reach the kit, or the hero would
    // stay undying with nothing left to stop it.
    beginRound(3);
    EXPECT_FALSE(g_BuffSystem->heroHasBuff(zhoutai, 204));
    EXPECT_FALSE(kit->isBuqu());
    EXPECT_TRUE(kit->isNeedExecBuquAnim()) << "the exit animation is due";
}

}  // namespace
