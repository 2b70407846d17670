/*
 * Checks the two kinds of short message, with time advanced by hand through the harness. A toast
 * plays by its own actions as soon as it is asked for, and a newer one takes its place. Notices go
 * into a queue instead, and leave it only while something calls onFrameUpdate each frame. The
 * tests therefore schedule that pump themselves, or leave it out to see the queue wait.
 */
#include "game/gamelogic/wnd/kqBubble.hpp"

#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "native/ModalLayer.hpp"

namespace {

class kqBubbleTest : public ::testing::Test {
protected:
    kqBubbleTest() {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
        bubble = kqBubble::create();
    }
    // The bubble is a raw pointer and is given back through releaseBubble. This runs before the
    // members are destroyed, so the scene and the harness still exist.
    ~kqBubbleTest() override { kqBubble::releaseBubble(bubble); }

    // The main scene's frame pump, every frame.
    void pumpNotices() {
        scene->schedule([this](float dt) { bubble->onFrameUpdate(dt); }, "notices");
    }
    // Both tests are needed: a toast may be faded to nothing while still visible, or opaque on a
    // node outside the running tree.
    bool toastShown() const { return bubble->layerInfo()->isVisibleInTree() && bubble->layerInfo()->getOpacity() > 0; }

    engine::testing::Harness h;
    engine::RefPtr<engine::Scene> scene;
    kqBubble* bubble = nullptr;
};

TEST_F(kqBubbleTest, ToastIsCentredOnItsBackground) {
    bubble->bubbleInfo("Không đủ vàng");
    EXPECT_EQ(bubble->lbContent()->getString(), "Không đủ vàng");
    const float label = bubble->lbContent()->getContentSize().width;
    const float width = bubble->spriteBg()->getContentSize().width;
    // The background is the label plus 80 on each side. A label 140 wide gives 300: the background
    // starts at -150 and the label at -70, so both are centred on 0.
    EXPECT_FLOAT_EQ(width, 80 + label + 80);
    EXPECT_FLOAT_EQ(bubble->spriteBg()->getPositionX(), -width / 2);
    EXPECT_FLOAT_EQ(bubble->lbContent()->getPositionX(), -width / 2 + 80);
    EXPECT_EQ(bubble->getParent(), scene.get());
    EXPECT_EQ(bubble->getLocalZOrder(), ZORDER_TOP);
}

TEST_F(kqBubbleTest, ToastFadesInStaysAndGoes) {
    bubble->bubbleInfo("một");
    h.stepSeconds(0.25);
    EXPECT_TRUE(toastShown());
    EXPECT_EQ(bubble->layerInfo()->getOpacity(), 255);
    // Brings the toast to 1.55 s, just past its life of 1.5 s.
    h.stepSeconds(1.3);
    EXPECT_FALSE(bubble->layerInfo()->isVisible());
}

TEST_F(kqBubbleTest, SecondToastWithinASecondReplacesTheFirstAndStaysAFullSecond) {
    bubble->bubbleInfo("một");
    h.stepSeconds(0.5);
    bubble->bubbleInfo("hai");
    EXPECT_EQ(bubble->lbContent()->getString(), "hai");
    EXPECT_TRUE(toastShown());
    // The first would have gone 1.5 s after it came; the second is still up then.
    h.stepSeconds(1.1);
    EXPECT_TRUE(toastShown());
    EXPECT_EQ(bubble->layerInfo()->getOpacity(), 255);
    // The second toast is now 1.6 s old and has run its own full time.
    h.stepSeconds(0.5);
    EXPECT_FALSE(bubble->layerInfo()->isVisible());
}

TEST_F(kqBubbleTest, ToastStaysAboveEveryModalWindowAndFollowsTheRunningScene) {
    auto modal = ModalLayer::create();
    modal->doModel(scene.get());
    bubble->bubbleInfo("trên cùng");
    EXPECT_GT(bubble->getLocalZOrder(), modal->getLocalZOrder());
    // Last among the children as well as highest in order, so nothing in the scene is drawn after
    // it.
    EXPECT_EQ(scene->getChildren().back().get(), bubble);
    modal->exitModel();

    auto next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next.get());
    // The bubble moves to the new scene when the next toast is asked for, not when the scene is
    // replaced.
    bubble->bubbleInfo("cảnh mới");
    EXPECT_EQ(bubble->getParent(), next.get());
    h.stepSeconds(0.3);
    EXPECT_TRUE(toastShown());
}

TEST_F(kqBubbleTest, QueuedNoticesStartSevenTenthsApartInAlternatingSlots) {
    for (int i = 1; i <= 5; ++i) bubble->bubbleNoticeInfo("vật phẩm " + std::to_string(i));
    EXPECT_TRUE(bubble->layerNotice()->isVisible());
    pumpNotices();
    struct Start {
        double at;
        int slot;
        std::string text;
    };
    std::vector<Start> starts;
    // Three entries let slots 1 and 2 be used as indexes; entry 0 stays unused.
    std::string last[3];
    bool bothUp = false;
    for (int frame = 0; frame < 5 * 30; ++frame) {
        h.stepFrames(1);
        for (int k = 1; k <= 2; ++k) {
            const std::string& t = bubble->lbNotice(k)->getString();
            // A start is recognised by a changed label, which works because the five texts all
            // differ.
            if (t != last[k]) starts.push_back({engine::Director::getInstance()->getTotalTime(), k, t});
            last[k] = t;
        }
        // Once true it stays true: a notice lasts longer than the 0.7 s gap, so neighbours in the
        // two slots must overlap at some frame.
        bothUp = bothUp || (bubble->nodeNotice(1)->isVisible() && bubble->nodeNotice(2)->isVisible());
    }
    ASSERT_EQ(starts.size(), 5u);
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i].slot, i % 2 == 0 ? 1 : 2) << i;
        EXPECT_EQ(starts[i].text, "vật phẩm " + std::to_string(i + 1));
        if (i > 0) {
            // The upper bound leaves room for a start that has to wait for the next whole frame
            // after 0.7 s.
            EXPECT_GE(starts[i].at - starts[i - 1].at, 0.69);
            EXPECT_LE(starts[i].at - starts[i - 1].at, 0.74);
        }
    }
    EXPECT_TRUE(bothUp);
    EXPECT_TRUE(bubble->noticeMsg().empty());
}

TEST_F(kqBubbleTest, NoticeRisesWhileItFadesAndThenHides) {
    // The second argument is the slot used last and the result is the slot taken: 0 gives 1, 1
    // gives 2 and 2 goes back to 1.
    const int slot = bubble->insertBubbleMsg("Đã dùng 3 bình máu", 0);
    ASSERT_EQ(slot, 1);
    engine::Node* node = bubble->nodeNotice(1);
    const float width = bubble->spriteNoticeBg(1)->getContentSize().width;
    EXPECT_FLOAT_EQ(width, 120 + bubble->lbNotice(1)->getContentSize().width + 120);
    EXPECT_FLOAT_EQ(node->getPositionX(), -width / 2);
    EXPECT_EQ(node->getOpacity(), 0);
    // At 0.6 s the notice is opaque and at rest, at 0.85 s it is rising and fading, and by 1.2 s
    // it is hidden 60 points up.
    h.stepSeconds(0.6);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getPositionY(), 0, 0.01);
    h.stepSeconds(0.25);
    EXPECT_GT(node->getPositionY(), 0);
    EXPECT_LT(node->getOpacity(), 255);
    h.stepSeconds(0.35);
    EXPECT_FLOAT_EQ(node->getPositionY(), 60);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(bubble->insertBubbleMsg("x", 1), 2);
    EXPECT_EQ(bubble->insertBubbleMsg("x", 2), 1);
}

TEST_F(kqBubbleTest, NoticesWaitWhileNoMainSceneDrivesThePump) {
    // pumpNotices is left out on purpose, so time passes but nothing takes the message off the
    // queue.
    bubble->bubbleNoticeInfo("chờ");
    h.stepSeconds(2);
    EXPECT_EQ(bubble->noticeMsg().size(), 1u);
    EXPECT_FALSE(bubble->nodeNotice(1)->isVisible());
}

}  // namespace
