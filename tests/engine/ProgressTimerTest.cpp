/*
 * Checks how a bar-type progress timer turns midpoint, change rate and percentage into a shown
 * rectangle, how that rectangle is drawn, and how a tween moves the percentage. The first two
 * tests work on a bar without a scene, through shownRect or a direct visit. The tween needs a
 * running scene, because its time comes from the frames the Harness steps.
 */
#include <gtest/gtest.h>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Scene.hpp"
#include "engine/Renderer.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {
// Builds the 100 x 10 bar the tests share; midpoint, rate and percentage are left for the caller
// to set.
RefPtr<ProgressTimer> bar() {
    auto s = Sprite::create("tests/fixtures/engine/bar_100x10.png");
    EXPECT_NE(s, nullptr);
    auto p = ProgressTimer::create(s.get());
    p->setType(ProgressTimer::Type::Bar);
    return p;
}
}  // namespace

// The rate picks the axis that shrinks and the midpoint shares out what is left over. At 25
// percent along x the width is 25, and midpoint x 1 puts the left edge at (100 - 25) * 1 = 75.
TEST(ProgressTimer, ShownPartFollowsMidpointRateAndPercentage) {
    engine::testing::Harness h;
    struct Case {
        Vec2 mid, rate;
        float percent;
        Rect shown;
    } cases[] = {
        {{0, 1}, {1, 0}, 25, Rect(0, 0, 25, 10)},    // fills from the left
        {{1, 0}, {1, 0}, 25, Rect(75, 0, 25, 10)},   // from the right
        {{0.5f, 0.5f}, {1, 0}, 50, Rect(25, 0, 50, 10)},  // from the centre out
        {{0, 0}, {0, 1}, 30, Rect(0, 0, 100, 3)},    // upwards
        {{0, 1}, {1, 0}, 100, Rect(0, 0, 100, 10)},
        {{0, 1}, {1, 0}, 150, Rect(0, 0, 100, 10)},  // clamped
        {{0, 1}, {1, 0}, 0, Rect(0, 0, 0, 10)},
    };
    auto p = bar();
    EXPECT_EQ(p->getContentSize(), Size(100, 10));
    for (const auto& c : cases) {
        p->setMidpoint(c.mid);
        p->setBarChangeRate(c.rate);
        p->setPercentage(c.percent);
        EXPECT_EQ(p->shownRect(), c.shown) << c.percent;
    }
    // The stored percentage itself is clamped, not just the rectangle computed from it.
    p->setPercentage(-5);
    EXPECT_EQ(p->getPercentage(), 0);
}

TEST(ProgressTimer, DrawsThePartOfThePictureShown) {
    engine::testing::Harness h;
    auto p = bar();
    // With the anchor at the corner, world x is position plus local x: 10 + 60 = 70 for the 40
    // shown units at the right end.
    p->setAnchorPoint({0, 0});
    p->setPosition(10, 20);
    p->setMidpoint({1, 0});
    p->setBarChangeRate({1, 0});
    p->setPercentage(40);
    RecordingRenderer r;
    p->visit(r, AffineTransform::identity());
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(r.commands[0].kind, DrawCommand::Kind::Image);
    EXPECT_EQ(r.commands[0].worldRect, Rect(70, 20, 40, 10));
    Rect tr = r.commands[0].textureRect;
    EXPECT_NEAR(tr.minX(), 60, 1e-3);
    EXPECT_NEAR(tr.minY(), 0, 1e-3);
    EXPECT_NEAR(tr.size.width, 40, 1e-3);
    EXPECT_NEAR(tr.size.height, 10, 1e-3);

    p->setPercentage(0);
    // A fresh recorder is needed, as the first one still holds the command from the visit at 40
    // percent.
    RecordingRenderer empty;
    p->visit(empty, AffineTransform::identity());
    EXPECT_TRUE(empty.commands.empty());
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST(ProgressTimer, AProgressTweenMovesTheBarOverItsDurationInSchedulerTime) {
    engine::testing::Harness h;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    auto p = bar();
    scene->addChild(p.get());
    p->setPercentage(100);
    // 0.2 s from 100 to 40 at 1/30 s a frame: three frames take it to 70, six to 40.
    p->runAction(ProgressFromTo::create(0.2f, 100, 40).get());
    h.stepFrames(3);
    EXPECT_NEAR(p->getPercentage(), 70, 0.5);
    h.stepFrames(3);
    EXPECT_FLOAT_EQ(p->getPercentage(), 40);
    h.stepFrames(3);
    EXPECT_FLOAT_EQ(p->getPercentage(), 40) << "it stops at its end";

    // On a node that is no bar it does nothing, and nothing breaks.
    auto plain = Node::create();
    scene->addChild(plain.get());
    plain->runAction(ProgressFromTo::create(0.1f, 0, 100).get());
    h.stepFrames(5);
    // Five frames are about 0.17 s, longer than the 0.1 s tween, so it has ended and been removed.
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}
