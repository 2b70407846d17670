/*
 * Drives a button with simulated touches and compares the event names it reports, in order, with
 * an expected list. The fixture puts one button on the running scene and gives it a handler that
 * writes to a shared log; most tests then touch through the harness and read that log, so a test
 * that checks a second path clears the log first. Handlers added inside a test run beside the
 * fixture's own. The later tests look at what the button shows in each state, and the last two,
 * which build their own harness, at how its size follows a preferred size or its title.
 */
#include <gtest/gtest.h>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// The low eleven bits are set. An event whose bit lay above them would be missing from the logs,
// so the mask has to grow with the event list.
constexpr ControlEventMask kEveryEvent = 0x7FF;

// A 200 x 60 button centred at (300, 300): its rectangle is (200, 270) to (400, 330).
struct ButtonFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse: the harness is up before the scene
    // and button are created, and the fixture lets go of both before the harness goes.
    engine::testing::Harness h;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<ControlButton> button = ControlButton::create();
    Log log;

    void SetUp() override {
        Director::getInstance()->runWithScene(scene.get());
        button->setPreferredSize({200, 60});
        button->setPosition(300, 300);
        button->addHandler(kEveryEvent, [this](Control*, ControlEvent e) { log.push_back(controlEventName(e)); });
        scene->addChild(button.get());
    }

    // A layer under the button that records the touches it gets.
    RefPtr<Layer> floor(Log* into) {
        auto l = Layer::create();
        // The log pointer is copied into the callback, so the log must live for as long as the
        // layer can be touched. Returning true claims the touch.
        l->setTouchCallbacks({[into](Touch&) {
                                  into->push_back("floor");
                                  return true;
                              },
                              nullptr, nullptr, nullptr});
        l->setTouchEnabled(true);
        // The order of -1 puts the layer behind the button, so it hears of a touch only when the
        // button declines it or lets it through.
        scene->addChild(l.get(), -1);
        return l;
    }
};

// A tap has no move in it, so no drag or move event may appear between the press and the release.
TEST_F(ButtonFixture, ATapInsideSendsDownReleaseInsideThenEnd) {
    EXPECT_EQ(button->getWorldBoundingBox(), Rect(200, 270, 200, 60));
    h.tap({300, 300});
    EXPECT_EQ(log, (Log{"touchDown", "touchUpInside", "touchEnd"}));
}

// Each move reports two events, first where the finger went and then the plain touchMove. With the
// right edge at 400, x = 320 is dragInside, 500 crosses out (dragExit), 520 stays out
// (dragOutside) and 350 crosses back (dragEnter). Having come back, the release counts as inside.
TEST_F(ButtonFixture, DraggingOutAndBackReportsExitEnterAndAReleaseInside) {
    h.touchDown({300, 300});
    h.touchMove({320, 300});
    h.touchMove({500, 300});
    h.touchMove({520, 300});
    h.touchMove({350, 300});
    h.touchUp({350, 300});
    EXPECT_EQ(log, (Log{"touchDown", "dragInside", "touchMove", "dragExit", "touchMove", "dragOutside", "touchMove",
                        "dragEnter", "touchMove", "touchUpInside", "touchEnd"}));
}

TEST_F(ButtonFixture, AReleaseOutsideIsATouchUpOutside) {
    h.touchDown({300, 300});
    // One jump from y = 300 to 500 passes the top edge at 330, so it is a dragExit with no
    // dragOutside after it.
    h.touchMove({300, 500});
    // The highlight goes as soon as the finger leaves, not at the release.
    EXPECT_FALSE(button->isHighlighted());
    h.touchUp({300, 500});
    EXPECT_EQ(log, (Log{"touchDown", "dragExit", "touchMove", "touchUpOutside", "touchEnd"}));
}

TEST_F(ButtonFixture, AMovePastTheThresholdIsNoLongerAPressEvenBackAtTheStart) {
    // The threshold is compared with the squared distance, which spares a square root: 40 points
    // give 1600, below 2500, and 60 points give 3600, above it.
    button->setMoveThreshold(2500);  // 50 points
    h.touchDown({300, 300});
    h.touchMove({340, 300});  // 40 points: still a press
    EXPECT_TRUE(button->isPressed());
    h.touchMove({360, 300});  // 60 points, still inside the rectangle
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(button->isHighlighted());
    // Once the threshold is passed the press is lost for the rest of this touch. Coming back gives
    // a bare touchMove with no dragEnter, and the release is reported as outside although it is at
    // the very start point.
    h.touchMove({300, 300});
    h.touchUp({300, 300});
    EXPECT_EQ(log, (Log{"touchDown", "dragInside", "touchMove", "dragExit", "touchMove", "touchMove",
                        "touchUpOutside", "touchEnd"}));

    // A release far from the start with no move in between counts the same.
    log.clear();
    // Both points lie in the rectangle (200 to 400), but they are 180 points apart, so the
    // distance has to be checked at the release as well as at each move.
    h.touchDown({210, 300});
    h.touchUp({390, 300});
    EXPECT_EQ(log, (Log{"touchDown", "touchUpOutside", "touchEnd"}));

    // Without a threshold the same path is a tap.
    button->setMoveThreshold(0);
    // Zero turns the check off; it does not mean that no movement is allowed.
    log.clear();
    h.touchDown({300, 300});
    h.touchMove({360, 300});
    h.touchUp({300, 300});
    EXPECT_EQ(log, (Log{"touchDown", "dragInside", "touchMove", "touchUpInside", "touchEnd"}));
}

TEST_F(ButtonFixture, TheReleaseComesBeforeTheTouchEndWhileTheButtonStillShowsItsPress) {
    Log order;
    // The two release flags start false and can turn true only if the handler runs while the press
    // is still up. The order log shows that the end handler ran too.
    bool highlightedAtRelease = false, pressedAtRelease = false, highlightedAtEnd = true;
    button->addHandler(eventMask(ControlEvent::TouchUpInside), [&](Control* c, ControlEvent) {
        order.push_back("release");
        highlightedAtRelease = c->isHighlighted();
        pressedAtRelease = c->isPressed();
    });
    button->addHandler(eventMask(ControlEvent::TouchEnd), [&](Control* c, ControlEvent) {
        order.push_back("end");
        highlightedAtEnd = c->isHighlighted();
    });
    h.tap({300, 300});
    EXPECT_EQ(order, (Log{"release", "end"}));
    EXPECT_TRUE(highlightedAtRelease);
    EXPECT_TRUE(pressedAtRelease);
    EXPECT_TRUE(highlightedAtEnd);
    // The press is cleared only after touchEnd has gone out, so handlers of both events can still
    // ask the button about the touch they are handling.
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonFixture, ADisabledButtonOrOneUnderAHiddenParentTakesNothing) {
    Log under;
    // The returned reference is kept for the whole test, and the layer writes to a log declared
    // before it.
    auto f = floor(&under);
    button->setEnabled(false);
    h.tap({300, 300});
    EXPECT_TRUE(log.empty());
    // A button that declines a touch must not swallow it either: the layer beneath gets it.
    EXPECT_EQ(under, (Log{"floor"}));

    button->setEnabled(true);
    auto panel = Node::create();
    scene->addChild(panel.get());
    // The fixture still holds a reference, so the button survives between its two parents, and
    // removing it without cleanup keeps its handlers for the taps below.
    button->removeFromParentAndCleanup(false);
    panel->addChild(button.get());
    // The button itself stays visible. Only its parent is hidden, so the check has to go up
    // through the ancestors.
    panel->setVisible(false);
    under.clear();
    h.tap({300, 300});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(under, (Log{"floor"}));

    panel->setVisible(true);
    h.tap({300, 300});
    EXPECT_EQ(log, (Log{"touchDown", "touchUpInside", "touchEnd"}));
}

TEST_F(ButtonFixture, AButtonOffTheRunningSceneTakesNothing) {
    auto other = Scene::create();
    auto stray = ControlButton::create();
    // Large enough to cover the tap point if it were asked, so its silence comes from its scene
    // not running and not from a miss.
    stray->setPreferredSize({2000, 2000});
    Log strayLog;
    stray->addHandler(kEveryEvent, [&](Control*, ControlEvent e) { strayLog.push_back(controlEventName(e)); });
    other->addChild(stray.get());
    h.tap({300, 300});
    EXPECT_TRUE(strayLog.empty());
    // The press, release and end of the fixture's own button, which shows that the tap did arrive.
    EXPECT_EQ(log.size(), 3u);
}

// The release is dropped, but touchEnd still comes, so a handler that pairs touchDown with
// touchEnd is not left waiting.
TEST_F(ButtonFixture, DisablingDuringTheTouchDropsTheRelease) {
    h.touchDown({300, 300});
    button->setEnabled(false);
    h.touchUp({300, 300});
    EXPECT_EQ(log, (Log{"touchDown", "touchEnd"}));
}

TEST_F(ButtonFixture, SwallowingKeepsTheTouchFromHandlersBelow) {
    Log under;
    auto f = floor(&under);
    // Swallowing is on unless it is switched off, so this first tap stops at the button.
    h.tap({300, 300});
    EXPECT_TRUE(under.empty());
    button->setSwallowsTouches(false);
    h.tap({300, 300});
    EXPECT_EQ(under, (Log{"floor"}));
}

TEST_F(ButtonFixture, TheLowerPriorityNumberIsAskedFirst) {
    auto over = ControlButton::create();
    over->setPreferredSize({200, 60});
    over->setPosition(300, 300);
    Log overLog;
    // Listens to touchDown alone, so one tap adds one entry here, against three in the fixture's
    // log.
    over->addHandler(eventMask(ControlEvent::TouchDown), [&](Control*, ControlEvent) { overLog.push_back("over"); });
    scene->addChild(over.get());
    // Equal priorities: the later registered (drawn over) wins.
    h.tap({300, 300});
    EXPECT_EQ(overLog.size(), 1u);
    EXPECT_TRUE(log.empty());
    // One below the default moves the fixture's button ahead of the one drawn over it: priority is
    // compared first, and drawing order only settles a tie.
    button->setTouchPriority(Control::kDefaultTouchPriority - 1);
    h.tap({300, 300});
    EXPECT_EQ(overLog.size(), 1u);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ButtonFixture, ThePressZoomsTheButtonAndTheReleaseBringsItBack) {
    // Starting from 2 shows that the zoom multiplies the button's own scale. Were the zoom an
    // absolute value, the press would shrink the button and the release would leave it at 1.
    button->setScale(2);
    h.touchDown({300, 300});
    // The zoom runs over several frames; 0.2 s is enough for it to finish in either direction.
    h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(button->getScale(), 2 * ControlButton::kDefaultZoomScale);
    h.touchUp({300, 300});
    h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(button->getScale(), 2);

    button->setZoomOnTouchDown(false);
    h.touchDown({300, 300});
    h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(button->getScale(), 2);
    h.touchUp({300, 300});
}

TEST_F(ButtonFixture, AButtonTakenOffTheSceneMidPressComesBackUnpressedAtItsSize) {
    h.touchDown({300, 300});
    // One frame leaves the button part of the way through its zoom, so the removal has to deal
    // with a running animation.
    h.stepFrames(1);
    button->removeFromParentAndCleanup(false);
    h.touchUp({300, 300});
    // The removal ends the touch without a word: neither a release nor a touchEnd follows the
    // touchDown.
    EXPECT_EQ(log, (Log{"touchDown"}));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    scene->addChild(button.get());
    // Frames are run after the button is back to show that no leftover zoom takes hold of the
    // scale again.
    h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    log.clear();
    h.tap({300, 300});
    EXPECT_EQ(log, (Log{"touchDown", "touchUpInside", "touchEnd"}));
}

TEST_F(ButtonFixture, AReleaseHandlerMayRemoveTheButton) {
    button->addHandler(eventMask(ControlEvent::TouchUpInside),
                       [](Control* c, ControlEvent) { c->removeFromParentAndCleanup(true); });
    Control* raw = button.get();
    // From here the button lives only through the scene, so its own release handler drops that
    // last reference in the middle of the event dispatch.
    button.reset();  // the scene holds the last reference
    h.tap({300, 300});
    // touchEnd still arrives after the removal, so the button has to be kept alive until the whole
    // touch is dealt with.
    EXPECT_EQ(log, (Log{"touchDown", "touchUpInside", "touchEnd"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    (void)raw;
}

TEST_F(ButtonFixture, EveryEventGoesToTheHookFirstWithTheControlAndItsSoundTag) {
    std::vector<std::pair<std::string, int>> heard;
    // There is one hook for all controls, and setting it returns the one before. This one refers
    // to local variables, so it must be put back before the test ends.
    auto previous = Control::setEventHook([&](ControlEvent e, Control* c) {
        heard.push_back({controlEventName(e), c->getSoundTag()});
        log.push_back("hook");
    });
    button->setSoundTag(13);
    h.tap({300, 300});
    Control::setEventHook(previous);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"touchDown", 13}, {"touchUpInside", 13},
                                                                {"touchEnd", 13}}));
    // The hook writes to the same log as the fixture's handler, which makes the alternation
    // visible: the hook runs before the handlers for each event, not once per touch.
    EXPECT_EQ(log, (Log{"hook", "touchDown", "hook", "touchUpInside", "hook", "touchEnd"}));
}

// The exception is caught around the single handler: the one registered after it still runs,
// touchEnd still goes out and the highlight is cleared.
TEST_F(ButtonFixture, AThrowingHandlerDoesNotStopTheOthersOrTheReset) {
    button->addHandler(eventMask(ControlEvent::TouchUpInside),
                       [](Control*, ControlEvent) { throw std::runtime_error("boom"); });
    Log after;
    button->addHandler(eventMask(ControlEvent::TouchUpInside),
                       [&](Control*, ControlEvent) { after.push_back("after"); });
    h.tap({300, 300});
    EXPECT_EQ(after, (Log{"after"}));
    EXPECT_EQ(log.back(), "touchEnd");
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ButtonFixture, HandlersComeOffByIdOrByEvent) {
    Log mine;
    int id = button->addHandler(ControlEvent::TouchDown | ControlEvent::TouchUpInside,
                                [&](Control*, ControlEvent e) { mine.push_back(controlEventName(e)); });
    // This takes touchDown away from the handlers but leaves their other events, so the handler
    // added above goes on with touchUpInside. The id removes what is left of it.
    button->removeHandlers(eventMask(ControlEvent::TouchDown));
    h.tap({300, 300});
    EXPECT_EQ(mine, (Log{"touchUpInside"}));
    button->removeHandler(id);
    h.tap({300, 300});
    EXPECT_EQ(mine.size(), 1u);
}

// --- look -----------------------------------------------------------------------------------

Node* visibleBackground(ControlButton* b) {
    // Gives the one visible child that is not a label, or null if there is none.
    Node* shown = nullptr;
    for (auto& c : b->getChildren())
        if (c->isVisible() && dynamic_cast<Label*>(c.get()) == nullptr) {
            // A fatal ASSERT cannot be used in a function that returns a value, so a second
            // background is reported and the loop goes on; the last one found is returned.
            EXPECT_EQ(shown, nullptr) << "two backgrounds shown";
            shown = c.get();
        }
    return shown;
}

// Each property falls back to the normal state by itself. The highlighted state has its own
// background and colour but borrows the title "Go"; the disabled state has its own title "Wait"
// but borrows the colour and, at first, the background.
TEST_F(ButtonFixture, EachStateShowsItsOwnBackgroundAndTitleOrTheNormalOnes) {
    auto normal = Node::create(), highlighted = Node::create(), disabled = Node::create();
    button->setBackgroundForState(normal.get(), ControlState::Normal);
    button->setBackgroundForState(highlighted.get(), ControlState::Highlighted);
    button->setTitleForState("Go", ControlState::Normal);
    button->setTitleColorForState({200, 10, 10}, ControlState::Normal);
    button->setTitleColorForState(Color3B::white(), ControlState::Highlighted);
    button->setTitleForState("Wait", ControlState::Disabled);

    EXPECT_EQ(visibleBackground(button.get()), normal.get());
    EXPECT_EQ(button->getTitleLabel()->getString(), "Go");
    EXPECT_EQ(button->getTitleLabel()->getColor(), Color3B(200, 10, 10));

    h.touchDown({300, 300});
    EXPECT_EQ(visibleBackground(button.get()), highlighted.get());
    EXPECT_EQ(button->getTitleLabel()->getString(), "Go");
    EXPECT_EQ(button->getTitleLabel()->getColor(), Color3B::white());
    h.touchUp({300, 300});
    EXPECT_EQ(visibleBackground(button.get()), normal.get());

    button->setEnabled(false);
    EXPECT_EQ(visibleBackground(button.get()), normal.get());  // no disabled picture yet
    EXPECT_EQ(button->getTitleLabel()->getString(), "Wait");
    EXPECT_EQ(button->getTitleLabel()->getColor(), Color3B(200, 10, 10));
    // Set while the button is already disabled, so the change has to show at once and not at the
    // next change of state.
    button->setBackgroundForState(disabled.get(), ControlState::Disabled);
    EXPECT_EQ(visibleBackground(button.get()), disabled.get());

    // Replacing a state's background takes the old one off the button.
    auto disabled2 = Node::create();
    button->setBackgroundForState(disabled2.get(), ControlState::Disabled);
    // The test's own reference keeps the replaced node alive, so its parent can still be asked
    // for.
    EXPECT_EQ(disabled->getParent(), nullptr);
    EXPECT_EQ(visibleBackground(button.get()), disabled2.get());
}

TEST_F(ButtonFixture, PerStateTitleFontsAndSizesMakeLabelsStyledAsTheNormalOne) {
    Label* normal = button->getTitleLabelForState(ControlState::Normal);
    ASSERT_NE(normal, nullptr);
    // The stroke is set before any other state has a label, because a new label takes its style
    // from the normal one when it is made.
    normal->enableStroke(Color3B(90, 70, 40), 1.2f);
    // This getter does not fall back: it gives null until a font or size set for the state makes a
    // label. The size getter below does fall back, so the Selected state reports the normal size.
    EXPECT_EQ(button->getTitleLabelForState(ControlState::Highlighted), nullptr);
    button->setTitleTTFSizeForState(30, ControlState::Highlighted);
    Label* high = button->getTitleLabelForState(ControlState::Highlighted);
    ASSERT_NE(high, nullptr);
    EXPECT_NE(high, normal);
    EXPECT_FLOAT_EQ(high->getFontSize(), 30);
    EXPECT_TRUE(high->isStrokeEnabled());
    EXPECT_FLOAT_EQ(high->getStrokeSize(), 1.2f);
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(ControlState::Selected), normal->getFontSize());
    button->setTitleTTFForState("font/none.ttf", ControlState::Disabled);
    EXPECT_EQ(button->getTitleTTFForState(ControlState::Disabled), "font/none.ttf");
    EXPECT_EQ(button->getTitleTTFForState(ControlState::Normal), normal->getFontName());

    h.touchDown({300, 300});
    // The labels are separate nodes, so a change of state has to hide one as it shows the other.
    EXPECT_EQ(button->getTitleLabel(), high);
    EXPECT_TRUE(high->isVisible());
    EXPECT_FALSE(normal->isVisible());
    h.touchUp({300, 300});
    EXPECT_EQ(button->getTitleLabel(), normal);
}

TEST(ControlButtonSize, APreferredSizeStretchesNineSliceBackgroundsAndSizesTheButton) {
    engine::testing::Harness h;
    auto bg = Scale9Sprite::create("tests/fixtures/engine/button_30x20.png");
    auto pressed = Scale9Sprite::create("tests/fixtures/engine/button_30x20.png");
    ASSERT_TRUE(bg && pressed);
    // One background gets its anchor in the corner and the other keeps its default, so the two box
    // checks at the end cover different anchors.
    bg->setAnchorPoint({0, 0});
    auto b = ControlButton::create(bg.get());
    // With the fitting to the title off, the button takes its size from the picture.
    b->setAdjustBackgroundImage(false);
    EXPECT_EQ(b->getContentSize(), Size(30, 20));  // the picture's own size
    b->setBackgroundForState(pressed.get(), ControlState::Highlighted);
    b->setPreferredSize({110, 110});
    EXPECT_EQ(b->getContentSize(), Size(110, 110));
    EXPECT_EQ(bg->getPreferredSize(), Size(110, 110));
    // The highlighted background is not on show now, yet it is stretched too; otherwise the button
    // would change size at the first press.
    EXPECT_EQ(pressed->getPreferredSize(), Size(110, 110));
    // Whatever its anchor, a background covers the button.
    EXPECT_EQ(bg->getBoundingBox(), Rect(0, 0, 110, 110));
    EXPECT_EQ(pressed->getBoundingBox(), Rect(0, 0, 110, 110));
}

TEST(ControlButtonSize, AdjustedToTheTitleTheButtonIsTheTitlePlusMargins) {
    engine::testing::Harness h;
    auto b = ControlButton::create("Start", "Arial", 22);
    auto bg = Scale9Sprite::create("tests/fixtures/engine/button_30x20.png");
    b->setBackgroundForState(bg.get(), ControlState::Normal);
    Size title = b->getTitleLabel()->getContentSize();
    // A title of no width would leave only the margins and make the comparison below prove little.
    ASSERT_GT(title.width, 0);
    // Each margin counts on both sides: a title 50 wide gives 50 + 2 * kMarginH. The background is
    // added after the title and must be stretched to the same size.
    Size want(title.width + 2 * ControlButton::kMarginH, title.height + 2 * ControlButton::kMarginV);
    EXPECT_EQ(b->getContentSize(), want);
    EXPECT_EQ(bg->getPreferredSize(), want);
    EXPECT_EQ(b->getTitleLabel()->getPosition(), Vec2(want.width / 2, want.height / 2));
}

}  // namespace
