// The passive, support and big-skill templates on the engine's fixed-step clock: the timings of
// the melee big skill, the daze interruption, the focus with its dark layer, the missile rain's
// 27 drops, the revive, the second swing, and the support skills' edge cases.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/Log.hpp"
#include "game/gamecore/battle/kqCombatFormulaCure.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqDarkNode.hpp"
#include "game/gamecore/battleview/kqDarkLayers.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/effect/kqSpineBaseMissileEffect.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/skill/kqSuperRangeTemplates.hpp"
#include "game/gamecore/skill/kqSuperSkillTemplates.hpp"
#include "game/gamecore/skill/kqSupportTemplates.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "tests/game/gamecore/battleview/DarkLayerTestSupport.hpp"
#include "tests/game/gamecore/RecordingAudio.hpp"
#include "tests/game/gamecore/effect/EffectTestSupport.hpp"

namespace {

// Counts what the templates call on a skill.
template <class T>
struct Probe : T {
    using T::T;
    // Counts first and then forwards to T, so the skill's real end work still runs and the probe
    // changes nothing but the counters.
    void onSkillExecEnd(kqHero* target) override {
        ++ends;
        T::onSkillExecEnd(target);
    }
    void breakSkill() override {
        ++breaks;
        T::breakSkill();
    }
    int ends = 0, breaks = 0;
};

// Each test gets its own config table, formulas, round and dark node, published through the
// engine-wide pointers that the skills read. The tests place heroes, build a skill on the stack,
// cast it and then move the action clock by hand with stepUntil, so a cast makes no progress
// between two calls. Where a test checks a guard or a caster's death it also calls the skill's own
// update, because stepUntil advances the actions and nothing else.
class SkillTemplatesTest : public effecttest::EffectTest {
protected:
    static constexpr int kFly = 700, kBomb = 701, kPlainBuff = 51, kDaze = 2;

    SkillTemplatesTest() {
        addEffect(kFly, effecttest::kSkeletonFx);
        addEffect(kBomb, effecttest::kSkeletonFx, "boom");
        // The reference edits the one record that the skills here share through kPhysicSkill. A
        // test that needs different effects changes this record before it builds its skill, or
        // points the skill at a copy.
        kqSkillRecord& r = config->edit<kqSkillTable>().records[kPhysicSkill];
        r.flyEffectId = kFly;
        r.riseAttackEffectId = kBomb;
        config->put<kqBuffTable>();
        addBuff(kPlainBuff, BUFF_TYPE_PROPERTY_HIT);
        addBuff(kDaze, BUFF_TYPE_CONTROL_XUANYUN);
        // The unique_ptr owns the formula and the global is a plain alias of it. The same holds
        // for the cure formula, while the round is a member and the dark node is given back with
        // free().
        formula.reset(kqCombatFormula::create());
        g_CombatFormula = formula.get();
        cure.reset(kqCombatFormulaCure::create());
        g_CombatFormulaCure = cure.get();
        g_CombatRound = &round;
        g_DarkNode = kqDarkNode::create();
        // The watch takes the node by reference, so the node has to exist first.
        kqDarkLayers::watch(*g_DarkNode);
    }
    // The body runs before the members and the base class are destroyed, so the globals are
    // already null when the formulas and the round go away and no pointer is left dangling for the
    // next test.
    ~SkillTemplatesTest() override {
        g_DarkNode->free();
        g_DarkNode = nullptr;
        g_CombatRound = nullptr;
        g_CombatFormulaCure = nullptr;
        g_CombatFormula = nullptr;
    }
    // Indexing the table creates the record when the id is new, so a test can add further buffs of
    // its own, as the armour test does with id 60.
    void addBuff(int id, int type) {
        kqBuffRecord& b = config->edit<kqBuffTable>().records[id];
        b.id = id;
        b.buffType = type;
        b.round = 2;
    }
    kqHero* striker(int cell = 1) {
        // The high attack makes a strike take visible hp from the target, which is how many tests
        // detect the moment of the hit.
        combattest::Values v;
        v.physicAttack = 1000;
        return addHero(ForceType::Left, cell, v, kFighter);
    }
    // Steps the nodes' actions 10 ms at a time until the test says stop or `seconds` pass; the
    // time of the step at which it stopped, or -1.
    double stepUntil(double seconds, const std::function<bool()>& stop) {
        engine::ActionManager* actions = director()->getActionManager();
        // The small tolerance keeps the last step when step * 0.01 rounds to slightly above the
        // limit. The condition is asked after an update and never before the first, so the
        // earliest possible answer is 0.01.
        for (int step = 1; step * 0.01 <= seconds + 1e-9; ++step) {
            actions->update(0.01f);
            if (stop()) return step * 0.01;
        }
        // A caller that adds this result to an earlier time gets a sum one second too small, which
        // its EXPECT_NEAR then reports.
        return -1;
    }
    int effectsOfKind(const std::string& kind) const {
        int n = 0;
        // The names are compared whole, so counting kqSpineMissileEffect leaves out
        // kqSpineMissileEffectPos.
        for (const auto& e : g_EffectSystem->effects()) n += kind == e->kindName();
        return n;
    }

    std::unique_ptr<kqCombatFormula> formula;
    std::unique_ptr<kqCombatFormulaCure> cure;
    kqCombatRound round;
};

// ---- Melee big skill ------------------------------------------------------------------------------

TEST_F(SkillTemplatesTest, TheMeleeBigSkillHitsAfterTheChargeAndTheHitFrameAndEndsAfterItsRest) {
    struct Case {
        const char* sequence;  // the fixture fighter's phyattack lasts 0.8 s, its skill1 0
        double delayFrame, durationDelay;
        double hitAt, endAt;
    };
    // The first row ends with its sequence: 0.8 + 0.48 = 1.28 s, well after the hit at about 0.893
    // s. In the second the hit moves 5 frames of 1/30 s later, to 1.06 s, and the negative delay
    // puts the sequence's end before it, so the end is counted from the hit: 1.06 + 0.1 + 0.12 =
    // 1.28 s. The third counts from the hit too and ends at about 1.113 s.
    const Case cases[] = {
        {"phyattack", 0, 0.3, 0.06 + 25.0 / 30, 0.8 + 0.48},
        {"phyattack", 5.0 / 30, -0.15, 0.06 + 25.0 / 30 + 5.0 / 30, 0.06 + 1.0 + 0.1 + 0.12},
        // A sequence shorter than the hit frame still waits 0.1 s after the hit.
        {"skill1", 0, 0.3, 0.06 + 25.0 / 30, 0.06 + 25.0 / 30 + 0.1 + 0.12},
    };
    kqHero* caster = striker();
    kqHero* target = addHero(ForceType::Right, 1);
    for (const Case& c : cases) {
        Probe<kqBaseSuperSkill> skill(caster, kPhysicSkill);
        skill.sequenceName = c.sequence;
        skill.delayFrame = c.delayFrame;
        skill.skillDurationDelayTime = c.durationDelay;
        // The target is shared by the cases and keeps its wounds, so the hp to compare with is
        // read again before each cast.
        const double hp = target->state().hp();
        skill.execSuperSkill();
        ASSERT_TRUE(skill.isActioning());
        const double hitAt = stepUntil(3, [&] { return target->state().hp() < hp; });
        // The second call counts from its own start, so the time of the hit is added to get the
        // time since the cast.
        const double endAt = hitAt + stepUntil(3, [&] { return !skill.actioning; });
        EXPECT_NEAR(hitAt, c.hitAt, 0.015) << c.sequence << " " << c.delayFrame;
        // This time is the sum of two measurements, each rounded up to a 10 ms step, hence the
        // wider tolerance than for the hit.
        EXPECT_NEAR(endAt, c.endAt, 0.02) << c.sequence << " " << c.delayFrame;
        EXPECT_EQ(skill.ends, 1);
        EXPECT_FALSE(caster->movingPos);
        EXPECT_EQ(caster->getPosition(), caster->getFixPosition()) << "back home";
    }
}

TEST_F(SkillTemplatesTest, TheFieldIsDimUnderTheCasterFromTheRiseToTheHit) {
    kqHero* caster = striker();
    // Seven differs from ZORDER_TOP, so the last check can tell a restored order from one that was
    // left raised.
    caster->setInitZOrder(7);
    caster->setLocalZOrder(7);
    kqHero* target = addHero(ForceType::Right, 1);
    kqBaseSuperSkill skill(caster, kPhysicSkill);
    const double hp = target->state().hp();
    skill.execSuperSkill();
    EXPECT_FALSE(g_DarkNode->isDarking()) << "the dark layer comes at the rise, after the charge";
    // A condition that is never true runs the clock for the full time, and the -1 it returns is
    // ignored. At 0.1 s the 0.06 s before the rise are over and the hit, at about 0.893 s, is
    // still far off.
    stepUntil(0.1, [] { return false; });
    EXPECT_TRUE(g_DarkNode->isDarking());
    EXPECT_NE(darktest::layerUnder(figureOf(caster), darktest::kHeroLayer), nullptr);
    EXPECT_EQ(caster->getLocalZOrder(), ZORDER_TOP);
    // The wait stops in the very step that takes the hp, so the checks below demand that the light
    // and the z order are back by the end of that same step.
    stepUntil(1, [&] { return target->state().hp() < hp; });
    EXPECT_FALSE(g_DarkNode->isDarking());
    EXPECT_EQ(caster->getLocalZOrder(), 7);
}

TEST_F(SkillTemplatesTest, ACastWithoutTargetsEndsAtOnceWithNothingShownAndNoEndHook) {
    kqHero* caster = striker();
    Probe<kqBaseSuperSkill> melee(caster, kPhysicSkill);
    Probe<kqBaseSuperMissileRainSkill> rain(caster, kPhysicSkill);
    Probe<kqBaseSuperCureHpSkill> heal(caster, kPhysicSkill);
    // The enemy side has no heroes in this test, so turning the heal towards it leaves it without
    // targets like the other two.
    heal.sideType = ESideType::Enemy;
    for (kqBaseSkill* skill : std::initializer_list<kqBaseSkill*>{&melee, &rain, &heal}) {
        skill->execSuperSkill();
        EXPECT_FALSE(skill->isActioning());
    }
    // Two seconds are long enough for a delayed hit, effect or end hook to show up if a step had
    // been queued after all.
    stepUntil(2, [] { return false; });
    EXPECT_FALSE(g_DarkNode->isDarking());
    EXPECT_EQ(melee.ends + rain.ends + heal.ends, 0);
    EXPECT_TRUE(g_EffectSystem->effects().empty());
}

TEST_F(SkillTemplatesTest, AStrikeThatGivesTheDazeBreaksTheStruckHeroesSkillsBeforeTheirDamage) {
    struct Case {
        int buff1;
        double rate1;
        int buff2;
        double rate2;
        bool breaks;
    };
    // Rates of 1 and 0 take the chance out of the rolls. The second row names the daze but creates
    // no buff, and the last creates a buff but names no daze; neither breaks anything, so both
    // conditions are needed.
    const Case cases[] = {
        {kDaze, 1, 0, 0, true},
        {kDaze, 0, 0, 0, false},
        {kPlainBuff, 1, kDaze, 0, true},  // any created buff is enough when the daze is named
        {kPlainBuff, 1, 0, 0, false},
    };
    kqHero* caster = striker();
    kqHero* a = addHero(ForceType::Right, 1);
    kqHero* b = addHero(ForceType::Right, 4);  // the same row
    for (const Case& c : cases) {
        // These skills are not cast. They stand in as the current skills of the struck heroes, so
        // that their break counters show whether the strike reached them.
        Probe<kqBaseSkill> runningA(a, kPhysicSkill), runningB(b, kPhysicSkill);
        a->curSkill = &runningA;
        b->curSkill = &runningB;
        kqBaseSuperSkill skill(caster, kPhysicSkill);
        skill.buffId1 = c.buff1;
        skill.buffId1Rate = c.rate1;
        skill.buffId2 = c.buff2;
        skill.buffId2Rate = c.rate2;
        int broken = 0;
        skill.setCustomExtraAction([&](kqHero*) { broken = runningA.breaks + runningB.breaks; });
        skill.execSuperSkill();
        stepUntil(2, [&] { return !skill.actioning; });
        EXPECT_EQ(runningA.breaks, c.breaks ? 1 : 0) << c.buff1 << " " << c.rate1 << " " << c.buff2;
        EXPECT_EQ(runningB.breaks, c.breaks ? 1 : 0);
        if (c.breaks) {
            EXPECT_EQ(broken, 2) << "both are broken before the first extra action";
        }
        // curSkill points at the probes of this pass, which are destroyed at its end, so it is
        // cleared first. The buffs are cleared as well, so that the next case does not start with
        // one from this case.
        a->curSkill = b->curSkill = nullptr;
        g_BuffSystem->clear();
    }
}

TEST_F(SkillTemplatesTest, TheCentreStrikeNeverCreatesItsBuffs) {
    kqHero* caster = striker();
    kqHero* target = addHero(ForceType::Right, 1);
    kqBaseCenterSuperSkill skill(caster, kPhysicSkill);
    // The rate of 1 would make the buff certain if the strike rolled for it. The hp check below
    // proves that the strike landed, so the empty buff list is not the result of a cast that
    // missed.
    skill.buffId1 = kPlainBuff;
    skill.buffId1Rate = 1;
    const double hp = target->state().hp();
    skill.execSuperSkill();
    stepUntil(3, [&] { return !skill.actioning; });
    EXPECT_LT(target->state().hp(), hp);
    EXPECT_TRUE(g_BuffSystem->buffs().empty());
}

// ---- Magic and missile big skills -----------------------------------------------------------------

TEST_F(SkillTemplatesTest, TheMagicBombFallsOnTheEnemysEmptyCentreCellAndTheDamageFollows) {
    config->edit<kqSkillTable>().records[kPhysicSkill].targetEffectId = kBomb;
    kqHero* caster = striker();
    kqHero* target = addHero(ForceType::Right, 1);
    kqBaseMagicSuperBombSkill skill(caster, kPhysicSkill);
    const double hp = target->state().hp();
    skill.execSuperSkill();
    // The bomb appears 25 frames of 1/30 s after the cast, at about 0.833 s, and the hp falls 0.8
    // s later, at about 1.633 s.
    const double bombAt = stepUntil(2, [&] { return effectsOfKind("kqSpineBombEffect") == 1; });
    const double hitAt = bombAt + stepUntil(2, [&] { return target->state().hp() < hp; });
    EXPECT_NEAR(bombAt, 25.0 / 30, 0.015);
    EXPECT_NEAR(hitAt - bombAt, 0.8, 0.015);
    // The bomb still stands in the effect list after its damage, so it can be inspected here. The
    // target is in cell 1 while the bomb is expected at cell 5, which shows that it aims at the
    // centre and not at a hero.
    const kqBaseEffect* bomb = g_EffectSystem->effects().front().get();
    EXPECT_FLOAT_EQ(bomb->getScale(), kqBaseMagicSuperBombSkill::kBombScale);
    EXPECT_EQ(bomb->getPosition(), kqCombatDefine::getCombatHeroPos(ForceType::Right, 5));
}

TEST_F(SkillTemplatesTest, AMissileBigSkillBuffsAsItsMissilesLeaveAndStopsRunningAtTheFirstReport) {
    kqHero* caster = striker();
    // Two points are put on the caster before the cast. The skill copies the count into curCongyi
    // at its start and the caster's own count is 0 once the missiles have left, so the two values
    // must part.
    caster->energy->addCongYi();
    caster->energy->addCongYi();
    kqHero* a = addHero(ForceType::Right, 1);
    kqHero* b = addHero(ForceType::Right, 2);
    Probe<kqBaseMissileSuperSkill> skill(caster, kPhysicSkill);
    skill.targetType = ETargetType::Position_1;
    skill.subTargetType = ESubTargetType::Column;
    skill.hitExtraBuffId = kPlainBuff;
    skill.hitExtraBuffRate = 1;
    const double hpA = a->state().hp();
    skill.execSuperSkill();
    EXPECT_EQ(skill.curCongyi, 2);
    // Cells 1 and 2 lie in one column, so two missiles mean that both enemies have been served.
    stepUntil(2, [&] { return g_EffectSystem->effects().size() == 2; });
    EXPECT_EQ(buffCount(a, kPlainBuff) + buffCount(b, kPlainBuff), 2);
    EXPECT_EQ(a->state().hp(), hpA) << "the buffs come before any damage";
    EXPECT_EQ(caster->energy->getCongYi(), 0);
    EXPECT_EQ(skill.curCongyi, 2) << "a damage ratio still reads the count of the cast's start";
    // The report is made by hand in place of a missile's arrival. The first one already stops the
    // skill from running, and the second comes when the cast is no longer active.
    skill.hited(a);
    EXPECT_FALSE(skill.isActioning());
    skill.hited(b);

    // Missiles that never report: the 3 s guard ends the cast.
    skill.execSuperSkill();
    // Only the skill's own clock moves here and the actions stand still, so the sequence cannot
    // end the cast. 2.9 s is below the guard's 3 s, and the further 0.2 s make 3.1 s and pass it.
    skill.update(2.9);
    EXPECT_TRUE(skill.isActioning());
    // The first cast may have added to the counter, so the guard's end is measured against the
    // value just before it.
    const int ends = skill.ends;
    skill.update(0.2);
    EXPECT_FALSE(skill.isActioning());
    EXPECT_EQ(skill.ends, ends + 1);
    // The steps of the second cast were never advanced. They are dropped before the local skill
    // goes out of scope.
    caster->stopSteps();
}

TEST_F(SkillTemplatesTest, AMissileBigSkillWhoseMissilesNeverReportTellsItsEndOnce) {
    // The sequence's last step and the 3 s guard both end such a cast; the enemies waiting for
    // the end of a big skill must hear it once, whichever comes first.
    kqHero* caster = striker();
    addHero(ForceType::Right, 1);
    Probe<kqBaseMissileSuperSkill> skill(caster, kPhysicSkill);
    // The change is made on a copy, so the record in the table keeps its missile effect.
    kqSkillRecord noMissile = *skill.skillRecord;  // a record whose missile shows nothing
    noMissile.flyEffectId = -1;
    skill.skillRecord = &noMissile;
    skill.execSuperSkill();
    ASSERT_TRUE(skill.isActioning());
    engine::ActionManager* actions = director()->getActionManager();
    // 600 steps of 0.01 s make 6 s, twice the guard's time. Both clocks move together, so both
    // ways of ending the cast get their turn and a second end would raise the counter to 2.
    for (int step = 0; step < 600; ++step) {
        actions->update(0.01f);
        skill.update(0.01);
    }
    EXPECT_FALSE(skill.actioning);
    EXPECT_EQ(skill.ends, 1);
    caster->stopSteps();
}

// ---- Missile rain ---------------------------------------------------------------------------------

TEST_F(SkillTemplatesTest, AMissileRainSendsThreeDamagingMissilesToEachChosenCellAndBurstsElsewhere) {
    kqHero* caster = striker();
    // Nine cells with three drops each make the 27. The two chosen cells get 2 * 3 = 6 missiles
    // with a target, and the other seven get 7 * 3 = 21 that fly to a position, the third enemy's
    // cell among them.
    std::vector<kqHero*> enemies = {addHero(ForceType::Right, 1), addHero(ForceType::Right, 5),
                                    addHero(ForceType::Right, 9)};
    kqBaseSuperMissileRainSkill skill(caster, kPhysicSkill);
    skill.targetType = ETargetType::Random_2;  // two of the three enemies
    skill.execSuperSkill();
    ASSERT_EQ(skill.targetList.size(), 2u);
    ASSERT_EQ(skill.randomList.size(), 9u);
    EXPECT_GE(skill.maxEndTime, 4);

    stepUntil(8, [&] { return !skill.actioning; });
    EXPECT_EQ(skill.randomIndex, 27);
    EXPECT_EQ(effectsOfKind("kqSpineMissileEffect"), 6);
    EXPECT_EQ(effectsOfKind("kqSpineMissileEffectPos"), 21);
    // Missiles without a target are skipped, so the map counts the damaging ones by hero. It must
    // show 3 for both, not merely 6 in total.
    std::map<const kqHero*, int> perTarget;
    for (const auto& e : g_EffectSystem->effects())
        if (auto* m = dynamic_cast<kqSpineBaseMissileEffect*>(e.get()); m && m->getTarget()) ++perTarget[m->getTarget()];
    for (kqHero* t : skill.targetList) EXPECT_EQ(perTarget[t], 3);
}

TEST_F(SkillTemplatesTest, EveryRainDropWaitsBetweenItsBoundsAfterTheOneBefore) {
    kqHero* caster = striker();
    addHero(ForceType::Right, 1);
    kqBaseSuperMissileRainSkill skill(caster, kPhysicSkill);
    skill.execSuperSkill();
    std::vector<double> times;
    int last = 0;
    double t = 0;
    engine::ActionManager* actions = director()->getActionManager();
    while (t < 8 && skill.actioning) {
        // Steps of 5 ms, half of stepUntil's, measure the gaps more finely. The margin of 0.006 in
        // the checks below is just over one such step.
        actions->update(0.005f);
        t += 0.005;
        if (skill.randomIndex != last) {
            last = skill.randomIndex;
            times.push_back(t);
        }
    }
    // A time is noted once for a step, however many drops fall in it, so 27 entries also prove
    // that no two drops shared a step.
    ASSERT_EQ(times.size(), 27u);
    // The window is about 0.898 s plus or minus 0.105 s, so the first drop falls between about
    // 0.793 s and 1.003 s.
    EXPECT_NEAR(times.front(), 25.0 / 30 + 0.065, 0.095 + 0.01);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], kRainGapBase - 0.006) << i;
        EXPECT_LE(times[i] - times[i - 1], kRainGapBase + kRainGapSpread + 0.006) << i;
    }
}

TEST_F(SkillTemplatesTest, TheRainsCellOrdersComeFromThePictureGeneratorAndItsGapsFromTheBattleGenerator) {
    kqHero* caster = striker();
    addHero(ForceType::Right, 1);
    std::vector<std::vector<int>> orders;
    std::vector<int> nextDraws;
    for (int run = 0; run < 2; ++run) {
        kqCombatFormula::setRandomSeed(77);  // reseeds both generators
        kqBaseSuperMissileRainSkill skill(caster, kPhysicSkill);
        skill.execSuperSkill();
        orders.push_back(skill.randomList);
        // Both order lists are joined into one, so a single comparison covers them.
        orders.back().insert(orders.back().end(), skill.randomList2.begin(), skill.randomList2.end());
        // One more draw after the cast gives the same number in both runs only if the cast left
        // the generator in the same state both times.
        nextDraws.push_back(kqGlobalUtil::Instance().RandomRange());
        // The cast was started but not stepped. Its waiting steps are removed before the skill is
        // destroyed at the end of the pass.
        caster->stopSteps();
    }
    EXPECT_EQ(orders[0], orders[1]);
    EXPECT_EQ(nextDraws[0], nextDraws[1]);
    // The cast with one target draws: the target choice (one), 27 gaps; nothing else.
    const int64_t seed = 4242;
    kqCombatFormula::setRandomSeed(seed);
    kqBaseSuperMissileRainSkill skill(caster, kPhysicSkill);
    skill.targetType = ETargetType::Default;  // no draw for the choice
    skill.execSuperSkill();
    // No time has passed since the cast, so all 27 gaps are drawn at its start and not when the
    // drops fall. A draw added or removed there shifts the later random results of the fight.
    EXPECT_EQ(drawsSince(seed), 27);
}

TEST_F(SkillTemplatesTest, AMissileRainWhoseCasterDiesStopsItsDropsWithoutItsEndHook) {
    kqHero* caster = striker();
    addHero(ForceType::Right, 1);
    Probe<kqBaseSuperMissileRainSkill> skill(caster, kPhysicSkill);
    skill.execSuperSkill();
    // The first drop comes by about 1 s, so at 1.2 s some drops have fallen and others are still
    // waiting, as the two checks below require.
    stepUntil(1.2, [] { return false; });
    const int dropped = skill.randomIndex;
    EXPECT_GT(dropped, 0);
    EXPECT_LT(dropped, 27);
    caster->setHp(0);
    // The death is noticed in the skill's update, not in setHp, so one short tick is needed before
    // the skill stops.
    skill.update(1.0 / 32);
    EXPECT_FALSE(skill.isActioning());
    // Six more seconds would let the remaining drops fall if their steps were still queued.
    stepUntil(6, [] { return false; });
    EXPECT_EQ(skill.randomIndex, dropped);
    EXPECT_EQ(skill.ends, 0);
}

TEST_F(SkillTemplatesTest, TheFallRainBombsAllNineCellsAndGivesOneLongDanForItsFirstDamagingStrike) {
    kqHero* caster = striker();
    addHero(ForceType::Right, 2);
    addHero(ForceType::Right, 6);
    Probe<kqBaseSuperFallRainSkil> skill(caster, kPhysicSkill);
    skill.execSuperSkill();
    stepUntil(5, [&] { return !skill.actioning; });
    EXPECT_EQ(skill.randomIndex, 9);
    EXPECT_EQ(effectsOfKind("kqSpineBombEffect"), 9);
    // Two enemies are struck but the count is 1, so the gain belongs to the cast and not to each
    // hero hit.
    EXPECT_EQ(caster->energy->getLongDan(), 1);
    EXPECT_EQ(skill.ends, 1);
    EXPECT_DOUBLE_EQ(skill.getDamageRatio(nullptr), 0.9) << "level 1";
}

// ---- Passives and support ---------------------------------------------------------------------------

struct FixedAddAttack : kqBaseAddAttackSkill {
    FixedAddAttack(kqHero* owner, int id, bool chance) : kqBaseAddAttackSkill(owner, id), m_chance(chance) {}
    bool isCanTriiger() override { return m_chance; }
    bool m_chance;
};

TEST_F(SkillTemplatesTest, TheLastAddAttackPassiveOfTheListDecidesTheSecondSwing) {
    struct Case {
        std::vector<bool> chances;
        bool swing;
    };
    for (const Case& c : {Case{{true}, true}, Case{{false}, false}, Case{{true, false}, false},
                          Case{{false, true}, true}}) {
        kqHero* hero = striker();
        for (bool chance : c.chances) hero->skillList.push_back(std::make_unique<FixedAddAttack>(hero, kPhysicSkill, chance));
        // The flag starts at the opposite of the expected value, so the passives have to write it
        // in both directions; leaving it alone would fail. With {true, false} the result is false
        // and with {false, true} it is true, which rules out a rule of any or all.
        hero->addAttackFlag = !c.swing;
        hero->execPassiveSkill(EPassiveTriggerType::ReAttackCheck);
        EXPECT_EQ(hero->addAttackFlag, c.swing) << c.chances.size();
        hero->free();
        // The next case puts a new striker in the same cell, so the freed hero must leave the list
        // first.
        system->heroes.clear();
    }
}

TEST_F(SkillTemplatesTest, AnEntryBuffOnShowSetsTheShowSequenceAndSoundOnlyWhenItsRollSucceeds) {
    gametest::RecordingAudio audio;
    kqAudioSystem* saved = g_Audio;
    g_Audio = &audio;
    // The recorder is shared by both passes and not emptied, so the failing rate has to come
    // first: 0 sounds after it, then 1 after the sure roll.
    for (const double rate : {0.0, 1.0}) {
        kqHero* hero = striker();
        kqBasePreBuffSkill skill(hero, kPhysicSkill);
        skill.passiveTriggerType = EPassiveTriggerType::InitShow;
        skill.sideType = ESideType::Self;
        skill.targetType = ETargetType::Self;
        skill.subTargetType = ESubTargetType::All;
        skill.buffId1 = kPlainBuff;
        skill.buffId1Rate = rate;
        skill.sequenceName = "phyattack";
        skill.sound = "sound/show.mp3";
        const std::string ordinary = hero->getShowSequence();
        skill.execPassiveSkill();
        EXPECT_EQ(hero->getShowSequence(), rate > 0 ? "phyattack" : ordinary) << rate;
        EXPECT_EQ(audio.played.size(), rate > 0 ? 1u : 0u) << rate;
        hero->free();
        system->heroes.clear();
    }
    // The recorder is a local object, so the global gets its former value back before the recorder
    // is destroyed.
    g_Audio = saved;
}

struct SureRevive : kqBaseReviveSkill {
    using kqBaseReviveSkill::kqBaseReviveSkill;
    bool checkReviveRate() override { return true; }
};

TEST_F(SkillTemplatesTest, ARevivalAtFullHpComesOnceAndASecondDeathInTheWaveIsFinal) {
    kqHero* hero = striker();
    auto owned = std::make_unique<SureRevive>(hero, kPhysicSkill);
    // The hero's list takes over the skill below; the plain pointer remains usable for the checks
    // as long as the hero keeps it.
    SureRevive* revive = owned.get();
    revive->hpBack = 1;
    hero->skillList.push_back(std::move(owned));
    round.setCurRound(3);
    hero->addAndDecHp(-hero->state().hp());
    ASSERT_TRUE(hero->isDie());
    hero->execPassiveSkill(EPassiveTriggerType::Died_End);
    EXPECT_EQ(hero->state().hp(), hero->state().maxHp());
    EXPECT_TRUE(revive->isTriggered);
    EXPECT_EQ(revive->lastRound, 3);

    hero->setCurrState(HeroState_Fight);
    // The last attempt was in round 3, so 37 rounds have passed and the limit of 30 no longer
    // refuses.
    round.setCurRound(40);  // past the round limit too: the once-only rule alone stops it
    hero->addAndDecHp(-hero->state().hp());
    hero->execPassiveSkill(EPassiveTriggerType::Died_End);
    EXPECT_TRUE(hero->isDie());
}

TEST_F(SkillTemplatesTest, AReviveIsRefusedWithinTheRoundLimitOfTheLastAttemptAndWhileAlive) {
    kqHero* hero = striker();
    SureRevive revive(hero, kPhysicSkill);
    // With the once-only rule off, the refusals below can come only from the hero being alive or
    // from the round limit.
    revive.isPassiveOnlyOnce = false;
    round.setCurRound(2);
    revive.action();  // alive: refused, but the attempt counts
    EXPECT_EQ(revive.lastRound, 2);
    hero->addAndDecHp(-hero->state().hp());
    // 32 - 2 = 30 is still refused, and 33 - 2 = 31 is allowed. The refusal in round 32 leaves
    // lastRound at 2; if it counted as an attempt, the one in round 33 would be refused too.
    round.setCurRound(32);
    revive.action();
    EXPECT_TRUE(hero->isDie()) << "30 rounds after the last attempt is still too soon";
    EXPECT_EQ(revive.lastRound, 2);
    round.setCurRound(33);
    revive.action();
    EXPECT_FALSE(hero->isDie());
    // hpBack is left at its default here, which gives half of the full hp rounded up: a maximum of
    // 1001 would give 501.
    EXPECT_EQ(hero->state().hp(), std::ceil(hero->state().maxHp() * 0.5));
}

struct FailedRevive : kqBaseReviveSkill {
    using kqBaseReviveSkill::kqBaseReviveSkill;
    bool checkReviveRate() override { return false; }
};

// A revive that its roll refuses is a turn of the fight like any other: its line is for a trace
// of the fight, not a warning in the game's log.
TEST_F(SkillTemplatesTest, AReviveItsRollRefusesWritesItsLineOnlyAtTheDebugLevel) {
    kqHero* hero = striker();
    FailedRevive revive(hero, kPhysicSkill);
    hero->addAndDecHp(-hero->state().hp());
    round.setCurRound(5);
    revive.action();
    EXPECT_TRUE(hero->isDie());
    EXPECT_EQ(countLogs("no revive"), 0);
    engine::setLogDebug(true);
    // 35 rounds after the first attempt the round limit lets this one through to the roll, so the
    // line written is the one for the failed chance.
    round.setCurRound(40);
    revive.action();
    // The level is a global setting, so it is put back before the check and does not leak into
    // later tests.
    engine::setLogDebug(false);
    EXPECT_EQ(countLogs("no revive: chance failed"), 1);
}

TEST_F(SkillTemplatesTest, ABuffSkillWithoutTargetsStillRunsItsEndHookOnce) {
    kqHero* caster = striker();
    Probe<kqBaseBuffSkill> skill(caster, kPhysicSkill);
    skill.sideType = ESideType::Enemy;
    // No enemy exists, and the end hook runs within this call, without any step of the clock. The
    // big skills differ: without targets they end with no hook at all.
    skill.execNormalSkill();
    EXPECT_FALSE(skill.isActioning());
    EXPECT_EQ(skill.ends, 1);
}

TEST_F(SkillTemplatesTest, TheOwnSideBuffBigSkillsArmourShowsTheShieldWallAndAnotherSkillsTheTypesOwn) {
    constexpr int kArmour = 60;
    addBuff(kArmour, BUFF_TYPE_IMMUNE_PHYSICDAMAGE);
    kqHero* caster = striker();
    kqBaseSuperAddBuffSkill wall(caster, kPhysicSkill);
    wall.buffId1 = kArmour;
    wall.buffId1Rate = 1;
    wall.execSuperSkill();
    stepUntil(3, [&] { return !wall.actioning; });
    ASSERT_TRUE(g_BuffSystem->heroHasBuff(caster, kArmour));
    EXPECT_EQ(kqHeroView::of(caster)->buffFront.getSequenceName(), BUFF_SEQUENCE_TIEJIA_JUDUN);

    // The first armour is removed, so the sequence read at the end comes from the second skill's
    // buff and not from the shield wall.
    g_BuffSystem->removeHeroAllBuff(caster);
    kqBaseBuffSkill plain(caster, kPhysicSkill);
    plain.sideType = ESideType::Self;
    plain.targetType = ETargetType::Self;
    plain.subTargetType = ESubTargetType::All;
    plain.buffId1 = kArmour;
    plain.buffId1Rate = 1;
    ASSERT_TRUE(plain.triggerBuff());
    EXPECT_EQ(kqHeroView::of(caster)->buffFront.getSequenceName(), BUFF_SEQUENCE_TIEJIA);
}

TEST_F(SkillTemplatesTest, ACustomHealRunsOnceInPlaceOfTheStandardHeals) {
    kqHero* caster = striker();
    kqHero* hurt = addHero(ForceType::Left, 2);
    // The wound makes this hero the one with the least hp and leaves room for a heal, so unchanged
    // hp at the end means that the standard heal did not run.
    hurt->addAndDecHp(-500);
    const double hp = hurt->state().hp();
    kqBaseSuperCureHpSkill skill(caster, kPhysicSkill);
    skill.targetType = ETargetType::Condition_MinHp;
    int custom = 0;
    skill.setCustomCureAction([&] { ++custom; });
    skill.execSuperSkill();
    stepUntil(3, [&] { return !skill.actioning; });
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(hurt->state().hp(), hp);
}

TEST_F(SkillTemplatesTest, AnMpDrainTakesMpDownToZeroAtMost) {
    kqHero* caster = striker();
    kqHero* a = addHero(ForceType::Right, 1);
    kqHero* b = addHero(ForceType::Right, 2);
    a->setMp(25);
    b->setMp(60);
    kqBaseSuperCureMpSkill skill(caster, kPhysicSkill);
    skill.sideType = ESideType::Enemy;
    skill.targetType = ETargetType::Position_1;
    skill.subTargetType = ESubTargetType::Column;
    // A negative amount drains. 25 - 40 would be -15 and is held at 0, while 60 - 40 leaves 20.
    skill.addMpValue = -40;
    skill.execSuperSkill();
    stepUntil(3, [&] { return !skill.actioning; });
    EXPECT_EQ(a->state().mp(), 0);
    EXPECT_EQ(b->state().mp(), 20);
}

}  // namespace
