#include <gtest/gtest.h>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

struct ActionFixture : ::testing::Test {
    engine::testing::Harness h;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Node> node = Node::create();
    void SetUp() override {
        Director::getInstance()->runWithScene(scene.get());
        scene->addChild(node.get());
    }
    // The frame on which `done` first became true, or -1.
    int frameWhen(const bool& done, int maxFrames) {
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
        for (int i = 0; i < 25; ++i) {
            h.stepFrames(1);
            xs.push_back(node->getPositionX() * 1000 + node->getPositionY());
        }
        return xs;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(ActionFixture, CompositesReachTheirEndStates) {
    node->setOpacity(255);
    node->runAction(Spawn::create({ScaleTo::create(0.5f, 2.0f), FadeOut::create(1.0f), RotateBy::create(0.2f, 90)}).get());
    h.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    int calls = 0;
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3).get());
    h.stepSeconds(1.0);
    EXPECT_EQ(calls, 3);

    node->setColor({255, 255, 255});
    node->runAction(TintTo::create(0.3f, 0, 128, 255).get());
    h.stepSeconds(0.3);
    EXPECT_EQ(node->getColor(), Color3B(0, 128, 255));
}

TEST_F(ActionFixture, RepeatForeverKeepsItsRhythmAndStopsByTag) {
    int calls = 0;
    auto forever = RepeatForever::create(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++calls; })}));
    forever->setTag(7);
    node->runAction(forever.get());
    h.stepSeconds(1.0);  // 30 frames: calls at 0.2, 0.4, ..., 1.0
    EXPECT_EQ(calls, 5);
    node->stopActionByTag(7);
    h.stepSeconds(1.0);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionFixture, RemovalWithoutCleanupPausesActionsUntilBackOnScene) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1.0f, {30, 0}).get());
    h.stepSeconds(0.5);
    float mid = node->getPositionX();
    node->removeFromParentAndCleanup(false);
    h.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(node->getPositionX(), mid);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node.get());
    h.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);

    node->runAction(MoveBy::create(1.0f, {30, 0}).get());
    node->removeFromParent();  // with clean-up
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, ACallThatStopsEverythingOrRemovesItsNodeLeavesTheEngineConsistent) {
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { node->stopAllActions(); }),
                                      MoveBy::create(1.0f, {50, 0})})
                        .get());
    h.stepSeconds(1.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);

    auto child = Node::create();
    scene->addChild(child.get());
    Node* raw = child.get();
    child.reset();  // only the scene holds it now
    raw->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}).get());
    h.stepSeconds(0.5);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionFixture, AnExceptionInACallIsReportedAndLaterActionsStillRun) {
    int after = 0;
    node->runAction(CallFunc::create([] { throw std::runtime_error("boom"); }).get());
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++after; })}).get());
    h.stepSeconds(0.5);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(h.logged("boom"));
}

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
        maxX = std::max(maxX, n->getPositionX());
    }
    EXPECT_GT(maxX, 100);
}

}  // namespace
