/*
 * Reads layout files, most of them fixtures and some written by the tests themselves, and checks
 * the node trees, the timelines and the log lines that result. A load hands back the reader
 * together with the root, since the animation managers are reached through the reader. To see a
 * timeline move, a test adds the root to the running scene and steps the harness; thirty frames
 * are one second of engine time. A failed load shows as a null root, with the reason in the
 * harness's log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

// The reader is kept beside the tree because the playing depends on it: once it is dropped the
// timelines stop, though the nodes live on.
struct Loaded {
    RefPtr<LayoutReader> reader;
    RefPtr<Node> root;
};

// Layouts of these tests live under the fixture folder's ui/.
struct LayoutTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the scene is made after the
    // harness and this reference to it goes first.
    engine::testing::Harness h;
    RefPtr<Scene> scene = Scene::create();

    LayoutTest() {
        // The macro must expand to a string literal, as it is joined to "/engine" at compile time.
        Director::getInstance()->getFileUtils()->addResourceRoot(KQ_TEST_FIXTURES "/engine");
        Director::getInstance()->runWithScene(scene.get());
    }
    // A fresh reader for each call keeps the managers of one load apart from those of another. On
    // failure the root is null but the reader is still returned, so its state can be checked.
    Loaded load(const std::string& name) {
        Loaded l;
        l.reader = LayoutReader::create();
        l.root = l.reader->readNodeGraphFromFile(name);
        return l;
    }
};

TEST_F(LayoutTest, DefaultTimelineScalesToItsLastKeyframeAndStaysThere) {
    auto l = load("timeline_scale");
    ASSERT_TRUE(l.root);
    scene->addChild(l.root.get());
    Node* sprite = l.root->getChildByTag(1);
    ASSERT_NE(sprite, nullptr);
    AnimationManager* m = l.reader->getAnimationManager();
    ASSERT_NE(m, nullptr);
    std::vector<std::string> completed;
    m->setAnimationCompletedCallback([&](const std::string& name) { completed.push_back(name); });

    ASSERT_TRUE(m->runAnimationsForSequenceNamed("Default Timeline"));
    EXPECT_EQ(m->getRunningSequenceName(), "Default Timeline");
    // Half of the one-second timeline: going from 1 to 0.5 in a straight line, the scale is 1 -
    // 0.5 * 0.5 = 0.75.
    h.stepFrames(15);
    EXPECT_NEAR(sprite->getScaleX(), 0.75f, 1e-4);
    h.stepFrames(15);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.5f);
    // The end is reached exactly on the thirtieth frame: the running name empties and the callback
    // fires within that same step.
    EXPECT_EQ(m->getRunningSequenceName(), "");
    EXPECT_EQ(completed, std::vector<std::string>{"Default Timeline"});

    sprite->setPositionX(1);  // nothing moves the node any more
    h.stepFrames(30);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 1);
    // A timeline that started over would have added a second entry during the thirty extra frames.
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(LayoutTest, TimelinesRunInSchedulerTimeAndPauseOffTheScene) {
    auto l = load("timeline_scale");
    ASSERT_TRUE(l.root);
    Node* sprite = l.root->getChildByTag(1);
    // Starting is accepted before the root is on the scene, but time does not pass for it there.
    // Had the ten frames counted, the scale would already be near 0.83.
    l.reader->getAnimationManager()->runAnimationsForSequenceNamed("Default Timeline");
    h.stepFrames(10);  // not on the running scene yet: nothing moves
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1);

    scene->addChild(l.root.get());
    Director::getInstance()->getScheduler()->setTimeScale(2);
    h.stepFrames(15);  // 0.5 s of engine time is the whole second of the timeline
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
}

TEST_F(LayoutTest, BuildsKindsTagsAndProperties) {
    auto l = load("window_tree");
    ASSERT_TRUE(l.root);
    EXPECT_STREQ(l.root->kindName(), "Layer");
    EXPECT_EQ(l.root->getContentSize(), Size(800, 480));
    EXPECT_EQ(l.root->getName(), "root");
    // No manager is made for a layout that has no timelines.
    EXPECT_TRUE(l.reader->getAnimationManagers().empty());

    Node* panel = l.root->getChildByTag(10);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), "panel");
    EXPECT_EQ(panel->getPosition(), Vec2(100, 50));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    EXPECT_FLOAT_EQ(panel->getScaleX(), 2);
    EXPECT_FLOAT_EQ(panel->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(panel->getRotation(), 30);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getOpacity(), 128);
    EXPECT_EQ(panel->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(panel->getLocalZOrder(), 5);
    EXPECT_TRUE(panel->isCascadeOpacityEnabled());
    Node* inner = panel->getChildByTag(11);
    ASSERT_NE(inner, nullptr);
    EXPECT_STREQ(inner->kindName(), "LayerColor");
    // Whole-number division: 200 * 128 is 25600, and 25600 / 255 gives 100.
    EXPECT_EQ(inner->getDisplayedOpacity(), 200 * 128 / 255);  // cascades from the panel

    // Negative z draws first.
    EXPECT_EQ(l.root->getChildren().front()->getTag(), 2);

    struct Case {
        int tag;
        const char* kind;
    };
    for (Case c : {Case{2, "Sprite"}, Case{3, "Label"}, Case{4, "Scale9Sprite"}, Case{31, "ControlButton"},
                   Case{6, "ScrollView"}, Case{7, "LabelAtlas"}, Case{8, "ProgressTimer"}, Case{9, "EditBox"},
                   Case{12, "ParticleSystem"}}) {
        Node* n = l.root->getChildByTag(c.tag);
        ASSERT_NE(n, nullptr) << c.tag;
        EXPECT_STREQ(n->kindName(), c.kind) << c.tag;
    }
    // static_cast checks nothing at run time, so it relies on tag 3 having been built as a Label,
    // as the loop above expects. The same goes for the casts of tags 31 and 6.
    auto* label = static_cast<Label*>(l.root->getChildByTag(3));
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_FLOAT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getHorizontalAlignment(), TextAlign::Center);
    EXPECT_TRUE(label->isStrokeEnabled());
    EXPECT_FLOAT_EQ(label->getContentSize().width, 200);
    EXPECT_EQ(l.root->getChildByTag(4)->getContentSize(), Size(120, 60));
    EXPECT_EQ(static_cast<ControlButton*>(l.root->getChildByTag(31))->getPreferredSize(), Size(90, 40));

    // A scroll view's children go into its content.
    auto* scroll = static_cast<ScrollView*>(l.root->getChildByTag(6));
    EXPECT_EQ(scroll->getViewSize(), Size(200, 100));
    EXPECT_EQ(scroll->getDirection(), ScrollDirection::Vertical);
    ASSERT_NE(scroll->getContainer(), nullptr);
    EXPECT_NE(scroll->getContainer()->getChildByTag(61), nullptr);
    // The view size is the window of 200 by 100, while the content size is the area scrolled
    // behind it, four times as high.
    EXPECT_EQ(scroll->getContentSize(), Size(200, 400));
}

TEST_F(LayoutTest, AutoPlayRunsAtOnceAndChainsIntoTheNextTimeline) {
    auto l = load("autoplay_chain");
    ASSERT_TRUE(l.root);
    const auto& managers = l.reader->getAnimationManagers();
    ASSERT_EQ(managers.size(), 2u);
    // Managers come in tree order here: the root's own first, then the one that belongs to the
    // child with tag 2.
    EXPECT_EQ(managers[0]->getRootNode(), l.root.get());
    EXPECT_EQ(managers[1]->getRootNode(), l.root->getChildByTag(2));
    AnimationManager* m = managers[0].get();
    EXPECT_EQ(m->getAutoPlaySequenceName(), "appear");
    EXPECT_EQ(m->getDocumentControllerName(), "kqDemoCtl");
    EXPECT_EQ(m->getSequenceNames(), (std::vector<std::string>{"appear", "idle", "Default Timeline"}));
    EXPECT_EQ(m->getSequenceDuration("idle"), 1.0f);
    // An unknown name gives a result that tests as false, so a caller can tell it from a real
    // duration.
    EXPECT_FALSE(m->getSequenceDuration("nope"));

    // The first state is there before any frame ran.
    Node* n = l.root->getChildByTag(1);
    // Reading the file already started the auto-play timeline and applied its first keyframes, so
    // the node does not flash up in its unanimated state.
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_EQ(m->getRunningSequenceName(), "appear");

    scene->addChild(l.root.get());
    h.stepFrames(8);  // 0.2667 s: eased in, so short of the straight line's half
    // A straight line would be at 100 * 0.2667 / 0.5, about 53, by now; the easing holds it below
    // 50.
    EXPECT_LT(n->getPositionX(), 50);
    EXPECT_GT(n->getPositionX(), 0);
    h.stepFrames(7);  // 0.5 s: appear is over and idle has begun
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(m->getLastCompletedSequenceName(), "appear");
    EXPECT_EQ(m->getRunningSequenceName(), "idle");
    EXPECT_TRUE(n->isVisible());
    h.stepFrames(3);  // an instant keyframe holds its value until the next one
    EXPECT_EQ(n->getColor(), Color3B(255, 255, 255));
    // 31 frames have run, 1.033 s in all, less the 0.5 s of appear: 0.533 s into idle.
    h.stepFrames(13);  // past 0.5 s of idle: visible switched off
    EXPECT_FALSE(n->isVisible());
    // 51 frames make 1.7 s, past the 1.5 s that appear and idle take together. Nothing is chained
    // after idle, so the running name is empty.
    h.stepFrames(20);
    EXPECT_EQ(n->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(m->getRunningSequenceName(), "");

    // The child's own manager played its own auto-play timeline.
    EXPECT_FLOAT_EQ(l.root->getChildByTag(2)->getChildByTag(21)->getRotation(), 180);
}

TEST_F(LayoutTest, KeyframeCallbacksAreParsedAndKept) {
    auto l = load("autoplay_chain");
    ASSERT_TRUE(l.root);
    const auto& cbs = l.reader->getAnimationManager()->getKeyframeCallbacks();
    ASSERT_EQ(cbs.size(), 2u);
    EXPECT_EQ(cbs[0].sequence, "appear");
    EXPECT_FLOAT_EQ(cbs[0].time, 0.5f);
    // The name is kept whole and also split at the colon: the number before it becomes the target,
    // the rest the function.
    EXPECT_EQ(cbs[0].name, "1:onAppeared");
    EXPECT_EQ(cbs[0].target, 1);
    EXPECT_EQ(cbs[0].function, "onAppeared");
    EXPECT_EQ(cbs[1].target, 2);
    EXPECT_EQ(cbs[1].function, "onHalf");
}

TEST_F(LayoutTest, ATweenMovesFromWhereTheNodeIsAndTheRestStaysPut) {
    auto l = load("autoplay_chain");
    ASSERT_TRUE(l.root);
    scene->addChild(l.root.get());
    // 0.5 s of appear and 1 s of idle make 1.5 s, which is 45 frames.
    h.stepFrames(45);  // appear and idle are over
    Node* n = l.root->getChildByTag(1);
    n->setRotation(40);
    ASSERT_EQ(n->getPosition(), Vec2(100, 0));
    AnimationManager* m = l.reader->getAnimationManager();

    // The second argument is the length of a lead-in that blends from the node's present values to
    // the timeline's first ones. The timeline's own clock starts after it.
    ASSERT_TRUE(m->runAnimationsForSequenceNamed("Default Timeline", 0.5f));
    h.stepFrames(6);  // 0.2 s into the 0.5 s tween: 40 toward 0
    // 0.2 s of 0.5 s is 0.4 of the way, so 16 of the 40 degrees are gone and 24 remain.
    EXPECT_NEAR(n->getRotation(), 40 - 40 * 0.4f, 1e-3);
    h.stepFrames(9);  // the tween is over, the timeline starts at 0
    EXPECT_NEAR(n->getRotation(), 0, 1e-3);
    h.stepFrames(30);
    EXPECT_FLOAT_EQ(n->getRotation(), 90);
    EXPECT_EQ(m->getRunningSequenceName(), "");
    // Position, opacity and colour were not in this timeline.
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getColor(), Color3B(0, 0, 0));
}

TEST_F(LayoutTest, AnUnknownTimelineIsRefused) {
    auto l = load("timeline_scale");
    ASSERT_TRUE(l.root);
    // The refusal is a false result and a log line with the name; no timeline is left running.
    EXPECT_FALSE(l.reader->getAnimationManager()->runAnimationsForSequenceNamed("appear"));
    EXPECT_TRUE(h.logged("appear"));
    EXPECT_EQ(l.reader->getAnimationManager()->getRunningSequenceName(), "");
}

TEST_F(LayoutTest, AManagerNobodyHoldsStopsSafely) {
    auto l = load("timeline_scale");
    ASSERT_TRUE(l.root);
    scene->addChild(l.root.get());
    Node* sprite = l.root->getChildByTag(1);
    l.reader->getAnimationManager()->runAnimationsForSequenceNamed("Default Timeline");
    h.stepFrames(3);
    float scale = sprite->getScaleX();
    // The scene and l.root still hold the tree, so the sprite pointer stays valid after this.
    // Three frames in, the scale is about 0.95, and it must stay there rather than jump to the end
    // value.
    l.reader.reset();
    h.stepFrames(30);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), scale);
}

TEST_F(LayoutTest, PathsBecomeFilesUnderUi) {
    EXPECT_EQ(LayoutReader::layoutFileFor("logo"), "ui/logo.json");
    EXPECT_EQ(LayoutReader::layoutFileFor("tb_academyItem"), "ui/tb_academyItem.json");
    // The suffix is added even to a name that has an extension already; nothing is replaced.
    EXPECT_EQ(LayoutReader::layoutFileFor("ccbi/legion.ccbi"), "ui/ccbi/legion.ccbi.json");
    auto l = load("ccbi/nested.ccbi");
    ASSERT_TRUE(l.root);
    EXPECT_EQ(l.root->getTag(), 77);
}

TEST_F(LayoutTest, ALayoutThatCannotBeReadGivesNothingAndSaysWhere) {
    struct Case {
        const char* name;
        // A piece of the message that must stand in the log for this layout.
        const char* why;
    };
    for (Case c : {Case{"no_such_layout", "no such file"}, Case{"bad_json", "not valid JSON"},
                   Case{"unknown_kind", "unknown kind \"Gizmo\""}, Case{"undeclared_timeline", "vanish"},
                   Case{"missing_image", "Sprite tag 5"}, Case{"bad_easing", "wobble"},
                   Case{"wrong_type", "\"position\" must be [x, y]"}, Case{"../secrets", "refused"},
                   Case{"too_deep", "nested deeper than the limit"}}) {
        auto l = load(c.name);
        EXPECT_FALSE(l.root) << c.name;
        EXPECT_EQ(l.reader->getRootNode(), nullptr) << c.name;
        // A layout that fails part of the way leaves no managers behind, so nothing half built can
        // be played.
        EXPECT_TRUE(l.reader->getAnimationManagers().empty()) << c.name;
        std::string path = LayoutReader::layoutFileFor(c.name);
        bool found = false;
        // Path and reason must be in the same line. One harness serves the whole loop, so the path
        // also keeps a case from passing on the message of an earlier one.
        for (auto& line : h.logs())
            if (line.find("cannot read the layout " + path) != std::string::npos &&
                line.find(c.why) != std::string::npos)
                found = true;
        // The refused path is reported in other words, so here the reason and the path are looked
        // for separately. Making a std::string compares the text and not the pointers.
        if (std::string(c.why) == "refused") found = h.logged("refused") && h.logged(path);
        EXPECT_TRUE(found) << c.name;
    }
}

TEST_F(LayoutTest, ALayoutReadAgainFollowsItsFileWrittenAnewOrGone) {
    const std::string root = h.writableFolder() + "/changing/";
    std::filesystem::create_directories(root + "ui");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next load.
    const auto write = [&](const std::string& text) { std::ofstream(root + "ui/changing.json") << text; };
    Director::getInstance()->getFileUtils()->addResourceRoot(root);
    write(R"({"root": {"kind": "Node", "tag": 1}})");
    ASSERT_TRUE(load("changing").root);
    EXPECT_EQ(load("changing").root->getTag(), 1) << "read again, from what was kept";
    write(R"({"root": {"kind": "Node", "tag": 22}})");
    EXPECT_EQ(load("changing").root->getTag(), 22);
    std::filesystem::remove(root + "ui/changing.json");
    // The text kept from the earlier read must not stand in for a file that is gone.
    EXPECT_FALSE(load("changing").root);
    EXPECT_TRUE(h.logged("cannot read the layout ui/changing.json: no such file"));
    write(R"({"root": {"kind": "Node", "tag": 3}})");
    EXPECT_EQ(load("changing").root->getTag(), 3) << "back again";
}

TEST_F(LayoutTest, RegisteredKindsBuildNodes) {
    // The builder sets just what is special to its kind. The tag is not touched here, yet the node
    // ends up with tag 3, because the reader applies the common properties afterwards.
    LayoutReader::registerKind("TestBadge", [](const LayoutProps& p) {
        auto n = Node::create();
        n->setName("badge:" + p.string("text"));
        return n;
    });
    EXPECT_TRUE(LayoutReader::hasKind("TestBadge"));
    EXPECT_TRUE(LayoutReader::hasKind("Sprite"));
    // The same name that the unknown_kind layout is refused for.
    EXPECT_FALSE(LayoutReader::hasKind("Gizmo"));
    h.plantResource("ui/badge.json", R"({"root": {"kind": "TestBadge", "text": "gold", "tag": 3}})");
    auto l = load("badge");
    ASSERT_TRUE(l.root);
    EXPECT_EQ(l.root->getName(), "badge:gold");
    EXPECT_EQ(l.root->getTag(), 3);
}

}  // namespace
