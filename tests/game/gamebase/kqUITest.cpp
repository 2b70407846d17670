/*
 * Runs the shared UI helpers on real engine nodes and reads the results back from those nodes:
 * fonts and strokes, button pictures, star rows, label stacks, swapped placeholders, hit tests and
 * the blink pulse. The fixture creates the layout and a running scene first, so that a test
 * needing touches or time can add its node to that scene and then drive frames through the
 * harness. Tests of pure geometry leave the scene alone and work on detached nodes. Most expected
 * values are literals, while label heights are measured in the test because they depend on the
 * font.
 */
#include "game/gamebase/kqUI.hpp"

#include <gtest/gtest.h>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

// The states a title is styled for one by one. The stroke test loops over them, so a helper that
// skipped one state would fail there even though Normal looked right.
constexpr engine::ControlState kStates[] = {engine::ControlState::Normal, engine::ControlState::Highlighted,
                                            engine::ControlState::Disabled, engine::ControlState::Selected};

class UITest : public gametest::GameTest {
protected:
    // The scene must be running before a test steps frames or taps, since actions and touches
    // reach nodes through the running scene.
    UITest() {
        g_Layout = createLayout();
        scene = engine::Scene::create();
        director()->runWithScene(scene.get());
    }
    engine::RefPtr<engine::Scene> scene;
};

// The first form is passed 24 and still ends at 22, while the second is passed 26 and keeps it.
// Leaving the colour out gives a white title.
TEST_F(UITest, ButtonStrokeAlwaysUsesSize22AndTheSecondFormTakesTheSize) {
    auto a = engine::ControlButton::create("Đóng", "Arial", 30);
    ui::setButtonStroke(a.get(), std::nullopt, 24);
    auto b = engine::ControlButton::create("Đóng", "Arial", 30);
    ui::setButtonStroke2(b.get(), engine::Color3B(255, 0, 0), 26, BTN_RED_STOKE_COLOR);
    for (engine::ControlState state : kStates) {
        EXPECT_FLOAT_EQ(a->getTitleTTFSizeForState(state), 22);
        EXPECT_EQ(a->getTitleTTFForState(state), DefaultFontTypeName);
        EXPECT_EQ(a->getTitleColorForState(state), engine::Color3B::white());
        engine::Label* title = a->getTitleLabelForState(state);
        // ASSERT rather than EXPECT: it leaves the test here, before the null title would be
        // dereferenced below.
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->isStrokeEnabled());
        EXPECT_FLOAT_EQ(title->getStrokeSize(), 1.2f);
        EXPECT_EQ(title->getStrokeColor(), engine::Color4B(90, 70, 40, 255));
        EXPECT_FALSE(title->isShadowEnabled());

        EXPECT_FLOAT_EQ(b->getTitleTTFSizeForState(state), 26);
        EXPECT_EQ(b->getTitleColorForState(state), engine::Color3B(255, 0, 0));
        EXPECT_EQ(b->getTitleLabelForState(state)->getStrokeColor(), engine::Color4B(110, 30, 30, 255));
    }
}

TEST_F(UITest, TTFStrokeOutlinesAndSetsOnlyWhatIsGiven) {
    auto label = engine::Label::create("Tiêu đề", "Arial", 20);
    label->setTextColor(engine::Color3B(1, 2, 3));
    // With only the label given, size 20 and text colour (1, 2, 3) must survive. Only the stroke
    // is set, and its defaults (90, 70, 50 at 1.1) differ slightly from the button's (90, 70, 40
    // at 1.2).
    ui::setTTFStroke(label.get());
    EXPECT_FLOAT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getTextColor(), engine::Color4B(1, 2, 3, 255));
    EXPECT_EQ(label->getStrokeColor(), engine::Color4B(90, 70, 50, 255));
    EXPECT_FLOAT_EQ(label->getStrokeSize(), 1.1f);

    ui::setTTFStroke(label.get(), FONT_COLOR_GOLD, 28, STROKE_COLOR_GOLD);
    EXPECT_FLOAT_EQ(label->getFontSize(), 28);
    EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 181, 30, 255));
    EXPECT_EQ(label->getStrokeColor(), engine::Color4B(50, 30, 10, 255));
    // A null label is accepted. There is nothing to compare: returning without a crash is the
    // whole check.
    ui::setTTFStroke(nullptr);
}

TEST_F(UITest, CreatedButtonUsesWholePicturesAndCallsBackOnTouchUpInside) {
    int taps = 0;
    auto button = ui::createButton("image/common/btn_yellow.png", "image/common/notifytag.png", [&] { ++taps; });
    auto* normal = dynamic_cast<engine::Scale9Sprite*>(button->getBackgroundForState(engine::ControlState::Normal));
    auto* pressed =
        dynamic_cast<engine::Scale9Sprite*>(button->getBackgroundForState(engine::ControlState::Highlighted));
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    // Both at the normal picture's 170 x 58, stretched as one piece.
    EXPECT_EQ(normal->getCapInsets(), engine::Rect(0, 0, 170, 58));
    // The highlighted background comes from a different picture, yet takes its size from the
    // normal one, so the button does not change size when pressed.
    EXPECT_EQ(pressed->getPreferredSize(), engine::Size(170, 58));
    EXPECT_EQ(pressed->getCapInsets(), engine::Rect(0, 0, 170, 58));
    EXPECT_EQ(normal->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_FALSE(button->doesAdjustBackgroundImage());
    EXPECT_EQ(button->getTitleColorForState(engine::ControlState::Highlighted), engine::Color3B::white());

    button->setPosition(300, 300);
    scene->addChild(button.get());
    h.stepFrames(1);
    h.tapNode(button.get());
    EXPECT_EQ(taps, 1);
    // A touch that ends outside does not count.
    h.touchDown(engine::testing::Harness::centerOf(button.get()));
    // The touch starts at the button's centre and is released far from it, so it is no
    // touch-up-inside and the count stays at 1.
    h.touchUp({5, 5});
    EXPECT_EQ(taps, 1);
}

TEST_F(UITest, ButtonPicturesGoToTheGivenStatesAtTheButtonsSize) {
    auto button = engine::ControlButton::create();
    // Set before the pictures, because the helper sizes each background from the button: 120 x 90
    // here, not the picture's own size.
    button->setPreferredSize({120, 90});
    ui::setButtonPic(button.get(), "image/frame/frame_03_blue.png", "image/frame/frame_03_blue.png");
    auto* normal = dynamic_cast<engine::Scale9Sprite*>(button->getBackgroundForState(engine::ControlState::Normal));
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getPreferredSize(), engine::Size(120, 90));
    EXPECT_NE(button->getBackgroundForState(engine::ControlState::Highlighted), nullptr);
    // Two pictures fill Normal and Highlighted only; Disabled stays without a background until a
    // helper sets it.
    EXPECT_EQ(button->getBackgroundForState(engine::ControlState::Disabled), nullptr);

    // From a single picture this form derives the other looks: the same image drawn highlighted
    // for the pressed state and gray for the disabled one.
    ui::setButtonPicEx(button.get(), "image/frame/frame_04_purple.png");
    auto* pressed = dynamic_cast<engine::Sprite*>(button->getBackgroundForState(engine::ControlState::Highlighted));
    auto* disabled = dynamic_cast<engine::Sprite*>(button->getBackgroundForState(engine::ControlState::Disabled));
    ASSERT_NE(pressed, nullptr);
    ASSERT_NE(disabled, nullptr);
    EXPECT_TRUE(pressed->isHighlighted());
    EXPECT_TRUE(disabled->isGray());
    ui::setButtonPic(nullptr, "image/frame/frame_04_purple.png");
}

TEST_F(UITest, QualityStarsAreCentredOneStarWidthApart) {
    auto row = engine::Node::create();
    for (int tag = 1; tag <= 5; ++tag) {
        auto star = engine::Node::create();
        star->setContentSize({30, 30});
        // The x of 500 has to be replaced by the layout, while the y of 7 has to stay.
        star->setPosition(500, 7);
        row->addChild(star.get(), 0, tag);
    }
    // A star sits at (tag - (count + 1) / 2) * 30. For three stars, tag 1 gives (1 - 2) * 30 =
    // -30; for four, (1 - 2.5) * 30 = -45, so an even row has no star at 0.
    ui::layoutQualityStars(row.get(), 3);
    const float expected[] = {-30, 0, 30};
    for (int tag = 1; tag <= 3; ++tag) {
        EXPECT_TRUE(row->getChildByTag(tag)->isVisible());
        EXPECT_FLOAT_EQ(row->getChildByTag(tag)->getPositionX(), expected[tag - 1]);
        EXPECT_FLOAT_EQ(row->getChildByTag(tag)->getPositionY(), 7);
    }
    EXPECT_FALSE(row->getChildByTag(4)->isVisible());
    ui::layoutQualityStars(row.get(), 4);
    EXPECT_FLOAT_EQ(row->getChildByTag(1)->getPositionX(), -45);
    EXPECT_FLOAT_EQ(row->getChildByTag(4)->getPositionX(), 45);
    // Neither 0 nor 6 can be shown with five stars. Both hide the whole row, including the stars
    // the previous call had made visible.
    for (int count : {0, 6}) {
        ui::layoutQualityStars(row.get(), count);
        for (int tag = 1; tag <= 5; ++tag) EXPECT_FALSE(row->getChildByTag(tag)->isVisible());
    }
}

TEST_F(UITest, LabelsStackUpwardsFromY20) {
    auto a = engine::Label::create("Một dòng", "Arial", 20);
    auto b = engine::Label::create("Một đoạn dài hơn, đủ dài để xuống dòng ở chiều rộng này", "Arial", 20);
    a->setPositionX(11);
    const float ha = a->getTxtBound(200).height, hb = b->getTxtBound(200).height;
    // Makes sure the long text really wraps at 200. With equal heights the test could not tell
    // whether each label's own height is used.
    ASSERT_GT(hb, ha);
    // Starts at y 20 and leaves 20 after each label. With heights of 24 and 72, the labels stand
    // at 20 and 64 and the returned height is 20 + 24 + 20 + 72 + 20 = 156.
    const float height = ui::adjustLableHeightPos({a.get(), b.get()}, 0, 200);
    EXPECT_FLOAT_EQ(a->getPositionY(), 20);
    EXPECT_FLOAT_EQ(b->getPositionY(), 20 + ha + 20);
    EXPECT_FLOAT_EQ(height, 20 + ha + 20 + hb + 20);
    EXPECT_FLOAT_EQ(a->getPositionX(), 11);
    EXPECT_FLOAT_EQ(b->getDimensions().height, hb);
    EXPECT_LE(b->getDimensions().width, 200);

    // The same stacking with a base of 2 and the given gap of 5: heights of 24 and 72 would return
    // 2 + 24 + 5 + 72 + 5 = 108.
    const float skill = ui::adjustLableHeightSkill({a.get(), b.get()}, 200, 5);
    EXPECT_FLOAT_EQ(a->getPositionY(), 2);
    EXPECT_FLOAT_EQ(skill, 2 + ha + 5 + hb + 5);
}

TEST_F(UITest, OnAndroidTheStackIsMeasured40Narrower) {
    // Must come before the helper runs, as the platform decides the wrap width: 200 - 40 = 160 on
    // Android.
    kqGlobalUtil::Instance().setTargetPlatform("android");
    auto b = engine::Label::create("Một đoạn dài hơn, đủ dài để xuống dòng ở chiều rộng này", "Arial", 20);
    const float expected = b->getTxtBound(160).height;
    const float height = ui::adjustLableHeightPos({b.get()}, 0, 200);
    EXPECT_FLOAT_EQ(height, 20 + expected + 20);
    EXPECT_LE(b->getDimensions().width, 160);
}

TEST_F(UITest, ReplaceCtrlPutsTheNewNodeWhereThePlaceholderWas) {
    auto parent = engine::Node::create();
    auto placeholder = engine::Label::create("0", "Arial", 20);
    placeholder->setPosition(40, 50);
    placeholder->setAnchorPoint({0, 1});
    parent->addChild(placeholder.get());
    // An endless action never finishes by itself, so a count of 0 after the swap proves that the
    // helper stopped it.
    placeholder->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)).get());
    auto counter = engine::Node::create();

    ui::replaceCtrl(placeholder.get(), counter.get());
    EXPECT_EQ(counter->getParent(), parent.get());
    EXPECT_EQ(counter->getPosition(), engine::Vec2(40, 50));
    EXPECT_EQ(counter->getAnchorPoint(), engine::Vec2(0, 1));
    // The test's own reference keeps the placeholder alive once its parent lets go, so it can
    // still be inspected and passed in again.
    EXPECT_EQ(placeholder->getParent(), nullptr);
    EXPECT_EQ(placeholder->getNumberOfRunningActions(), 0u);
    ui::replaceCtrl(placeholder.get(), engine::Node::create().get());  // no parent any more: nothing
}

TEST_F(UITest, HitTestOfTheToolboxIgnoresVisibility) {
    auto panel = engine::Node::create();
    panel->setPosition(100, 100);
    auto button = engine::Node::create();
    button->setContentSize({50, 20});
    panel->addChild(button.get());
    panel->setVisible(false);
    // The button covers x 100 to 150 and y 100 to 120 in the world, so (120, 110) hits and x 99
    // just misses. The hidden panel makes no difference to this form.
    EXPECT_TRUE(ui::PointInCtrl(button.get(), 120, 110));
    EXPECT_FALSE(ui::PointInCtrl(button.get(), 99, 110));
    EXPECT_FALSE(ui::PointInCtrl(panel.get(), 100, 100));  // no parent
    EXPECT_FALSE(ui::hasVisibleParent(button.get()));
    // Flips y from a top-left to a bottom-left origin: 400 - 30 = 370, with x unchanged.
    EXPECT_EQ(ui::PSToGL({10, 30}, {500, 400}), engine::Vec2(10, 370));
}

TEST_F(UITest, BlinkPulsesOnlyAChangedValue) {
    auto label = engine::Label::create("5", "Arial", 20);
    scene->addChild(label.get());
    label->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)).get());
    // Equal values leave the node alone, so the rotation started above keeps running.
    blink(label.get(), 5, 5);
    EXPECT_EQ(label->getNumberOfRunningActions(), 1u);
    h.stepSeconds(0.5);
    EXPECT_GT(label->getRotation(), 0);

    blink(label.get(), 5, 6);
    // Still one action, but a different one: the pulse has replaced the rotation, which is why the
    // angle stays frozen below.
    EXPECT_EQ(label->getNumberOfRunningActions(), 1u);
    const float rotation = label->getRotation();
    h.stepSeconds(0.2);
    // The peak falls 0.2 seconds in. The tolerance allows for time advancing in whole frames.
    EXPECT_NEAR(label->getScale(), 1.3f, 0.02f);
    EXPECT_FLOAT_EQ(label->getRotation(), rotation);
    h.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(UITest, EffectLayoutComesWithItsTimeline) {
    UIEffectLayout effect = createUIEffect("ui_qianghua_01");
    ASSERT_TRUE(effect);
    ASSERT_TRUE(effect.animMgr);
    EXPECT_TRUE(effect.animMgr->getSequenceDuration("Default Timeline").has_value());
    // An unknown name gives an effect that tests false, so callers can check the result before
    // using its timeline.
    EXPECT_FALSE(createUIEffect("no_such_effect"));
}

}  // namespace
