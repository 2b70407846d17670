/*
 * Steps engine actions through frames of 1/30 s and checks where nodes end up, how often callbacks
 * ran and what is still running. The first tests put a node on the running scene and let the
 * Harness drive the director's own ActionManager. The later ones build a separate manager and call
 * its update directly, with Probe actions that write their names to a shared log, so the order of
 * a step can be compared as a string. Times are chosen to fall on whole frames, which is what
 * makes exact frame numbers and counts possible.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

// The Harness is declared first, so it is built before the scene and the node and destroyed after
// them.
struct ActionFixture : ::testing::Test {
    engine::testing::Harness h;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Node> node = Node::create();
    void SetUp() override {
        // The scene is made the running one and the node added to it because actions on a node
        // outside the scene are paused, and stepping frames would then change nothing.
        Director::getInstance()->runWithScene(scene.get());
        scene->addChild(node.get());
    }
    // The frame on which `done` first became true, or -1.
    int frameWhen(const bool& done, int maxFrames) {
        // Looks after each single frame and counts from 1, so a result of 45 means the 45th frame.
        // done is a reference, which lets the loop see a change made by a callback inside
        // stepFrames.
        for (int i = 1; i <= maxFrames; ++i) {
            h.stepFrames(1);
            if (done) return i;
        }
        return -1;
    }
};

TEST_F(ActionFixture, MoveDelayCallRunsOnTheFrameWhereItsTimeIsReached) {
    struct Case {
        float timeScale;
        int frame;
    } cases[] = {{1.0f, 45}, {2.0f, 23}};  // 1.5 s at 1/30 s; at 2x, the first frame at or past 0.75 s
    for (auto c : cases) {
        Director::getInstance()->getScheduler()->setTimeScale(c.timeScale);
        bool called = false;
        // Without this the second case would start at 100, where the first one ended, and its
        // position check would pass with no movement.
        node->setPosition(0, 0);
        node->runAction(Sequence::create({MoveTo::create(1.0f, {100, 0}), DelayTime::create(0.5f),
                                          CallFunc::create([&] { called = true; })})
                            .get());
        EXPECT_EQ(frameWhen(called, 100), c.frame) << "time scale " << c.timeScale;
        EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    }
}

TEST_F(ActionFixture, SameActionsGiveTheSameFramesOnEveryRun) {
    auto run = [&] {
        std::vector<float> xs;
        node->setPosition(0, 0);
        node->runAction(Sequence::create({EaseIn::create(MoveBy::create(0.4f, {40, 0}), 2.0f),
                                          EaseBackOut::create(MoveBy::create(0.3f, {0, 10}))})
                            .get());
        // The two moves last 0.4 + 0.3 s, which is 21 frames, so 25 samples take in the whole run
        // and a few frames at rest. Nothing is left running when the next run begins.
        for (int i = 0; i < 25; ++i) {
            h.stepFrames(1);
            // Packs both coordinates into one number: x = 40 and y = 10 give 40010, so a
            // difference in either shows.
            xs.push_back(node->getPositionX() * 1000 + node->getPositionY());
        }
        return xs;
    };
    // Compared exactly, with no tolerance: the same steps must give the same floats. Each call
    // puts the node back at the origin first, so the runs start alike.
    EXPECT_EQ(run(), run());
}

TEST_F(ActionFixture, CompositesReachTheirEndStates) {
    node->setOpacity(255);
    // A Spawn lasts as long as its longest member, here the 1.0 s fade. The scale is done at 0.5 s
    // and the turn at 0.2 s, and both must hold their end values until then.
    node->runAction(Spawn::create({ScaleTo::create(0.5f, 2.0f), FadeOut::create(1.0f), RotateBy::create(0.2f, 90)}).get());
    h.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    int calls = 0;
    // Three rounds of 0.1 s are over after 0.3 s; the rest of the second shows that no fourth
    // round follows.
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3).get());
    h.stepSeconds(1.0);
    EXPECT_EQ(calls, 3);

    node->setColor({255, 255, 255});
    // 0.3 s is 9 frames, exactly the length stepped below, so the end colour has to be set on the
    // last frame and not one later.
    node->runAction(TintTo::create(0.3f, 0, 128, 255).get());
    h.stepSeconds(0.3);
    EXPECT_EQ(node->getColor(), Color3B(0, 128, 255));
}

TEST_F(ActionFixture, RepeatForeverKeepsItsRhythmAndStopsByTag) {
    int calls = 0;
    // A round is 6 frames, so the fifth call falls on frame 30, the last one stepped. A repeat
    // that lost one frame a round would call on 7, 14, 21 and 28 and give only 4.
    auto forever = RepeatForever::create(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++calls; })}));
    forever->setTag(7);
    node->runAction(forever.get());
    h.stepSeconds(1.0);  // 30 frames: calls at 0.2, 0.4, ..., 1.0
    EXPECT_EQ(calls, 5);
    node->stopActionByTag(7);
    h.stepSeconds(1.0);
    EXPECT_EQ(calls, 5);
}

// Covers the question a caller asks before waiting for a node to come to rest. A move and a
// counted repeat say yes while they run; an endless repeat says no from the start, as waiting for
// it would have no end.
TEST_F(ActionFixture, OnlyAnActionThatEndsByItselfKeepsATargetFromRest) {
    ActionManager* manager = Director::getInstance()->getActionManager();
    struct Case {
        const char* what;
        // A function and not a ready action, so that each case makes a new one when its turn
        // comes.
        std::function<RefPtr<Action>()> make;
        bool endingAtFirst;
    } cases[] = {
        {"a move", [] { return MoveBy::create(0.5f, {10, 0}); }, true},
        {"a pulse repeated forever", [] { return RepeatForever::create(ScaleTo::create(0.2f, 1.2f)); }, false},
        {"a fade repeated three times", [] { return Repeat::create(FadeTo::create(0.1f, 20), 3); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The endless pulse of an earlier case is still running at this point and would mix with
        // the next case.
        node->stopAllActions();
        EXPECT_FALSE(manager->hasEndingActionInTarget(node.get()));
        node->runAction(c.make().get());
        EXPECT_EQ(manager->hasEndingActionInTarget(node.get()), c.endingAtFirst);
        h.stepSeconds(1.0);
        // After 1 s the move (0.5 s) and the three fades (0.3 s) are over, and the pulse did not
        // count to begin with.
        EXPECT_FALSE(manager->hasEndingActionInTarget(node.get()));
    }
    // A target off the scene is paused: waiting for it would never end.
    node->runAction(MoveBy::create(0.5f, {10, 0}).get());
    // false means without clean-up: the action stays with the node, paused, and must not count as
    // ending.
    node->removeFromParentAndCleanup(false);
    EXPECT_FALSE(manager->hasEndingActionInTarget(node.get()));
}

TEST_F(ActionFixture, RemovalWithoutCleanupPausesActionsUntilBackOnScene) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1.0f, {30, 0}).get());
    // Half of the move's second, 15 frames, so the node is on its way when it is taken off.
    h.stepSeconds(0.5);
    float mid = node->getPositionX();
    node->removeFromParentAndCleanup(false);
    h.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(node->getPositionX(), mid);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Adding the node back resumes the action where it stood. It ends at 30, the goal of the
    // original move; a move begun again from the middle would go past that.
    scene->addChild(node.get());
    h.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);

    node->runAction(MoveBy::create(1.0f, {30, 0}).get());
    node->removeFromParent();  // with clean-up
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, ACallThatStopsEverythingOrRemovesItsNodeLeavesTheEngineConsistent) {
    // The call stops the very sequence that is running it, in the middle of that sequence's step.
    // The MoveBy behind it must not start, so x stays 0.
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { node->stopAllActions(); }),
                                      MoveBy::create(1.0f, {50, 0})})
                        .get());
    h.stepSeconds(1.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);

    auto child = Node::create();
    scene->addChild(child.get());
    Node* raw = child.get();
    // From here raw is valid only while the scene holds the child. RemoveSelf ends that at 0.1 s,
    // so raw must not be used after the frames are stepped.
    child.reset();  // only the scene holds it now
    raw->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}).get());
    h.stepSeconds(0.5);
    // The one child left is the fixture's own node.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionFixture, AnExceptionInACallIsReportedAndLaterActionsStillRun) {
    int after = 0;
    // Thrown inside the engine's step, ahead of the second action on the same node. The error must
    // reach the log with its text, and must neither leave the step nor cost that second action its
    // turn.
    node->runAction(CallFunc::create([] { throw std::runtime_error("boom"); }).get());
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++after; })}).get());
    h.stepSeconds(0.5);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(h.logged("boom"));
}

// Uses plain TEST and sets up its own Harness and scene, because each curve is given a fresh node.
TEST(Easing, CurvesStartAtZeroAndEndAtOne) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    std::vector<RefPtr<ActionInterval>> eases = {
        EaseIn::create(MoveTo::create(1, {100, 0}), 2), EaseOut::create(MoveTo::create(1, {100, 0}), 2),
        EaseInOut::create(MoveTo::create(1, {100, 0}), 3), EaseSineOut::create(MoveTo::create(1, {100, 0})),
        EaseBackOut::create(MoveTo::create(1, {100, 0}))};
    for (auto& e : eases) {
        auto n = Node::create();
        scene->addChild(n.get());
        n->runAction(e.get());
        h.stepSeconds(1.0);
        EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    }
    // Back-out overshoots past the end before settling.
    auto n = Node::create();
    scene->addChild(n.get());
    n->runAction(EaseBackOut::create(MoveTo::create(1, {100, 0})).get());
    float maxX = 0;
    for (int i = 0; i < 30; ++i) {
        h.stepFrames(1);
        // The node ends at 100 again, so the overshoot can be seen only by looking after each
        // frame.
        maxX = std::max(maxX, n->getPositionX());
    }
    EXPECT_GT(maxX, 100);
}

}  // namespace

namespace {

// An action that logs its name each step and runs `during` on the steps it is told to.
struct Probe : Action {
    // The name is what appears in the step's string; log points at the fixture's list, shared by
    // all its probes.
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void()> during;
    int duringStep = 0;  // the step of the manager on which `during` runs, from 1
    // Points at the fixture's counter, so a probe knows which step is going on without counting
    // for itself.
    int* stepNumber = nullptr;
    void step(float) override {
        // Logged before the change is made, so a probe that removes itself still appears in that
        // step.
        log->push_back(name);
        if (during && *stepNumber == duringStep) during();
    }
    // A probe does not end by itself, so if one is missing from a step, the change under test took
    // it out or paused it.
    bool isDone() const override { return false; }
};

// Has a manager of its own beside the director's, so its nodes need no scene and a step happens
// only when step() is called.
struct ChangeDuringStepFixture : ::testing::Test {
    engine::testing::Harness h;
    ActionManager manager;
    std::vector<std::string> log;
    int stepNumber = 0;
    RefPtr<Node> a = Node::create(), b = Node::create(), c = Node::create(), paused = Node::create(),
                 later = Node::create();
    std::map<std::string, RefPtr<Probe>> probes;

    // The map keeps a reference, which makes the returned raw pointer usable and lets a case find
    // a probe by its name.
    Probe* probe(const std::string& name) {
        auto p = make<Probe>();
        p->name = name;
        p->log = &log;
        p->stepNumber = &stepNumber;
        probes[name] = p;
        return p.get();
    }
    // The letter names the target and the number the order on it. An undisturbed step logs "a1 a2
    // b1 c1"; p1 sits on a paused target, so it is counted among the five actions but not logged.
    // Called by hand again for each case.
    void SetUp() override {
        manager.addAction(probe("a1"), a.get(), false);
        manager.addAction(probe("a2"), a.get(), false);
        manager.addAction(probe("b1"), b.get(), false);
        manager.addAction(probe("c1"), c.get(), false);
        manager.addAction(probe("p1"), paused.get(), true);
    }
    std::string step() {
        // Raised before update, so the probes see 1 during the first step.
        ++stepNumber;
        log.clear();
        manager.update(1.0f / 30);
        std::string out;
        for (const std::string& name : log) out += (out.empty() ? "" : " ") + name;
        return out;
    }
};

// The rule for changes made while the manager steps (stated on ActionManager), case by case:
// each change is made by a1 during the first step.
TEST_F(ChangeDuringStepFixture, ChangesMadeDuringAStepFollowTheStatedRule) {
    // first and second are the logs expected from the step in which a1 makes the change and from
    // the one after it. actionsAfter is counted after both and includes paused actions.
    struct Case {
        const char* what;
        std::function<void(ChangeDuringStepFixture&)> change;
        const char* first;
        const char* second;
        size_t actionsAfter;
    } cases[] = {
        {"nothing", [](auto&) {}, "a1 a2 b1 c1", "a1 a2 b1 c1", 5},
        {"the stepping action removed", [](auto& f) { f.manager.removeAction(f.probes["a1"].get()); },
         "a1 a2 b1 c1", "a2 b1 c1", 4},
        {"a later action of the same target removed", [](auto& f) { f.manager.removeAction(f.probes["a2"].get()); },
         "a1 b1 c1", "a1 b1 c1", 4},
        {"the stepping target's actions all removed", [](auto& f) { f.manager.removeAllActionsFromTarget(f.a.get()); },
         "a1 b1 c1", "b1 c1", 3},
        {"the stepping target freed", [](auto& f) {
             // Drops the map's references, so that removing the actions and resetting the node
             // leaves as little as possible holding them while a1 is still in its step.
             f.probes.erase("a1");
             f.probes.erase("a2");
             f.manager.removeAllActionsFromTarget(f.a.get());
             f.a.reset();  // held by the step until a1's step is over
         },
         "a1 b1 c1", "b1 c1", 3},
        {"a later target's actions removed", [](auto& f) { f.manager.removeAllActionsFromTarget(f.b.get()); },
         "a1 a2 c1", "a1 a2 c1", 4},
        {"an action added to the stepping target",
         [](auto& f) { f.manager.addAction(f.probe("a3"), f.a.get(), false); }, "a1 a2 b1 c1", "a1 a2 a3 b1 c1", 6},
        {"an action added to a target with none",
         [](auto& f) { f.manager.addAction(f.probe("l1"), f.later.get(), false); }, "a1 a2 b1 c1",
         "a1 a2 b1 c1 l1", 6},
        {"the stepping target paused", [](auto& f) { f.manager.pauseTarget(f.a.get()); }, "a1 b1 c1", "b1 c1", 5},
        {"a later target paused", [](auto& f) { f.manager.pauseTarget(f.c.get()); }, "a1 a2 b1", "a1 a2 b1", 5},
        {"a target paused when the step began resumed", [](auto& f) { f.manager.resumeTarget(f.paused.get()); },
         "a1 a2 b1 c1", "a1 a2 b1 c1 p1", 5},
        {"everything removed", [](auto& f) { f.manager.removeAllActions(); }, "a1", "", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        // All the cases share one fixture, so its state is rebuilt by hand: the manager emptied,
        // the probes dropped, the setup run again.
        manager.removeAllActions();
        probes.clear();
        // A case may have reset a to null or paused it, so every case gets a new node before SetUp
        // adds actions to it.
        a = Node::create();
        SetUp();
        stepNumber = 0;
        probes["a1"]->during = [&] { k.change(*this); };
        probes["a1"]->duringStep = 1;
        Probe* first = probes["a1"].get();
        // Keeps a1 alive through both steps. Its during function is running while the change
        // removes it, and freeing the probe would destroy that function under its own feet.
        RefPtr<Probe> holdFirst(first);
        EXPECT_EQ(step(), k.first);
        EXPECT_EQ(step(), k.second);
        EXPECT_EQ(manager.getNumberOfRunningActions(), k.actionsAfter);
    }
}

// Actions that end are taken off in the step they end; a target left with none is found no more.
TEST_F(ChangeDuringStepFixture, AnActionThatEndsIsTakenOffAndItsTargetForgotten) {
    // Clears the probes from SetUp, which do not end, so that the target counted below is the only
    // one.
    manager.removeAllActions();
    // With no time to wait, the delay is over at the first update. The test's own reference lets
    // getTarget be read after the manager has let go.
    auto once = DelayTime::create(0);
    manager.addAction(once.get(), a.get(), false);
    EXPECT_EQ(manager.targetCount(), 1u);
    manager.update(1.0f / 30);
    EXPECT_EQ(manager.targetCount(), 0u);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(a.get()), 0u);
    EXPECT_EQ(once->getTarget(), nullptr);  // stopped
}

}  // namespace
