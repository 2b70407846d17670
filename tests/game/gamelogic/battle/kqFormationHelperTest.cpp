/*
 * Drives the formation badge animation, the guide finger's wiggle and the bonus bubbles by
 * stepping the harness clock, then checks scale, opacity, position and visibility at chosen
 * moments. The fixture puts a badge sprite, with a name sprite as its child, into a running scene,
 * so the actions advance as time is stepped. The bubble test works on table records instead, and
 * checks the computed texts before the bubbles that show them.
 */
#include "game/gamelogic/battle/kqFormationHelper.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <gtest/gtest.h>

#include "engine/Sprite.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamelogic/battle/kqFormationBubble.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

class FormationBadgeTest : public playertest::PlayerTest {
protected:
    FormationBadgeTest() {
        director()->runWithScene(scene.get());
        badge = engine::Sprite::create();
        name = engine::Sprite::create();
        badge->addChild(name.get());
        scene->addChild(badge.get());
    }
    engine::RefPtr<engine::Sprite> badge, name;
};

TEST_F(FormationBadgeTest, NoFormationOrNoLevelHidesTheBadge) {
    struct Case {
        int formationId, level;
    } cases[] = {{0, 3}, {2001, 0}, {2001, -1}};
    for (const Case& c : cases) {
        // Shown again before every case, so a hidden badge afterwards is the call's doing and not
        // left over from the case before.
        badge->setVisible(true);
        EXPECT_FALSE(kqFormationHelper::formationAnimShow(badge.get(), name.get(), c.formationId, c.level));
        EXPECT_FALSE(badge->isVisible());
    }
}

TEST_F(FormationBadgeTest, TheBadgePopsInHoldsAndHidesItself) {
    ASSERT_TRUE(kqFormationHelper::formationAnimShow(badge.get(), name.get(), 2003, 1));
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(name->isVisible());
    ASSERT_TRUE(badge->getTexture());
    EXPECT_FLOAT_EQ(badge->getScaleX(), 3);
    EXPECT_EQ(badge->getOpacity(), 0);
    h.stepSeconds(0.2);
    EXPECT_NEAR(badge->getScaleX(), 1.03, 0.05);  // into the bounce after the 0.125 s pop
    EXPECT_EQ(badge->getOpacity(), 255);
    // 1.3 s have passed by now; one more pop length takes the badge past its end.
    h.stepSeconds(1.1);
    EXPECT_TRUE(badge->isVisible());  // still holding
    h.stepSeconds(kqFormationHelper::kBadgePopSeconds);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FLOAT_EQ(badge->getScaleX(), 2);
}

TEST_F(FormationBadgeTest, TheGuideFingerWigglesAboutItsPointForGood) {
    createFingerMoveAction(badge.get(), engine::Vec2(100, 200));
    // The corner lies 8 points left of and 8 above the given point (100, 200), hence 92 and 208.
    h.stepSeconds(0.45);
    EXPECT_NEAR(badge->getPosition().x, 92, 0.5);
    EXPECT_NEAR(badge->getPosition().y, 208, 0.5);
    // Every later round pauses at the same corner; in between the finger stays in the box.
    for (int round = 0; round < 3; ++round) {
        for (int frame = 0; frame < 27; ++frame) {
            h.stepFrames(1);
            EXPECT_GE(badge->getPosition().x, 92 - 0.01);
            EXPECT_LE(badge->getPosition().x, 108 + 0.01);
        }
        EXPECT_NEAR(badge->getPosition().x, 92, 0.5);
        EXPECT_NEAR(badge->getPosition().y, 208, 0.5);
    }
    EXPECT_EQ(badge->getNumberOfRunningActions(), 1u);
}

TEST_F(FormationBadgeTest, TheBonusBubblesFloatEachBonusAndHideAfterThreeSeconds) {
    config->put<kqTechTable>();
    // A reference into the table, so the change to attrGrowth2 further down reaches the next
    // showFormationType call.
    kqTechRecord& tech = config->edit<kqTechTable>().records[2001];
    tech.templateId = 2001;
    tech.attrType1 = 1;
    tech.attrBase1 = 10;
    tech.attrGrowth1 = 5;
    tech.attrType2 = 2;
    tech.attrBase2 = 0;
    tech.attrGrowth2 = 0;  // no second bonus
    EXPECT_EQ(kqFormationBubble::bonusTexts(2001, 2).size(), 1u);
    // Base plus growth times level: 10 + 5 * 2 = 20.
    EXPECT_NE(kqFormationBubble::bonusTexts(2001, 2)[0].find("+20"), std::string::npos);
    EXPECT_TRUE(kqFormationBubble::bonusTexts(2001, 0).empty());
    EXPECT_TRUE(kqFormationBubble::bonusTexts(2999, 2).empty());

    auto bubble = kqFormationBubble::create();
    scene->addChild(bubble.get());
    bubble->showFormationType(2001, 0);
    EXPECT_FALSE(bubble->isVisible());
    // The second bonus is now 0 + 1 * 3 = 3, no longer zero, so two bubbles float.
    tech.attrGrowth2 = 1;
    bubble->showFormationType(2001, 3);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->getChildrenCount(), 2u);
    h.stepSeconds(kqFormationBubble::kShowSeconds + 0.1);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(bubble->getChildrenCount(), 0u);  // each bubble removed itself
}

}  // namespace
