// The feature windows the model opens by the requests their feature registers: rows of the main
// scene's window table, and the reveal whose close leads on to what the answer left for it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/shop/kqShopScreens.hpp"
#include "game/gamelogic/activity/kqActivenessWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqNewFuncOpenWnd.hpp"
#include "game/gamelogic/city/kqNewRoleLevelWnd.hpp"
#include "game/gamelogic/city/kqNewFuncWnds.hpp"
#include "game/gamelogic/hero/kqHeroNewShowWnd.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/shop/kqVipLevelUpWnd.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

// Sends the model's screen requests through kqScreens and checks what the main scene's windows
// make of them. Some requests open a window, some ask whether one shows, and some carry news for a
// window that may be closed. The value returned by show answers the asking kind. Windows are kept
// by the scene and used again, so a pointer taken after the first opening stays good for later
// ones, and state such as a disabled button or a close callback must be renewed by each opening.
class FeatureWndsTest : public gametest::GameTest {
protected:
    FeatureWndsTest() {
        scene = engine::make<kqMainScene>();
        scene->init();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
    }
    ~FeatureWndsTest() override {
        // The scene is freed while the fixture's own reference still holds it; the global one is
        // dropped after that, so the next test does not start with a freed scene.
        scene->free();
        g_MainScene.reset();
    }
    kqPlaceholderWnd* held(kqWndId id) const { return scene->getWnd<kqPlaceholderWnd>(id); }
    void close(kqWndId id) { h.tapNode(held(id)->closeButton()); }

    engine::RefPtr<kqMainScene> scene;
};

TEST_F(FeatureWndsTest, FeatureWindowsOpenAsTheirRowsAndAnswerWhetherTheyShow) {
    EXPECT_FALSE(kqScreens::show(kqIsActivenessShowing{}));
    kqScreens::show(kqShowActiveness{});
    auto* activeness = scene->getWnd<kqActivenessWnd>(kqWnd::Activeness);
    ASSERT_NE(activeness, nullptr);
    EXPECT_TRUE(kqScreens::show(kqIsActivenessShowing{}));
    h.tapNode(activeness->btnClose());
    EXPECT_FALSE(kqScreens::show(kqIsActivenessShowing{}));

    // The VIP level-up window takes a bought gift only while it shows.
    kqScreens::show(kqVipGiftBuyAck{});
    EXPECT_EQ(held(kqWnd::VipLevelUp), nullptr);
    kqScreens::show(kqShowVipLevelUp{3});
    auto* levelUp = scene->getWnd<kqVipLevelUpWnd>(kqWnd::VipLevelUp);
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->level(), 3);
    kqScreens::show(kqVipGiftBuyAck{});
    EXPECT_FALSE(levelUp->btnBuy()->isEnabled());
    kqScreens::show(kqShowVipLevelUp{4});
    EXPECT_TRUE(levelUp->btnBuy()->isEnabled()) << "a new rise enables it again";
    levelUp->hide();
    // The opening for level 4 left the button enabled, so a disabled button after this request
    // would mean that the hidden window had handled it.
    kqScreens::show(kqVipGiftBuyAck{});
    EXPECT_TRUE(levelUp->btnBuy()->isEnabled()) << "hidden, it is left alone";
}

TEST_F(FeatureWndsTest, TheRevealsCloseLeadsOnOnceAndOnlyForItsOwnOpening) {
    int closed = 0;
    kqScreens::show(kqShowHeroNewShowWnd{
        nlohmann::ordered_json::parse(R"([{"TemplateId": 1005, "Star": 1, "IsFrag": false}])"), [&] { ++closed; }});
    auto* reveal = scene->getWnd<kqHeroNewShowWnd>(kqWnd::HeroNewShow);
    ASSERT_NE(reveal, nullptr);
    // The wait lets the reveal of the one hero run through without a touch, which shows that time
    // alone does not call the callback.
    h.stepSeconds(1.3);
    EXPECT_EQ(closed, 0) << "the popup waits for the last hero";
    h.tapNode(reveal->touchButton());
    EXPECT_EQ(closed, 1);

    // Another opener's reveal of the same window leads nowhere.
    kqScreens::show(kqShowHeroNewShowWnd{
        nlohmann::ordered_json::parse(R"([{"TemplateId": 1006, "Star": 1, "IsFrag": false}])"), nullptr});
    // This opening passed a null callback. The count staying at 1 after its close shows that the
    // first opening's callback was not kept by the window.
    h.stepSeconds(1.3);
    h.tapNode(reveal->touchButton());
    EXPECT_FALSE(reveal->isShow());
    EXPECT_EQ(closed, 1);

    int levelUps = 0;
    kqScreens::show(kqShowNewRoleLevel{[&] { ++levelUps; }});
    auto* banner = scene->getWnd<kqNewRoleLevelWnd>(kqWnd::NewRoleLevel);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->wndType(), 3);
    // Closing the banner runs the callback given with the request, and the count of 1 shows that
    // it ran once.
    h.tapNode(banner->btnClose());
    EXPECT_EQ(levelUps, 1);
}

}  // namespace
