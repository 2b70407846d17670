/*
 * Steps the director through scene changes and frames, and checks the order of what the scenes and
 * frame handlers are told. The director is a single shared object, reached through getInstance,
 * that each test uses under a harness of its own. Time moves only when the harness steps it, by a
 * fixed 1/30 s a frame unless changed, so the end of a fade can be checked to the exact frame.
 */
#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

// The name is copied into the handler but the log is only referred to, so the log must outlive the
// scene. Entries read like "a:enter".
RefPtr<Scene> loggingScene(const std::string& name, std::vector<std::string>& log) {
    auto s = Scene::create();
    s->setEventHandler([&log, name](NodeEvent e) { log.push_back(name + ":" + nodeEventName(e)); });
    return s;
}

// With no scene to leave there is nothing to fade from, so both entering events come inside the
// call, before any frame is stepped.
TEST(Director, TheFirstSceneShowsAtOnce) {
    std::vector<std::string> log;  // outlives the harness, whose tear-down still sends events
    engine::testing::Harness h;
    auto a = loggingScene("a", log);
    Director::getInstance()->runWithScene(a.get());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), a.get());
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:enterTransitionFinish"}));
}

TEST(Director, AFadeKeepsTheOutgoingSceneAliveUntilItEnds) {
    std::vector<std::string> log;  // outlives the harness, whose tear-down still sends events
    engine::testing::Harness h;
    auto a = loggingScene("a", log);
    Director::getInstance()->runWithScene(a.get());
    log.clear();

    auto b = loggingScene("b", log);
    // Kept only to compare addresses once the test has given up its own reference.
    Scene* outgoing = a.get();
    a.reset();  // only the director holds it now
    Director::getInstance()->replaceScene(b.get(), 0.6f);
    // The new scene counts as the running one from the start of the fade, though its
    // enterTransitionFinish waits for the end.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a:exitTransitionStart", "b:enter"}));
    EXPECT_EQ(Director::getInstance()->getOutgoingScene(), outgoing);

    h.stepFrames(17);  // 0.567 s
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    EXPECT_EQ(log.size(), 2u);
    // 18 frames of 1/30 s reach the 0.6 s. The old scene exits and is cleaned up before the new
    // one hears that the transition is over.
    h.stepFrames(1);  // 0.6 s
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"a:exitTransitionStart", "b:enter", "a:exit", "a:cleanup",
                                             "b:enterTransitionFinish"}));
}

TEST(Director, TheFadeDrawsTheOldSceneThenTheNewUnderWhite) {
    engine::testing::Harness h;
    auto a = Scene::create();
    a->addChild(LayerColor::create({255, 0, 0, 255}).get());
    Director::getInstance()->runWithScene(a.get());
    auto b = Scene::create();
    b->addChild(LayerColor::create({0, 0, 255, 255}).get());
    Director::getInstance()->replaceScene(b.get(), 0.6f);

    // Steps the given number of further frames, then gives the colour of the first command, the
    // scene at the bottom, and the whole last command, the fade drawn over it. The steps add up: 3
    // and then 12 make 15 frames, or 0.5 s. The two samples lie either side of the middle at 0.3
    // s, where the scenes change over.
    auto colourAt = [&](int frames) {
        h.stepFrames(frames);
        auto cmds = h.draw();
        return std::make_pair(cmds.front().color, cmds.back());
    };
    auto [early, fadeEarly] = colourAt(3);  // 0.1 s: the red scene, fading to white
    EXPECT_EQ(early.r, 255);
    EXPECT_EQ(fadeEarly.nodeKind, "Fade");
    EXPECT_EQ(fadeEarly.color.r, 255);
    EXPECT_EQ(fadeEarly.color.g, 255);
    auto [late, fadeLate] = colourAt(12);  // 0.5 s: the blue scene, white lifting
    EXPECT_EQ(late.b, 255);
    EXPECT_LT(fadeLate.color.a, 255);
}

TEST(Director, AChangeDuringAFadeFinishesThatFadeFirst) {
    std::vector<std::string> log;  // outlives the harness, whose tear-down still sends events
    engine::testing::Harness h;
    auto a = loggingScene("a", log), b = loggingScene("b", log), c = loggingScene("c", log);
    Director::getInstance()->runWithScene(a.get());
    Director::getInstance()->replaceScene(b.get(), 0.6f);
    log.clear();
    Director::getInstance()->replaceScene(c.get(), 0.6f);
    // All of this comes before any frame is stepped: the first fade is completed inside the call,
    // so each scene still gets its full set of events, in order.
    EXPECT_EQ(log, (std::vector<std::string>{"a:exit", "a:cleanup", "b:enterTransitionFinish", "b:exitTransitionStart",
                                             "c:enter"}));
    h.stepSeconds(0.6);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), c.get());
}

TEST(Director, TheClockMovesInFixedStepsAndFramesRunInOrder) {
    std::vector<std::string> order;
    std::vector<double> steps;
    engine::testing::Harness h;
    Director* d = Director::getInstance();
    d->addEventPump([&] { order.push_back("pump"); });
    d->setPreFrameHandler([&](double) { order.push_back("pre"); });
    d->setFrameHandler([&](double dt) {
        order.push_back("frame");
        steps.push_back(dt);
    });
    d->setPostFrameHandler([&](double) { order.push_back("post"); });
    Director::postToGameThread([&] { order.push_back("native"); });
    auto s = Scene::create();
    d->runWithScene(s.get());
    s->schedule([&](float) { order.push_back("scheduler"); }, "x", 0, 0);
    h.stepFrames(1);
    // Work posted to the game thread runs first, so the handlers of the same frame already see its
    // results; scheduled callbacks come between the frame and post-frame handlers.
    EXPECT_EQ(order, (std::vector<std::string>{"native", "pump", "pre", "frame", "scheduler", "post"}));

    // 1/32 has an exact binary form, so 32 steps add exactly one second with no rounding error.
    d->setAnimationInterval(1.0 / 32.0);
    h.stepFrames(32);
    EXPECT_EQ(d->millisecondNow(), 1033);  // 1/30 s + 1 s
    // The one frame at the old interval and the 32 at the new.
    ASSERT_EQ(steps.size(), 33u);
    EXPECT_EQ(steps.front(), 1.0 / 30.0);
    EXPECT_EQ(steps.back(), 1.0 / 32.0);
    d->pause();
    int ticks = 0;
    s->schedule([&](float) { ++ticks; }, "y", 0);
    h.stepFrames(3);
    EXPECT_EQ(ticks, 0);
    d->resume();
    // One tick, not four: the frames stepped while paused are not made up for.
    h.stepFrames(1);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
