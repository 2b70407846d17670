/*
 * Checks the success banners with their effects, and the small helpers that place stars, pulse the
 * red dot and swing arrows. A banner group is created hidden under a parent; play shows it and
 * starts a timer of about 1.25 s that hides it and calls the end callback, while stop hides it and
 * drops that callback. Most checks step the harness clock and compare visibility, scale or
 * position at chosen moments, so the step lengths are tied to the durations of the actions.
 */
#include "game/gamelogic/ui/kqUIEffect.hpp"

#include <gtest/gtest.h>

#include "engine/Action.hpp"
#include "engine/Scene.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

// The layout is created before the scene runs, and the scene serves as the parent of the nodes
// under test. Actions advance only when a test steps the harness.
class UIEffectTest : public gametest::GameTest {
protected:
    UIEffectTest() {
        g_Layout = createLayout();
        scene = engine::Scene::create();
        director()->runWithScene(scene.get());
    }
    engine::RefPtr<engine::Scene> scene;
};

TEST_F(UIEffectTest, NoBannerForTheHarvestOrWithoutAParent) {
    EXPECT_FALSE(createUIEffectGroup_1(UI_EFFECT_HARVEST_SUC, scene.get()));
    EXPECT_FALSE(createUIEffectGroup_1(UI_EFFECT_LEVEL_UP_SUC, nullptr));
    // A parent alone is not enough: the kind 1 gives no group either.
    EXPECT_FALSE(createUIEffectGroup_1(1, scene.get()));
}

TEST_F(UIEffectTest, ABannerIsMadeHiddenInFrontOfItsEffect) {
    auto group = createUIEffectGroup_1(UI_EFFECT_EQUIP_GEM_INSERT_SUC, scene.get());
    ASSERT_TRUE(group);
    ASSERT_TRUE(group->texture());
    ASSERT_TRUE(group->effectAnimMgr());
    EXPECT_EQ(group->texture()->getParent(), scene.get());
    EXPECT_EQ(group->effectNode()->getParent(), scene.get());
    // Both parts stay hidden until play is called.
    EXPECT_FALSE(group->texture()->isVisible());
    EXPECT_FALSE(group->effectNode()->isVisible());
    // The banner is added after the effect, so it is drawn in front.
    const auto& children = scene->getChildren();
    EXPECT_EQ(children.back().get(), group->texture().get());
    EXPECT_NE(group->texture()->getTexture()->getKey().find("effect_gemInsertSuc.png"), std::string::npos);
}

TEST_F(UIEffectTest, PlayWithoutEffectShowsOnlyTheBannerUntilItEnds) {
    auto group = createUIEffectGroup_1(UI_EFFECT_LEVEL_UP_SUC, scene.get());
    int done = 0;
    group->play(false, [&] { ++done; });
    EXPECT_TRUE(group->texture()->isVisible());
    EXPECT_FALSE(group->effectNode()->isVisible());
    // The banner starts at a tenth of its size and has grown to full size by 0.4 s. The next steps
    // bring the clock to 1.1 s, when it is still up, and to 1.25 s, when it is gone and the
    // callback has run once.
    EXPECT_FLOAT_EQ(group->texture()->getScale(), 0.1f);
    h.stepSeconds(0.4);
    EXPECT_NEAR(group->texture()->getScale(), 1.0f, 1e-3);
    h.stepSeconds(0.7);
    EXPECT_TRUE(group->texture()->isVisible());
    EXPECT_EQ(done, 0);
    h.stepSeconds(0.15);
    EXPECT_FALSE(group->texture()->isVisible());
    EXPECT_EQ(done, 1);
}

TEST_F(UIEffectTest, PlayWithEffectRunsItsTimeline) {
    auto group = createUIEffectGroup_1(UI_EFFECT_STOVE_SUC, scene.get());
    group->play(true);
    EXPECT_TRUE(group->effectNode()->isVisible());
    // Playing with the effect also starts the animation's timeline, and the effect is hidden
    // together with the banner.
    EXPECT_EQ(group->effectAnimMgr()->getRunningSequenceName(), "Default Timeline");
    h.stepSeconds(1.25);
    EXPECT_FALSE(group->effectNode()->isVisible());
    EXPECT_FALSE(group->texture()->isVisible());
}

TEST_F(UIEffectTest, ASecondPlayKeepsTheFirstTimer) {
    auto group = createUIEffectGroup_1(UI_EFFECT_ACTIVE_SUC, scene.get());
    std::vector<std::string> done;
    group->play(true, [&] { done.push_back("first"); });
    h.stepSeconds(0.5);
    // The second play restarts the scaling but does not cancel the running timer. The first timer
    // therefore fires at 1.25 s and hides the banner when the second play is only 0.75 s old, and
    // the second callback still follows at 1.75 s. Callers that replay a group get one callback
    // for each play.
    group->play(true, [&] { done.push_back("second"); });
    EXPECT_FLOAT_EQ(group->texture()->getScale(), 0.1f);
    h.stepSeconds(0.75);  // 1.25 s after the first call
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    EXPECT_FALSE(group->texture()->isVisible());
    h.stepSeconds(0.5);  // 1.25 s after the second
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
}

TEST_F(UIEffectTest, StopHidesAtOnceAndTheEndNeverComes) {
    auto group = createUIEffectGroup_1(UI_EFFECT_EQUIP_UPGRADE_SUC, scene.get());
    int done = 0;
    group->play(true, [&] { ++done; });
    h.stepSeconds(0.3);
    group->stop();
    EXPECT_FALSE(group->texture()->isVisible());
    EXPECT_FALSE(group->effectNode()->isVisible());
    // Long past the 1.25 s at which the callback would have come.
    h.stepSeconds(2);
    EXPECT_EQ(done, 0);
}

// Makes a row of five stars, of which the first ones are visible. They all start at x = -1, so a
// star that a layout call skipped can be recognised by its position.
std::vector<engine::RefPtr<engine::Node>> makeStars(int visible) {
    std::vector<engine::RefPtr<engine::Node>> stars;
    for (int i = 0; i < 5; ++i) {
        auto star = engine::Node::create();
        star->setContentSize({30, 30});
        star->setPosition(-1, 12);
        star->setVisible(i < visible);
        stars.push_back(star);
    }
    return stars;
}

// Borrows the pointers, so the vector of references must outlive their use.
std::vector<engine::Node*> raw(const std::vector<engine::RefPtr<engine::Node>>& v) {
    std::vector<engine::Node*> out;
    for (auto& n : v) out.push_back(n.get());
    return out;
}

TEST_F(UIEffectTest, StarRowsCentredAndFromTheRight) {
    auto stars = makeStars(3);
    // Only visible stars count. Three stars of width 30 around 100 stand at 70, 100 and 130, and
    // the hidden fourth keeps its -1. Heights are not touched.
    kqUIEffect::centerStar(raw(stars), 100);
    EXPECT_FLOAT_EQ(stars[0]->getPositionX(), 70);
    EXPECT_FLOAT_EQ(stars[1]->getPositionX(), 100);
    EXPECT_FLOAT_EQ(stars[2]->getPositionX(), 130);
    EXPECT_FLOAT_EQ(stars[3]->getPositionX(), -1);
    EXPECT_FLOAT_EQ(stars[0]->getPositionY(), 12);

    // The first star stands on the given x and the others go left from it, 30 apart.
    kqUIEffect::rightStar(raw(stars), 100);
    EXPECT_FLOAT_EQ(stars[0]->getPositionX(), 100);
    EXPECT_FLOAT_EQ(stars[1]->getPositionX(), 70);
    EXPECT_FLOAT_EQ(stars[2]->getPositionX(), 40);
    // An empty row must be accepted.
    kqUIEffect::centerStar({}, 100);
}

TEST_F(UIEffectTest, TheRedDotPulsesEveryThreeSeconds) {
    auto tag = engine::Node::create();
    scene->addChild(tag.get());
    // An endless rotation is started first to show that the pulse replaces actions already
    // running. One action is left, and the rotation is still 0 after 3.1 s, where 90 degrees a
    // second would have turned the tag far round.
    tag->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)).get());
    kqUIEffect::createNotifyTagScaleAction(tag.get());
    EXPECT_EQ(tag->getNumberOfRunningActions(), 1u);
    // One pulse peaks at 1.15 after 0.3 s and is back at 1 by 0.5 s. The last step ends at 3.1 s,
    // just inside the pulse that begins at 3 s.
    h.stepSeconds(0.3);
    EXPECT_NEAR(tag->getScale(), 1.15f, 0.01f);
    h.stepSeconds(0.2);
    EXPECT_NEAR(tag->getScale(), 1.0f, 0.01f);
    h.stepSeconds(2.6);  // into the next pulse
    EXPECT_GT(tag->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(tag->getRotation(), 0);

    auto scaled = engine::Node::create();
    scene->addChild(scaled.get());
    // The pulse multiplies the base scale of each axis: 2 × 1.15 = 2.3 and 3 × 1.15 = 3.45.
    kqUIEffect::createNotifyTagScaleAction(scaled.get(), 2.0f, 3.0f);
    h.stepSeconds(0.3);
    EXPECT_NEAR(scaled->getScaleX(), 2.3f, 0.02f);
    EXPECT_NEAR(scaled->getScaleY(), 3.45f, 0.03f);
}

TEST_F(UIEffectTest, ArrowsSwingAboutWhereTheyStand) {
    auto arrow = engine::Node::create();
    arrow->setPosition(100, 50);
    scene->addChild(arrow.get());
    // The arrow swings 15 to either side of its starting x, first left to 85 at 1.2 s, then across
    // to 115 at 2.4 s.
    kqUIEffectHelper::createForceArrowMoveAction(arrow.get(), true);
    h.stepSeconds(1.2);
    EXPECT_NEAR(arrow->getPositionX(), 85, 0.5);
    h.stepSeconds(1.2);
    EXPECT_NEAR(arrow->getPositionX(), 115, 0.5);
    EXPECT_FLOAT_EQ(arrow->getPositionY(), 50);
}

TEST_F(UIEffectTest, UnregisteredEffectsAreNotConfigured) {
    EXPECT_FALSE(kqUIEffect::loadEffect(scene.get(), "ui_fengshou").has_value());
    EXPECT_TRUE(h.logged(" effect :ui_fengshou is not config"));
    // The empty result of a failed load can be handed straight to playEffect.
    kqUIEffect::playEffect(std::nullopt);
}

}  // namespace
