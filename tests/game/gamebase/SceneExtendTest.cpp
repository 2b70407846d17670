/*
 * Checks the scene base class on two frames: the black bars that fill the space above and below
 * the design, the hit test, and the release of sprite frames when the scene exits. The fixture
 * creates the global layout for its frame first, then makes the scene and runs it, so that taps
 * are delivered to it and replacing it makes it exit. NarrowScene has room for bars, while
 * WideScene matches the 1136 x 640 design and has none.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ControlButton.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/SceneExtend.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

class SceneExtendTest : public gametest::GameTest {
protected:
    explicit SceneExtendTest(engine::Size frame) : gametest::GameTest(frame) {
        g_Layout = createLayout();
        scene = engine::make<SceneExtend>();
        director()->runWithScene(scene.get());
    }
    // Holds its own reference, so the scene can still be queried after the director has replaced
    // it.
    engine::RefPtr<SceneExtend> scene;
};

class NarrowScene : public SceneExtendTest {
protected:
    NarrowScene() : SceneExtendTest({1024, 768}) {}
};

class WideScene : public SceneExtendTest {
protected:
    WideScene() : SceneExtendTest({1136, 640}) {}
};

TEST_F(NarrowScene, AddsTwoBlackBarsAboveEverything) {
    scene->addUpDownBorder();
    auto* top = scene->getChildByTag(SceneExtend::kTopBorderTag);
    auto* bottom = scene->getChildByTag(SceneExtend::kBottomBorderTag);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    for (auto* bar : {top, bottom}) {
        EXPECT_EQ(bar->getLocalZOrder(), INT_MAX);
        EXPECT_NEAR(bar->getContentSize().width, 1024, 1e-3);
        // The design takes 1024 x 640 / 1136 = 576.901 of the height, and each bar gets half of
        // the other 191.099.
        EXPECT_NEAR(bar->getContentSize().height, 95.5493, 1e-3);
        EXPECT_EQ(bar->getColor(), engine::Color3B(0, 0, 0));
        EXPECT_EQ(bar->getOpacity(), 255);
    }
    EXPECT_NEAR(top->getWorldBoundingBox().maxY(), 768, 1e-3);
    EXPECT_NEAR(bottom->getWorldBoundingBox().minY(), 0, 1e-3);
    // Something added later still lies below the bars.
    auto late = engine::Node::create();
    scene->addChild(late.get(), 1000000);
    // Both bars share the order INT_MAX, so the tie between them leaves the bottom bar last. The
    // late node, with its lower order, sorts before both.
    EXPECT_EQ(scene->getChildren().back()->getTag(), SceneExtend::kBottomBorderTag);
}

TEST_F(NarrowScene, ATouchOnABarNeverReachesTheButtonUnderIt) {
    auto button = engine::ControlButton::create("X", "Arial", 24);
    // The button covers the whole frame, so a tap that is not counted must have been taken by a
    // bar.
    button->setPreferredSize({1024, 768});
    button->setAnchorPoint({0, 0});
    button->setPosition(0, 0);
    int taps = 0;
    button->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                       [&](engine::Control*, engine::ControlEvent) { ++taps; });
    scene->addChild(button.get());
    scene->addUpDownBorder();
    // The bars cover y from 672.45 to 768 and from 0 to 95.55, so 740 and 40 fall on them and 384
    // does not.
    h.tap({500, 740});  // top bar
    h.tap({500, 40});   // bottom bar
    EXPECT_EQ(taps, 0);
    h.tap({500, 384});  // between the bars
    EXPECT_EQ(taps, 1);
    // A hidden bar takes nothing.
    scene->getChildByTag(SceneExtend::kTopBorderTag)->setVisible(false);
    h.tap({500, 740});
    EXPECT_EQ(taps, 2);
}

TEST_F(WideScene, AddsNoBars) {
    size_t before = scene->getChildrenCount();
    scene->addUpDownBorder();
    EXPECT_EQ(scene->getChildrenCount(), before);
}

TEST_F(WideScene, CheckHitUsesWorldPositionScalesAndAnchor) {
    auto parent = engine::Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2, 0.5f);
    auto node = engine::Node::create();
    node->setContentSize({50, 40});
    node->setAnchorPoint({0.5f, 0.5f});
    // x = 100 + 10 x 2 and y = 100 + 20 x 0.5. With the centred anchor the node spans 70 to 170
    // across and 100 to 120 up; the points below lie 1 inside or 5 outside these edges.
    node->setPosition(10, 20);  // world (120, 110); on screen 100 x 20 around it
    parent->addChild(node.get());
    scene->addChild(parent.get());
    EXPECT_TRUE(SceneExtend::checkHit(node.get(), 120, 110));
    EXPECT_TRUE(SceneExtend::checkHit(node.get(), 71, 101));
    EXPECT_TRUE(SceneExtend::checkHit(node.get(), 169, 119));
    EXPECT_FALSE(SceneExtend::checkHit(node.get(), 175, 110));
    EXPECT_FALSE(SceneExtend::checkHit(node.get(), 120, 125));
    // Without a parent the node's own position is used.
    auto lone = engine::Node::create();
    lone->setContentSize({10, 10});
    lone->setPosition(5, 5);
    EXPECT_TRUE(SceneExtend::checkHit(lone.get(), 14, 14));
    EXPECT_FALSE(SceneExtend::checkHit(lone.get(), 4, 4));
    EXPECT_FALSE(SceneExtend::checkHit(nullptr, 0, 0));
}

TEST_F(WideScene, TheAutoCleanImagesFramesLeaveTheCacheWhenTheSceneExits) {
    engine::SpriteFrameCache* frames = director()->getSpriteFrameCache();
    // 2 x 2 pixels of 4 bytes each make the 16 bytes.
    auto texture = engine::Texture::fromPixels(2, 2, std::vector<uint8_t>(16, 255), "sheet.png");
    auto kept = engine::SpriteFrame::create(texture.get(), {0, 0, 1, 1});
    auto gone = engine::SpriteFrame::create(texture.get(), {1, 1, 1, 1});
    frames->addSpriteFrame(kept.get(), "kept.png");
    // The sheet name noted for a frame decides its fate at exit: this one belongs to a sheet the
    // scene never registers, so it must survive.
    frames->noteSheet("kept.png", "other.plist");
    frames->addSpriteFrame(gone.get(), "gone.png");
    frames->noteSheet("gone.png", "mine.plist");
    // There is no list until the first image is added. After the exit the list exists but is
    // empty, which is a different state from having no value.
    EXPECT_FALSE(scene->autoCleanupImages().has_value());
    scene->addAutoCleanImage("mine.plist");
    director()->replaceScene(engine::Scene::create().get());
    EXPECT_EQ(frames->getSpriteFrameByName("gone.png"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("kept.png"), nullptr);
    EXPECT_TRUE(scene->autoCleanupImages()->empty());
}

}  // namespace
