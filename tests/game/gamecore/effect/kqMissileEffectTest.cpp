// Missiles: the flight plans (straight, curved, ballistic), arrival and its hit, the report to
// the skill, custom hit actions, and a clear in flight.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/effect/kqEffectDefine.hpp"
#include "game/gamecore/effect/kqMissileEffect.hpp"
#include "game/gamecore/effect/kqSpineBaseMissileEffect.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "tests/game/gamecore/effect/EffectTestSupport.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/battleview/kqEffectView.hpp"

namespace {

using effecttest::kLayoutFx;
using effecttest::kSkeletonFx;

// A skill that records what its missiles report.
class ReportingSkill : public kqBaseSkill {
public:
    ReportingSkill(kqHero* owner, int id) : kqBaseSkill(owner, id) {}
    // Only records: the base class's hited is not called, so nothing it would do happens in these
    // tests. Calls are kept in order, and checking the size for exactly one report also catches a
    // doubled one.
    void hited(kqHero* target, bool killed, double damage) override { reports.push_back({target, killed, damage}); }
    struct Report {
        kqHero* target;
        bool killed;
        double damage;
    };
    std::vector<Report> reports;
};

// Fixture for the missile tests: it puts a flying effect and a bomb effect into the config, points
// the physic skill at the flying one and owns the skills that the missiles report to. A test that
// needs another flight swaps flyEffectId before it creates the missile.
class MissileTest : public effecttest::EffectTest {
protected:
    static constexpr int kFly = 500, kBomb = 501;

    MissileTest() {
        g_CombatFormula = kqCombatFormula::create();
        // Starts at the attacker lifted by 60, ends at the target's missing bone (lifted by 60).
        kqEffectRecord& fly = addEffect(kFly, kSkeletonFx);
        fly.dummy = "fxdummy_none";
        fly.attackEffectPosY = 60;
        addEffect(kBomb, kSkeletonFx, "boom");
        config->edit<kqSkillTable>().records[kPhysicSkill].flyEffectId = kFly;
    }
    ~MissileTest() override {
        // Effects go first, while the formula and the skills still exist. ownSkills is a member,
        // so it is destroyed only after this body has run, and a missile left in flight by a test
        // does not outlive the skill it was given.
        g_EffectSystem->clear();
        delete g_CombatFormula;
        g_CombatFormula = nullptr;
    }

    // The battle draws of a plain hit that lands.
    static void landNextHit() { drawNext({atMost(95), is(50), atLeast(6), atLeast(6)}); }

    // The returned pointer stays good as more skills are added, because the vector holds
    // unique_ptrs and only those move when it grows. The path type sits on the skill, so it has to
    // be set before the missile is created.
    ReportingSkill* skill(kqHero* owner, int path = EPathType::Line) {
        ownSkills.push_back(std::make_unique<ReportingSkill>(owner, kPhysicSkill));
        ownSkills.back()->missilePathType = path;
        return ownSkills.back().get();
    }
    // A left attacker and a right target (plain figures) the given distance apart on one line.
    std::pair<kqHero*, kqHero*> pair(float distance) {
        // Each call adds two new heroes and leaves the earlier ones in the battle, so a loop over
        // cases measures each flight from its own pair.
        kqHero* attacker = addHero(ForceType::Left, 1);
        kqHero* target = addHero(ForceType::Right, 1);
        attacker->setPosition(100, 200);
        target->setPosition(100 + distance, 200);
        return {attacker, target};
    }

    std::vector<std::unique_ptr<ReportingSkill>> ownSkills;
};

TEST(BallisticThrowTest, SpeedsAndTimesOfAThrow) {
    struct Case {
        kqVec2 end;
        double angle, vx, vy, duration;
    };
    // The numbers fit a scale of 300 pixels to one unit, so 600 pixels are 2. At 40 degrees the
    // full arc takes 2 x 2.8666 / 9.8 = 0.585 s, and 3.4187 x 0.585 gives the 2. The expected
    // duration, 0.5520, is 0.033 s shorter than that arc. A throw to the left only flips the sign
    // of vx.
    const Case cases[] = {{{600, 0}, 40, 3.4187, 2.8666, 0.5520},
                          {{600, 0}, 45, 3.1317, 3.1292, 0.6056},
                          {{-600, 0}, 40, -3.4187, 2.8666, 0.5520}};
    for (const Case& c : cases) {
        auto t = kqSpineBaseMissileEffect::getSpeedAndDuration({0, 0}, c.end, c.angle);
        ASSERT_TRUE(t) << c.end.x << " at " << c.angle;
        EXPECT_NEAR(t->vx, c.vx, 1e-4);
        EXPECT_NEAR(t->vy, c.vy, 1e-4);
        EXPECT_NEAR(t->duration, c.duration, 1e-4);
    }
    // At 45 degrees the arc peaks about 150 pixels above the launch point.
    auto t = kqSpineBaseMissileEffect::getSpeedAndDuration({0, 0}, {600, 0}, 45);
    // vy squared over twice the gravity is the peak height: 3.1292 gives 0.4996, which times 300
    // pixels is 149.9.
    EXPECT_NEAR(t->vy * t->vy / (2 * 9.8) * 300, 150, 1);
}

TEST(BallisticThrowTest, NoThrowReachesAPointStraightAboveOrAboveTheLaunchLine) {
    // With no horizontal distance there is no throw, here even to a point below the start.
    EXPECT_FALSE(kqSpineBaseMissileEffect::getSpeedAndDuration({0, 0}, {0, -300}, 40));
    // Without gravity a launch at 40 degrees passes x = 100 at a height of 100 x tan 40 = 84. An
    // end at 300 lies above that line and cannot be reached, while the last one, at 50, lies below
    // it and can. At 45 degrees the limit is 100.
    EXPECT_FALSE(kqSpineBaseMissileEffect::getSpeedAndDuration({0, 0}, {100, 300}, 40));
    EXPECT_FALSE(kqSpineBaseMissileEffect::getSpeedAndDuration({0, 0}, {-100, 300}, 45));
    EXPECT_TRUE(kqSpineBaseMissileEffect::getSpeedAndDuration({0, 0}, {100, 50}, 40));
}

TEST_F(MissileTest, StraightFlightTimesAndTheirCap) {
    config->edit<kqEffectTable>().records[104300012] = config->edit<kqEffectTable>().records[kFly];
    // The copy brought kFly's id along, so the record is given the id it is filed under.
    config->edit<kqEffectTable>().records[104300012].id = 104300012;
    struct Case {
        int record;
        float distance;
        double flight;
    };
    // At 1200 pixels a second 600 pixels take 0.5 s and 720 take 0.6; 900 would take 0.75 and are
    // held at 0.6. Record 104300012 flies at 2400: 600 pixels take 0.25 s, and 300 are raised from
    // 0.125 to 0.2.
    const Case cases[] = {{kFly, 600, 0.5}, {kFly, 720, 0.6}, {kFly, 900, 0.6},
                          {104300012, 600, 0.25}, {104300012, 300, 0.2}};
    for (const Case& c : cases) {
        config->edit<kqSkillTable>().records[kPhysicSkill].flyEffectId = c.record;
        auto [attacker, target] = pair(c.distance);
        ReportingSkill* s = skill(attacker);
        int hits = 0;
        // The cast holds because the record names a skeleton; a layout record yields a
        // kqMissileEffect instead.
        auto* missile = static_cast<kqSpineBaseMissileEffect*>(g_EffectSystem->createMissileEffect(attacker, target, s));
        ASSERT_TRUE(missile);
        missile->setCustomHitAction([&](kqHero*) { ++hits; });
        // lround turns 0.25 s, which is 7.5 frames, into 8. Nothing may have hit after 7 frames
        // and the hit must be in after 9, so it may fall on frame 8 or 9.
        const int frames = static_cast<int>(std::lround(c.flight * 30));
        run(frames - 1);
        EXPECT_EQ(hits, 0) << c.record << " over " << c.distance;
        run(2);
        EXPECT_EQ(hits, 1) << c.record << " over " << c.distance;
        // The inner parentheses keep the macro from reading the comma in the braces as the start
        // of another argument.
        EXPECT_EQ(missile->getPosition(), (target->getPosition() + kqVec2{0, 60}));
        EXPECT_FALSE(missile->isVisible());
        // The hit action holds a reference to this pass's hits, so the missile is dropped before
        // that variable goes out of scope.
        g_EffectSystem->clear();
    }
}

TEST_F(MissileTest, ArrivalResolvesTheHitAndTheSkillHearsOfItAfterTheRangedWait) {
    auto [attacker, target] = pair(600);
    attacker->addAbsPhysicAttack(500);
    ReportingSkill* s = skill(attacker);
    const double hpBefore = target->state().hp();
    kqBaseEffect* missile = g_EffectSystem->createMissileEffect(attacker, target, s);
    ASSERT_TRUE(missile);
    EXPECT_EQ(missile->getLocalZOrder(), ZORDER_TOP + 100000);
    EXPECT_EQ(effectParent(missile), figureParentOf(attacker));
    // The rolls are queued while the missile flies, since the hit is worked out when it lands and
    // not when it is fired.
    landNextHit();
    run(16);
    EXPECT_LT(target->state().hp(), hpBefore) << "the hit is resolved at arrival";
    EXPECT_TRUE(s->reports.empty());
    // Damage, report and removal come apart: 600 pixels take 15 frames and health is down by frame
    // 16, the skill has heard by frame 30, and the missile is off the list by frame 31.
    run(14);
    ASSERT_EQ(s->reports.size(), 1u);
    EXPECT_EQ(s->reports[0].target, target);
    EXPECT_FALSE(s->reports[0].killed);
    // Comparing with the health lost means the test needs no figure from the damage formula.
    EXPECT_DOUBLE_EQ(s->reports[0].damage, hpBefore - target->state().hp());
    run(1);
    EXPECT_FALSE(listed(missile));
}

TEST_F(MissileTest, ACustomHitActionReplacesTheDamage) {
    auto [attacker, target] = pair(600);
    attacker->addAbsPhysicAttack(500);
    ReportingSkill* s = skill(attacker);
    auto* missile = static_cast<kqSpineBaseMissileEffect*>(g_EffectSystem->createMissileEffect(attacker, target, s));
    kqHero* hitTarget = nullptr;
    missile->setCustomHitAction([&](kqHero* t) { hitTarget = t; });
    const double hpBefore = target->state().hp();
    // 15 frames of flight and 15 for the wait before the report. No battle draws are queued, as
    // the custom action takes the place of the hit.
    run(30);
    EXPECT_EQ(hitTarget, target);
    EXPECT_DOUBLE_EQ(target->state().hp(), hpBefore);
    // The skill still hears of the arrival, only with no damage and no kill.
    ASSERT_EQ(s->reports.size(), 1u);
    EXPECT_FALSE(s->reports[0].killed);
    EXPECT_DOUBLE_EQ(s->reports[0].damage, 0);
}

TEST_F(MissileTest, AClearInFlightHitsNothing) {
    auto [attacker, target] = pair(600);
    attacker->addAbsPhysicAttack(500);
    ReportingSkill* s = skill(attacker);
    ASSERT_TRUE(g_EffectSystem->createMissileEffect(attacker, target, s));
    addEffect(502, kSkeletonFx);
    // This missile is sent to a point and is given no target hero or skill; what must not appear
    // after the clear is its bomb.
    ASSERT_TRUE(g_EffectSystem->createMissileEffectPos(attacker, EPathType::Line, {0, 0}, {600, 0}, 502, kBomb));
    const double hpBefore = target->state().hp();
    // 5 frames are 0.17 s. The first missile needs 0.5 s and the second 0.34, so both are still
    // flying, and the 40 frames after the clear go well past both arrivals and the wait for the
    // report.
    run(5);
    g_EffectSystem->clear();
    run(40);
    EXPECT_DOUBLE_EQ(target->state().hp(), hpBefore);
    EXPECT_TRUE(s->reports.empty());
    EXPECT_TRUE(g_EffectSystem->effects().empty()) << "no bomb";
}

TEST_F(MissileTest, AMissileWithoutItsSkeletonEndsAtTheNextPollWithoutHit) {
    addEffect(503, "effect/spine/none/none");
    config->edit<kqSkillTable>().records[kPhysicSkill].flyEffectId = 503;
    auto [attacker, target] = pair(600);
    ReportingSkill* s = skill(attacker);
    kqBaseEffect* missile = g_EffectSystem->createMissileEffect(attacker, target, s);
    // Creation still returns an effect although the skeleton is missing; the failure shows in the
    // log and in the early end.
    ASSERT_TRUE(missile);
    EXPECT_EQ(countLogs("warning effec animation not exist: 503"), 1);
    // A poll of zero seconds brings no missile closer, so this one can end here only because its
    // skeleton is missing, not by arriving.
    g_EffectSystem->update(0);
    EXPECT_FALSE(listed(missile));
    run(30);
    EXPECT_TRUE(s->reports.empty());
}

TEST_F(MissileTest, ABallisticMissileFliesItsThrowWithoutTouchingTheBattleDraws) {
    auto [attacker, target] = pair(600);
    // For a skeleton missile the Bezier path type selects the ballistic throw.
    ReportingSkill* s = skill(attacker, EPathType::Bezier);
    const int64_t seed = 777;
    kqCombatFormula::setRandomSeed(seed);
    kqCombatGlobal::seedPictureRandom(seed);
    auto* missile = static_cast<kqSpineBaseMissileEffect*>(g_EffectSystem->createMissileEffect(attacker, target, s));
    ASSERT_TRUE(missile);
    missile->setCustomHitAction([](kqHero*) {});
    // Checked right after creation, when the throw is already planned: planning it must leave the
    // battle's random sequence as it was, or the look of a flight would change the fight.
    EXPECT_EQ(drawsSince(seed), 0);
    // The planned time is that of a throw at a whole angle of 40 to 45 degrees.
    const kqVec2 start = attacker->getPosition() + kqVec2{0, 60};
    // The curved path ends 70 above the target, against 60 for the straight flights above.
    const kqVec2 end = target->getPosition() + kqVec2{0, 70};
    bool matched = false;
    // Only the duration is compared, so each whole angle is tried in turn. The result can be read
    // without a check because the end lies 600 across and only 10 up, far below the launch line at
    // 40 degrees.
    for (int angle = 40; angle <= 45; ++angle)
        matched |= std::fabs(kqSpineBaseMissileEffect::getSpeedAndDuration(start, end, angle)->duration -
                             missile->getMissleDuration()) < 1e-9;
    EXPECT_TRUE(matched) << missile->getMissleDuration();
    // The poll moves it along the arc: above the straight line halfway.
    g_EffectSystem->update(missile->getMissleDuration() / 2);
    // Halfway, the straight line would have risen by 5, while even the arc at 40 degrees peaks
    // close to 130 above the start; 50 tells the two apart.
    EXPECT_GT(missile->getPositionY(), start.y + 50);
}

TEST_F(MissileTest, ABallisticMissileWithNoThrowFliesStraight) {
    kqHero* attacker = addHero(ForceType::Left, 1);
    kqHero* target = addHero(ForceType::Left, 4);
    attacker->setPosition(100, 100);
    target->setPosition(160, 400);  // far above the launch line
    ReportingSkill* s = skill(attacker, EPathType::Bezier);
    auto* missile = static_cast<kqSpineBaseMissileEffect*>(g_EffectSystem->createMissileEffect(attacker, target, s));
    ASSERT_TRUE(missile);
    int hits = 0;
    missile->setCustomHitAction([&](kqHero*) { ++hits; });
    // From 60 above the attacker to 70 above the target is 60 across and 310 up, and even a launch
    // line at 45 degrees is only 60 high there. With no throw to fly, the missile's path type
    // becomes Line, which can be read back at once.
    EXPECT_EQ(missile->getMissilePathType(), EPathType::Line);
    // The flight takes 0.26 s, about 8 frames, so 12 leave some room.
    run(12);  // 316 pixels at 1200 a second
    EXPECT_EQ(hits, 1);
    // The root in a throw without a solution would be NaN and would spread into the position.
    EXPECT_FALSE(std::isnan(missile->getPositionX()) || std::isnan(missile->getPositionY()));
    // The end chosen for the curve, 70 up, is kept when the flight turns into a straight one.
    EXPECT_EQ(missile->getPosition(), (target->getPosition() + kqVec2{0, 70}));
}

TEST_F(MissileTest, APointMissileBurstsIntoItsBombAtTheEndPoint) {
    kqHero* attacker = addHero(ForceType::Left, 1);
    addEffect(504, kSkeletonFx);
    kqBaseEffect* missile =
        g_EffectSystem->createMissileEffectPos(attacker, EPathType::Line, {0, 0}, {600, 0}, 504, kBomb);
    ASSERT_TRUE(missile);
    // 0.125 s of fade-in, then 0.215 s of flight.
    run(10);
    EXPECT_EQ(g_EffectSystem->effects().size(), 1u);
    run(1);
    // The missile is still listed beside its bomb, and the bomb, being newer, is at the back. The
    // size is asserted first because back on an empty list is undefined.
    ASSERT_EQ(g_EffectSystem->effects().size(), 2u);
    kqBaseEffect* bomb = g_EffectSystem->effects().back().get();
    EXPECT_STREQ(bomb->kindName(), "kqSpineBombEffect");
    EXPECT_EQ(bomb->getPosition(), (kqVec2{600, 0}));
}

TEST_F(MissileTest, TheCentreMissileArrivesOnItsThrowTimeAndMovesOnlyOnACurvedPath) {
    kqHero* attacker = addHero(ForceType::Left, 5);
    for (int path : {EPathType::Line, EPathType::Bezier}) {
        ReportingSkill* s = skill(attacker, path);
        auto* missile = static_cast<kqSpineBaseMissileEffect*>(g_EffectSystem->createCenterMissileEffect(attacker, s));
        ASSERT_TRUE(missile);
        int hits = 0;
        // Adds 1 only when the action is called with no hero. This missile is aimed at nobody, so
        // a hit that brought a target would leave the count at 0.
        missile->setCustomHitAction([&](kqHero* t) { hits += t == nullptr; });
        const kqVec2 start = missile->getPosition();
        run(3);
        // On the Line path the missile stays at its start yet still has a throw's duration, so the
        // landing time comes from getMissleDuration on both paths.
        EXPECT_EQ(missile->getPosition() == start, path == EPathType::Line) << path;
        // Rounded up and counted on top of the three frames already run, so the flight is over by
        // then.
        const int frames = static_cast<int>(std::ceil(missile->getMissleDuration() * 30));
        run(frames);
        EXPECT_EQ(hits, 1) << path;
        run(13);
        ASSERT_EQ(s->reports.size(), 1u) << path;
        EXPECT_EQ(s->reports[0].target, nullptr);
    }
}

TEST_F(MissileTest, TheFirstBattlesStoneBurstsAtItsTargetAndKnocksItBack) {
    kqHero* attacker = addHero(ForceType::Left, 1);
    kqHero* target = addHero(ForceType::Right, 5);
    addEffect(1600012, kSkeletonFx);
    addEffect(1600013, kSkeletonFx, "boom");
    const kqVec2 before = target->getPosition();
    const kqVec2 landing = before + kqVec2{0, 10};
    ASSERT_TRUE(g_EffectSystem->createGuideMissileEffect(attacker, landing + kqVec2{700, 900}, landing, target,
                                                         1600012));
    const int64_t seed = 4242;
    // Seeded after the stone is created, so the count covers only its flight and landing.
    kqCombatFormula::setRandomSeed(seed);
    run(30);
    ASSERT_EQ(g_EffectSystem->effects().size(), 1u) << "the stone ended, its bomb stays";
    EXPECT_EQ(g_EffectSystem->effects()[0]->getPosition(), target->getFixPosition());
    EXPECT_EQ(drawsSince(seed), 1) << "the knock-back is one battle draw";
    // The stone comes in from 700 to the right and the target is pushed to the left, so its x
    // falls and the difference is positive.
    const float knock = before.x - target->getPosition().x;
    EXPECT_GE(knock, 80);
    EXPECT_LE(knock, 100);
    // Nothing in this test adds an effect 9. The call yields no missile and logs a run of
    // twenty-seven fours, which the string constructor below builds.
    EXPECT_FALSE(g_EffectSystem->createGuideMissileEffectPos(attacker, {0, 0}, {1, 1}, 9));
    EXPECT_EQ(countLogs(std::string(27, '4')), 1);
}

TEST_F(MissileTest, ALayoutMissileCurvesAtSevenHundredPixelsASecond) {
    addEffect(505, kLayoutFx);
    config->edit<kqSkillTable>().records[kPhysicSkill].flyEffectId = 505;
    auto [attacker, target] = pair(700);
    attacker->addAbsPhysicAttack(500);
    ReportingSkill* s = skill(attacker, EPathType::Bezier);
    const double hpBefore = target->state().hp();
    kqBaseEffect* missile = g_EffectSystem->createMissileEffect(attacker, target, s);
    ASSERT_TRUE(missile);
    EXPECT_STREQ(missile->kindName(), "kqMissileEffect");
    landNextHit();
    // 700 pixels at 700 a second take 30 frames, so health is untouched at 29 and lower at 31.
    run(29);
    EXPECT_DOUBLE_EQ(target->state().hp(), hpBefore);
    run(2);
    EXPECT_LT(target->state().hp(), hpBefore);
    run(13);
    ASSERT_EQ(s->reports.size(), 1u);
    EXPECT_EQ(s->reports[0].target, target);
}

}  // namespace

namespace {

// A layout missile's picture is moved by the screen from the flight the missile describes:
// whichever path it takes, it stands on the target's hit point when the hit lands, and it
// stays hidden there afterwards.
TEST_F(MissileTest, ALayoutMissilesPictureReachesTheTargetsHitPointOnEitherPath) {
    addEffect(506, kLayoutFx);
    config->edit<kqSkillTable>().records[kPhysicSkill].flyEffectId = 506;
    struct Case {
        int path;
        int hitFrame;  // the first frame (of 1/30 s) after the hit
    };
    const Case cases[] = {{EPathType::Line, 22}, {EPathType::Bezier, 31}};
    for (const Case& c : cases) {
        auto [attacker, target] = pair(700);
        ReportingSkill* s = skill(attacker, c.path);
        kqBaseEffect* missile = g_EffectSystem->createMissileEffect(attacker, target, s);
        ASSERT_TRUE(missile && effectNode(missile)) << c.path;
        // The bone is given relative to the figure, so the target's position is added to get the
        // hit point.
        const kqVec2 bone = findBonePosition(target, "fxdummy_behit");
        const kqVec2 hitPoint = target->getPosition() + bone;
        EXPECT_EQ(missile->getPosition(), (attacker->getPosition() + kqVec2{0, 60})) << c.path;
        // On the Line path this is frame 20, still in flight; at frame 22 the picture must be
        // hidden on the hit point. The two frames bracket the hit rather than pin it to one.
        run(c.hitFrame - 2);
        EXPECT_TRUE(missile->isVisible()) << c.path;
        EXPECT_GT(missile->getPosition().distance(hitPoint), 1) << "still in flight " << c.path;
        run(2);
        EXPECT_FALSE(missile->isVisible()) << c.path;
        EXPECT_NEAR(missile->getPositionX(), hitPoint.x, 1e-3) << c.path;
        EXPECT_NEAR(missile->getPositionY(), hitPoint.y, 1e-3) << c.path;
        g_EffectSystem->clear();
    }
}

// With no screen a layout missile reads no layout and makes no node, and its hit lands on the
// frame it lands on the screen.
TEST_F(MissileTest, ALayoutMissileNobodyWatchesMakesNoNodeAndHitsOnTheSameFrame) {
    addEffect(506, kLayoutFx);
    config->edit<kqSkillTable>().records[kPhysicSkill].flyEffectId = 506;
    struct Case {
        int path;
        int hitFrame;  // as on the screen
    };
    const Case cases[] = {{EPathType::Line, 22}, {EPathType::Bezier, 31}};
    for (const Case& c : cases) {
        auto [attacker, target] = pair(700);
        attacker->addAbsPhysicAttack(500);
        ReportingSkill* s = skill(attacker, c.path);
        const double hpBefore = target->state().hp();
        // Switched off before the missile is created, as that is when its node would be made.
        g_CombatSystem->watched = false;
        // Taken after the pair is added, so nodes made for the heroes do not count. Compared again
        // after the hit, it covers the whole flight and not just the creation.
        const size_t nodes = engine::Node::madeCount();
        kqBaseEffect* missile = g_EffectSystem->createMissileEffect(attacker, target, s);
        ASSERT_TRUE(missile) << c.path;
        EXPECT_EQ(effectNode(missile), nullptr) << c.path;
        landNextHit();
        // The frame numbers are those of the watched test, so a change that ties the timing of the
        // hit to the picture breaks one of the two.
        run(c.hitFrame - 2);
        EXPECT_DOUBLE_EQ(target->state().hp(), hpBefore) << "still in flight " << c.path;
        run(2);
        EXPECT_LT(target->state().hp(), hpBefore) << c.path;
        EXPECT_EQ(engine::Node::madeCount(), nodes) << c.path;
        // Back on before the next pass adds its heroes, so both passes start alike.
        g_CombatSystem->watched = true;
        g_EffectSystem->clear();
    }
}

// A layout missile whose file is missing never flies, whether a screen watches or not: the
// fight is the same either way.
TEST_F(MissileTest, ALayoutMissileWithoutItsFileEndsAtTheNextPollWithoutHitWatchedOrNot) {
    addEffect(507, "fxccbi/none.ccbi");
    config->edit<kqSkillTable>().records[kPhysicSkill].flyEffectId = 507;
    for (const bool watched : {true, false}) {
        auto [attacker, target] = pair(800);
        ReportingSkill* s = skill(attacker);
        const double hpBefore = target->state().hp();
        g_CombatSystem->watched = watched;
        kqBaseEffect* missile = g_EffectSystem->createMissileEffect(attacker, target, s);
        ASSERT_TRUE(missile) << watched;
        g_EffectSystem->update(0);
        EXPECT_FALSE(listed(missile)) << watched;
        // The rolls for a landing hit are queued although no hit should come: one that came after
        // all would land rather than miss, and so could not hide behind a bad roll.
        landNextHit();
        // Even at the curved flight's 700 pixels a second, 800 pixels take 1.14 s, and 40 frames
        // are 1.33 s.
        run(40);
        EXPECT_DOUBLE_EQ(target->state().hp(), hpBefore) << watched;
        EXPECT_TRUE(s->reports.empty()) << watched;
        g_CombatSystem->watched = true;
        g_EffectSystem->clear();
    }
}

}  // namespace
