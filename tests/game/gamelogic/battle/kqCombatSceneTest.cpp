#include "game/gamelogic/battle/kqCombatScene.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Sprite.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "engine/testing/Harness.hpp"

namespace {

using Json = nlohmann::ordered_json;

// A scene table of our own: the login background and a scene of still pictures.
class kqCombatSceneTest : public ::testing::Test {
protected:
    explicit kqCombatSceneTest(engine::Size frame = {1136, 640}) : h(frame) {
        layout = createLayout();
        g_Layout = layout;
        Json scenes = Json::array();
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
        scenes.push_back({{"id", 2},
                          {"bg", "image/logo/logo.png"},
                          {"fg", "image/combat/yingzi.png"},
                          {"fgPosX", 100},
                          {"fgPosY", 90},
                          {"layerList", {{{"sprite", "image/combat/yingzi.png"}, {"zorder", 3}}, {{"zorder", 4}}}}});
        cfg.m_kSceneTable = std::make_shared<const Json>(std::move(scenes));
        g_DataConfig = &cfg;
    }
    ~kqCombatSceneTest() override {
        g_DataConfig = nullptr;
        g_Layout = nullptr;
        delete layout;
    }
    static std::vector<std::pair<std::string, int>> kinds(const engine::Node& n) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& c : n.getChildren()) out.emplace_back(c->kindName(), c->getLocalZOrder());
        return out;
    }

    engine::testing::Harness h;
    kqLayout* layout = nullptr;
    kqDataConfig cfg;
};

TEST_F(kqCombatSceneTest, LoginSceneHasItsBackgroundAndALoopingLayer) {
    auto scene = kqCombatScene::create();
    scene->load(COMBAT_SCENE_LOGIN);
    // The skeletal layer wins over the picture of the same layer; the layer whose files are
    // missing is left out.
    EXPECT_EQ(kinds(*scene), (std::vector<std::pair<std::string, int>>{{"Sprite", ZORDER_BOTTOM},
                                                                       {"SkeletonAnimation", ZORDER_BOTTOM + 1}}));
    ASSERT_EQ(scene->skeletonList.size(), 1u);
    engine::TrackEntry* entry = scene->skeletonList[0]->getCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->getLoop());
    // A background exactly 640 high fills the design area.
    EXPECT_EQ(scene->getChildren()[0]->getPosition(), engine::Vec2(568, 320));
    EXPECT_EQ(scene->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(scene->getScaleX(), 1);
    EXPECT_FLOAT_EQ(scene->getChildren()[0]->getScaleX(), 1);
}

TEST_F(kqCombatSceneTest, PicturesTopEdgeAndForeground) {
    auto scene = kqCombatScene::create();
    scene->load(2);
    EXPECT_EQ(kinds(*scene), (std::vector<std::pair<std::string, int>>{
                                 {"Sprite", ZORDER_BOTTOM}, {"Sprite", 3}, {"Sprite", ZORDER_TOP - 100}}));
    // The logo is 200 high: its top edge at 670.
    EXPECT_EQ(scene->getChildren()[0]->getPosition(), engine::Vec2(568, 570));
    EXPECT_EQ(scene->getChildren()[1]->getPosition(), engine::Vec2(568, 650));
    EXPECT_EQ(scene->getChildren()[2]->getPosition(), engine::Vec2(100, 90));
}

TEST_F(kqCombatSceneTest, UnknownIdLogsAndLeavesTheSceneEmpty) {
    auto scene = kqCombatScene::create();
    scene->load(COMBAT_SCENE_LOGIN);
    scene->load(77);
    EXPECT_TRUE(h.logged("warning: invalid sceneId: 77"));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(scene->skeletonList.empty());
    EXPECT_EQ(scene->config, nullptr);
}

TEST_F(kqCombatSceneTest, FreeEmptiesTheScene) {
    auto scene = kqCombatScene::create();
    scene->load(COMBAT_SCENE_LOGIN);
    engine::RefPtr<engine::SkeletonAnimation> layer = scene->skeletonList[0];
    scene->free();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(scene->config, nullptr);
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
    for (const auto& child : scene->getChildren())
        EXPECT_NEAR(child->getScaleX(), 1.6875 / (2160.0 / 1136), 1e-5) << child->kindName();
}

}  // namespace
