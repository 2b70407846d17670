#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/Texture.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

TEST(Node, ChildrenSortByZThenArrival) {
    engine::testing::Harness h;
    auto p = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    a->setTag(1), b->setTag(2), c->setTag(3), d->setTag(4);
    p->addChild(a.get(), 1);
    p->addChild(b.get(), 0);
    p->addChild(c.get(), 1);
    p->addChild(d.get(), -1);
    std::vector<int> tags;
    for (auto& ch : p->getChildren()) tags.push_back(ch->getTag());
    EXPECT_EQ(tags, (std::vector<int>{4, 2, 1, 3}));
    p->reorderChild(a.get(), 1);  // re-arrives after c
    tags.clear();
    for (auto& ch : p->getChildren()) tags.push_back(ch->getTag());
    EXPECT_EQ(tags, (std::vector<int>{4, 2, 3, 1}));
    EXPECT_EQ(p->getChildByTag(3), c.get());
    EXPECT_EQ(p->getChildByTag(99), nullptr);
}

TEST(Node, WorldConversionsFollowPositionAnchorScaleAndRotation) {
    engine::testing::Harness h;
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);
    parent->addChild(child.get());
    Rect box = child->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 100);
    EXPECT_FLOAT_EQ(box.origin.y, 40);
    EXPECT_FLOAT_EQ(box.size.width, 20);
    EXPECT_FLOAT_EQ(box.size.height, 40);
    Vec2 w = child->convertToWorldSpace({0, 0});
    Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    child->setRotation(90);  // clockwise: the box turns on its side
    box = child->getWorldBoundingBox();
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
    Vec2 ar = child->convertToNodeSpaceAR(child->convertToWorldSpaceAR({3, 4}));
    EXPECT_NEAR(ar.x, 3, 1e-4);
    EXPECT_NEAR(ar.y, 4, 1e-4);
}

TEST(Node, OpacityAndColourCascadeWhenAsked) {
    engine::testing::Harness h;
    auto p = Node::create(), c = Node::create();
    p->addChild(c.get());
    p->setOpacity(128);
    EXPECT_EQ(c->getDisplayedOpacity(), 255);
    p->setCascadeOpacityEnabled(true);
    EXPECT_EQ(c->getDisplayedOpacity(), 128);
    c->setOpacity(128);
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
    p->setCascadeColorEnabled(true);
    p->setColor({255, 0, 128});
    EXPECT_EQ(c->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST(Node, EventsReachChildrenAddedToARunningScene) {
    std::vector<std::string> log;
    engine::testing::Harness h;
    auto s = Scene::create();
    Director::getInstance()->runWithScene(s.get());
    auto n = Node::create();
    n->setEventHandler([&](NodeEvent e) { log.push_back(nodeEventName(e)); });
    s->addChild(n.get());
    EXPECT_TRUE(n->isRunning());
    n->removeFromParent();
    EXPECT_FALSE(n->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "enterTransitionFinish", "exitTransitionStart", "exit", "cleanup"}));
}

TEST(Caches, PurgesDropOnlyWhatNothingHolds) {
    engine::testing::Harness h;
    auto* tc = Director::getInstance()->getTextureCache();
    auto held = Texture::fromPixels(2, 2, {}, "held");
    tc->addTexture("held", held.get());
    {
        auto loose = Texture::fromPixels(2, 2, {}, "loose");
        tc->addTexture("loose", loose.get());
    }
    tc->removeUnusedTextures();
    EXPECT_NE(tc->getTextureForKey("held"), nullptr);
    EXPECT_EQ(tc->getTextureForKey("loose"), nullptr);

    auto* fc = Director::getInstance()->getSpriteFrameCache();
    auto frame = SpriteFrame::create(held.get(), Rect(0, 0, 1, 1));
    fc->addSpriteFrame(frame.get(), "kept.png");
    fc->addSpriteFrame(SpriteFrame::create(held.get(), Rect(1, 1, 1, 1)).get(), "dropped.png");
    fc->removeUnusedSpriteFrames();
    EXPECT_NE(fc->getSpriteFrameByName("kept.png"), nullptr);
    EXPECT_EQ(fc->getSpriteFrameByName("dropped.png"), nullptr);

    EXPECT_EQ(tc->addImage("image/none/missing.png"), nullptr);
    EXPECT_TRUE(h.logged("image not found: image/none/missing.png"));
}
