// The head panel and the guide tip panel as components over a node tree of their own: what the
// head panel draws, which way an amount's blink goes, and how both fade in and out.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/city/kqHeadPanel.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Tests the two panels without the city around them. The fixture builds a bare tree of labels and
// a bar sprite, each marked with the tag by which the head panel finds it, and creates the panel
// on that tree. Tests then change the player's wealth, let the panel redraw by a direct update or
// by the wealth event, and step time to look at colours and fades.
class HeadPanelTest : public roletest::RoleTest {
protected:
    HeadPanelTest() {
        root = engine::Node::create();
        scene->addChild(root.get());
        for (int tag : {kqHeadPanel::kTagName, kqHeadPanel::kTagLevel, kqHeadPanel::kTagStamina, kqHeadPanel::kTagVip,
                        kqHeadPanel::kTagGold, kqHeadPanel::kTagSilver, kqHeadPanel::kTagFood}) {
            auto label = engine::Label::create("", "ui/font/tahoma.ttf", 18);
            label->setTag(tag);
            root->addChild(label.get());
        }
        auto bar = engine::Sprite::create("image/common/btn_yellow.png");
        bar->setTag(kqHeadPanel::kTagStaminaBar);
        root->addChild(bar.get());
        g_Self->setName("Lưu Bị");
        wealth()["MoneyGold"] = 1200;
        wealth()["Junling"] = 128;
        // Comes last because the panel is made from the tagged children, so they must be in the
        // tree by now.
        panel = kqHeadPanel::create(root.get());
    }
    Json& wealth() { return (*g_GameData)["BaseInfo"]["Wealth"]; }
    // The colour the gold shows a quarter of the way into its first flash.
    engine::Color3B goldMidFlash() {
        // Three frames of 1/30 s are 0.1 s, a quarter of a flash that lasts 3.2 / 8 = 0.4 s.
        h.stepFrames(3);
        return panel->lbGold()->getColor();
    }

    engine::RefPtr<engine::Node> root;
    engine::RefPtr<kqHeadPanel> panel;
};

TEST_F(HeadPanelTest, ItDrawsThePlayerAndBlinksNothingAtFirst) {
    ASSERT_TRUE(panel && panel->lbGold() && panel->lbLevel());
    panel->update();
    EXPECT_EQ(panel->lbName()->getString(), "Lưu Bị");
    EXPECT_EQ(panel->lbLevel()->getString(), "12");
    EXPECT_EQ(panel->lbGold()->getString(), "1,200");
    auto* stamina = dynamic_cast<engine::Label*>(root->getChildByTag(kqHeadPanel::kTagStamina));
    ASSERT_NE(stamina, nullptr);
    EXPECT_EQ(stamina->getString(), "128;256");
    // 128 of 256 is half, and 48 is the width the bar's texture is cut to for that half.
    EXPECT_FLOAT_EQ(panel->spriteStaminaBar()->getTextureRect().size.width, 48);
    // The first drawing has no earlier amount to compare with, so it must not count as a rise.
    EXPECT_EQ(panel->lbGold()->getNumberOfRunningActions(), 0u);
}

TEST_F(HeadPanelTest, AFallFlashesGreenAndARiseRed) {
    panel->update();
    wealth()["MoneyGold"] = 900;
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_Wealth);
    EXPECT_EQ(panel->lbGold()->getString(), "900");
    const engine::Color3B fall = goldMidFlash();
    EXPECT_EQ(fall.g, 255);
    EXPECT_LT(fall.r, 255);
    EXPECT_LT(fall.b, 255);

    // The green blink has run only 0.1 s of its 3.2 s, so full red also shows that the new blink
    // replaces the running one.
    wealth()["MoneyGold"] = 1200;
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_Wealth);
    const engine::Color3B rise = goldMidFlash();
    EXPECT_EQ(rise.r, 255);
    EXPECT_LT(rise.g, 255);
    EXPECT_LT(rise.b, 255);
    // Eight flashes in 3.2 s, then white again.
    h.stepSeconds(3.3);
    EXPECT_EQ(panel->lbGold()->getColor(), engine::Color3B::white());
}

TEST_F(HeadPanelTest, TheGuidePanelLeavesItsParentUntilShown) {
    auto layer = engine::Node::create();
    root->addChild(layer.get());
    auto guide = kqLeftGuidePanel::create(layer.get());
    ASSERT_NE(guide, nullptr);
    // Creating the panel takes the layer out of the tree, yet the panel must remember the parent,
    // since show puts it back there.
    EXPECT_EQ(layer->getParent(), nullptr);
    guide->show();
    EXPECT_EQ(layer->getParent(), root.get());
    h.stepSeconds(0.3);
    EXPECT_EQ(layer->getOpacity(), 255);
    guide->hide();
    // The layer leaves its parent only at the end of the fade, so the time has to pass before the
    // check.
    h.stepSeconds(0.3);
    EXPECT_EQ(layer->getParent(), nullptr);
}

}  // namespace
