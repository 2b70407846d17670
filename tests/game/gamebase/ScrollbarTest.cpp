/*
 * Checks the scrollbar that mirrors a vertical list: slider length and position, the limit on
 * redraws, the squeeze when the list is pulled past an end, and the loading of further pages. The
 * tests build a bar with makeBar() for some content height, move the list with scrollTo(), and
 * read the result from the slider sprite. For a list of height H in the 400 point view, the offset
 * runs from 400 - H at the start to 0 at the end.
 */
#include "game/gamebase/Scrollbar.hpp"

#include <gtest/gtest.h>

#include "engine/Scene.hpp"
#include "game/gamebase/kqUI.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

// A list 400 points high beside a designer bar node (track tag 1, slider tag 2).
class ScrollbarTest : public gametest::GameTest {
protected:
    ScrollbarTest() {
        scene = engine::Scene::create();
        director()->runWithScene(scene.get());
        view = engine::ScrollView::create({300, 400});
        view->setDirection(engine::ScrollDirection::Vertical);
        scene->addChild(view.get());
        barNode = engine::Node::create();
        track = engine::Scale9Sprite::create("image/common/btn_yellow.png");
        slider = engine::Scale9Sprite::create("image/common/btn_yellow.png");
        barNode->addChild(track.get(), 0, 1);
        barNode->addChild(slider.get(), 0, 2);
        scene->addChild(barNode.get());
    }

    // Size and offset are set before the bar is created, because its first drawing already depends
    // on them.
    engine::RefPtr<Scrollbar> makeBar(float contentHeight, std::function<void()> onLoad = nullptr) {
        view->setContentSize({300, contentHeight});
        view->setContentOffset({0, 400 - contentHeight});  // the list's start in view
        return ui::createScrollBarView(view.get(), barNode.get(), 400, std::move(onLoad));
    }

    // Calls update() by hand, so the slider can be checked without stepping a frame.
    void scrollTo(Scrollbar& bar, float y) {
        view->setContentOffset({0, y});
        bar.update();
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::ScrollView> view;
    engine::RefPtr<engine::Node> barNode;
    engine::RefPtr<engine::Scale9Sprite> track, slider;
};

TEST_F(ScrollbarTest, SliderIsTheVisibleShareTimes065AndRunsFromTopToBottom) {
    auto bar = makeBar(1000);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(barNode->isVisible());
    EXPECT_EQ(track->getPreferredSize(), engine::Size(14, 400));
    EXPECT_EQ(track->getPosition(), engine::Vec2(0, 0));
    // 400 x (400 / 1000) x 0.65 = 104, which leaves 400 - 104 = 296 points of travel.
    EXPECT_FLOAT_EQ(slider->getPreferredSize().height, 104);
    EXPECT_FLOAT_EQ(slider->getPreferredSize().width, 14);
    EXPECT_FLOAT_EQ(slider->getPositionY(), 296);

    scrollTo(*bar, -300);
    // Halfway through the 600 points of scrolling: 300 / 600 x 296 = 148.
    EXPECT_FLOAT_EQ(slider->getPositionY(), 148);
    scrollTo(*bar, 0);
    EXPECT_FLOAT_EQ(slider->getPositionY(), 0);
    EXPECT_FLOAT_EQ(slider->getPreferredSize().height, 104);
}

TEST_F(ScrollbarTest, SmallMovesWithinASecondAreNotRedrawn) {
    auto bar = makeBar(1000);
    scrollTo(*bar, -598);
    // The list moved by 2 points, worth less than 1 on the slider, so the old position stays for
    // now.
    EXPECT_FLOAT_EQ(slider->getPositionY(), 296);
    h.stepSeconds(1.1);
    scrollTo(*bar, -598);
    // The same offset is drawn once the second has passed: 598 / 600 x 296 = 295.0133.
    EXPECT_NEAR(slider->getPositionY(), 295.0133, 1e-3);
}

TEST_F(ScrollbarTest, PullingPastTheStartSqueezesTheSliderAtTheTop) {
    auto bar = makeBar(1000);
    scrollTo(*bar, -700);
    // position = 700 / 600 x 296; length = (800 - 104 - position) x 0.4 x 0.65
    const float position = 700.0f / 600.0f * 296.0f;
    const float length = (800 - 104 - position) * 0.4f * 0.65f;
    EXPECT_NEAR(slider->getPreferredSize().height, length, 1e-3);
    // The length is about 91.17, and the slider's upper edge stays at 400 while it shrinks.
    EXPECT_NEAR(slider->getPositionY(), 400 - length, 1e-3);
}

TEST_F(ScrollbarTest, PullingPastTheEndLoadsOncePerArming) {
    int loads = 0;
    auto bar = makeBar(1000, [&] { ++loads; });
    scrollTo(*bar, 60);
    EXPECT_EQ(loads, 1);
    EXPECT_FLOAT_EQ(slider->getPositionY(), 0);
    EXPECT_GE(slider->getPreferredSize().height, 20);
    EXPECT_LT(slider->getPreferredSize().height, 104);
    scrollTo(*bar, 0);
    scrollTo(*bar, 80);
    // Returning to the end and pulling again does not arm the trigger; a second load needs the
    // refresh below.
    EXPECT_EQ(loads, 1);

    // A page was appended: the items in view stay in view and the trigger is armed again.
    view->setContentSize({300, 1500});
    bar->refreshViewOffset();
    // The old end, offset 0, moves by the added height: 1000 - 1500 = -500. The pull of 80 is not
    // carried over.
    EXPECT_EQ(view->getContentOffset(), engine::Vec2(0, -500));
    bar->update(true);
    scrollTo(*bar, 50);
    EXPECT_EQ(loads, 2);
}

TEST_F(ScrollbarTest, AFarPullStillKeepsTheSliderAt20) {
    auto bar = makeBar(1000);
    scrollTo(*bar, 700);
    EXPECT_FLOAT_EQ(slider->getPreferredSize().height, 20);
}

TEST_F(ScrollbarTest, AListThatNearlyFitsShowsNoBarAndIsNotRedrawn) {
    auto bar = makeBar(440);  // 400 / 440 > 0.9
    EXPECT_FALSE(barNode->isVisible());
    const engine::Size before = slider->getPreferredSize();
    const float y = slider->getPositionY();
    // Waits out the one second limit, so that limit cannot be why the slider stays unchanged.
    h.stepSeconds(1.5);
    scrollTo(*bar, -10);
    EXPECT_EQ(slider->getPreferredSize(), before);
    EXPECT_FLOAT_EQ(slider->getPositionY(), y);
}

TEST_F(ScrollbarTest, ContentExactlyAsTallAsTheViewDividesByNothing) {
    slider->setPositionY(7);
    // Content and view are both 400 high, so the scroll range that divides the offset is 0. The 7
    // set before must survive creation, and a forced resize must still give finite numbers.
    auto bar = makeBar(400);
    EXPECT_FALSE(barNode->isVisible());
    EXPECT_FLOAT_EQ(slider->getPositionY(), 7);
    bar->refreshViewSize();
    EXPECT_TRUE(std::isfinite(slider->getPositionY()));
    EXPECT_TRUE(std::isfinite(slider->getPreferredSize().height));
}

TEST_F(ScrollbarTest, ReloadedDataResizesTheSlider) {
    auto bar = makeBar(1000);
    view->setContentSize({300, 2000});
    view->setContentOffset({0, 400 - 2000});
    bar->refreshViewSize();
    // 400 / 2000 = 0.2, so the slider shrinks from 104 to 52.
    EXPECT_FLOAT_EQ(slider->getPreferredSize().height, 400 * 0.2f * 0.65f);
    EXPECT_FALSE(ui::createScrollBarView(nullptr, barNode.get(), 400));
}

}  // namespace
