/*
 * Pins down when the scheduler calls updates and timers: by priority, interval, repeat count and
 * delay, under pause and time scale, and when callbacks alter the schedule or throw. Each test
 * runs a scene in the Director and advances it by Harness frames. Callbacks leave their trace in
 * local logs or counters that are compared between steps.
 */
#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

// Node whose update appends its name to a shared log. The log pointer has no default, so it must
// be set before the first frame that updates the node, and the log must outlive those updates.
struct Recorder : Node {
    std::vector<std::string>* log;
    std::string name;
    void update(float) override { log->push_back(name); }
};

TEST(Scheduler, UpdatesRunByPriorityThenOrderScheduled) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    std::vector<std::string> log;
    auto mk = [&](std::string name, int prio) {
        auto n = make<Recorder>();
        n->log = &log;
        n->name = name;
        scene->addChild(n.get());
        n->scheduleUpdate(prio);
        return n;
    };
    // The creation order differs from the expected one on purpose: b-5 is second but runs first,
    // while a0 and c0 tie on priority and keep the order in which they were scheduled.
    auto a = mk("a0", 0), b = mk("b-5", -5), c = mk("c0", 0), d = mk("d3", 3);
    h.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b-5", "a0", "c0", "d3"}));
}

TEST(Scheduler, TimedCallbacksHonourIntervalRepeatAndDelay) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    std::vector<double> at;
    // The numbers are interval 0.5, repeat 2 and delay 1.0. A repeat of 2 means three calls, at
    // 1.0, 1.5 and 2.0 s, after which the key is dropped.
    scene->schedule([&](float) { at.push_back(Director::getInstance()->getTotalTime()); }, "t", 0.5f, 2, 1.0f);
    h.stepSeconds(5);
    ASSERT_EQ(at.size(), 3u);  // first after the delay, then two repeats
    EXPECT_NEAR(at[0], 1.0, 1e-6);
    EXPECT_NEAR(at[1], 1.5, 1e-6);
    EXPECT_NEAR(at[2], 2.0, 1e-6);
    EXPECT_FALSE(scene->isScheduled("t"));
}

TEST(Scheduler, PausedTargetsAndTimeScale) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    h.stepSeconds(1.0);
    EXPECT_EQ(ticks, 10);
    scene->pause();
    h.stepSeconds(1.0);
    EXPECT_EQ(ticks, 10);
    scene->resume();
    // At scale 2 one stepped second counts as two, which is 20 ticks of 0.1 s. The total of 30
    // also shows that the paused second is not made up for on resume.
    Director::getInstance()->getScheduler()->setTimeScale(2.0f);
    h.stepSeconds(1.0);
    EXPECT_EQ(ticks, 30);
}

TEST(Scheduler, UnschedulingInsideACallbackStopsItAndOthersStillRun) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    int a = 0, b = 0;
    // An interval of 0 means a call each frame. This timer was scheduled first, so it removes "b"
    // before b's first turn.
    scene->schedule([&](float) { ++a; scene->unschedule("b"); }, "a", 0);
    scene->schedule([&](float) { ++b; }, "b", 0);
    h.stepFrames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    // Something scheduled during a frame starts in the next one.
    int late = 0;
    // The last 0 is the repeat count, so the spawner runs once. Running each frame, it would keep
    // scheduling "late" anew.
    scene->schedule([&](float) { scene->schedule([&](float) { ++late; }, "late", 0); }, "spawner", 0, 0);
    h.stepFrames(1);
    EXPECT_EQ(late, 0);
    h.stepFrames(1);
    EXPECT_EQ(late, 1);
}

TEST(Scheduler, ANodeOffTheSceneKeepsItsSchedulesPaused) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    auto n = Node::create();
    scene->addChild(n.get());
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "t", 0);
    h.stepFrames(2);
    // Without cleanup the schedule stays with the node and goes on when the node is added again: 2
    // ticks, then 3.
    n->removeFromParentAndCleanup(false);
    h.stepFrames(5);
    EXPECT_EQ(ticks, 2);
    scene->addChild(n.get());
    h.stepFrames(1);
    EXPECT_EQ(ticks, 3);
    // This removal does clean up, so adding the node again brings no schedule back and the count
    // stays at 3.
    n->removeFromParent();
    scene->addChild(n.get());
    h.stepFrames(3);
    EXPECT_EQ(ticks, 3);
}

TEST(Scheduler, AThrowingUpdateDoesNotStopTheFrame) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    int ok = 0;
    // Scheduled before "good", so the throw comes earlier in each frame and would cut "good" off
    // if it left the loop.
    scene->schedule([](float) { throw std::runtime_error("update failed"); }, "bad", 0);
    scene->schedule([&](float) { ++ok; }, "good", 0);
    h.stepFrames(2);
    EXPECT_EQ(ok, 2);
    EXPECT_TRUE(h.logged("update failed"));
}

}  // namespace

namespace {

// The rule for changes made while the scheduler steps, case by case: each change is made by the
// update of "a" (priority 0) in the first frame, beside "b" (priority 5) and the timer "t".
TEST(Scheduler, ChangesMadeDuringAStepFollowTheStatedRule) {
    // State handed to each change. The log is declared first and so destroyed last, after the
    // nodes that point to it.
    struct Fixture {
        std::vector<std::string> log;
        RefPtr<Scene> scene;
        RefPtr<Recorder> a, b, c;
    };
    // Here first is the log of the frame in which the change is made and second that of the next
    // frame. Moving a from priority 0 to 9 gives "a b t", as a has already run, then "b a t". The
    // timer comes after the updates whatever their priority.
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change;
        const char* first;
        const char* second;
    } cases[] = {
        {"nothing", [](Fixture&) {}, "a b t", "a b t"},
        {"a later update unscheduled", [](Fixture& f) { f.b->unscheduleUpdate(); }, "a t", "a t"},
        {"the running update unscheduled", [](Fixture& f) { f.a->unscheduleUpdate(); }, "a b t", "b t"},
        {"an update scheduled before the running one", [](Fixture& f) { f.c->scheduleUpdate(-5); }, "a b t",
         "c a b t"},
        {"the running update moved after a later one", [](Fixture& f) { f.a->scheduleUpdate(9); }, "a b t",
         "b a t"},
        {"a later target paused", [](Fixture& f) { f.b->pause(); }, "a t", "a t"},
        {"the timer unscheduled", [](Fixture& f) { f.scene->unschedule("t"); }, "a b", "a b"},
        {"a timer added", [](Fixture& f) {
             // Timers run after the updates, yet one added during an update still waits for the
             // next frame.
             f.scene->schedule([&f](float) { f.log.push_back("u"); }, "u", 0);
         },
         "a b t", "a b t u"},
        {"everything of a later target unscheduled", [](Fixture& f) { f.b->unscheduleAllCallbacks(); }, "a t",
         "a t"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        engine::testing::Harness h;
        Fixture f;
        f.scene = Scene::create();
        Director::getInstance()->runWithScene(f.scene.get());
        int frame = 0;
        // Adds a recorder to the scene without scheduling it, so c stays silent unless a case
        // schedules it.
        auto mk = [&](const char* name) {
            auto n = make<Recorder>();
            n->log = &f.log;
            n->name = name;
            f.scene->addChild(n.get());
            return n;
        };
        f.a = mk("a");
        f.b = mk("b");
        f.c = mk("c");
        // Logs its name first and then makes the change, once. The exchange empties the member
        // before the call, so the second frame runs without a change.
        struct ChangingRecorder : Recorder {
            std::function<void()> change;
            void update(float dt) override {
                Recorder::update(dt);
                if (change) std::exchange(change, nullptr)();
            }
        };
        auto changing = make<ChangingRecorder>();
        changing->log = &f.log;
        changing->name = "a";
        // The plain recorder made for "a" gives way to one that can carry a change. The variable
        // changing is kept because f.a, a pointer to Recorder, does not expose that member.
        f.scene->removeChild(f.a.get(), true);
        f.a = changing;
        f.scene->addChild(f.a.get());
        f.a->scheduleUpdate(0);
        f.b->scheduleUpdate(5);
        f.scene->schedule([&](float) { f.log.push_back("t"); }, "t", 0);
        changing->change = [&] { k.change(f); };
        // Steps one frame and returns the names logged in it, joined by spaces. Each call advances
        // the scheduler, so the two expectations below must stay in this order.
        auto frameLog = [&] {
            f.log.clear();
            h.stepFrames(1);
            ++frame;
            std::string out;
            for (const std::string& name : f.log) out += (out.empty() ? "" : " ") + name;
            return out;
        };
        EXPECT_EQ(frameLog(), k.first);
        EXPECT_EQ(frameLog(), k.second);
    }
}

// A timer whose callback schedules its own key again runs the new callback from the next frame
// on, and the old one, still running when it is replaced, ends safely.
TEST(Scheduler, ATimerReplacedByItsOwnCallbackEndsTheOldCallSafely) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    std::vector<std::string> log;
    const std::string first = "first, with a capture of its own";
    // The string is captured by copy, so the last line of this callback reads the closure's own
    // storage after "t" has been given a new callback. The closure must therefore live until its
    // call returns.
    scene->schedule([&, first](float) {
        scene->schedule([&](float) { log.push_back("second"); }, "t", 0);
        log.push_back(first);  // after its own replacement
    }, "t", 0);
    h.stepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{first, "second"}));
}

}  // namespace
