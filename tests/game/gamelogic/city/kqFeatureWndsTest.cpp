// The feature windows the model opens through the screens' presenter: rows of the main
// scene's window table, and the reveal whose close leads on to what the answer left for it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqUiPresenter.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqNewFuncOpenWnd.hpp"
#include "game/gamelogic/city/kqNewRoleLevelWnd.hpp"
#include "game/gamelogic/city/kqNewFuncWnds.hpp"
#include "game/gamelogic/city/kqPlaceholderWnd.hpp"
#include "game/gamelogic/city/kqPlaceholderWnds.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

class FeatureWndsTest : public gametest::GameTest {
protected:
    FeatureWndsTest() {
        scene = engine::make<kqMainScene>();
        scene->init();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
    }
    ~FeatureWndsTest() override {
        scene->free();
        g_MainScene.reset();
    }
    kqPlaceholderWnd* held(kqWndId id) const { return scene->getWnd<kqPlaceholderWnd>(id); }
    void close(kqWndId id) { h.tapNode(held(id)->closeButton()); }

    engine::RefPtr<kqMainScene> scene;
};

TEST_F(FeatureWndsTest, FeatureWindowsOpenAsTheirRowsAndAnswerWhetherTheyShow) {
    EXPECT_FALSE(kqUi().isFeatureWndShowing(kqFeatureWnd::Friend));
    kqUi().callFeatureWnd(kqFeatureWnd::Friend, "refreshAddFriendPanel");
    EXPECT_EQ(held(kqWnd::Friend), nullptr) << "asking a window that does not exist makes none";

    kqUi().showFeatureWnd(kqFeatureWnd::Friend);
    ASSERT_NE(held(kqWnd::Friend), nullptr);
    EXPECT_EQ(held(kqWnd::Friend)->className(), "kqFriendWnd");
    EXPECT_TRUE(kqUi().isFeatureWndShowing(kqFeatureWnd::Friend));
    kqUi().callFeatureWnd(kqFeatureWnd::Friend, "refreshAddFriendPanel");
    EXPECT_EQ(held(kqWnd::Friend)->calls(), (std::vector<std::string>{"refresh", "refreshAddFriendPanel"}));
    close(kqWnd::Friend);
    EXPECT_FALSE(kqUi().isFeatureWndShowing(kqFeatureWnd::Friend));

    kqUi().showFeatureWnd(kqFeatureWnd::VipLevelUp);
    EXPECT_EQ(held(kqWnd::VipLevelUp)->className(), "kqVipLevelUpWnd");
}

TEST_F(FeatureWndsTest, TheRevealsCloseLeadsOnOnceAndOnlyForItsOwnOpening) {
    int closed = 0;
    kqUi().showHeroNewShowWnd(nlohmann::ordered_json::parse(R"([{"TemplateId": 1005, "Star": 1}])"), [&] { ++closed; });
    ASSERT_NE(held(kqWnd::HeroNewShow), nullptr);
    EXPECT_EQ(closed, 0) << "the popup waits for the last hero";
    close(kqWnd::HeroNewShow);
    EXPECT_EQ(closed, 1);

    // Another opener's reveal of the same window leads nowhere.
    kqUi().showHeroNewShowWnd(nlohmann::ordered_json::parse(R"([{"TemplateId": 1006, "Star": 1}])"));
    close(kqWnd::HeroNewShow);
    EXPECT_EQ(closed, 1);

    int levelUps = 0;
    kqUi().showNewRoleLevel([&] { ++levelUps; });
    auto* banner = scene->getWnd<kqNewRoleLevelWnd>(kqWnd::NewRoleLevel);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->wndType, 3);
    h.tapNode(banner->btnClose);
    EXPECT_EQ(levelUps, 1);
}

}  // namespace
