/*
 * Loads battle scenes from a small table built in memory and checks what ends up on the stage:
 * which children, at what z order, where, and how they are scaled to the frame. The fixture builds
 * the harness for a frame size, then the layout, then a configuration with two scenes and one
 * fighter template, and points the globals at them. Each test creates a scene, loads an id and
 * reads its children back. Two derived fixtures change only the frame, one narrower and one wider
 * than the 1136 by 640 design. Fighters are created off stage and owned by the fixture, so a scene
 * may drop them without ending their life.
 */
#include "game/gamelogic/battle/kqCombatScene.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Sprite.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battle/kqHeroBattleData.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/battleview/kqHeroView.hpp"

namespace {

using Json = nlohmann::ordered_json;

// A scene table of our own: the login background and a scene of still pictures.
class kqCombatSceneTest : public ::testing::Test {
protected:
    // The frame size goes to the harness in the initialiser list, so it is settled before
    // createLayout runs in the body.
    explicit kqCombatSceneTest(engine::Size frame = {1136, 640}) : h(frame) {
        layout = createLayout();
        g_Layout = layout;
        Json scenes = Json::array();
        // The login scene has one layer naming both a skeleton and a picture, and one whose
        // skeleton files do not exist, so one load covers the choice between the two and the
        // skipped layer.
        scenes.push_back({{"id", 1000},
                          {"bg", "scene/login/layer03/layer03.png"},
                          {"layerList",
                           {{{"json", "scene/login/layer02/scene_login_layer02.json"},
                             {"atlas", "scene/login/layer02/scene_login_layer02.atlas"},
                             {"sequenceName", "animation"},
                             {"zorder", ZORDER_BOTTOM + 1},
                             {"sprite", "image/logo/logo.png"}},
                            {{"json", "scene/missing/missing.json"},
                             {"atlas", "scene/missing/missing.atlas"},
                             {"sequenceName", "animation"},
                             {"zorder", 5}}}}});
        // The second layer here has a z order but neither a picture nor a skeleton, and must leave
        // no child behind.
        scenes.push_back({{"id", 2},
                          {"bg", "image/logo/logo.png"},
                          {"fg", "image/combat/yingzi.png"},
                          {"fgPosX", 100},
                          {"fgPosY", 90},
                          {"layerList", {{{"sprite", "image/combat/yingzi.png"}, {"zorder", 3}}, {{"zorder", 4}}}}});
        cfg.put(kqSceneCfg{std::make_shared<const Json>(std::move(scenes))});
        // One fighter template, its avatar of the same id.
        cfg.put<kqHeroTable>();
        cfg.put<kqAvatarTable>();
        rvHeroRecord hero;
        hero.id = kTemplate;
        hero.name = "hero";
        hero.avatarId = kTemplate;
        cfg.edit<kqHeroTable>().records[kTemplate] = hero;
        kqAvatarRecord avatar;
        avatar.templateID = kTemplate;
        cfg.edit<kqAvatarTable>().records[kTemplate] = avatar;
        g_DataConfig = &cfg;
    }
    // The fighters are freed while the configuration and the layout are still there. The globals
    // are cleared next, since g_DataConfig points at a member and g_Layout at the object deleted
    // last.
    ~kqCombatSceneTest() override {
        for (auto& hero : heroes) hero->free();
        heroes.clear();
        g_DataConfig = nullptr;
        g_Layout = nullptr;
        delete layout;
    }
    // Pairs of kind and z order in child order, so a single comparison checks the number of
    // children, their types and their layering.
    static std::vector<std::pair<std::string, int>> kinds(const engine::Node& n) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& c : n.getChildren()) out.emplace_back(c->kindName(), c->getLocalZOrder());
        return out;
    }

    // A fighter of the side, not yet on any stage; the fixture frees it.
    kqHero* hero(int side) {
        auto data = std::make_shared<kqHeroBattleData>();
        data->HeroBaseInfo.TemplateId = kTemplate;
        data->HeroBaseInfo.FormationIndex = 1;
        data->HeroExtraAttrInfo.HP = 100;
        engine::RefPtr<kqHero> made = kqHero::create(side, data);
        EXPECT_TRUE(made);
        // This reference keeps the fighter alive after made goes out of scope, which is what lets
        // the function return a raw pointer.
        heroes.push_back(made);
        return made.get();
    }

    static constexpr int kTemplate = 9001;
    // Declared ahead of layout, cfg and heroes, so it is built before them and destroyed after
    // them.
    engine::testing::Harness h;
    kqLayout* layout = nullptr;
    kqDataConfig cfg;
    std::vector<engine::RefPtr<kqHero>> heroes;
};

TEST_F(kqCombatSceneTest, LoginSceneHasItsBackgroundAndALoopingLayer) {
    auto scene = kqCombatScene::create();
    scene->load(COMBAT_SCENE_LOGIN);
    // The skeletal layer wins over the picture of the same layer; the layer whose files are
    // missing is left out.
    EXPECT_EQ(kinds(*scene), (std::vector<std::pair<std::string, int>>{{"Sprite", ZORDER_BOTTOM},
                                                                       {"SkeletonAnimation", ZORDER_BOTTOM + 1}}));
    ASSERT_EQ(scene->skeletonList().size(), 1u);
    engine::TrackEntry* entry = scene->skeletonList()[0]->getCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->getLoop());
    // A background exactly 640 high fills the design area.
    EXPECT_EQ(scene->getChildren()[0]->getPosition(), engine::Vec2(568, 320));
    // The frame equals the design size, so nothing is shifted or scaled; the two fixtures below
    // cover the other frames.
    EXPECT_EQ(scene->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(scene->getScaleX(), 1);
    EXPECT_FLOAT_EQ(scene->getChildren()[0]->getScaleX(), 1);
}

TEST_F(kqCombatSceneTest, PicturesTopEdgeAndForeground) {
    auto scene = kqCombatScene::create();
    scene->load(2);
    // Background, one picture layer and foreground: three children from a scene with two layers,
    // as the empty one adds none.
    EXPECT_EQ(kinds(*scene), (std::vector<std::pair<std::string, int>>{
                                 {"Sprite", ZORDER_BOTTOM}, {"Sprite", 3}, {"Sprite", ZORDER_TOP - 100}}));
    // The logo is 200 high: its top edge at 670.
    EXPECT_EQ(scene->getChildren()[0]->getPosition(), engine::Vec2(568, 570));
    EXPECT_EQ(scene->getChildren()[1]->getPosition(), engine::Vec2(568, 650));
    EXPECT_EQ(scene->getChildren()[2]->getPosition(), engine::Vec2(100, 90));
}

TEST_F(kqCombatSceneTest, UnknownIdLogsAndLeavesTheSceneEmpty) {
    auto scene = kqCombatScene::create();
    // A good scene is loaded first, so that the failed load has children, a skeleton list and a
    // configuration to clear.
    scene->load(COMBAT_SCENE_LOGIN);
    scene->load(77);
    EXPECT_TRUE(h.logged("warning: invalid sceneId: 77"));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(scene->skeletonList().empty());
    EXPECT_EQ(scene->config(), nullptr);
}

TEST_F(kqCombatSceneTest, FreeEmptiesTheScene) {
    auto scene = kqCombatScene::create();
    scene->load(COMBAT_SCENE_LOGIN);
    // Holding a reference keeps the layer alive past free, so its parent can still be asked for.
    engine::RefPtr<engine::SkeletonAnimation> layer = scene->skeletonList()[0];
    scene->free();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(scene->config(), nullptr);
}

TEST_F(kqCombatSceneTest, HeroesStandInTheirSidesOrderUnderTheBubbleLayer) {
    auto scene = kqCombatScene::create();
    scene->load(2);
    engine::RefPtr<engine::Node> bubbles = engine::Node::create();
    auto holder = engine::Node::create();
    // The bubble layer starts under another parent, so addBubbleLayer has to take it from there
    // before it can add it.
    holder->addChild(bubbles.get());
    scene->addBubbleLayer(bubbles.get());
    EXPECT_EQ(bubbles->getParent(), scene.get());
    EXPECT_EQ(bubbles->getLocalZOrder(), 11000000);
    EXPECT_EQ(holder->getChildrenCount(), 0u);

    kqHero* left = hero(ForceType::Left);
    kqHero* right = hero(ForceType::Right);
    scene->addHero(left, 23);
    // 12 + 100 = 112, which puts this hero above the left one at 23 although its given order is
    // lower.
    scene->addHero(right, 12);
    // The right side's hero is drawn 100 above the order given: above every left-side hero.
    EXPECT_EQ(left->getLocalZOrder(), 23);
    EXPECT_EQ(left->getInitZOrder(), 23);
    EXPECT_EQ(right->getLocalZOrder(), 112);
    EXPECT_EQ(right->getInitZOrder(), 112);
    ASSERT_EQ(scene->heroList().size(), 2u);
    EXPECT_EQ(scene->heroList()[0].get(), left);
    EXPECT_EQ(scene->heroList()[1].get(), right);
    // Not a second entry for a hero added again.
    scene->addHero(left, 23);
    EXPECT_EQ(scene->heroList().size(), 2u);

    // Hiding the heroes must leave the bubble layer showing.
    scene->hideHeros();
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(right->isVisible());
    EXPECT_TRUE(bubbles->isVisible());
    scene->showHeros();
    EXPECT_TRUE(left->isVisible());

    scene->removeHero(left);
    ASSERT_EQ(scene->heroList().size(), 1u);
    EXPECT_EQ(scene->heroList()[0].get(), right);
    // free empties the stage: the heroes and the bubble layer leave it, their owners keep them.
    scene->free();
    EXPECT_TRUE(scene->heroList().empty());
    EXPECT_EQ(figureParentOf(right), nullptr);
    EXPECT_EQ(bubbles->getParent(), nullptr);
}

// A failed load leaves a scene without a configuration; heroes can still be added, and their scale
// stays 1.
TEST_F(kqCombatSceneTest, HeroesAndBubblesGoOnAnEmptyScene) {
    auto scene = kqCombatScene::create();
    scene->load(77);
    kqHero* left = hero(ForceType::Left);
    scene->addHero(left, 1);
    EXPECT_EQ(figureParentOf(left), scene.get());
    EXPECT_FLOAT_EQ(left->getScaleX(), 1);
}

class kqCombatSceneFitTest : public kqCombatSceneTest {
protected:
    kqCombatSceneFitTest() : kqCombatSceneTest({1024, 768}) {}
};

TEST_F(kqCombatSceneFitTest, NarrowFrameScalesByTheWidthBetweenTheBars) {
    auto scene = kqCombatScene::create();
    scene->load(COMBAT_SCENE_LOGIN);
    EXPECT_NEAR(scene->getScaleX(), 1024.0 / 1136, 1e-5);
    EXPECT_NEAR(scene->getScaleY(), 1024.0 / 1136, 1e-5);
    // The scale is 1024 / 1136 = 0.9014, so the 640 high design takes 576.9 of the 768. Half of
    // the remaining 191.1 is the bar below, 95.55.
    EXPECT_NEAR(scene->getPositionY(), 95.5493, 1e-3);
    EXPECT_FLOAT_EQ(scene->getChildren()[0]->getScaleX(), 1);
}

class kqCombatSceneWideTest : public kqCombatSceneTest {
protected:
    kqCombatSceneWideTest() : kqCombatSceneTest({2160, 1080}) {}
};

TEST_F(kqCombatSceneWideTest, WideFrameKeepsEachPicturesProportions) {
    auto scene = kqCombatScene::create();
    scene->load(COMBAT_SCENE_LOGIN);
    EXPECT_NEAR(scene->getScaleX(), 2160.0 / 1136, 1e-5);
    EXPECT_NEAR(scene->getScaleY(), 1.6875, 1e-5);
    // The scene is stretched 1.9014 across and 1.6875 up. Each child is narrowed by 1.6875 /
    // 1.9014 = 0.8875, so across it ends at 1.9014 * 0.8875 = 1.6875, the same as up.
    for (const auto& child : scene->getChildren())
        EXPECT_NEAR(child->getScaleX(), 1.6875 / (2160.0 / 1136), 1e-5) << child->kindName();
    EXPECT_NEAR(scene->factors().horizontal, 1.9014, 1e-4);
    EXPECT_NEAR(scene->factors().vertical, 1.6875, 1e-4);
    EXPECT_NEAR(1.6875 / (2160.0 / 1136), 0.8875, 1e-4);
}

TEST_F(kqCombatSceneWideTest, AHeroIsFittedOnceAndTheBubbleLayerNever) {
    auto scene = kqCombatScene::create();
    scene->load(COMBAT_SCENE_LOGIN);
    engine::RefPtr<engine::Node> bubbles = engine::Node::create();
    scene->addBubbleLayer(bubbles.get());
    kqHero* left = hero(ForceType::Left);
    // Read before the hero is added, so the check holds whatever scale a hero is created with.
    const float before = left->getScaleX();
    scene->addHero(left, 1);
    EXPECT_NEAR(left->getScaleX(), before * 0.8875, 1e-4);
    // Already on the stage: not corrected a second time.
    scene->addHero(left, 1);
    // A second correction would give 0.8875 * 0.8875 = 0.7877 of the first scale.
    EXPECT_NEAR(left->getScaleX(), before * 0.8875, 1e-4);
    EXPECT_FLOAT_EQ(bubbles->getScaleX(), 1);
}

}  // namespace
