// The effect system: which kind a record makes, polling and removal, the flight direction, the
// bone lookup, and the instant, bomb and bind-loop effects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Node.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battleview/kqEffectView.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"
#include "game/gamecore/effect/kqBindLoopEffect.hpp"
#include "game/gamecore/battleview/kqCameraShake.hpp"
#include "game/gamecore/effect/kqEffectDefine.hpp"
#include "game/gamecore/effect/kqInstantEffect.hpp"
#include "game/gamecore/effect/kqSpineBombEffect.hpp"
#include "game/gamecore/effect/kqSpineInstantEffect.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "tests/game/gamecore/effect/EffectTestSupport.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"

namespace {

using effecttest::kLayoutFx;
using effecttest::kSkeletonFx;

// Adds nothing to the shared fixture; it gives the tests below a suite name of their own.
class EffectSystemTest : public effecttest::EffectTest {};

TEST(EffectDirectionTest, DegreesOfAFlight) {
    struct Case {
        kqVec2 to;
        float degrees;
    };
    // The results are not normalised: (100, -100) gives -315.0001 rather than about 45. Along the
    // axes only +x gives 0, the other three give 180, and so does a flight of no length. The
    // tolerance of 1e-3 is wider than the odd 0.0001 in the expected values, so a plain -45 would
    // pass too.
    const Case cases[] = {{{100, 100}, -44.9999f}, {{-100, 100}, 44.9999f}, {{-100, -100}, -44.9999f},
                          {{100, -100}, -315.0001f}, {{100, 0}, 0}, {{-100, 0}, 180}, {{0, 100}, 180},
                          {{0, -100}, 180}, {{0, 0}, 180}};
    for (const Case& c : cases)
        EXPECT_NEAR(kqBaseEffect::getDegree({0, 0}, c.to), c.degrees, 1e-3) << c.to.x << "," << c.to.y;
}

// The path alone decides, before any file is opened. A spine folder is preferred when both words
// occur, and a path with neither word gives None, which the create calls refuse with a warning.
TEST(EffectPathTest, ThePathNamesTheKind) {
    EXPECT_EQ(effectPathKind("fxccbi/behit_blood.ccbi"), kqEffectPathKind::Layout);
    EXPECT_EQ(effectPathKind("fxccbi/anything"), kqEffectPathKind::Layout) << "the folder name is enough";
    EXPECT_EQ(effectPathKind("effect/spine/x/x"), kqEffectPathKind::Skeleton);
    EXPECT_EQ(effectPathKind("effect/spine/ccbi/x.ccbi"), kqEffectPathKind::Skeleton) << "spine wins";
    EXPECT_EQ(effectPathKind("ccbi"), kqEffectPathKind::None) << "ccbi must follow a character";
    EXPECT_EQ(effectPathKind(""), kqEffectPathKind::None);
}

TEST_F(EffectSystemTest, BonePositionsAreMirroredForTheLeftSideAndTheHitBoneIsRaised) {
    kqHero* left = fighter(ForceType::Left, 1);
    kqHero* right = fighter(ForceType::Right, 1);
    ASSERT_TRUE(fighterSkeleton(fighterOf(left)->animationPart()));
    // The fixture bone lies at (12, 80). The left side mirrors x to -12, and the hit bone is
    // raised by 10 to y 90 on both sides.
    EXPECT_EQ(findBonePosition(left, "fxdummy_behit", ForceType::Left), (kqVec2{-12, 90}));
    EXPECT_EQ(findBonePosition(right, "fxdummy_behit", ForceType::Right), (kqVec2{12, 90}));
    // Without a side the skeleton's own space, whatever way the figure is drawn.
    EXPECT_EQ(findBonePosition(left, "bone19"), (kqVec2{30, 50}));
    EXPECT_EQ(countLogs("warning: can not find hero bone"), 0);
    // A missing hero does not crash the lookup but gives a fixed point. It is 10 higher than the
    // (0, 60) of an unknown bone below, the same 10 by which the hit bone is raised.
    EXPECT_EQ(findBonePosition(nullptr, "fxdummy_behit", ForceType::Left), (kqVec2{0, 70}));
    EXPECT_EQ(findBonePosition(left, "nope"), (kqVec2{0, 60}));
    EXPECT_EQ(countLogs("warning: can not find hero bone: " + left->getHeroName() + ",nope"), 1);
    // The call without a hero warned as well, so there are two lines in all, of which one names
    // this hero and bone.
    EXPECT_EQ(countLogs("warning: can not find hero bone"), 2);
}

// Each case asks for an effect that cannot be made. The caller must be ready for a null pointer,
// and nothing may be left in the system's list.
TEST_F(EffectSystemTest, RefusedRecordsGiveNothingAndOneWarning) {
    kqHero* hero = fighter(ForceType::Left, 1);
    addEffect(10, kLayoutFx);
    addEffect(11, "");
    addEffect(12, "image/plain.png");
    struct Case {
        const char* name;
        // The calls are stored and run one by one in the loop, so that the log lines of each can
        // be counted apart.
        std::function<kqBaseEffect*()> make;
        const char* log;  // nullptr: no log line
    };
    // Id 0 stands for no effect when an instant effect is asked for, and is refused silently. A
    // missile whose skill has fly effect 0 is warned about instead.
    const Case cases[] = {
        {"instant id 0", [&] { return g_EffectSystem->createInstantEffect(hero, 0); }, nullptr},
        {"instant unknown", [&] { return g_EffectSystem->createInstantEffect(hero, 77); },
         "warning: invalid InstantEffect: 77"},
        {"instant empty path", [&] { return g_EffectSystem->createInstantEffect(hero, 11); },
         "warning: invalid InstantEffect ccbi: 11"},
        {"instant other path", [&] { return g_EffectSystem->createInstantEffect(hero, 12); },
         "warning: invalid InstantEffect ccbi: 12"},
        {"layout bomb", [&] { return g_EffectSystem->createBombEffect(hero, ForceType::Left, {0, 0}, 10); },
         "warning: invalid InstantEffect spine: 10"},
        {"bind-loop unknown", [&] { return g_EffectSystem->createBindLoopEffect(hero, 78); },
         "warning: invalid BindLoopEffectId: 78"},
        {"bind-loop empty path", [&] { return g_EffectSystem->createBindLoopEffect(hero, 11); },
         "warning: invalid BindLoopEffectId ccbi: 11"},
        {"missile of fly id 0", [&] { return g_EffectSystem->createMissileEffect(hero, hero, skillOf(hero, kPhysicSkill)); },
         "warning: invalid MissileEffectId: 0"},
        {"centre missile of a layout", [&] {
             // Runs only when the loop reaches this case. The changed skill record stays for the
             // rest of the test, which is harmless as this is the last case.
             config->edit<kqSkillTable>().records[kMagicSkill].flyEffectId = 10;
             return g_EffectSystem->createCenterMissileEffect(hero, skillOf(hero, kMagicSkill));
         },
         "warning: invalid MissileEffectId ccbi: 10"},
    };
    for (const Case& c : cases) {
        // Only lines after this mark count, so a warning from an earlier case cannot satisfy a
        // later one.
        const size_t mark = h.logs().size();
        EXPECT_EQ(c.make(), nullptr) << c.name;
        if (c.log) { EXPECT_EQ(logsSince(mark, c.log), 1) << c.name; }
        else EXPECT_EQ(logsSince(mark, "warning"), 0) << c.name;
    }
    EXPECT_TRUE(g_EffectSystem->effects().empty());
}

TEST_F(EffectSystemTest, TheRecordPathPicksTheKind) {
    kqHero* hero = fighter(ForceType::Right, 2);
    addEffect(20, kLayoutFx).durationTime = 0.27;
    addEffect(21, kSkeletonFx);
    kqBaseEffect* layout = g_EffectSystem->createInstantEffect(hero, 20);
    kqBaseEffect* skeletal = g_EffectSystem->createInstantEffect(hero, 21);
    ASSERT_TRUE(layout && skeletal);
    EXPECT_STREQ(layout->kindName(), "kqInstantEffect");
    EXPECT_STREQ(skeletal->kindName(), "kqSpineInstantEffect");
    // With parentNode 0 the effect hangs beside the hero's figure, in the same parent, and not on
    // the figure itself.
    EXPECT_EQ(effectParent(layout), figureParentOf(hero));
    EXPECT_EQ(layout->getLocalZOrder(), ZORDER_TOP + 100000);
    EXPECT_TRUE(effectLayoutNode(layout));
    EXPECT_EQ(g_EffectSystem->effects().size(), 2u);
}

// A layout effect on the screen builds its layout and ends at its record's time.
TEST_F(EffectSystemTest, ALayoutEffectOnTheScreenBuildsItsLayoutAndEndsOnTime) {
    kqHero* hero = fighter(ForceType::Right, 2);
    addEffect(20, kLayoutFx).durationTime = 0.27;
    // Set openly because the test depends on it: in a battle nobody watches, the call below would
    // return null.
    g_CombatSystem->watched = true;
    const size_t nodes = engine::Node::liveCount();
    auto* effect = static_cast<kqInstantEffect*>(g_EffectSystem->createInstantEffect(hero, 20));
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effectLayoutNode(effect));
    EXPECT_GT(engine::Node::liveCount(), nodes + 1) << "the effect and its layout";
    // The system drops its own reference when the effect ends. This one keeps the object alive
    // past that point.
    engine::RefPtr<kqBaseEffect> held(effect);
    // The two polls stand on either side of the record's 0.27 s: 0.26 is too early, 0.28 is past
    // it.
    g_EffectSystem->update(0.26);
    EXPECT_TRUE(listed(effect));
    g_EffectSystem->update(0.02);
    EXPECT_FALSE(listed(effect));
}

// Instant, bomb and bound effects are only pictures: a battle no screen watches makes none of
// them and no node for them, and still warns of a record it cannot use.
TEST_F(EffectSystemTest, AnEffectThatOnlyDrawsIsNotMadeWhenNobodyWatches) {
    kqHero* hero = fighter(ForceType::Right, 2);
    addEffect(20, kLayoutFx).durationTime = 0.27;
    addEffect(21, kSkeletonFx);
    addEffect(22, "effect/none/plain");
    struct Case {
        const char* what;
        std::function<kqBaseEffect*()> make;
    } cases[] = {
        {"a layout instant effect", [&] { return g_EffectSystem->createInstantEffect(hero, 20); }},
        {"a skeletal instant effect", [&] { return g_EffectSystem->createInstantEffect(hero, 21); }},
        {"a bomb", [&] { return g_EffectSystem->createBombEffect(hero, ForceType::Left, {300, 200}, 21, 0); }},
        {"a delayed bomb", [&] { return g_EffectSystem->createBombEffect(hero, ForceType::Left, {300, 200}, 21, 0.5); }},
        {"a bound effect", [&] { return g_EffectSystem->createBindLoopEffect(hero, 21); }},
    };
    for (const Case& c : cases) {
        // Each case starts unwatched and is repeated watched further down. The second call proves
        // that the null came from nobody watching and not from a bad record.
        g_CombatSystem->watched = false;
        const size_t nodes = engine::Node::madeCount();
        EXPECT_EQ(c.make(), nullptr) << c.what;
        EXPECT_EQ(engine::Node::madeCount(), nodes) << c.what;
        EXPECT_TRUE(g_EffectSystem->effects().empty()) << c.what;
        g_CombatSystem->watched = true;
        EXPECT_NE(c.make(), nullptr) << c.what << " on the screen";
        // Empties the list again, as the next case expects to find no effects in it.
        g_EffectSystem->clear();
    }
    g_CombatSystem->watched = false;
    const size_t mark = h.logs().size();
    // Record 22 has a path of neither kind. Its warning must come even though nobody watches, so
    // the record has to be checked before the watched flag ends the call.
    EXPECT_EQ(g_EffectSystem->createInstantEffect(hero, 22), nullptr);
    EXPECT_EQ(logsSince(mark, "invalid InstantEffect ccbi"), 1);
    g_CombatSystem->watched = true;
}

TEST_F(EffectSystemTest, ASkeletalInstantEffectLivesItsSequenceInPolledTime) {
    kqHero* hero = fighter(ForceType::Left, 1);
    kqEffectRecord& r = addEffect(30, kSkeletonFx);
    r.isTimeScale = true;
    // The cast is unchecked and relies on the record's path: a skeleton path makes this class, a
    // layout path would make another one.
    auto* effect = static_cast<kqSpineInstantEffect*>(g_EffectSystem->createInstantEffect(hero, 30));
    ASSERT_TRUE(effect && effectSkeleton(effect));
    EXPECT_FLOAT_EQ(effectSkeleton(effect)->getTimeScale(), 1.25f);
    EXPECT_NEAR(effect->getDurationTime(), 0.8, 1e-6) << "the length, whatever the speed";
    engine::RefPtr<kqBaseEffect> held(effect);  // to look at it once the system let it go
    // At speed 1.25 the 0.8 s sequence is played through after 0.64 s, yet the effect stays until
    // 0.8 s of polled time. It is listed at 0.79 and gone at 0.81.
    g_EffectSystem->update(0.79);
    EXPECT_TRUE(listed(effect));
    g_EffectSystem->update(0.02);
    EXPECT_FALSE(listed(effect));
    EXPECT_EQ(effectParent(effect), nullptr) << "freed off the scene";
}

TEST_F(EffectSystemTest, OnlyARecordDurationAboveTenThousandReplacesTheLength) {
    kqHero* hero = fighter(ForceType::Left, 1);
    // The limit itself does not count: 10000 still gives the 0.8 s of the sequence, and 10001 is
    // the first whole number that takes over.
    addEffect(31, kSkeletonFx).durationTime = 10000;
    addEffect(32, kSkeletonFx).durationTime = 10001;
    auto* plain = static_cast<kqSpineInstantEffect*>(g_EffectSystem->createInstantEffect(hero, 31));
    auto* longLived = static_cast<kqSpineInstantEffect*>(g_EffectSystem->createInstantEffect(hero, 32));
    EXPECT_NEAR(plain->getDurationTime(), 0.8, 1e-6);
    EXPECT_DOUBLE_EQ(longLived->getDurationTime(), 10001);
}

TEST_F(EffectSystemTest, InstantOffsetsFollowSideAndCharm) {
    kqHero* right = fighter(ForceType::Right, 1);
    kqHero* left = fighter(ForceType::Left, 1);
    kqEffectRecord& r = addEffect(40, kSkeletonFx);
    r.attackEffectPosX = 50;
    const kqVec2 bone = right->getPosition() + kqVec2{12, 90};
    // Makes a new effect at each call, so that the hero's side and charm are read afresh. Inside
    // it h is the hero and hides the fixture's h.
    auto pos = [&](kqHero* h) {
        return static_cast<kqSpineInstantEffect*>(g_EffectSystem->createInstantEffect(h, 40))->getPosition();
    };
    // The offset points the opposite way for the right side: 12 - 50 = -38 from the hero. Charm
    // turns it round to 12 + 50 = 62, and an uncharmed hero on the left gets -12 + 50 = 38.
    EXPECT_EQ(pos(right), (bone - kqVec2{50, 0}));
    right->setMeihuo(true);
    EXPECT_EQ(pos(right), (bone + kqVec2{50, 0}));
    EXPECT_EQ(pos(left), (left->getPosition() + kqVec2{-12 + 50, 90}));
}

TEST_F(EffectSystemTest, OnTheHeroItMovesWithItInTheLayerItStays) {
    kqHero* hero = fighter(ForceType::Right, 1);
    addEffect(41, kSkeletonFx).parentNode = 1;
    addEffect(42, kSkeletonFx);
    kqBaseEffect* onHero = g_EffectSystem->createInstantEffect(hero, 41);
    kqBaseEffect* inLayer = g_EffectSystem->createInstantEffect(hero, 42);
    // On the figure the position is relative to the hero, just the bone's (12, 90). In the layer
    // the hero's own position has to be added, as the offset test does.
    EXPECT_EQ(effectParent(onHero), figureOf(hero));
    EXPECT_EQ(onHero->getPosition(), (kqVec2{12, 90}));
    EXPECT_EQ(effectParent(inLayer), figureParentOf(hero));
    // The absorb link shows at the hero's own cell even when the hero stands elsewhere.
    addEffect(101500012, kSkeletonFx).parentNode = 1;
    // Moves the hero off its cell first; otherwise its position and its fixed position could be
    // equal and the check would prove nothing.
    hero->setPosition(hero->getPosition() + kqVec2{200, 0});
    EXPECT_EQ(g_EffectSystem->createInstantEffect(hero, 101500012)->getPosition(), hero->getFixPosition());
}

// A skeleton that cannot be loaded still gives an effect object, not null. It has no parent, so
// nothing is drawn, and the caller need not treat it differently.
TEST_F(EffectSystemTest, AMissingSkeletonShowsNothingAndEndsAtTheNextPoll) {
    kqHero* hero = fighter(ForceType::Left, 1);
    addEffect(50, "effect/spine/none/none");
    addEffect(51, "../outside/spine/x");
    for (int id : {50, 51}) {
        const size_t mark = h.logs().size();
        kqBaseEffect* effect = g_EffectSystem->createInstantEffect(hero, id);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effectParent(effect), nullptr);
        EXPECT_EQ(logsSince(mark, "warning spine effect animation not exist"), 1);
        // No time passes in this poll, so the effect must already count as ended. Afterwards the
        // pointer is only compared, never followed, because the system may have freed the object.
        g_EffectSystem->update(0);
        EXPECT_FALSE(listed(effect));
    }
}

// Unlike a missing skeleton, a missing layout does not shorten the effect, because its time comes
// from the record and not from the file.
TEST_F(EffectSystemTest, ALayoutInstantEffectLivesTheRecordTimeEvenWithoutItsFile) {
    kqHero* hero = fighter(ForceType::Left, 1);
    addEffect(52, "fxccbi/missing.ccbi").durationTime = 0.5;
    kqBaseEffect* effect = g_EffectSystem->createInstantEffect(hero, 52);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effectParent(effect), nullptr);
    g_EffectSystem->update(0.4);
    EXPECT_TRUE(listed(effect));
    // 0.4 + 0.1 reaches exactly 0.5, so an effect ends on its time and not only after it.
    g_EffectSystem->update(0.1);
    EXPECT_FALSE(listed(effect));
}

TEST_F(EffectSystemTest, BombsEndAfterTheirDelayAndSequence) {
    kqHero* hero = fighter(ForceType::Left, 1);
    addEffect(60, kSkeletonFx, "boom");
    struct Case {
        double delay;
        int aliveFrames;  // the last frame (of 1/30 s) at which it is still listed
    };
    // The boom sequence lasts 1.2 s. With a delay of 0.5 the bomb ends after 1.7 s, which is 51
    // frames; without delay after 36.
    const Case cases[] = {{0.5, 50}, {0, 35}};
    for (const Case& c : cases) {
        kqBaseEffect* bomb = g_EffectSystem->createBombEffect(hero, ForceType::Right, {300, 200}, 60, c.delay);
        ASSERT_TRUE(bomb);
        EXPECT_EQ(bomb->getPosition(), (kqVec2{300, 200}));
        // Stops one frame short of the last living one to leave room for rounding, and the three
        // frames that follow pass the end: 49 and 52 around 51, or 34 and 37 around 36.
        run(c.aliveFrames - 1);
        EXPECT_TRUE(listed(bomb)) << c.delay;
        run(3);
        EXPECT_FALSE(listed(bomb)) << c.delay;
    }
}

TEST_F(EffectSystemTest, ADelayedBombShowsItsSkeletonStillUntilItsDelayEnds) {
    kqHero* hero = fighter(ForceType::Left, 1);
    addEffect(61, kSkeletonFx, "boom");
    struct Case {
        double delay;
        int stillFrames;  // frames (of 1/30 s) that show no sequence yet
    };
    // Half a second is 15 frames. After 14 no sequence may run yet, and two more frames pass the
    // end of the delay. Without a delay the sequence must be there as soon as the bomb is made.
    const Case cases[] = {{0, 0}, {0.5, 14}};
    for (const Case& c : cases) {
        kqBaseEffect* bomb = g_EffectSystem->createBombEffect(hero, ForceType::Right, {300, 200}, 61, c.delay);
        ASSERT_TRUE(bomb && effectSkeleton(bomb)) << c.delay;
        // The skeleton hangs in the effect from the start, also during the delay. Only its track
        // is missing until then, so the figure is visible but does not move.
        EXPECT_EQ(effectSkeleton(bomb)->getParent(), effectNode(bomb)) << c.delay;
        if (c.stillFrames > 0) {
            run(c.stillFrames);
            EXPECT_EQ(effectSkeleton(bomb)->getCurrent(0), nullptr) << "started before its delay";
            run(2);
        }
        const engine::TrackEntry* track = effectSkeleton(bomb)->getCurrent(0);
        ASSERT_TRUE(track) << c.delay;
        EXPECT_EQ(track->getAnimationName(), "boom");
        EXPECT_FALSE(track->getLoop());
        // The effect keeps the very track it started, and not a copy or one of an earlier
        // sequence.
        EXPECT_EQ(track, effectTrack(bomb));
    }
}

TEST_F(EffectSystemTest, BombsFaceTheirSideAndSomeRecordsTheOtherWay) {
    kqHero* hero = fighter(ForceType::Left, 1);
    addEffect(61, kSkeletonFx, "boom").rotateY = true;
    addEffect(8881111, kSkeletonFx, "boom");
    struct Case {
        int id, side;
        float rotation;
        bool flipped;
    };
    // Record 8881111 is turned half a circle further than record 61 on the same side: 180 becomes
    // 360 on the left and 0 becomes 180 on the right. The skeleton is flipped at 180 but not at
    // 360, as a full turn faces the old way again.
    const Case cases[] = {{61, ForceType::Left, 180, true},
                          {61, ForceType::Right, 0, false},
                          {8881111, ForceType::Left, 360, false},
                          {8881111, ForceType::Right, 180, true}};
    for (const Case& c : cases) {
        auto* bomb = static_cast<kqSpineBombEffect*>(g_EffectSystem->createBombEffect(hero, c.side, {0, 0}, c.id));
        EXPECT_FLOAT_EQ(bomb->getRotationY(), c.rotation) << c.id << " side " << c.side;
        EXPECT_EQ(effectSkeleton(bomb)->isFlipX(), c.flipped) << c.id << " side " << c.side;
    }
}

// Two effects that end together stand next to each other in the list. A loop that removes one and
// then steps on would miss the second, so both must be gone after a single poll, while the 1.2 s
// one survives the 0.9 s.
TEST_F(EffectSystemTest, PollingFreesEveryEndedEffectInTheSameFrame) {
    kqHero* hero = fighter(ForceType::Left, 1);
    addEffect(70, kSkeletonFx);
    kqBaseEffect* first = g_EffectSystem->createInstantEffect(hero, 70);
    kqBaseEffect* second = g_EffectSystem->createInstantEffect(hero, 70);
    addEffect(71, kSkeletonFx, "boom");
    kqBaseEffect* longer = g_EffectSystem->createInstantEffect(hero, 71);
    g_EffectSystem->update(0.9);
    EXPECT_FALSE(listed(first));
    EXPECT_FALSE(listed(second));
    EXPECT_TRUE(listed(longer));
}

TEST_F(EffectSystemTest, RemovalGoesBySideAndCellAndSparesEffectsWithoutHero) {
    kqHero* runner = fighter(ForceType::Left, 3);
    kqHero* other = fighter(ForceType::Right, 1);
    addEffect(EFFECT_ACTION_RUN, kLayoutFx);
    addEffect(72, kSkeletonFx, "boom");
    kqBaseEffect* run = g_EffectSystem->createBindLoopEffect(runner, EFFECT_ACTION_RUN);
    kqBaseEffect* otherRun = g_EffectSystem->createBindLoopEffect(other, EFFECT_ACTION_RUN);
    kqBaseEffect* instant = g_EffectSystem->createInstantEffect(runner, 72);
    // Refused because the record's path is still a layout. The path is changed below to a skeleton
    // so that a bomb with the same effect id can exist beside the two running effects.
    kqBaseEffect* bomb = g_EffectSystem->createBombEffect(runner, ForceType::Left, {0, 0}, EFFECT_ACTION_RUN);
    ASSERT_EQ(bomb, nullptr) << "a layout never bombs";
    config->edit<kqEffectTable>().records[EFFECT_ACTION_RUN].ccbi = kSkeletonFx;
    bomb = g_EffectSystem->createBombEffect(runner, ForceType::Left, {0, 0}, EFFECT_ACTION_RUN);
    ASSERT_TRUE(run && otherRun && instant && bomb);
    EXPECT_EQ(effectParent(run), figureOf(runner));
    EXPECT_EQ(run->getLocalZOrder(), ZORDER_TOP);

    // Another hero object standing in the runner's cell loses the runner's effects.
    engine::RefPtr<kqHero> standIn = fighter(ForceType::Left, 3);
    // Side, cell and effect id must match together. The runner's instant effect has another id,
    // the other hero stands elsewhere, and the bomb belongs to no hero, so those three stay.
    g_EffectSystem->removeByEffectId(standIn.get(), EFFECT_ACTION_RUN);
    EXPECT_FALSE(listed(run));
    EXPECT_TRUE(listed(instant));
    EXPECT_TRUE(listed(otherRun));
    EXPECT_TRUE(listed(bomb)) << "a bomb of that id has no hero";
    // Takes what is left of the runner's effects whatever their id. The bomb stays here too,
    // although the runner was passed when it was made.
    g_EffectSystem->removeByHero(runner);
    EXPECT_FALSE(listed(instant));
    EXPECT_TRUE(listed(otherRun));
    EXPECT_TRUE(listed(bomb));
    // clear() lets go of the effects, so a reference is needed to look at the parent afterwards.
    // It must be null: clearing also takes the node off the scene.
    engine::RefPtr<kqBaseEffect> held(otherRun);
    g_EffectSystem->clear();
    EXPECT_TRUE(g_EffectSystem->effects().empty());
    EXPECT_EQ(effectParent(held.get()), nullptr);
}

TEST_F(EffectSystemTest, ABindLoopEffectOfASkeletonLoopsItsSequenceWithoutReadingALayout) {
    kqHero* hero = fighter(ForceType::Left, 1);
    addEffect(82, kSkeletonFx, "boom");
    // Counts the failed layout reads before the effect is made. The same number at the end shows
    // that the skeleton's path was never tried as a layout.
    const int unread = countLogs("cannot read the layout");
    auto* loop = static_cast<kqBindLoopEffect*>(g_EffectSystem->createBindLoopEffect(hero, 82));
    ASSERT_TRUE(loop && effectSkeleton(loop));
    EXPECT_EQ(effectTimelines(loop), nullptr);
    EXPECT_EQ(effectParent(loop), figureOf(hero));
    ASSERT_TRUE(effectSkeleton(loop)->getCurrent(0));
    EXPECT_TRUE(effectSkeleton(loop)->getCurrent(0)->getLoop());
    // Far longer than the 1.2 s of the sequence. A bound effect ends by removal, not by time, so
    // whoever creates it has to take it away.
    g_EffectSystem->update(1000);
    EXPECT_TRUE(listed(loop)) << "it plays on until taken away";
    EXPECT_EQ(countLogs("cannot read the layout"), unread);
}

TEST_F(EffectSystemTest, ABindLoopEffectNeverEndsByItself) {
    kqHero* hero = fighter(ForceType::Left, 1);
    kqEffectRecord& r = addEffect(80, kLayoutFx);
    r.attackEffectPosX = 5;
    r.attackEffectPosY = 7;
    auto* loop = static_cast<kqBindLoopEffect*>(g_EffectSystem->createBindLoopEffect(hero, 80));
    ASSERT_TRUE(loop && effectTimelines(loop));
    // The record's offset is added to the mirrored and raised bone, which gives (-7, 97) on the
    // hero's figure.
    EXPECT_EQ(loop->getPosition(), (kqVec2{-12 + 5, 90 + 7}));
    hero->setMeihuo(true);
    // Asks for the position again after the charm. For a charmed hero on the left the upward
    // offset is turned round, 90 - 7 = 83, while x stays at -7.
    EXPECT_EQ(loop->getEffectPos(), (kqVec2{-12 + 5, 90 - 7})) << "charmed on the left";
    g_EffectSystem->update(1000);
    EXPECT_TRUE(listed(loop));
    addEffect(81, "fxccbi/missing.ccbi");
    kqBaseEffect* empty = g_EffectSystem->createBindLoopEffect(hero, 81);
    g_EffectSystem->update(1000);
    // A bound effect without its layout stays listed, unlike an instant effect without its
    // skeleton, which goes at the next poll.
    EXPECT_TRUE(listed(empty)) << "also without its file";
}

TEST_F(EffectSystemTest, TheGroundShakeReturnsTheLayerAfterEveryCycle) {
    engine::RefPtr<engine::Node> layer = engine::Node::create();
    scene->addChild(layer.get());
    layer->setPosition(50, 60);
    shakeGround(layer.get());
    h.stepFrames(1);
    EXPECT_NE(layer->getPosition(), (engine::Vec2{50, 60}));
    // With the first frame this makes 12 frames, 0.4 s. The layer must be back at its start by
    // then; any remainder would add up from shake to shake and push the ground away.
    h.stepFrames(11);  // 0.4 s: one cycle
    EXPECT_NEAR(layer->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(layer->getPositionY(), 60, 1e-3);
    g_EffectSystem->shake();  // shows nothing
}

}  // namespace

namespace {

// Every layout the shipped effect table names loads, with the timeline the effects run.
class ShippedEffectAssetsTest : public gametest::GameTest {};

TEST_F(ShippedEffectAssetsTest, EveryLayoutOfTheEffectTableLoadsWithItsTimeline) {
    kqEffectTable effects;
    effects.load("config/effect");
    int layouts = 0;
    for (const auto& [id, record] : effects.records) {
        // Records with a skeleton path or without a usable one are passed over; they have no
        // layout to load.
        if (effectPathKind(record.ccbi) != kqEffectPathKind::Layout) continue;
        ++layouts;
        kqEffectLayout layout = loadEffectLayout(record.ccbi);
        // A layout that does not load ends the test at once, since the next line reaches into it.
        // A missing timeline is only reported, and the loop goes on to the remaining records.
        ASSERT_TRUE(layout) << id << " " << record.ccbi;
        EXPECT_TRUE(layout.animMgr->runAnimationsForSequenceNamed("Default Timeline")) << record.ccbi;
    }
    // Guards against an empty pass: if the table failed to load, the loop would check nothing and
    // the test would still succeed.
    EXPECT_GE(layouts, 10);
}

}  // namespace
