/*
 * Drives a scroll view with simulated touches and frames, and checks offsets, clipping, dragging,
 * flicks, bounce, animated scrolling and which node takes a touch. The fixture's view shows 200 of
 * 1000 units of content, so the offset runs from -800, the top of the content, to 0, its bottom. A
 * point of the content stands at world y = 100 + offset + its own y. Offsets change at once during
 * a drag, but glides, springs and animated slides advance only as frames are stepped.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/Scene.hpp"
#include "engine/ScrollView.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

// A 200 x 200 vertical view at (100, 100) over a 200 x 1000 content, first items in view.
struct ScrollFixture : ::testing::Test {
    // Members are built in order and destroyed in reverse, so the harness is there before the
    // scene and view and outlasts them.
    engine::testing::Harness h;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<ScrollView> view = ScrollView::create({200, 200});
    std::vector<Vec2> scrolls;

    void SetUp() override {
        Director::getInstance()->runWithScene(scene.get());
        view->setPosition(100, 100);
        view->setDirection(ScrollDirection::Vertical);
        view->setContentSize({200, 1000});
        // The minimum is derived from the sizes, 200 - 1000 = -800, so the content size has to be
        // set first.
        view->setContentOffset(view->minContainerOffset());
        // Installed after the starting offset is set, so scrolls holds only what a test itself
        // causes.
        view->setScrollHandler([this](ScrollView* v) { scrolls.push_back(v->getContentOffset()); });
        scene->addChild(view.get());
    }

    // A button of 100 x 40 centred at a point of the content.
    RefPtr<ControlButton> buttonAt(Vec2 inContent, std::vector<std::string>* log) {
        auto b = ControlButton::create();
        b->setPreferredSize({100, 40});
        b->setPosition(inContent);
        // The handler keeps the raw log pointer, so the caller's log must live as long as the
        // button can be tapped.
        b->addHandler(eventMask(ControlEvent::TouchUpInside),
                      [log](Control*, ControlEvent) { log->push_back("button"); });
        view->getContainer()->addChild(b.get());
        return b;
    }

    // A layer under everything that records the touches nobody above took.
    RefPtr<Layer> floor(std::vector<std::string>* log) {
        auto l = Layer::create();
        l->setTouchPriority(100);
        l->setTouchCallbacks({[log](Touch&) {
                                  log->push_back("floor");
                                  // Returning true claims the touch.
                                  return true;
                              },
                              nullptr, nullptr, nullptr});
        l->setTouchEnabled(true);
        scene->addChild(l.get(), -1);
        return l;
    }
};

TEST_F(ScrollFixture, ContentSizeIsTheContainersAndTheViewIsTheNodesOwnRectangle) {
    EXPECT_EQ(view->getContentSize(), Size(200, 1000));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(200, 1000));
    Rect box = view->getWorldBoundingBox();
    EXPECT_EQ(box, Rect(100, 100, 200, 200));
    EXPECT_EQ(view->getViewRectInWorld(), Rect(100, 100, 200, 200));
    // Code that holds the view as a plain Node gets the content's size too, so the visible area
    // must be read from the world box or the view rectangle.
    Node* asNode = view.get();
    EXPECT_EQ(asNode->getContentSize(), Size(200, 1000));
}

TEST_F(ScrollFixture, AButtonScrolledOutOfTheViewTakesNoTouch) {
    std::vector<std::string> log;
    auto under = floor(&log);
    // Near the top of the content: in view while the first items show (y 100 - 800 + 950).
    auto button = buttonAt({100, 950}, &log);
    EXPECT_EQ(engine::testing::Harness::centerOf(button.get()).y, 250);
    h.tapNode(button.get());
    EXPECT_EQ(log, (std::vector<std::string>{"button"}));

    // Scrolled up by 300: the button stands at y 550, above the view, still visible as a node.
    view->setContentOffset({0, -500});
    ASSERT_EQ(engine::testing::Harness::centerOf(button.get()).y, 550);
    // Both preconditions matter: a button that was hidden or had not moved would make the tap
    // below prove nothing about clipping.
    ASSERT_TRUE(button->isVisibleInTree());
    log.clear();
    h.tapNode(button.get());
    EXPECT_EQ(log, (std::vector<std::string>{"floor"}));
}

TEST_F(ScrollFixture, AHalfClippedButtonTakesTouchesOnlyOnItsShownHalf) {
    std::vector<std::string> log;
    auto under = floor(&log);
    // Centred on the view's top edge (y 300): its lower half shows, its upper half is clipped.
    auto button = buttonAt({100, 1000}, &log);
    ASSERT_EQ(engine::testing::Harness::centerOf(button.get()).y, 300);
    // The button spans y 280 to 320. The tap at 290 hits the part inside the view, while 310 is on
    // the button but above the edge at 300, so it falls through to the floor.
    h.tap({200, 290});
    h.tap({200, 310});
    EXPECT_EQ(log, (std::vector<std::string>{"button", "floor"}));
}

TEST_F(ScrollFixture, ADragStartingOnAPassThroughCellScrollsTheListAndTapsNothing) {
    std::vector<std::string> log;
    auto cell = buttonAt({100, 900}, &log);  // world y 200, in the middle of the view
    // The cell must not swallow the touch, or the view beneath it could not follow the drag.
    cell->setSwallowsTouches(false);
    cell->setMoveThreshold(2500);
    Vec2 start = view->getContentOffset();
    h.touchDown({200, 200});
    h.touchMove({200, 230});
    h.touchMove({200, 260});
    // Resting before the release keeps the drag from turning into a flick, which would carry the
    // offset past the expected 60.
    h.stepFrames(5);
    h.touchUp({200, 260});
    EXPECT_EQ(view->getContentOffset(), start + Vec2(0, 60));
    EXPECT_TRUE(log.empty());
    // A tap on the cell still is one, and the list stays put.
    h.tapNode(cell.get());
    // The cell now stands at y 260, still under the view's top edge, so its centre can be tapped.
    EXPECT_EQ(log, (std::vector<std::string>{"button"}));
    EXPECT_EQ(view->getContentOffset(), start + Vec2(0, 60));
}

TEST_F(ScrollFixture, WithoutBounceOffsetsClampToTheMinimumAndMaximum) {
    view->setBounceable(false);
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -800));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    // Content and view are equally wide, so x has no room and comes back as 0 for -40 and 40
    // alike.
    struct Case {
        Vec2 asked, got;
    } cases[] = {
        {{0, 50}, {0, 0}},           {{0, -900}, {0, -800}},   {{0, -300}, {0, -300}},
        {{-40, -300}, {0, -300}},    {{40, -800}, {0, -800}},  {{0, -800}, {0, -800}},
    };
    for (auto& c : cases) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.got) << c.asked.x << "," << c.asked.y;
        // The same request, animated, must end at the same clamped offset; 0.5 s is well over the
        // length of the slide.
        view->setContentOffset(c.asked, true);
        h.stepSeconds(0.5);
        EXPECT_EQ(view->getContentOffset(), c.got) << "animated " << c.asked.x << "," << c.asked.y;
    }
}

TEST_F(ScrollFixture, ContentSmallerThanTheViewRestsAtTheTopLeft) {
    view->setBounceable(false);
    view->setContentSize({120, 50});
    // The minimum is view minus content, 200 - 120 = 80 and 200 - 50 = 150, which here lies above
    // the maximum of 0. The offset rests at x 0 for the left edge and y 150 for the top, since 150
    // + 50 reaches the view's height.
    EXPECT_EQ(view->minContainerOffset(), Vec2(80, 150));
    view->setContentOffset({-30, -30});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 150));
}

TEST_F(ScrollFixture, ScrolledContentIsClippedInTheDrawList) {
    auto inView = LayerColor::create({255, 0, 0, 255}, 50, 50);
    inView->setPosition(10, 900);  // world y 200
    // The tags are how the layers are told apart in the draw list.
    inView->setTag(1);
    auto outOfView = LayerColor::create({0, 255, 0, 255}, 50, 50);
    outOfView->setPosition(10, 10);  // world y -690
    outOfView->setTag(2);
    auto outside = LayerColor::create({0, 0, 255, 255}, 50, 50);
    outside->setPosition(600, 400);
    outside->setTag(3);
    view->getContainer()->addChild(inView.get());
    view->getContainer()->addChild(outOfView.get());
    scene->addChild(outside.get());

    // Kept in a local because shown and beside point into it.
    auto cmds = h.draw();
    const DrawCommand* shown = nullptr;
    const DrawCommand* beside = nullptr;
    int hidden = 0;
    for (auto& c : cmds) {
        if (c.tag == 1) shown = &c;
        if (c.tag == 2) ++hidden;
        if (c.tag == 3) beside = &c;
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->clip.has_value());
    EXPECT_EQ(*shown->clip, Rect(100, 100, 200, 200));
    EXPECT_EQ(shown->worldRect, Rect(110, 200, 50, 50));
    // Content wholly outside the view is left out of the list, not sent along with a clip.
    EXPECT_EQ(hidden, 0);
    // The clip belongs to the view's subtree and must not carry over to a sibling in the scene.
    ASSERT_NE(beside, nullptr);
    EXPECT_FALSE(beside->clip.has_value());

    view->setClippingToBounds(false);
    hidden = 0;
    for (auto& c : h.draw()) {
        if (c.tag != 2) continue;
        ++hidden;
        EXPECT_FALSE(c.clip.has_value());
    }
    EXPECT_EQ(hidden, 1);
}

TEST_F(ScrollFixture, DraggingMovesTheContentWithTheFingerAlongItsDirectionOnly) {
    Vec2 start = view->getContentOffset();
    h.touchDown({200, 200});
    h.touchMove({203, 204});  // within the drag start distance: a tap may still follow
    EXPECT_EQ(view->getContentOffset(), start);
    EXPECT_FALSE(view->isDragging());
    // Once the drag starts, the offset counts from the touch-down point: 260 - 200 = 60, with
    // nothing lost to the start distance. The 30 units sideways are ignored.
    h.touchMove({230, 260});
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), start + Vec2(0, 60));
    h.touchMove({230, 300});
    EXPECT_EQ(view->getContentOffset(), start + Vec2(0, 100));
    // One report for each move that scrolled; the small first move gave none.
    EXPECT_EQ(scrolls.size(), 2u);
    h.stepFrames(10);  // the finger rests: no flick when it lifts
    h.touchUp({230, 300});
    // Further frames would reveal a glide if the release had started one.
    h.stepFrames(30);
    EXPECT_EQ(view->getContentOffset(), start + Vec2(0, 100));
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollFixture, NoDragWhenMovingIsOffOrTheTouchBeginsOutsideTheView) {
    Vec2 start = view->getContentOffset();
    view->setCanMove(false);
    h.touchDown({200, 200});
    h.touchMove({200, 300});
    h.touchUp({200, 300});
    EXPECT_EQ(view->getContentOffset(), start);
    view->setCanMove(true);
    // Here the move itself would be long enough to scroll; only the starting point, above the top
    // edge at 300, rules it out.
    h.touchDown({200, 350});  // above the view
    h.touchMove({200, 450});
    h.touchUp({200, 450});
    EXPECT_EQ(view->getContentOffset(), start);
    // A hidden view must ignore a touch that starts inside its rectangle.
    view->setVisible(false);
    h.touchDown({200, 200});
    h.touchMove({200, 300});
    h.touchUp({200, 300});
    EXPECT_EQ(view->getContentOffset(), start);
}

TEST_F(ScrollFixture, AFlickGlidesOnAndStopsInsideTheBoundsWithoutBounce) {
    view->setBounceable(false);
    view->setContentOffset({0, -600});
    h.touchDown({200, 150});
    h.touchMove({200, 170});
    h.touchMove({200, 190});
    h.touchUp({200, 190});
    // The drag alone accounts for 190 - 150 = 40, from -600 to -560.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -560));
    EXPECT_TRUE(view->isScrolling());
    h.stepFrames(1);
    // The first glide frame repeats the last finger move of 20; later frames carry it further but
    // not past 0.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -540));
    h.stepFrames(200);
    EXPECT_FALSE(view->isScrolling());
    Vec2 end = view->getContentOffset();
    EXPECT_GT(end.y, -540);
    EXPECT_LE(end.y, 0);
    // A long flick runs into the edge and stays there.
    h.touchDown({200, 150});
    h.touchMove({200, 250});
    h.touchUp({200, 250});
    h.stepFrames(200);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollFixture, WithBounceAPullPastTheEdgeSpringsBack) {
    h.touchDown({200, 250});
    h.touchMove({200, 150});
    // With bounce on, a drag is not held at the limit: -800 - 100 = -900.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -900));  // pulled past the minimum
    h.stepFrames(10);
    h.touchUp({200, 150});
    EXPECT_TRUE(view->isScrolling());
    // The extra 0.1 s leaves room for the spring to end on a whole frame.
    h.stepSeconds(ScrollView::kBounceBackSeconds + 0.1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    EXPECT_FALSE(view->isScrolling());
    // The spring reports its steps as well, and the last report is exactly the edge.
    EXPECT_EQ(scrolls.back(), Vec2(0, -800));
}

TEST_F(ScrollFixture, AnAnimatedOffsetSlidesThereOverTheFixedStepsAndReportsEachStep) {
    view->setContentOffset({0, -200}, true);
    // The animated call only starts the slide; nothing moves until a frame is stepped.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    h.stepFrames(2);  // 2/30 s of 0.15 s
    // The slide is linear: 2/30 of 0.15 s is 4/9 of the way, so 600 units give about 267 and the
    // offset is near -533.
    EXPECT_NEAR(view->getContentOffset().y, -800 + 600 * (2.0 / 30) / 0.15, 1e-2);
    h.stepSeconds(0.2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));
    // 0.15 s is 4.5 frames, so the fifth one lands on the target, and no reports follow it.
    EXPECT_EQ(scrolls.size(), 5u);  // 0.15 s in frames of 1/30 s
    EXPECT_EQ(scrolls.back(), Vec2(0, -200));
}

TEST_F(ScrollFixture, CatchingTheContentStopsAGlide) {
    view->setContentOffset({0, -600});
    h.touchDown({200, 150});
    h.touchMove({200, 200});
    h.touchUp({200, 200});
    h.stepFrames(2);
    Vec2 caught = view->getContentOffset();
    // The touch alone has to stop the glide; no move follows it.
    h.touchDown({200, 150});
    h.stepFrames(5);
    EXPECT_EQ(view->getContentOffset(), caught);
    EXPECT_FALSE(view->isScrolling());
    h.touchUp({200, 150});
}

// The touch-began handler hears each touch that comes down on the view, once. One that fails
// is reported and leaves the view taking that touch and the next, not stuck holding a touch
// that was never given to it.
TEST_F(ScrollFixture, ATouchBeganHandlerHearsEachTouchOnTheViewAndOneThatFailsLeavesTheViewWorking) {
    std::vector<std::string> trapped;
    engine::setErrorTrap([&](const std::string& where, std::exception_ptr) { trapped.push_back(where); });
    int heard = 0;
    view->setTouchBeganHandler([&](ScrollView*) {
        // The count goes up before the throw, so the failing call is included in heard.
        if (++heard == 1) throw std::runtime_error("handler fails");
    });
    for (int touch = 1; touch <= 2; ++touch) {
        SCOPED_TRACE(touch);
        Vec2 start = view->getContentOffset();
        h.touchDown({200, 200});
        h.touchMove({200, 230});
        h.stepFrames(10);
        h.touchUp({200, 230});
        EXPECT_EQ(heard, touch);
        // Each round adds its own 30, which shows that the first touch scrolled although its
        // handler threw.
        EXPECT_EQ(view->getContentOffset(), start + Vec2(0, 30));
    }
    h.touchDown({200, 350});  // above the view
    h.touchUp({200, 350});
    EXPECT_EQ(heard, 2);
    // Only the first call threw, so there is one report for the three touches.
    EXPECT_EQ(trapped.size(), 1u);
    // The trap refers to the local trapped and must not outlive it.
    engine::setErrorTrap(nullptr);
}

TEST(ScrollViewNesting, ClippingAncestorsIncludeEveryEnclosingViewButNotTheNodeItself) {
    engine::testing::Harness h;
    auto outer = ScrollView::create({100, 100});
    auto inner = ScrollView::create({300, 300});
    outer->getContainer()->addChild(inner.get());
    auto leaf = Node::create();
    inner->getContainer()->addChild(leaf.get());
    EXPECT_TRUE(isPointInsideClippingAncestors(leaf.get(), {50, 50}));
    EXPECT_FALSE(isPointInsideClippingAncestors(leaf.get(), {150, 50}));  // inside inner, outside outer
    EXPECT_TRUE(isPointInsideClippingAncestors(inner.get(), {50, 50}));
    // The outer view has no enclosing view, and its own rectangle does not count, so even a
    // distant point passes.
    EXPECT_TRUE(isPointInsideClippingAncestors(outer.get(), {500, 500}));
    // A view that does not clip is passed over. The inner one still clips, and x 150 lies within
    // its 300.
    outer->setClippingToBounds(false);
    EXPECT_TRUE(isPointInsideClippingAncestors(leaf.get(), {150, 50}));
    // No node gives false, unlike a node without clipping ancestors, which gives true.
    EXPECT_FALSE(isPointInsideClippingAncestors(nullptr, {0, 0}));
}

}  // namespace
