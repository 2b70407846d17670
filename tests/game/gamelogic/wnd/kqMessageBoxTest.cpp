/*
 * Drives the yes/no message box with simulated taps and frame steps, and checks what is drawn and
 * which handlers run. The fixture's helpers read the widgets straight from the box's single
 * instance, so apart from shown() they need a question to have been asked first. A test calls
 * showYesNo, taps the button tagged 2 for yes or 3 for no, then steps a frame, because the box
 * closes on the next frame and not in the tap. The instance is shared between tests, so each one
 * ends by freeing the box.
 */
#include "game/gamelogic/wnd/kqMessageBox.hpp"

#include <gtest/gtest.h>

#include "engine/Log.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/RenderTexture.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/SceneExtend.hpp"

namespace {

// A scene with an open window under the box: a button in the middle of the screen, where the
// box's panel also lies.
class kqMessageBoxTest : public ::testing::Test {
protected:
    kqMessageBoxTest() {
        scene = engine::Scene::create();
        below = engine::ControlButton::create("Mở", "Arial", 24);
        below->setPreferredSize({300, 200});
        below->setPosition(568, 320);
        below->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                          [this](engine::Control*, engine::ControlEvent) { ++belowTaps; });
        scene->addChild(below.get());
        engine::Director::getInstance()->runWithScene(scene.get());
    }
    // This body runs before the members are destroyed, so the box is freed while the harness and
    // the scene still exist.
    ~kqMessageBoxTest() override { box().free(); }

    static kqMessageBox& box() { return kqMessageBox::instance(); }
    BaseBoxInfo& info() { return box().m_yesnoMsgBox->_baseBoxInfo; }
    engine::ControlButton* button(int tag) {
        return dynamic_cast<engine::ControlButton*>(info()._frame->getChildByTag(tag));
    }
    // The first test must stay first: info() goes through m_yesnoMsgBox, which is null before the
    // first question and after free().
    bool shown() { return box().m_yesnoMsgBox && info()._wnd->getParent() && info()._wnd->isVisible(); }
    // Gives only the first text command found, or "" if there is none. Comparing it with a whole
    // sentence therefore also demands that coloured parts are drawn in one command.
    std::string richText() {
        for (const auto& child : info()._richtxt->getChildren())
            if (auto* s = dynamic_cast<const engine::TargetSprite*>(child.get()))
                for (const auto& c : s->picture().commands)
                    if (c.kind == engine::DrawCommand::Kind::Text) return c.text;
        return "";
    }

    // Declared first, so it is built before the scene and the button and destroyed after both are
    // released.
    engine::testing::Harness h;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::ControlButton> below;
    int belowTaps = 0;
};

TEST_F(kqMessageBoxTest, SwallowsTouchesBelowAndYesRunsTheCallbackOnce) {
    h.tapNode(below.get());
    ASSERT_EQ(belowTaps, 1);

    int yes = 0, no = 0;
    box().showYesNo("Xác nhận", "Dùng 50 kim cương để làm mới?", [&] { ++yes; }, [&] { ++no; });
    ASSERT_TRUE(shown());
    EXPECT_EQ(info()._wnd->getParent(), scene.get());
    h.stepFrames(10);

    // Outside the panel, on the window below: the box takes the touch.
    h.tap({50, 50});
    // The point (428, 410) is inside the button, which spans 418 to 718 and 220 to 420 around its
    // centre, so a touch that got through would make belowTaps 2. The tap at (50, 50) misses the
    // button.
    h.tap({568 - 140, 320 + 90});
    EXPECT_EQ(belowTaps, 1);

    h.tapNode(button(2));
    h.tapNode(button(2));  // before the box has gone: no handler left, it only closes
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_TRUE(shown());  // it goes at the next frame
    h.stepFrames(1);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(info()._wnd->isModel());

    h.tapNode(below.get());
    EXPECT_EQ(belowTaps, 2);
    EXPECT_EQ(yes, 1);
}

TEST_F(kqMessageBoxTest, SecondQuestionReplacesTheFirstsHandlers) {
    std::vector<std::string> ran;
    box().showYesNo("1", "một", [&] { ran.push_back("yes1"); }, [&] { ran.push_back("no1"); });
    box().showYesNo("2", "hai", [&] { ran.push_back("yes2"); });
    h.stepFrames(2);
    EXPECT_EQ(info()._title->getString(), "2");
    EXPECT_EQ(richText(), "hai");
    // The opening animation is still running here, so the tap that follows also shows that the
    // buttons answer during it.
    EXPECT_EQ(info()._aniMgr->getRunningSequenceName(), "appear");
    h.tapNode(button(2));
    h.stepFrames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"yes2"});
    // A third question without handlers: its no button only closes the box.
    box().showYesNo("3", "ba");
    h.stepFrames(1);
    // Neither later question passed a no handler. If the first one's had survived, this tap would
    // add "no1".
    h.tapNode(button(3));
    h.stepFrames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"yes2"});
    EXPECT_FALSE(shown());
}

TEST_F(kqMessageBoxTest, NoButtonRunsItsHandlerAndLeavesTheYesHandlerStored) {
    int yes = 0, no = 0;
    box().showYesNo("t", "x", [&] { ++yes; }, [&] { ++no; });
    h.tapNode(button(3));
    h.stepFrames(1);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    // Answering no does not drop the yes handler, so a closed box can still hold that closure and
    // whatever it captured.
    EXPECT_TRUE(box().m_yesnoMsgBox->_yesBtnHandle != nullptr);
    EXPECT_FALSE(shown());
}

TEST_F(kqMessageBoxTest, QuestionWithoutHandlersStillShowsAndCloses) {
    box().showYesNo("t", "x");
    EXPECT_TRUE(shown());
    h.tapNode(button(2));
    h.stepFrames(1);
    EXPECT_FALSE(shown());
    box().showYesNo("t", "y");
    EXPECT_TRUE(shown());
    h.tapNode(button(3));
    h.stepFrames(1);
    EXPECT_FALSE(shown());
}

TEST_F(kqMessageBoxTest, TitleShowsWordsOnlyAndTheTextKeepsItsColours) {
    box().showYesNo("[color=0xF0B331]Chú ý[/color]", "Tiêu [color=0xF0B331]100 kim cương[/color]?");
    EXPECT_EQ(info()._title->getString(), "Chú ý");
    EXPECT_EQ(info()._txt->getString(), "Tiêu 100 kim cương?");
    EXPECT_EQ(info()._txt->getOpacity(), 0);
    EXPECT_EQ(richText(), "Tiêu 100 kim cương?");
    EXPECT_EQ(info()._richtxt->getParent(), info()._txt.get());
    // The rich label is centred in the text label's box.
    const engine::Size box = info()._txt->getContentSize();
    const engine::Vec2 p = info()._richtxt->getPosition();
    // Equal margins on both sides: in a box 400 wide, a label 300 wide has to start at 50, and 50
    // * 2 + 300 = 400.
    EXPECT_NEAR(p.x * 2 + info()._richtxt->width(), box.width, 0.01);
    EXPECT_NEAR(p.y * 2 + info()._richtxt->height(), box.height, 0.01);
}

TEST_F(kqMessageBoxTest, LongTextWrapsToTheBoxWidth) {
    engine::setLogDebug(true);  // the lines it looks for are tracing, written at the debug level
    std::string text;
    for (int i = 0; i < 12; ++i) text += "làm mới cửa hàng ";
    box().showYesNo("t", text);
    const float width = info()._txt->getDimensions().width;
    EXPECT_LE(info()._richtxt->width(), width);
    EXPECT_GT(info()._richtxt->height(), 2 * info()._txt->getFontSize());
    EXPECT_TRUE(h.logged("messagebox text size: "));
}

TEST_F(kqMessageBoxTest, HandlerThatAsksTheNextQuestionKeepsTheBoxUp) {
    int second = 0;
    box().showYesNo("1", "một", [&] { box().showYesNo("2", "hai", [&] { ++second; }); });
    h.tapNode(button(2));
    // The second question is asked inside the first one's yes handler, while that tap is also
    // closing the box. Showing it has to win over the pending close, or the box would be gone
    // after these frames.
    h.stepFrames(3);
    ASSERT_TRUE(shown());
    EXPECT_EQ(info()._title->getString(), "2");
    h.tapNode(button(2));
    h.stepFrames(1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(shown());
}

TEST_F(kqMessageBoxTest, ShowsOverTheLoginSceneAndBelowTheBars) {
    auto login = engine::make<SceneExtend>();
    engine::Director::getInstance()->replaceScene(login.get());
    // The box joins whichever scene is running when it is asked, here the new one and not the
    // fixture's.
    box().showYesNo("t", "x");
    EXPECT_EQ(info()._wnd->getParent(), login.get());
    EXPECT_LT(info()._wnd->getLocalZOrder(), SceneExtend::kBorderZOrder);
}

TEST(kqMessageBoxFree, FreeBeforeAnyQuestionDoesNothingAndAfterwardsRebuilds) {
    engine::testing::Harness h;
    auto scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene.get());
    kqMessageBox& box = kqMessageBox::instance();
    box.free();
    EXPECT_FALSE(box.m_yesnoMsgBox);
    box.showYesNo("t", "x");
    ASSERT_TRUE(box.m_yesnoMsgBox);
    // Holding a reference keeps the old layer alive after free(), so its parent can still be read.
    // It also keeps its address in use, so the comparison with the rebuilt layer cannot be fooled
    // by a reused one.
    engine::RefPtr<ModalLayer> layer = box.m_yesnoMsgBox->_baseBoxInfo._wnd;
    box.free();
    EXPECT_FALSE(box.m_yesnoMsgBox);
    EXPECT_EQ(layer->getParent(), nullptr);
    box.showYesNo("t", "y");
    ASSERT_TRUE(box.m_yesnoMsgBox);
    EXPECT_NE(box.m_yesnoMsgBox->_baseBoxInfo._wnd, layer);
    // There is no fixture destructor here, so the box has to be freed by hand before the harness
    // goes.
    box.free();
}

}  // namespace
