/*
 * Checks a countdown that writes its remaining time into a label it is given. Starting it writes
 * the text at once, each frame then refreshes it, and when the time is up the closing tip replaces
 * the clock. A special text overrides the clock until the next start, and destroying the countdown
 * must stop its updates to the label.
 */
#include "game/gamelogic/ui/kqTimeLabel.hpp"

#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"

namespace {

// The harness is declared first, so it is built before the scene and label and destroyed after
// them. The label hangs in the running scene.
class kqTimeLabelTest : public ::testing::Test {
protected:
    kqTimeLabelTest() {
        scene = engine::Scene::create();
        label = engine::Label::create("", "Arial", 20);
        scene->addChild(label.get());
        engine::Director::getInstance()->runWithScene(scene.get());
    }
    engine::testing::Harness h;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Label> label;
};

struct TimeLeftCase {
    double seconds;
    bool showMS;
    const char* text;
};

TEST_F(kqTimeLabelTest, ShowsTheTimeLeft) {
    // Seconds are rounded to the nearest whole: 3661.4 becomes 3661, which is 1 h 1 min 1 s, and
    // 59.6 becomes 60, which carries into the minutes. With showMS the hour is dropped, leaving
    // 01:01. Hours wrap after a day, so 90000 s, or 25 h, reads 01:00:00.
    for (TimeLeftCase c : {TimeLeftCase{3661.4, false, "01:01:01"}, TimeLeftCase{3661.4, true, "01:01"},
                           TimeLeftCase{90000, false, "01:00:00"}, TimeLeftCase{59.6, false, "00:01:00"}}) {
        auto cd = kqTimeLabel::create(label.get(), "done", std::nullopt, c.showMS);
        cd->start(c.seconds);
        EXPECT_EQ(label->getString(), c.text) << c.seconds;
    }
}

TEST_F(kqTimeLabelTest, StartOfZeroShowsTheNormalTipAtOnce) {
    auto cd = kqTimeLabel::create(label.get(), "Miễn phí");
    cd->start(0);
    EXPECT_EQ(label->getString(), "Miễn phí");
    EXPECT_EQ(cd->countdown, 0);
}

TEST_F(kqTimeLabelTest, CountsDownEveryFrameThenShowsTheTip) {
    auto cd = kqTimeLabel::create(label.get(), "Sẵn sàng", std::string(" nữa"));
    cd->start(2);
    EXPECT_EQ(label->getString(), "00:00:02 nữa");
    h.stepSeconds(1.0);
    EXPECT_EQ(label->getString(), "00:00:01 nữa");
    // Frame by frame until it runs out: that frame shows zero with the tip, the next the tip.
    int guard = 0;
    while (cd->countdown > 0 && guard++ < 100) h.stepFrames(1);
    EXPECT_EQ(cd->countdown, 0);
    // A start time of -1 marks a countdown that is no longer running, although the label still
    // shows the zero for this one frame.
    EXPECT_EQ(cd->startCdTime, -1);
    EXPECT_EQ(label->getString(), "00:00:00 nữa");
    h.stepFrames(1);
    EXPECT_EQ(label->getString(), "Sẵn sàng");
}

TEST_F(kqTimeLabelTest, SpecialTextStaysUntilTheNextStart) {
    auto cd = kqTimeLabel::create(label.get(), "");
    cd->start(100);
    cd->setSpecialString("Đã đầy");
    h.stepSeconds(1.0);
    EXPECT_EQ(label->getString(), "Đã đầy");
    // Clearing the countdown leaves the label's text alone; only a new start brings the clock
    // back.
    cd->clear();
    EXPECT_EQ(label->getString(), "Đã đầy");
    cd->start(5);
    EXPECT_EQ(label->getString(), "00:00:05");
}

TEST_F(kqTimeLabelTest, TheScheduleEndsWithTheObject) {
    {
        // The inner scope drops the sole reference to the countdown. If its schedule outlived it,
        // the three frames below would overwrite the label's new text.
        auto cd = kqTimeLabel::create(label.get(), "tip");
        cd->start(10);
    }
    label->setString("mine");
    h.stepFrames(3);
    EXPECT_EQ(label->getString(), "mine");
}

}  // namespace
