#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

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
    auto a = mk("a0", 0), b = mk("b-5", -5), c = mk("c0", 0), d = mk("d3", 3);
    h.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b-5", "a0", "c0", "d3"}));
}

TEST(Scheduler, TimedCallbacksHonourIntervalRepeatAndDelay) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    std::vector<double> at;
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
    Director::getInstance()->getScheduler()->setTimeScale(2.0f);
    h.stepSeconds(1.0);
    EXPECT_EQ(ticks, 30);
}

TEST(Scheduler, UnschedulingInsideACallbackStopsItAndOthersStillRun) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    int a = 0, b = 0;
    scene->schedule([&](float) { ++a; scene->unschedule("b"); }, "a", 0);
    scene->schedule([&](float) { ++b; }, "b", 0);
    h.stepFrames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    // Something scheduled during a frame starts in the next one.
    int late = 0;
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
    n->removeFromParentAndCleanup(false);
    h.stepFrames(5);
    EXPECT_EQ(ticks, 2);
    scene->addChild(n.get());
    h.stepFrames(1);
    EXPECT_EQ(ticks, 3);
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
    scene->schedule([](float) { throw std::runtime_error("update failed"); }, "bad", 0);
    scene->schedule([&](float) { ++ok; }, "good", 0);
    h.stepFrames(2);
    EXPECT_EQ(ok, 2);
    EXPECT_TRUE(h.logged("update failed"));
}

}  // namespace
