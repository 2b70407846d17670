/*
 * Checks child order, conversions between node and world space, cascading opacity and colour, and
 * the events and schedules of nodes whose tree changes while events are being delivered; the last
 * test purges the texture and frame caches. For the tree changes, TreeChange builds a small tree
 * off the scene, and adding or removing its parent sets off the walk in which a handler alters the
 * tree. The change refers to variables that the test fills in after building the TreeChange, which
 * must happen before that walk begins.
 */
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
    // Sorted by z this gives d at -1, b at 0, then a and c, which share z 1 and keep the order
    // they were added in: tags 4, 2, 1, 3.
    p->addChild(a.get(), 1);
    p->addChild(b.get(), 0);
    p->addChild(c.get(), 1);
    p->addChild(d.get(), -1);
    std::vector<int> tags;
    for (auto& ch : p->getChildren()) tags.push_back(ch->getTag());
    EXPECT_EQ(tags, (std::vector<int>{4, 2, 1, 3}));
    // Giving a node the z it already has still moves it, to the end of the nodes with that z.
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
    // In the parent's space the child's corner is (5 - 5, 5 - 10) = (0, -5). Doubled and moved by
    // (100, 50) that is (100, 40), and the size doubles to 20 by 40.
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
    // The AR pair measures from the anchor point instead of the corner. The rotation is still on,
    // so the round trip goes through it and needs a tolerance.
    Vec2 ar = child->convertToNodeSpaceAR(child->convertToWorldSpaceAR({3, 4}));
    EXPECT_NEAR(ar.x, 3, 1e-4);
    EXPECT_NEAR(ar.y, 4, 1e-4);
}

TEST(Node, OpacityAndColourCascadeWhenAsked) {
    engine::testing::Harness h;
    auto p = Node::create(), c = Node::create();
    p->addChild(c.get());
    p->setOpacity(128);
    // Without the cascade the child ignores the parent's 128 and shows its own 255.
    EXPECT_EQ(c->getDisplayedOpacity(), 255);
    p->setCascadeOpacityEnabled(true);
    EXPECT_EQ(c->getDisplayedOpacity(), 128);
    c->setOpacity(128);
    // The two opacities multiply: 128 * 128 / 255 is 64.25, shown as 64.
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
    p->setCascadeColorEnabled(true);
    p->setColor({255, 0, 128});
    EXPECT_EQ(c->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST(Node, EventsReachChildrenAddedToARunningScene) {
    // The handler writes here by reference, so the log is declared ahead of whatever might still
    // call it.
    std::vector<std::string> log;
    engine::testing::Harness h;
    auto s = Scene::create();
    Director::getInstance()->runWithScene(s.get());
    auto n = Node::create();
    n->setEventHandler([&](NodeEvent e) { log.push_back(nodeEventName(e)); });
    s->addChild(n.get());
    EXPECT_TRUE(n->isRunning());
    // Removal without an argument cleans up too, hence the "cleanup" at the end of the log. Both
    // enter events arrived from addChild itself, with no frame stepped.
    n->removeFromParent();
    EXPECT_FALSE(n->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "enterTransitionFinish", "exitTransitionStart", "exit", "cleanup"}));
}

// --- tree changes from inside the node events ---------------------------------------------

namespace {

using Heard = std::vector<std::string>;

// A parent, off the scene, with a child `a` (z 0) whose event handler changes the tree and a
// sibling `b` placed before (z -1) or after (z 1) it. A watched node records what it hears and
// counts the ticks of its schedule.
struct TreeChange {
    // Before the harness: the engine's teardown still reports to them.
    Heard heard;
    int ticks = 0;
    engine::testing::Harness h;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Node> parent = Node::create(), a = Node::create(), b = Node::create();

    // The parent stays off the scene here, so none of this setup triggers the change. The test
    // chooses the moment by adding or removing the parent.
    TreeChange(int bZ, NodeEvent trigger, std::function<void()> change) {
        Director::getInstance()->runWithScene(scene.get());
        parent->addChild(a.get(), 0);
        parent->addChild(b.get(), bZ);
        // Captured by value, since the handler outlives the constructor's parameters.
        a->setEventHandler([trigger, change](NodeEvent e) {
            if (e == trigger) change();
        });
    }
    // The handlers keep a pointer to this object, so it must stay where it is while they can be
    // called.
    void watch(Node* n) {
        n->setEventHandler([this](NodeEvent e) { heard.push_back(nodeEventName(e)); });
        n->schedule([this](float) { ++ticks; }, "tick");
    }
};

}  // namespace

// Children are entered in z order. At z -1, b has been entered before a's handler removes it, so
// it must be exited again, but it gets no enterTransitionFinish. At z 1 it has not been reached
// and must hear nothing, except the clean-up when that is asked for.
TEST(NodeTreeChange, ASiblingRemovedByAnEnterHandlerIsNeitherEnteredNorTickingWhileDetached) {
    struct Case {
        int bZ;
        bool cleanup;
        Heard heard;
    };
    const Case cases[] = {
        {-1, false, {"enter", "exitTransitionStart", "exit"}},
        {-1, true, {"enter", "exitTransitionStart", "exit", "cleanup"}},
        {1, false, {}},
        {1, true, {"cleanup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("b at z " + std::to_string(c.bZ) + (c.cleanup ? ", with clean-up" : ""));
        // Null until the TreeChange exists: the change needs b before there is one, so it captures
        // the variable by reference.
        Node* b = nullptr;
        TreeChange t(c.bZ, NodeEvent::Enter, [&] { b->removeFromParentAndCleanup(c.cleanup); });
        b = t.b.get();
        t.watch(b);
        t.scene->addChild(t.parent.get());
        EXPECT_EQ(t.heard, c.heard);
        EXPECT_EQ(b->getParent(), nullptr);
        EXPECT_FALSE(b->isRunning());
        t.h.stepFrames(10);
        EXPECT_EQ(t.ticks, 0);
        // Back on the running scene, it runs again (when its schedule was kept).
        t.scene->addChild(b);
        t.h.stepFrames(3);
        // Clean-up discards the schedule, so b stays silent even when running again. Without it
        // the schedule was merely paused and gives one tick a frame.
        EXPECT_EQ(t.ticks, c.cleanup ? 0 : 3);
    }
}

TEST(NodeTreeChange, ANodeAddedDuringTheEnterWalkIsEnteredOnce) {
    struct Case {
        const char* name;
        bool byParent;  // the parent's own enter handler adds it, else the sibling a's
        bool sameNode;  // b taken off and added back, else a new node
        int bZ;
        Heard heard;
    };
    const Case cases[] = {
        {"a new node, from a sibling's enter", false, false, 1, {"enter", "enterTransitionFinish"}},
        {"a new node, from the parent's own enter", true, false, 1, {"enter", "enterTransitionFinish"}},
        {"the sibling not yet reached, taken off and added back", false, true, 1, {"enter", "enterTransitionFinish"}},
        {"the sibling already entered, taken off and added back", false, true, -1,
         {"enter", "exitTransitionStart", "exit", "enter", "enterTransitionFinish"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> fresh = Node::create();
        Node* parent = nullptr;
        Node* added = nullptr;
        // Makes the change happen at most once a case, however often the trigger is heard.
        bool done = false;
        std::function<void()> change = [&] {
            if (done) return;
            done = true;
            // Without clean-up, so that the tick schedule survives the move. The reference in t.b
            // keeps the node alive while it has no parent.
            if (c.sameNode) added->removeFromParentAndCleanup(false);
            parent->addChild(added);
        };
        // When the parent's handler makes the change, a gets one that does nothing; the empty
        // lambda converts to the same std::function type as change.
        TreeChange t(c.bZ, NodeEvent::Enter, c.byParent ? [] {} : change);
        parent = t.parent.get();
        if (c.byParent)
            parent->setEventHandler([&](NodeEvent e) {
                if (e == NodeEvent::Enter) change();
            });
        added = c.sameNode ? t.b.get() : fresh.get();
        t.watch(added);
        t.scene->addChild(parent);
        // An entered node that is taken off and put back hears enter twice with an exit between,
        // yet a single enterTransitionFinish.
        EXPECT_EQ(t.heard, c.heard);
        EXPECT_EQ(added->getParent(), parent);
        EXPECT_TRUE(added->isRunning());
        t.h.stepFrames(3);
        EXPECT_EQ(t.ticks, 3);
    }
}

// When b is taken off it may have heard both exit events, one of them or neither, depending on the
// trigger and its z. The removal must supply what is lacking and repeat nothing.
TEST(NodeTreeChange, ASiblingRemovedDuringTheExitWalksExitsExactlyOnce) {
    struct Case {
        NodeEvent trigger;
        int bZ;
    };
    const Case cases[] = {
        {NodeEvent::Exit, -1},
        {NodeEvent::Exit, 1},
        {NodeEvent::ExitTransitionStart, -1},
        {NodeEvent::ExitTransitionStart, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("removed on ") + nodeEventName(c.trigger) + ", b at z " + std::to_string(c.bZ));
        Node* b = nullptr;
        TreeChange t(c.bZ, c.trigger, [&] { b->removeFromParentAndCleanup(false); });
        b = t.b.get();
        t.watch(b);
        t.scene->addChild(t.parent.get());
        t.h.stepFrames(2);
        // Shows that the schedule was running beforehand; otherwise the unchanged count at the end
        // would prove nothing.
        ASSERT_EQ(t.ticks, 2);
        // Drops the enter events, so that the comparison sees the exit alone.
        t.heard.clear();
        t.parent->removeFromParent();
        // The parent is removed with clean-up, but b has left the tree by then without one, so no
        // "cleanup" is heard.
        EXPECT_EQ(t.heard, (Heard{"exitTransitionStart", "exit"}));
        EXPECT_EQ(b->getParent(), nullptr);
        EXPECT_FALSE(b->isRunning());
        t.h.stepFrames(10);
        EXPECT_EQ(t.ticks, 2);
    }
}

TEST(Caches, PurgesDropOnlyWhatNothingHolds) {
    engine::testing::Harness h;
    auto* tc = Director::getInstance()->getTextureCache();
    auto held = Texture::fromPixels(2, 2, {}, "held");
    tc->addTexture("held", held.get());
    {
        // The reference ends with this block and leaves the cache as the sole holder, which is
        // what lets the purge drop it.
        auto loose = Texture::fromPixels(2, 2, {}, "loose");
        tc->addTexture("loose", loose.get());
    }
    tc->removeUnusedTextures();
    EXPECT_NE(tc->getTextureForKey("held"), nullptr);
    EXPECT_EQ(tc->getTextureForKey("loose"), nullptr);

    auto* fc = Director::getInstance()->getSpriteFrameCache();
    auto frame = SpriteFrame::create(held.get(), Rect(0, 0, 1, 1));
    fc->addSpriteFrame(frame.get(), "kept.png");
    // The temporary reference dies at the end of the statement, so this frame is held by the cache
    // alone, while `frame` keeps the other one alive.
    fc->addSpriteFrame(SpriteFrame::create(held.get(), Rect(1, 1, 1, 1)).get(), "dropped.png");
    fc->removeUnusedSpriteFrames();
    EXPECT_NE(fc->getSpriteFrameByName("kept.png"), nullptr);
    EXPECT_EQ(fc->getSpriteFrameByName("dropped.png"), nullptr);

    // A missing image gives null and a log line with its path.
    EXPECT_EQ(tc->addImage("image/none/missing.png"), nullptr);
    EXPECT_TRUE(h.logged("image not found: image/none/missing.png"));
}
