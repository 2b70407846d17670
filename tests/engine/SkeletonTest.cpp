/*
 * Plays a fixture skeleton on a running scene, steps the clock frame by frame, and checks what
 * entries, listeners, bones and draw commands show after a known time. A frame lasts 1/30 s, so
 * frame counts come from the sequence length times 30, divided by the time scales in force.
 * setAnimation and addAnimation hand back an entry, which the tests hold so that it can still be
 * read after it has left its track. Time reaches a skeleton only while it is on the scene, which
 * is why hero() adds it there by default.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "engine/Skeleton.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

// The fixture skeleton (animation/hero.json): bones root, body (0, 30), fxdummy_behit
// (12, 10) under body, fxdummy_headhud (0, 60); "idle" 1 s, "phyattack" 1.2 s (moves body
// to x 30 at 0.6 s and back, event "hit" at 0.5 s), "run" 0.5 s (event "step" at 0.25 s),
// "die" 0.3 s, with a page of its own (hero_die.png).
struct SkeletonTest : ::testing::Test {
    // Members are built in this order, so the harness exists before the scene is created and
    // outlives it at teardown.
    engine::testing::Harness h;
    RefPtr<Scene> scene = Scene::create();

    SkeletonTest() {
        // The short paths passed by hero() are found under this root, so it has to be added before
        // the first skeleton is loaded.
        Director::getInstance()->getFileUtils()->addResourceRoot(KQ_TEST_FIXTURES "/engine");
        Director::getInstance()->runWithScene(scene.get());
    }
    // A failed load comes back null and is not added to the scene, so a test can assert on the
    // result. Passing false leaves the node without a parent, for tests that only read its data or
    // draw it alone.
    RefPtr<SkeletonAnimation> hero(bool onScene = true) {
        auto s = SkeletonAnimation::create("animation/hero.json", "animation/hero.atlas");
        if (s && onScene) scene->addChild(s.get());
        return s;
    }
};

TEST_F(SkeletonTest, AnEntryKnowsItsEndTimeAtOnceAndEndsOnTheScaledClock) {
    auto s = hero();
    ASSERT_TRUE(s);
    int completes = 0, ends = 0;
    auto e = s->setAnimation(0, "phyattack", false);
    ASSERT_TRUE(e);
    // The end time is in the sequence's own seconds and is known before any frame has run.
    EXPECT_FLOAT_EQ(e->getEndTime(), 1.2f);
    EXPECT_FLOAT_EQ(e->getTime(), 0);
    EXPECT_EQ(e->getAnimationName(), "phyattack");
    e->setCompleteListener([&](TrackEntry&, int) { ++completes; });
    e->setEndListener([&](TrackEntry&) { ++ends; });

    // The scale is set after the entry began and still applies to it: 17 frames give 17/30 * 2 =
    // 1.133 s, short of 1.2, and the 18th gives exactly 1.2.
    s->setTimeScale(2);
    h.stepFrames(17);  // 0.567 s
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(s->getCurrent(0), e.get());
    h.stepFrames(1);  // 0.6 s of engine time is 1.2 s of the sequence
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(e->isComplete());
    EXPECT_NEAR(e->getTime(), 1.2f, 1e-4);
    // Played out with nothing queued: the track is free again.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(s->getCurrent(0), nullptr);
    // Another second passes with the listener still attached, to show that an entry without a loop
    // completes once.
    h.stepFrames(30);
    EXPECT_EQ(completes, 1);
}

TEST_F(SkeletonTest, TheSchedulerTimeScaleAndTheEntryTimeScaleApplyToo) {
    struct Case {
        float schedulerScale, entryScale;
        int framesToEnd;  // at 1/30 s for a 1.2 s sequence
    };
    // The two scales multiply. At 30 frames a second 1.2 s is 36 frames, so the cases need 36/2 =
    // 18, 36/0.5 = 72 and 36/4 = 9.
    for (Case c : {Case{2, 1, 18}, Case{1, 0.5f, 72}, Case{2, 2, 9}}) {
        auto s = hero();
        ASSERT_TRUE(s);
        // The scheduler is shared by all rounds and keeps its scale, so every case sets it, even
        // to 1.
        Director::getInstance()->getScheduler()->setTimeScale(c.schedulerScale);
        auto e = s->setAnimation(0, "phyattack", false);
        e->setTimeScale(c.entryScale);
        // Stopping one frame short pins the count exactly: a clock running too fast fails here,
        // one running too slow fails after the next step.
        h.stepFrames(c.framesToEnd - 1);
        EXPECT_FALSE(e->isComplete()) << c.schedulerScale << " " << c.entryScale;
        h.stepFrames(1);
        EXPECT_TRUE(e->isComplete()) << c.schedulerScale << " " << c.entryScale;
        s->removeFromParent();
    }
}

TEST_F(SkeletonTest, AnUnknownSequenceIsRefused) {
    auto s = hero();
    ASSERT_TRUE(s);
    auto playing = s->setAnimation(0, "idle", true);
    // A refused name returns null from both calls and leaves the track and its current entry
    // alone.
    EXPECT_FALSE(s->setAnimation(0, "nosuch", false));
    EXPECT_FALSE(s->addAnimation(0, "nosuch", true));
    EXPECT_TRUE(h.logged("nosuch"));
    EXPECT_EQ(s->getCurrent(0), playing.get());  // what played goes on
    EXPECT_TRUE(s->hasAnimation("die"));
    EXPECT_FALSE(s->hasAnimation("nosuch"));
}

TEST_F(SkeletonTest, AMissingOrBrokenFileGivesNothingAndALogLine) {
    struct Case {
        const char* skeleton;
        const char* atlas;
        const char* logged;
    };
    // The first and last rows use the good hero atlas, so only the skeleton file can be the cause
    // of the failure. The third column is the piece of log text that must name the problem.
    for (Case c : {Case{"animation/none.json", "animation/hero.atlas", "animation/none.json"},
                   Case{"animation/no_atlas.json", "animation/no_atlas.atlas", "animation/no_atlas.atlas"},
                   Case{"animation/broken.json", "animation/broken.atlas", "missing"},
                   Case{"too_deep.json", "animation/hero.atlas", "too_deep.json: nested deeper than the limit"}}) {
        EXPECT_FALSE(SkeletonAnimation::create(c.skeleton, c.atlas)) << c.skeleton;
        EXPECT_TRUE(h.logged(c.logged)) << c.skeleton;
    }
}

TEST_F(SkeletonTest, ParsedDataIsSharedBetweenNodesOfTheSameFiles) {
    // The cache is shared by the whole process and may already hold the hero data from an earlier
    // test, so the count below may grow by one or stay as it was.
    size_t before = SkeletonDataCache::shared().count();
    auto a = hero(false), b = hero(false);
    ASSERT_TRUE(a && b);
    // Addresses are compared, not contents: both nodes must refer to the one parsed object.
    EXPECT_EQ(&a->getSkeletonData(), &b->getSkeletonData());
    EXPECT_LE(SkeletonDataCache::shared().count(), before + 1);
    EXPECT_EQ(a->getSkeletonData().pageImage, "animation/hero.png");
}

TEST_F(SkeletonTest, LoopingEntriesCompleteEveryLoopAndFireEventsEachTime) {
    auto s = hero();
    auto e = s->setAnimation(0, "run", true);
    std::vector<int> loops;
    std::vector<std::string> events;
    // These listeners sit on the skeleton, not on the entry, and hear it although it was set
    // before them. The number passed is the count of loops finished, starting at 1.
    s->setCompleteListener([&](TrackEntry&, int n) { loops.push_back(n); });
    s->setEventListener([&](TrackEntry&, const SkeletonEvent& ev) { events.push_back(ev.name); });
    // Loops end at 0.5 and 1.0 s, while "step" falls at 0.25, 0.75 and 1.25 s. That gives three
    // events for two completed loops.
    h.stepFrames(38);  // 1.267 s: two loops of 0.5 s and a quarter into the third
    EXPECT_EQ(loops, (std::vector<int>{1, 2}));
    EXPECT_EQ(events, (std::vector<std::string>{"step", "step", "step"}));
    EXPECT_EQ(s->getCurrent(0), e.get());
}

TEST_F(SkeletonTest, EventsCarryTheirValuesAndFireOnce) {
    auto s = hero();
    auto e = s->setAnimation(0, "phyattack", false);
    std::vector<SkeletonEvent> got;
    e->setEventListener([&](TrackEntry&, const SkeletonEvent& ev) { got.push_back(ev); });
    h.stepFrames(14);  // 0.467 s
    EXPECT_TRUE(got.empty());
    // "hit" is due at 0.5 s, exactly frame 15. Stepping on to frame 16 (0.533 s) keeps float
    // rounding from deciding the result.
    h.stepFrames(2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "hit");
    EXPECT_EQ(got[0].intValue, 3);
    EXPECT_FLOAT_EQ(got[0].floatValue, 0.5f);
    EXPECT_EQ(got[0].stringValue, "slash");
    // This runs to 56 frames, 1.867 s, well past the end of the sequence, and the event must not
    // come again.
    h.stepFrames(40);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(SkeletonTest, AQueuedEntryStartsAtTheEndLessTheMix) {
    auto s = hero();
    // The mix has to be known before idle is queued, because the delay is worked out from it: 1.2
    // - 0.2 = 1.0 s.
    s->setMix("phyattack", "idle", 0.2f);
    std::vector<std::string> log;
    s->setStartListener([&](TrackEntry& e) { log.push_back("start " + e.getAnimationName()); });
    s->setEndListener([&](TrackEntry& e) { log.push_back("end " + e.getAnimationName()); });
    auto attack = s->setAnimation(0, "phyattack", false);
    auto idle = s->addAnimation(0, "idle", true);
    ASSERT_TRUE(idle);
    EXPECT_FLOAT_EQ(idle->getDelay(), 1.0f);
    h.stepFrames(29);
    EXPECT_EQ(s->getCurrent(0), attack.get());
    h.stepFrames(1);  // 1.0 s
    EXPECT_EQ(s->getCurrent(0), idle.get());
    EXPECT_FLOAT_EQ(idle->getMixDuration(), 0.2f);
    // The outgoing entry ends when the mix begins, not when it is over, and its end is told before
    // the start of the next.
    EXPECT_EQ(log, (std::vector<std::string>{"start phyattack", "end phyattack", "start idle"}));
}

TEST_F(SkeletonTest, AddAnimationOnAnEmptyTrackWaitsItsDelay) {
    auto s = hero();
    auto e = s->addAnimation(0, "die", false, 0.5f);
    ASSERT_TRUE(e);
    // The waiting entry already holds the track. Its own time stays at 0 for the 0.5 s delay (15
    // frames), then "die" needs 0.3 s (9 frames).
    EXPECT_EQ(s->getCurrent(0), e.get());
    h.stepFrames(15);
    EXPECT_NEAR(e->getTime(), 0, 1e-4);
    h.stepFrames(9);  // 0.3 s after the wait
    EXPECT_TRUE(e->isComplete());
}

TEST_F(SkeletonTest, SetTimeRestartsFromAnOffset) {
    auto s = hero();
    auto e = s->setAnimation(0, "phyattack", false);
    // From 1.0 s there are 0.2 s left, which is 6 frames; after 5 the entry stands at 1.167 s.
    e->setTime(1.0f);
    h.stepFrames(5);
    EXPECT_FALSE(e->isComplete());
    h.stepFrames(1);  // 0.2 s later
    EXPECT_TRUE(e->isComplete());
}

TEST_F(SkeletonTest, ClearingTracksEndsWhatPlays) {
    auto s = hero();
    int ends = 0;
    auto e = s->setAnimation(0, "idle", true);
    e->setEndListener([&](TrackEntry&) { ++ends; });
    s->addAnimation(0, "die", false);
    // The end is reported within this call, with no frame stepped.
    s->clearTracks();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(s->getCurrent(0), nullptr);
    h.stepFrames(60);
    EXPECT_EQ(s->getCurrent(0), nullptr);  // the queue went too
}

TEST_F(SkeletonTest, PauseStopsTheClockAndSoDoesLeavingTheScene) {
    auto s = hero();
    auto e = s->setAnimation(0, "idle", true);
    h.stepFrames(3);
    s->pause();
    h.stepFrames(10);
    EXPECT_NEAR(e->getTime(), 0.1f, 1e-4);
    s->resume();
    h.stepFrames(3);
    EXPECT_NEAR(e->getTime(), 0.2f, 1e-4);
    // Without cleanup the node keeps its track, and s keeps the node alive, so it can go on when
    // added again.
    s->removeFromParentAndCleanup(false);
    h.stepFrames(10);
    EXPECT_NEAR(e->getTime(), 0.2f, 1e-4);
    scene->addChild(s.get());
    // Time goes on from 0.2 s; the 10 frames spent off the scene are not made up.
    h.stepFrames(3);
    EXPECT_NEAR(e->getTime(), 0.3f, 1e-4);
}

TEST_F(SkeletonTest, BonesInTheNodesSpaceAndTheWorld) {
    auto s = hero();
    EXPECT_EQ(s->getBonePosition("fxdummy_behit"), Vec2(12, 40));  // body (0, 30) + (12, 10)
    EXPECT_EQ(s->getBonePosition("fxdummy_headhud"), Vec2(0, 60));
    // An unknown bone gives an empty optional, which a caller can tell from a bone at the origin.
    EXPECT_FALSE(s->getBonePosition("bone19"));
    EXPECT_FALSE(s->hasBone("bone19"));

    s->setAnimation(0, "phyattack", false);
    h.stepFrames(9);  // 0.3 s: body half way to x 30
    // Half way, body has moved 15, so the child bone is at x 15 + 12 = 27 and y 30 + 10 = 40.
    Vec2 p = *s->getBonePosition("fxdummy_behit");
    EXPECT_NEAR(p.x, 27, 1e-3);
    EXPECT_NEAR(p.y, 40, 1e-3);

    s->setPosition(100, 200);
    s->setScale(2);
    // World space adds the node's scale and position: x 100 + 0 * 2, y 200 + 60 * 2 = 320.
    Vec2 w = *s->getBoneWorldPosition("fxdummy_headhud");
    EXPECT_NEAR(w.x, 100, 1e-3);
    EXPECT_NEAR(w.y, 320, 1e-3);

    // The flip mirrors x in the node's own space at once, without a frame. Position and scale do
    // not enter here, so 27 becomes -27.
    s->setFlipX(true);
    EXPECT_NEAR(s->getBonePosition("fxdummy_behit")->x, -27, 1e-3);
}

TEST_F(SkeletonTest, AMixBlendsBonePoses) {
    auto s = hero();
    auto attack = s->setAnimation(0, "phyattack", false);
    h.stepFrames(18);  // 0.6 s: body at x 30
    ASSERT_NEAR(s->getBonePosition("body")->x, 30, 1e-3);
    // Set before the switch to idle, since the mix applies to the change from one sequence to the
    // other.
    s->setMix("phyattack", "idle", 0.2f);
    s->setAnimation(0, "idle", true);
    EXPECT_NEAR(s->getBonePosition("body")->x, 30, 1e-3);  // nothing blended yet
    h.stepFrames(3);                                       // half the mix; the attack went on to 0.7 s (x 25)
    // On its way back the attack gives x 30 * (1 - 0.1/0.6) = 25 and idle gives 0. At weight 0.5
    // the blend is 12.5.
    EXPECT_NEAR(s->getBonePosition("body")->x, 12.5f, 1e-2);
    h.stepFrames(3);
    EXPECT_NEAR(s->getBonePosition("body")->x, 0, 1e-3);
}

TEST_F(SkeletonTest, DrawsItsPictureAtItsBounds) {
    auto s = hero();
    s->setPosition(300, 100);
    s->setColor({120, 120, 120});
    s->setOpacity(160);
    // Every call draws the whole scene anew, so it sees changes made since the last one. The
    // command is returned as a copy and outlives the list it was found in.
    auto find = [&]() -> std::optional<DrawCommand> {
        for (auto& c : h.draw())
            if (c.node == s.get()) return c;
        return std::nullopt;
    };
    auto cmd = find();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->kind, DrawCommand::Kind::Image);
    // The 40x60 picture is centred on the node's x and starts at its y: 300 - 20 = 280, and 100.
    EXPECT_EQ(cmd->worldRect, Rect(280, 100, 40, 60));
    EXPECT_EQ(cmd->texturePath, "animation/hero.png");
    EXPECT_EQ(cmd->color, Color4B(120, 120, 120, 160));
    EXPECT_FALSE(cmd->flipX);
    s->setFlipX(true);
    EXPECT_TRUE(find()->flipX);
}

TEST_F(SkeletonTest, ASequenceWithAPageOfItsOwnShowsItWhileItPosesTheTrack) {
    auto s = hero();
    auto page = [&]() -> std::string {
        for (auto& c : h.draw())
            if (c.node == s.get()) return c.texturePath;
        return "(not drawn)";
    };
    EXPECT_EQ(page(), "animation/hero.png");
    s->setAnimation(0, "die", false);
    // The page changes with the call itself, before any frame is stepped.
    EXPECT_EQ(page(), "animation/hero_die.png");
    h.stepFrames(30);  // played out and off the track: its pose, and its page, stay
    EXPECT_EQ(s->getCurrent(0), nullptr);
    EXPECT_EQ(page(), "animation/hero_die.png");
    s->setAnimation(0, "idle", true);
    EXPECT_EQ(page(), "animation/hero.png");
}

}  // namespace

TEST_F(SkeletonTest, AFigureFacingTheOtherWayIsDrawnFromItsOtherFacingSoItsWordsRead) {
    std::ifstream in(KQ_TEST_FIXTURES "/engine/animation/hero.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(png.empty());
    // The twin holds the same bytes as the original, so only the texture path tells which of the
    // two was drawn.
    h.plantResource("animation/hero.mirror.png", png);
    for (bool flip : {false, true}) {
        auto s = hero(false);
        ASSERT_TRUE(s);
        s->setFlipX(flip);
        auto cmds = engine::testing::drawOf(s.get());
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].texturePath, flip ? "animation/hero.mirror.png" : "animation/hero.png");
        // Drawing from the twin does not replace the flip; the command still carries it.
        EXPECT_EQ(cmds[0].flipX, flip);
    }
}
