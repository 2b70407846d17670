// The skill root: the charm rule, the buff roll and its draw order, the watchdog, the lead
// answers, the big-skill end notice and the Zuoci share.
#include "game/gamecore/skill/kqBaseSkill.hpp"

#include <gtest/gtest.h>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/skill/kqAttackTemplates.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "game/gamecore/skill/kits/kqZuociKit.hpp"
#include "tests/game/gamecore/battle/CombatFormulaTestSupport.hpp"

namespace {

// A skill that records what the root calls on it.
class ProbeSkill : public kqBaseSkill {
public:
    using kqBaseSkill::kqBaseSkill;
    // Raises the flag and never lowers it, so whatever ends the use in a test comes from the root
    // and not from this probe.
    void action() override {
        ++actions;
        actioning = true;
    }
    void leadAnswer(kqHero* attacker) override { answeredTo = attacker; }
    void onEnemyBigSkillEnd(kqHero* caster) override { endedBy = caster; }
    // Counts the call and still passes it on, because the root's own hook is what tells the
    // waiting enemies that a big skill is over.
    void onSkillExecEnd(kqHero* target) override {
        ++ends;
        kqBaseSkill::onSkillExecEnd(target);
    }
    int actions = 0, ends = 0;
    kqHero* answeredTo = nullptr;
    kqHero* endedBy = nullptr;
};

// An attack whose measure of its sequence the test reads.
class MeasuringAttack : public kqBaseNormalAttack {
public:
    using kqBaseNormalAttack::kqBaseNormalAttack;
    using kqAttackTemplate::sequenceDuration;
};

class BaseSkillTest : public combattest::CombatFormulaTest {
protected:
    // Two buffs of the same property type, told apart by id alone, so that the tests can see which
    // of a skill's two buff slots was applied.
    BaseSkillTest() {
        config->put<kqBuffTable>();
        for (int id : {51, 52}) {
            kqBuffRecord& b = config->edit<kqBuffTable>().records[id];
            b.id = id;
            b.buffType = BUFF_TYPE_PROPERTY_HIT;
        }
    }
    // A skill the hero owns (so that the battle finds it by id).
    ProbeSkill* give(kqHero* owner, int id) {
        // The hero's list owns the probe, so the returned pointer holds as long as the entry stays
        // there. The cast is sound because the entry just pushed is a ProbeSkill.
        owner->skillList.push_back(std::make_unique<ProbeSkill>(owner, id));
        return static_cast<ProbeSkill*>(owner->skillList.back().get());
    }
    // Moves the director's clock (the battle's clock) on by at least `seconds`.
    void advanceClock(double seconds) {
        // Whole frames are stepped, so the clock may pass the asked time by part of a frame but
        // never stops short of it.
        const double until = os_timenow() + seconds;
        while (os_timenow() < until) director()->stepFrame();
    }
};

TEST_F(BaseSkillTest, ACharmedHeroTurnsItsSkillsOnItsOwnSideButKeepsSelfOnSelf) {
    kqHero* caster = addHero(ForceType::Left, 1);
    // The three cases of the charm rule: an attack on enemies, a skill on the caster itself, and a
    // support skill on its own side. Charm turns the first and the third to the other side and
    // gives both one random target that is not the caster; the second stays as it is.
    ProbeSkill attack(caster, kPhysicSkill), self(caster, kPhysicSkill), support(caster, kPhysicSkill);
    attack.sideType = ESideType::Enemy;
    attack.targetType = ETargetType::Default;
    self.sideType = ESideType::Self;
    self.targetType = ETargetType::Self;
    support.sideType = ESideType::Self;
    support.targetType = ETargetType::Condition_MinHp;
    caster->setMeihuo(true);
    EXPECT_EQ(attack.getSideType(), ESideType::Self);
    EXPECT_EQ(attack.getTargetType(), ETargetType::Random_1_EXCLUDESELF);
    EXPECT_EQ(self.getSideType(), ESideType::Self);
    EXPECT_EQ(self.getTargetType(), ETargetType::Self);
    EXPECT_EQ(support.getSideType(), ESideType::Enemy);
    EXPECT_EQ(support.getTargetType(), ETargetType::Random_1_EXCLUDESELF);
    // Nothing is written back after the charm ends, yet the getters answer as first set: the charm
    // is applied when the side and target are read, and the fields keep their values.
    caster->setMeihuo(false);
    EXPECT_EQ(attack.getSideType(), ESideType::Enemy);
    EXPECT_EQ(attack.getTargetType(), ETargetType::Default);
}

TEST_F(BaseSkillTest, BuffRatesOfZeroDrawNothingAndOfOneAlwaysApply) {
    kqHero* caster = addHero(ForceType::Left, 1);
    ProbeSkill skill(caster, kPhysicSkill);
    skill.sideType = ESideType::Self;
    skill.targetType = ETargetType::Self;
    skill.subTargetType = ESubTargetType::All;
    skill.buffId1 = 51;
    skill.buffId1Rate = 0;
    skill.buffId2 = 52;
    skill.buffId2Rate = 1;
    // The worst draw for a rate of 1.
    drawNext({is(99)});
    // The seed behind the same draw is kept as the starting point from which drawsSince counts. By
    // the per mille rule a draw of 0 would pass even a rate of 0 (0 <= 0), so a zero rate has to
    // be skipped before the roll, and one draw in total shows that it is.
    const int64_t seed = seedFor({is(99)});
    EXPECT_TRUE(skill.triggerBuff());
    EXPECT_EQ(buffCount(caster, 51), 0);
    EXPECT_EQ(buffCount(caster, 52), 1);
    EXPECT_EQ(drawsSince(seed), 1) << "only the rate of 1 draws";
}

TEST_F(BaseSkillTest, DrawsGoTargetByTargetBuffOneBeforeBuffTwo) {
    kqHero* caster = addHero(ForceType::Left, 1);
    kqHero* a = addHero(ForceType::Right, 1);
    kqHero* b = addHero(ForceType::Right, 2);
    kqHero* c = addHero(ForceType::Right, 3);
    ProbeSkill skill(caster, kPhysicSkill);
    skill.isPassiveSkill = true;
    skill.sideType = ESideType::Enemy;
    skill.targetType = ETargetType::Position_1;
    // Three targets with two buffs each need six draws, which is the length of both lists below.
    skill.subTargetType = ESubTargetType::Column;  // cells 1, 2 and 3
    skill.buffId1 = 51;
    skill.buffId1Rate = 0.5;
    skill.buffId2 = 52;
    skill.buffId2Rate = 0.5;
    // Per mille: (r * 10) % 1000 <= 500 succeeds.
    drawNext({atMost(50), atLeast(51), atLeast(51), atMost(50), atMost(50), atMost(50)});
    // Read in pairs, one pair per target: a passes buff 51 (500 <= 500) and misses 52 (510), b
    // misses 51 and passes 52, c passes both. Rolling buff 51 for all targets first would spread
    // the same draws differently and break these counts.
    EXPECT_TRUE(skill.triggerBuff(true));
    EXPECT_EQ(buffCount(a, 51), 1);
    EXPECT_EQ(buffCount(a, 52), 0);
    EXPECT_EQ(buffCount(b, 51), 0);
    EXPECT_EQ(buffCount(b, 52), 1);
    EXPECT_EQ(buffCount(c, 51), 1);
    EXPECT_EQ(buffCount(c, 52), 1);

    // Every roll succeeding on the three makes six buffs.
    drawNext({atMost(50), atMost(50), atMost(50), atMost(50), atMost(50), atMost(50)});
    EXPECT_TRUE(skill.triggerBuff(true));
    // The first pass left two of each buff (51 on a and c, 52 on b and c) and this one adds three,
    // so a repeated buff is added to the earlier one and does not replace it.
    EXPECT_EQ(buffCount(a, 51) + buffCount(b, 51) + buffCount(c, 51), 2 + 3);
    EXPECT_EQ(buffCount(a, 52) + buffCount(b, 52) + buffCount(c, 52), 2 + 3);
}

TEST_F(BaseSkillTest, ARollWhoseBuffIsRefusedStillSucceeds) {
    kqHero* caster = addHero(ForceType::Left, 1);
    ProbeSkill skill(caster, kPhysicSkill);
    skill.sideType = ESideType::Self;
    skill.targetType = ETargetType::Self;
    skill.subTargetType = ESubTargetType::All;
    skill.buffId1 = 999;  // no such buff: the buff system refuses it
    skill.buffId1Rate = 1;
    // The result tells whether a roll succeeded, not whether a buff was placed, so callers can't
    // take true as proof that the target carries the buff.
    EXPECT_TRUE(skill.triggerBuff());
    EXPECT_EQ(buffCount(caster, 999), 0);
    skill.buffId1Rate = 0;
    EXPECT_FALSE(skill.triggerBuff()) << "no roll succeeds at rate 0";
    skill.buffId1 = 51;
    skill.buffId1Rate = 1;
    EXPECT_TRUE(skill.triggerBuff());
    // No targets (no enemy stands): nothing to roll.
    skill.sideType = ESideType::Enemy;
    skill.targetType = ETargetType::Default;
    // The caster stands alone on the field, so the enemy side gives an empty target list, and even
    // a rate of 1 ends in false.
    EXPECT_FALSE(skill.triggerBuff());
}

// A skill that names no sequence (most passives) has none to measure; a name the figure does
// not measure is a data fault and is still logged, every time it is asked.
TEST_F(BaseSkillTest, OnlyANamedSequenceIsMeasuredSoOnlyAnUnknownNameIsLogged) {
    kqHero* caster = addHero(ForceType::Left, 1);
    struct Case {
        const char* sequence;
        int lines;  // warning lines from a buff roll, a rename and an attack's measure
    };
    // An unknown name costs one line at each of the three places that measure it, hence 3 for
    // "weak"; the empty name and the two known ones cost none.
    const Case cases[] = {{"", 0}, {"skill3", 0}, {"phyattack", 0}, {"weak", 3}};
    for (const Case& c : cases) {
        ProbeSkill skill(caster, kPhysicSkill);
        skill.sideType = ESideType::Self;
        skill.targetType = ETargetType::Self;
        skill.subTargetType = ESubTargetType::All;
        skill.buffId1 = 51;
        skill.buffId1Rate = 1;
        MeasuringAttack attack(caster, kPhysicSkill);
        attack.sequenceName = c.sequence;
        // The line ends with the name asked for (the line for "" is a prefix of all the others).
        const std::string line = caster->getHeroName() + " getAnimDuration failed: " + c.sequence;
        const auto logged = [&] {
            int n = 0;
            for (const std::string& l : h.logs())
                if (l.size() >= line.size() && l.compare(l.size() - line.size(), line.size(), line) == 0) ++n;
            return n;
        };
        // The log grows over all cases, so only the difference from this point on belongs to the
        // present one.
        const int before = logged();
        // The name is written straight into the field here, so that the line from the buff roll is
        // counted apart from the one that setSequenceName causes below.
        skill.sequenceName = c.sequence;
        EXPECT_TRUE(skill.triggerBuff()) << c.sequence;
        skill.setSequenceName(c.sequence);
        // Known names measure 0 in this setup as well, so the duration can't tell the cases apart;
        // only the log lines can.
        EXPECT_EQ(skill.skillDurationTime, 0) << c.sequence;
        EXPECT_EQ(attack.sequenceDuration(), 0) << c.sequence;
        EXPECT_EQ(logged() - before, c.lines) << '"' << c.sequence << '"';
    }
}

TEST_F(BaseSkillTest, TheWatchdogLowersTheFlagFiveSecondsAfterTheLastStartWithoutTheEndHook) {
    kqHero* caster = addHero(ForceType::Left, 1);
    ProbeSkill skill(caster, kPhysicSkill);
    // The entry point starts the watchdog's count and then runs action, which leaves the flag up
    // for good as far as the probe is concerned.
    skill.execNormalSkill();
    EXPECT_EQ(skill.actions, 1);
    EXPECT_TRUE(skill.isActioning());
    // 4.5 s and then 0.5 s more bring the clock to the five seconds, so the limit is tested from
    // both sides.
    advanceClock(4.5);
    EXPECT_TRUE(skill.isActioning());
    advanceClock(0.5);
    EXPECT_FALSE(skill.isActioning());
    EXPECT_EQ(skill.ends, 0);

    // A flag raised without an entry point counts from its first poll.
    ProbeSkill direct(caster, kPhysicSkill);
    direct.actioning = true;
    // Nobody polls during these six seconds, so they don't count. The poll that follows starts the
    // count, and five seconds after it the flag falls.
    advanceClock(6);
    EXPECT_TRUE(direct.isActioning());
    advanceClock(5);
    EXPECT_FALSE(direct.isActioning());
}

TEST_F(BaseSkillTest, ADeadOwnersNormalSkillDoesNothing) {
    kqHero* caster = addHero(ForceType::Left, 1);
    ProbeSkill skill(caster, kPhysicSkill);
    caster->setHp(0);
    skill.execNormalSkill();
    EXPECT_EQ(skill.actions, 0);
    // Only execNormalSkill looks at the owner's HP itself; a caller of execSuperSkill has to check
    // that the owner lives before it calls.
    skill.execSuperSkill();
    EXPECT_EQ(skill.actions, 1) << "the other entry points rely on their callers";
}

TEST_F(BaseSkillTest, ZhoutaiAnswersALeadAttackBeforeZhangchunhuaAndTheDeadNever) {
    kqHero* caster = addHero(ForceType::Left, 1);
    kqHero* zhangchunhua = addHero(ForceType::Right, 1);
    kqHero* zhoutai = addHero(ForceType::Right, 2);
    // The answering probes are put into their owners' skill lists, since the battle looks them up
    // there by id; the attacking ones are plain locals because they are called directly.
    ProbeSkill* chun = give(zhangchunhua, SKILLID_ZHANGCHUNHUA_3);
    ProbeSkill* tai = give(zhoutai, SKILLID_ZHOUTAI_3);

    ProbeSkill leadAttack(caster, SKILLID_LUXUN_1);
    // Both enemies could answer this one, but a single answer is given and Zhoutai is asked first,
    // so Zhangchunhua's probe stays untouched.
    leadAttack.execSuperSkill();
    EXPECT_EQ(tai->answeredTo, caster);
    EXPECT_EQ(chun->answeredTo, nullptr);

    // Each answer is cleared before the next use, otherwise an old one would pass for a new one.
    tai->answeredTo = nullptr;
    ProbeSkill lead(caster, SKILLID_ZHENJI_1);
    lead.execNormalSkill();
    EXPECT_EQ(tai->answeredTo, nullptr) << "Zhoutai answers lead attacks only";
    EXPECT_EQ(chun->answeredTo, caster);

    chun->answeredTo = nullptr;
    // With Zhoutai dead the same attack falls through to Zhangchunhua, so death removes him from
    // the order without blocking those after him.
    zhoutai->setHp(0);
    leadAttack.execSuperSkill();
    EXPECT_EQ(tai->answeredTo, nullptr);
    EXPECT_EQ(chun->answeredTo, caster);

    chun->answeredTo = nullptr;
    zhangchunhua->setHp(0);
    ProbeSkill plain(caster, kPhysicSkill);
    plain.execNormalSkill();
    leadAttack.execSuperSkill();
    EXPECT_EQ(chun->answeredTo, nullptr);
}

TEST_F(BaseSkillTest, TheEndOfABigSkillReachesTheEnemiesWaitingForIt) {
    kqHero* caster = addHero(ForceType::Left, 1);
    kqHero* friendly = addHero(ForceType::Left, 2);
    kqHero* enemy = addHero(ForceType::Right, 1);
    ProbeSkill* waiting = give(enemy, kPhysicSkill);
    // Two things decide who is told: standing on the other side from the caster and having this
    // trigger. The friend lacks the first and the enemy's other skill the second, so each is
    // tested alone.
    waiting->passiveTriggerType = EPassiveTriggerType::AnyEnemyBigSkillEnd;
    ProbeSkill* friendWaiting = give(friendly, kPhysicSkill);
    friendWaiting->passiveTriggerType = EPassiveTriggerType::AnyEnemyBigSkillEnd;
    ProbeSkill* other = give(enemy, kMagicSkill);

    ProbeSkill normal(caster, kPhysicSkill);
    normal.onSkillExecEnd(nullptr);
    EXPECT_EQ(waiting->endedBy, nullptr) << "only a big skill tells";

    ProbeSkill big(caster, kPhysicSkill);
    big.isBigSkill = true;
    // The notice needs no target: it carries the caster, who is what the waiting skill receives.
    big.onSkillExecEnd(nullptr);
    EXPECT_EQ(waiting->endedBy, caster);
    EXPECT_EQ(friendWaiting->endedBy, nullptr);
    EXPECT_EQ(other->endedBy, nullptr);
}

TEST_F(BaseSkillTest, TheZuociShareSplitsTheGatheredDamageAndAlwaysClearsIt) {
    struct Case {
        bool on;
        double accum;
        int targets;
        double share;
    };
    kqHero* caster = addHero(ForceType::Left, 1);
    kqHero* a = addHero(ForceType::Right, 1);
    kqHero* b = addHero(ForceType::Right, 2);
    // 300 over two targets gives 150 each. No targets gives 0 and not a division by zero, and 0.5
    // over two is too little to share and gives 0 as well.
    for (const Case& c : {Case{true, 300, 2, 150}, Case{true, 300, 0, 0}, Case{true, 0.5, 2, 0},
                          Case{false, 300, 2, 0}, Case{true, 90, 1, 90}}) {
        ProbeSkill skill(caster, kPhysicSkill);
        // An old value other than 0 shows that the cases expecting 0 really write it and don't
        // merely leave the field alone.
        skill.zuociDamageAdd = 7;
        caster->kit = std::make_unique<kqZuociKit>();
        auto* zuoci = caster->kitAs<kqZuociKit>();
        // The 0.2 plays no part in the split, since 300 over two still gives 150; here it only
        // matters that the diversion is on.
        if (c.on) zuoci->enableDiversion(0.2);
        zuoci->gather(c.accum);
        if (c.targets >= 1) skill.targetList.push_back(a);
        if (c.targets >= 2) skill.targetList.push_back(b);
        skill.calcZuociDamageAdded();
        EXPECT_DOUBLE_EQ(skill.zuociDamageAdd, c.share) << c.accum << " over " << c.targets;
        // The gathered sum is gone even when nothing was shared or the diversion is off, so no
        // damage carries over to a later use.
        EXPECT_EQ(zuoci->gathered(), 0);
    }
}

TEST_F(BaseSkillTest, TheEntryPointsKeepTheUsesTargetsAsTheOwnersLastTargets) {
    kqHero* caster = addHero(ForceType::Left, 1);
    kqHero* target = addHero(ForceType::Right, 1);
    kqHero* earlier = addHero(ForceType::Right, 2);
    ProbeSkill skill(caster, kPhysicSkill);
    // The probe's action picks no targets, so the list set here is the one that the entry points
    // see.
    skill.targetList = {target};
    caster->lastTargetList = {engine::RefPtr<kqHero>(earlier)};
    skill.execPassiveSkill();
    ASSERT_EQ(caster->lastTargetList.size(), 1u);
    EXPECT_EQ(caster->lastTargetList[0].get(), earlier) << "a passive leaves the list alone";
    // A third rule beside the passive's and the normal skill's: execMySkill empties the owner's
    // list, although the skill still holds a target.
    skill.execMySkill();
    EXPECT_TRUE(caster->lastTargetList.empty());
    skill.execNormalSkill();
    ASSERT_EQ(caster->lastTargetList.size(), 1u);
    EXPECT_EQ(caster->lastTargetList[0].get(), target);
}

// ---- Attack templates ----------------------------------------------------------------------------

TEST_F(BaseSkillTest, TheDoubleAttacksWaitsFollowTheSequenceLength) {
    kqHero* caster = addHero(ForceType::Left, 1);
    kqBaseDoubleNormalAttack skill(caster, kPhysicSkill);
    skill.hitFrame = 0.25;
    skill.needlessFrame = 0;
    // The expected waits fit hitFrame times the length plus 0.05 s: 0.25 x 1.0 + 0.05 = 0.3 and
    // 0.25 x 0.4 + 0.05 = 0.15.
    EXPECT_NEAR(skill.betweenSwings(1.0), 0.3, 1e-9);
    EXPECT_NEAR(skill.afterLastSwing(1.0), 1.05, 1e-9);
    EXPECT_NEAR(skill.betweenSwings(0.4), 0.15, 1e-9);
    // A sequence the skeleton lacks (d = 0) still waits the floors.
    EXPECT_NEAR(skill.betweenSwings(0), 0.1, 1e-9);
    EXPECT_NEAR(skill.afterLastSwing(0), 0.1, 1e-9);
    skill.needlessFrame = 0.5;
    // needlessFrame is the part of the sequence not waited for: half of 1.0 s is left out, and 0.5
    // + 0.05 gives 0.55.
    EXPECT_NEAR(skill.afterLastSwing(1.0), 0.55, 1e-9);
}

TEST_F(BaseSkillTest, ANormalAttackStrikesAtItsHitTimeAndEndsOnce) {
    combattest::Values strong;
    strong.physicAttack = 1000;
    kqHero* caster = addHero(ForceType::Left, 1, strong);
    kqHero* target = addHero(ForceType::Right, 1);
    struct Probe : kqBaseNormalAttack {
        using kqBaseNormalAttack::kqBaseNormalAttack;
        void onSkillExecEnd(kqHero* t) override {
            ++ends;
            kqBaseNormalAttack::onSkillExecEnd(t);
        }
        void onFirstHited(kqHero* t) override { firstHit = t; }
        int ends = 0;
        kqHero* firstHit = nullptr;
    } skill(caster, kPhysicSkill);
    skill.sideType = ESideType::Enemy;
    skill.targetType = ETargetType::Default;
    skill.subTargetType = ESubTargetType::All;
    skill.hitFrame = 0.3;
    const double hp = target->state().hp();
    std::unique_ptr<kqCombatFormula> formula{kqCombatFormula::create()};
    // The strike works out its damage through this global, so it is set before the use and cleared
    // again before the local formula goes out of scope.
    g_CombatFormula = formula.get();
    skill.execNormalSkill();
    EXPECT_TRUE(skill.isActioning());
    EXPECT_EQ(caster->lastTargetList.size(), 1u);
    // Steps of 10 ms; the engine's first step of a sequence only starts it.
    engine::ActionManager* actions = director()->getActionManager();
    double hitAt = -1, endAt = -1;
    // The loop gives up after 200 steps (2 s), so an attack that never ends fails the checks and
    // doesn't hang the test.
    for (int step = 1; step <= 200 && endAt < 0; ++step) {
        actions->update(0.01f);
        if (hitAt < 0 && target->state().hp() < hp) hitAt = step * 0.01;
        // The flag is read directly, as asking isActioning could bring in the watchdog and hide an
        // attack that doesn't end by itself.
        if (endAt < 0 && !skill.actioning) endAt = step * 0.01;
    }
    // Charge 0.06 s, hit 0.3 s later; then at least 0.1 s, the retreat and the rest (0.06 s each).
    EXPECT_NEAR(hitAt, 0.36, 0.025);
    EXPECT_EQ(skill.firstHit, target);
    EXPECT_NEAR(endAt - hitAt, 0.1 + 0.06 + 0.06, 0.025);
    // The caster has to be back from its charge when the use ends, and the end hook must have run
    // exactly once.
    EXPECT_FALSE(caster->movingPos);
    g_CombatFormula = nullptr;
    EXPECT_EQ(skill.ends, 1);
}

TEST_F(BaseSkillTest, AnAttackWithoutTargetsEndsAtOnceWithoutItsEndHook) {
    kqHero* caster = addHero(ForceType::Left, 1);
    kqBaseMagicAttack skill(caster, kPhysicSkill);
    skill.sideType = ESideType::Enemy;
    skill.targetType = ETargetType::Default;
    skill.subTargetType = ESubTargetType::All;
    // The caster has no enemy to aim at. The flag has to come down inside this very call, since no
    // action is left running that could lower it later.
    skill.execNormalSkill();
    EXPECT_FALSE(skill.isActioning());
    EXPECT_TRUE(skill.targetList.empty());
}

TEST_F(BaseSkillTest, AMissileAttackEndsAtTheFirstReportAndRollsAtEveryReport) {
    kqHero* caster = addHero(ForceType::Left, 1);
    kqHero* target = addHero(ForceType::Right, 1);
    kqBaseMissileAttack skill(caster, kPhysicSkill);
    skill.sideType = ESideType::Self;
    skill.targetType = ETargetType::Self;
    skill.subTargetType = ESubTargetType::All;
    skill.buffId1 = 51;
    skill.buffId1Rate = 1;
    int extra = 0;
    skill.setHitExtraAction([&](kqHero*, bool, double) { ++extra; });
    skill.action();
    EXPECT_TRUE(skill.isActioning());
    EXPECT_EQ(buffCount(caster, 51), 0) << "the missile template rolls at the reports";
    // The reports are made by hand. The first one ends the use, yet the two after it still roll
    // the buff and run the extra action, hence three of each.
    for (int i = 0; i < 3; ++i) skill.hited(target);
    EXPECT_FALSE(skill.isActioning());
    EXPECT_EQ(extra, 3);
    EXPECT_EQ(buffCount(caster, 51), 3);

    // A missile that never reports: the frame-time guard ends the use.
    skill.action();
    // The guard counts the time passed to update, not the director's clock: 2.9 s leaves the use
    // running and 3.1 s in total ends it.
    skill.update(2.9);
    EXPECT_TRUE(skill.isActioning());
    skill.update(0.2);
    EXPECT_FALSE(skill.isActioning());
}

}  // namespace
