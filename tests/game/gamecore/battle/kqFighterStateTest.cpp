/*
 * Pins down the arithmetic of a fighter's state object without a fight, an engine or a screen.
 * Fight values follow one path: start values are set, base copies are taken, modifiers pile up
 * beside them, and a recompute derives the shown value from the base again. HP, MP, shields, held
 * flags and timed modifiers have their own bounds and endings, which the later tests walk through.
 * Most tests are tables: some start a new state per row, while the flag and timer tables run on
 * one state, so their row order matters.
 */
#include "game/gamecore/battle/kqFighterState.hpp"

#include <string>

#include <gtest/gtest.h>

namespace {

using V = kqFightValue;

// The base copies come last because they copy the values just set; a recompute works from those
// copies. Modifiers belong after this call, since taking the copies also ends them.
kqFighterState withStartValues(std::initializer_list<std::pair<V, double>> values) {
    kqFighterState s;
    for (const auto& [v, x] : values) s.setStartValue(v, x);
    s.takeBaseCopies();
    return s;
}

TEST(FighterStateTest, RecomputedValuesFollowTheirRule) {
    struct Case {
        V value;
        double base, absolute, ratio, expected;
    };
    // The same addend and ratio give different results by kind of value. Hit is 950 + 10 + 0.1 *
    // 950 = 1055, while PhysicAttack is 300 + 50 = 350 and its 0.5 goes unused here. MagicResist
    // comes to 70 - 10 - 140 = -80 and is held at 0.
    const Case cases[] = {
        // Attack and defence: the ratio is the damage formula's, the value takes the addend only.
        {V::PhysicAttack, 300, 50, 0.5, 350},
        {V::MagicDefend, 200, -20, -0.5, 180},
        {V::PhysicDefend, 100, -300, 0, 0},  // never below 0
        // Ratings: addend plus the ratio of the base.
        {V::Hit, 950, 10, 0.1, 1055},
        {V::Dodge, 100, 0, -0.25, 75},
        {V::MagicResist, 70, -10, -2, 0},
        {V::Violent, 60, 5, 0, 65},
    };
    for (const Case& c : cases) {
        kqFighterState s = withStartValues({{c.value, c.base}});
        s.changeAbsolute(c.value, c.absolute);
        s.changeRatio(c.value, c.ratio);
        // Changing a modifier does not touch the shown value, so a caller that needs the new one
        // must recompute first.
        EXPECT_DOUBLE_EQ(s.value(c.value), c.base) << static_cast<int>(c.value) << ": shows at the recompute";
        s.recompute();
        EXPECT_DOUBLE_EQ(s.value(c.value), c.expected) << static_cast<int>(c.value);
        EXPECT_DOUBLE_EQ(s.base(c.value), c.base) << static_cast<int>(c.value);
        // Taken back, the modifiers leave the value as it started.
        s.changeAbsolute(c.value, -c.absolute);
        s.changeRatio(c.value, -c.ratio);
        // A recompute starts from the base and not from the last result, so a value held at 0
        // loses nothing. PhysicDefend goes 100, 0, and back to 100 once the -300 is returned.
        s.recompute();
        EXPECT_DOUBLE_EQ(s.value(c.value), c.base) << static_cast<int>(c.value);
    }
}

TEST(FighterStateTest, ValuesNoBuffChangesStandAsStartedAndIntelligenceHasItsOwnRecompute) {
    kqFighterState s = withStartValues({{V::Courage, 0.1}, {V::Block, 50}, {V::Intelligence, 200}});
    // The addend is accepted for Block, but the recompute has no rule that applies it, so 50 stays
    // 50.
    s.changeAbsolute(V::Block, 30);
    s.recompute();
    EXPECT_DOUBLE_EQ(s.value(V::Block), 50);
    EXPECT_DOUBLE_EQ(s.value(V::Courage), 0.1);

    s.changeRatio(V::Intelligence, 0.5);
    s.recompute();
    EXPECT_DOUBLE_EQ(s.value(V::Intelligence), 200) << "the fight values' recompute leaves it";
    // Intelligence takes the ratio of its base here, 200 + 0.5 * 200 = 300, and changes in this
    // call alone. A caller that changes its ratio has to make this call as well as, or instead of,
    // the general recompute.
    s.recomputeIntelligence();
    EXPECT_DOUBLE_EQ(s.value(V::Intelligence), 300);
}

TEST(FighterStateTest, TheBaseCopiesEndEveryModifierAndAKitShareLastsUntilTheRecompute) {
    kqFighterState s = withStartValues({{V::PhysicDefend, 100}, {V::Hit, 900}});
    s.changeAbsolute(V::Hit, 100);
    s.changeRatio(V::Hit, 0.5);
    // An adjustment goes straight into the shown value, 100 + 40 = 140, and leaves no modifier
    // behind. The next recompute builds from the base of 100 and so drops it.
    s.adjust(V::PhysicDefend, 40);
    EXPECT_DOUBLE_EQ(s.value(V::PhysicDefend), 140);
    s.recompute();
    EXPECT_DOUBLE_EQ(s.value(V::PhysicDefend), 100);
    EXPECT_DOUBLE_EQ(s.value(V::Hit), 1450);

    // The current 1450 (900 + 100 + 450) becomes the new base, and the addend and ratio go back to
    // 0. If they stayed, the next recompute would count them a second time, on top of a base that
    // already holds them.
    s.takeBaseCopies();
    EXPECT_DOUBLE_EQ(s.base(V::Hit), 1450);
    EXPECT_DOUBLE_EQ(s.absolute(V::Hit), 0);
    EXPECT_DOUBLE_EQ(s.ratio(V::Hit), 0);
}

TEST(FighterStateTest, HpStaysWithinZeroAndItsMaximum) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything; each
        // works on the state passed in.
        void (*change)(kqFighterState&);
        double hp, maxHp;
    };
    const Case cases[] = {
        {"damage", [](kqFighterState& s) { s.changeHp(-300); }, 700, 1000},
        {"damage beyond what is left", [](kqFighterState& s) { s.changeHp(-5000); }, 0, 1000},
        {"heal beyond the maximum", [](kqFighterState& s) { s.changeHp(400); }, 1000, 1000},
        {"set above the maximum", [](kqFighterState& s) { s.setHp(2500); }, 1000, 1000},
        {"set below 0", [](kqFighterState& s) { s.setHp(-1); }, 0, 1000},
        {"a raised maximum leaves the HP", [](kqFighterState& s) { s.changeMaxHpRatio(0.5); }, 1000, 1500},
        {"a lowered maximum waits for holdHpToMax", [](kqFighterState& s) { s.changeMaxHpRatio(-0.5); }, 1000, 500},
        {"then bounds it",
         [](kqFighterState& s) {
             s.changeMaxHpRatio(-0.5);
             // Lowering the maximum and bounding the HP are two steps. After the ratio alone the
             // state holds 1000 HP of 500, and this call brings the HP down to 500.
             s.holdHpToMax();
         },
         500, 500},
        {"a maximum never below 0",
         [](kqFighterState& s) {
             // 1000 * (1 - 3) would be -2000; the maximum stops at 0, and holding the HP to it
             // then leaves the fighter dead.
             s.changeMaxHpRatio(-3);
             s.holdHpToMax();
         },
         0, 0},
        {"scaled", [](kqFighterState& s) { s.scaleHp(0.5); }, 500, 500},
    };
    for (const Case& c : cases) {
        kqFighterState s;
        s.startWithHp(1000);
        c.change(s);
        EXPECT_DOUBLE_EQ(s.hp(), c.hp) << c.name;
        EXPECT_DOUBLE_EQ(s.maxHp(), c.maxHp) << c.name;
        EXPECT_EQ(s.isDead(), c.hp <= 0) << c.name;
    }

    kqFighterState s;
    s.startWithHp(-20);
    EXPECT_DOUBLE_EQ(s.maxHp(), 0) << "a negative HP from the server is none";
    EXPECT_TRUE(s.isDead());
}

TEST(FighterStateTest, TheStartHpIsTheOneTakenAndTheMaximumRatioEndsWithTheBaseCopies) {
    kqFighterState s;
    s.startWithHp(1000);
    s.setHp(400);
    // The start HP is a snapshot: it takes the 400 of this moment, and the later loss of 100 does
    // not move it. The base maximum still comes from startWithHp.
    s.takeStartHp();
    s.changeHp(-100);
    EXPECT_DOUBLE_EQ(s.startHp(), 400);
    EXPECT_DOUBLE_EQ(s.baseMaxHp(), 1000);

    s.changeMaxHpRatio(0.2);
    s.takeBaseCopies();
    EXPECT_DOUBLE_EQ(s.maxHpRatio(), 0);
}

TEST(FighterStateTest, MpStaysWithinItsBoundsButTheTurnsDrainMayGoBelowZero) {
    kqFighterState s;
    // The start value is bounded like any other, so 150 becomes the maximum of 100.
    s.startWithMp(150);
    EXPECT_DOUBLE_EQ(s.mp(), 100);
    EXPECT_DOUBLE_EQ(s.maxMp(), 100);
    s.changeMp(-130);
    EXPECT_DOUBLE_EQ(s.mp(), 0);
    s.setMp(60);
    s.changeMp(70);
    EXPECT_DOUBLE_EQ(s.mp(), 100);
    s.setMp(-5);
    EXPECT_DOUBLE_EQ(s.mp(), 0);

    // Unlike changeMp and setMp, the turn's change has no lower bound, so a drain is still owed
    // when the gain arrives: 0 - 30 + 20 = -10. Bounded at 0 in between, the same turn would end
    // at 20. The upper bound still holds, as the gain of 500 shows.
    s.gainTurnMp(-30);
    EXPECT_DOUBLE_EQ(s.mp(), -30) << "the turn's drain, before its gain";
    s.gainTurnMp(20);
    EXPECT_DOUBLE_EQ(s.mp(), -10);
    s.gainTurnMp(500);
    EXPECT_DOUBLE_EQ(s.mp(), 100);
    s.emptyMp();
    EXPECT_DOUBLE_EQ(s.mp(), 0);
}

TEST(FighterStateTest, ShieldsAbsorbWhatTheyHoldAndAnUsedUpAntiDamageShieldIsGone) {
    struct Case {
        kqShield shield;
        double size, damage, damageLeft, shieldLeft, sizeAfter;
    };
    const Case cases[] = {
        {kqShield::Physic, 100, 30, 0, 70, 100},
        {kqShield::Magic, 100, 150, 50, 0, 100},
        {kqShield::PhysicAndMagic, 0, 40, 40, 0, 0},
        {kqShield::AntiDamage, 100, 30, 0, 70, 100},
        {kqShield::AntiDamage, 100, 100, 0, 0, 0},
        {kqShield::AntiDamage, 100, 250, 150, 0, 0},
    };
    for (const Case& c : cases) {
        kqFighterState s;
        s.setShield(c.shield, c.size);
        // The return value is the damage that gets through, not the amount absorbed: 150 against a
        // shield of 100 gives 50. What is left and the size are kept apart, so an emptied Magic
        // shield still reports its size of 100, while an AntiDamage shield loses its size too,
        // even when the damage uses it up exactly.
        EXPECT_DOUBLE_EQ(s.absorb(c.shield, c.damage), c.damageLeft) << static_cast<int>(c.shield) << " " << c.damage;
        EXPECT_DOUBLE_EQ(s.shieldLeft(c.shield), c.shieldLeft) << static_cast<int>(c.shield) << " " << c.damage;
        EXPECT_DOUBLE_EQ(s.shieldSize(c.shield), c.sizeAfter) << static_cast<int>(c.shield) << " " << c.damage;
    }
}

TEST(FighterStateTest, AHeldFlagStaysOnWhileAnyHolderLives) {
    using F = kqFighterFlag;
    struct Step {
        const char* name;
        void (*change)(kqFighterState&);
        bool on;
        int holders;
    };
    // The flag and its count of holders can disagree. Setting the flag outright leaves the count
    // alone, and a refresh turns the flag on again if somebody still holds it. A release with no
    // holder keeps the count at 0, so a stray one cannot cancel a later hold.
    const Step steps[] = {
        {"released by nobody", [](kqFighterState& s) { s.release(F::Hunmi); }, false, 0},
        {"first hold", [](kqFighterState& s) { s.hold(F::Hunmi); }, true, 1},
        {"second hold", [](kqFighterState& s) { s.hold(F::Hunmi); }, true, 2},
        {"one lets go", [](kqFighterState& s) { s.release(F::Hunmi); }, true, 1},
        {"set off outright", [](kqFighterState& s) { s.set(F::Hunmi, false); }, false, 1},
        {"refreshed while held", [](kqFighterState& s) { s.refresh(F::Hunmi); }, true, 1},
        {"the last lets go", [](kqFighterState& s) { s.release(F::Hunmi); }, false, 0},
        {"refreshed with no holder", [](kqFighterState& s) { s.refresh(F::Hunmi); }, false, 0},
        {"set on outright", [](kqFighterState& s) { s.set(F::Hunmi, true); }, true, 0},
        {"cleared", [](kqFighterState& s) { s.clearFlags(); }, false, 0},
    };
    kqFighterState s;
    // A second flag is held throughout, to show that the steps on Hunmi leave it alone until
    // clearFlags drops both.
    s.hold(F::Guard);
    for (const Step& step : steps) {
        step.change(s);
        EXPECT_EQ(s.has(F::Hunmi), step.on) << step.name;
        EXPECT_EQ(s.holders(F::Hunmi), step.holders) << step.name;
        if (std::string(step.name) != "cleared") {
            EXPECT_TRUE(s.has(F::Guard)) << step.name << ": flags are apart";
        }
    }
    EXPECT_FALSE(s.has(F::Guard));
    EXPECT_EQ(s.holders(F::Guard), 0);
}

TEST(FighterStateTest, ModifiersAreApartAndEndAtTheirClear) {
    using M = kqModifier;
    kqFighterState s;
    s.changeModifier(M::HuoDamage, 0.3);
    s.changeModifier(M::HuoDamage, 0.2);
    s.changeModifier(M::HuoDamage, -0.3);
    EXPECT_DOUBLE_EQ(s.modifier(M::HuoDamage), 0.2) << "what was given and not taken back";
    s.setModifier(M::PhysicRoundReduce, 0.4);
    s.setModifier(M::PhysicRoundReduce, 0.1);
    EXPECT_DOUBLE_EQ(s.modifier(M::PhysicRoundReduce), 0.1) << "set outright, not summed";
    // Walks the enum by number, which relies on its values running from 0 to kModifierCount - 1
    // without a gap.
    for (std::size_t i = 0; i < kqFighterState::kModifierCount; ++i) {
        const M m = static_cast<M>(i);
        if (m != M::HuoDamage && m != M::PhysicRoundReduce) {
            EXPECT_EQ(s.modifier(m), 0) << i;
        }
    }
    s.changeModifier(M::TimedHp, 0.05);
    // Half a second is put on the clock first, so that the check after clearModifiers has
    // something to find gone.
    EXPECT_FALSE(s.tickTimed(M::TimedHp, 0.5));
    s.clearModifiers();
    for (std::size_t i = 0; i < kqFighterState::kModifierCount; ++i) EXPECT_EQ(s.modifier(static_cast<M>(i)), 0) << i;
    EXPECT_EQ(s.timedClock(M::TimedHp), 0) << "the clock goes with its modifier";
}

TEST(FighterStateTest, ATimedModifierTicksOncePerWholeSecondWhileSet) {
    using M = kqModifier;
    struct Step {
        M timed;
        double change, dt;
        bool ticks;
        double clockAfter;
    };
    const Step steps[] = {
        {M::TimedHp, 0, 2, false, 0},         // unset: time does not count
        {M::TimedHp, 0.0005, 2, false, 0},    // too small to count as set
        {M::TimedHp, 0.0995, 0.6, false, 0.6},
        {M::TimedMp, -0.2, 0.3, false, 0.3},  // a drain counts; each clock is its own
        {M::TimedHp, 0, 0.7, true, 0},        // the time beyond the second is dropped
        {M::TimedHp, -0.1, 0.9, false, 0},    // taken back: the clock stands
        {M::TimedHp, 0.1, 0.9, false, 0.9},
        {M::TimedMp, 0, 0.8, true, 0},
    };
    kqFighterState s;
    int i = 0;
    for (const Step& step : steps) {
        // The change is added to what earlier steps left, so a change of 0 lets time pass with the
        // modifier as it stands. TimedHp is at 0.1 by the third step, from 0.0005 + 0.0995.
        s.changeModifier(step.timed, step.change);
        // The clock gathers time over calls and ticks once it passes a second: 0.6 + 0.7 = 1.3
        // ticks and starts again from 0, not from 0.3. TimedMp keeps its 0.3 through the TimedHp
        // steps in between and ticks at 0.3 + 0.8 = 1.1.
        EXPECT_EQ(s.tickTimed(step.timed, step.dt), step.ticks) << "step " << i;
        EXPECT_NEAR(s.timedClock(step.timed), step.clockAfter, 1e-12) << "step " << i;
        ++i;
    }
}

}  // namespace
