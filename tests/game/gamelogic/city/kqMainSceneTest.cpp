// The main scene's window stack, its darkening of the city, its frame update and its window
// registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Label.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqPlaceholderWnd.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

class RecordingCity : public kqMainWnd {
public:
    void onDark(bool showHead, bool showRes) override {
        calls.push_back(std::string("dark head=") + (showHead ? "1" : "0") + " res=" + (showRes ? "1" : "0"));
    }
    void onLight() override { calls.push_back("light"); }
    std::string last() const { return calls.empty() ? "" : calls.back(); }
    std::vector<std::string> calls;
};

class MainSceneTest : public gametest::GameTest {
protected:
    MainSceneTest() {
        scene = engine::make<kqMainScene>();
        scene->init();
        director()->runWithScene(scene.get());
        city = engine::make<RecordingCity>();
        city->initBase();
        city->isMainLayer = true;
        scene->wndMain = city;
        city->show(scene.get());
    }
    ~MainSceneTest() override {
        scene->free();
        g_MainScene.reset();
    }

    kqPlaceholderWnd* open(const char* op) { return dynamic_cast<kqPlaceholderWnd*>(scene->openWnd(op)); }
    size_t listed(const kqBaseWnd* wnd) const {
        return static_cast<size_t>(std::count(scene->watchWndList.begin(), scene->watchWndList.end(), wnd));
    }
    static size_t remembered(const kqBaseWnd* wnd) {
        const auto& list = kqMainScene::visibleWndList;
        return static_cast<size_t>(std::count(list.begin(), list.end(), wnd));
    }

    engine::RefPtr<kqMainScene> scene;
    engine::RefPtr<RecordingCity> city;
};

TEST_F(MainSceneTest, TheHeadPanelShowsOnlyWhenEveryDarkeningWindowKeepsIt) {
    kqPlaceholderWnd* keeps = open("showRoleDetail");  // darkens, keeps head and money bar
    ASSERT_NE(keeps, nullptr);
    EXPECT_EQ(city->last(), "dark head=1 res=1");
    kqPlaceholderWnd* hides = open("showTask");  // darkens, hides both
    ASSERT_NE(hides, nullptr);
    EXPECT_EQ(city->last(), "dark head=0 res=0");
    hides->hide();
    EXPECT_EQ(city->last(), "dark head=1 res=1");
    keeps->hide();
    EXPECT_EQ(city->last(), "light");
    // A window that does not darken leaves the city lit.
    open("showRuleWnd");
    EXPECT_EQ(city->last(), "light");
}

TEST_F(MainSceneTest, ACoveredOpenerStopsDarkeningAndComesBackOnceWhenTheNewWindowHides) {
    kqPlaceholderWnd* opener = open("showTask");
    kqPlaceholderWnd* next = open("showRoleDetail");
    opener->setVisibleWithBackGround(false);
    next->setPrevWnd(opener);
    EXPECT_EQ(city->last(), "dark head=1 res=1");  // the replacing window decides alone
    EXPECT_EQ(listed(opener), 1u);
    const size_t before = city->calls.size();
    next->hide();
    EXPECT_EQ(city->calls.size(), before + 1);
    EXPECT_EQ(city->last(), "dark head=0 res=0");
    EXPECT_TRUE(opener->visibleState);
    EXPECT_EQ(listed(next), 0u);
}

TEST_F(MainSceneTest, HideAllLeavesMainLayerWindowsOnScreen) {
    kqBaseWnd* power = scene->openWnd("showFightPower");
    kqPlaceholderWnd* award = open("showArenaRankUp");
    kqPlaceholderWnd* hero = open("showHero");
    kqPlaceholderWnd* shop = open("showShop");
    EXPECT_FALSE(scene->isShowMain());
    scene->hideAll();
    EXPECT_FALSE(hero->isShow);
    EXPECT_FALSE(shop->isShow);
    EXPECT_EQ(listed(hero) + listed(shop), 0u);
    EXPECT_TRUE(power->isShow);
    EXPECT_TRUE(award->isShow);
    EXPECT_EQ(listed(power), 1u);
    EXPECT_EQ(listed(award), 1u);
    EXPECT_EQ(listed(city.get()), 1u);
    EXPECT_TRUE(scene->isShowMain());
    // Hidden, not freed: the next opening reuses the window.
    EXPECT_EQ(scene->openWnd("showHero"), hero);
}

TEST_F(MainSceneTest, AFreedWindowLeavesNoEntryInEitherListAndIsMadeAfreshNextTime) {
    kqPlaceholderWnd* shop = open("showShop");
    open("showPata");
    kqMainScene::setWndListVisible(false);
    ASSERT_EQ(remembered(shop), 1u);
    scene->openWnd("showWarForce");  // frees the heavy windows, the shop and the tower among them
    EXPECT_EQ(scene->getWnd("wndShop"), nullptr);
    EXPECT_EQ(scene->getWnd("wndPata"), nullptr);
    EXPECT_NE(scene->getWnd("wndWarForce"), nullptr);
    for (const kqBaseWnd* w : scene->watchWndList) EXPECT_NE(w->getName(), "kqShopWnd");
    for (const kqBaseWnd* w : kqMainScene::visibleWndList) EXPECT_NE(w->getName(), "kqShopWnd");
    EXPECT_FALSE(scene->isShowMain());  // the chapter window is open
    kqMainScene::setWndListVisible(true);
    scene->hideAll();
    EXPECT_EQ(scene->watchWndList.size(), 1u);  // the city alone

    kqPlaceholderWnd* again = open("showShop");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->calls, (std::vector<std::string>{"setShopTypeRefresh", "refresh", "getAutoSaleItemList"}));
}

TEST_F(MainSceneTest, TheFrameUpdateReachesHeldWindowsShownOrHiddenAndNoOthers) {
    kqPlaceholderWnd* hero = open("showHero");
    hero->hide();
    kqPlaceholderWnd* shopList = open("showShoplist");  // held, but not on the update list
    scene->updateWnds(0.1);
    scene->updateWnds(0.1);
    EXPECT_EQ(hero->frameUpdates, 2);
    EXPECT_EQ(shopList->frameUpdates, 0);
}

TEST_F(MainSceneTest, AFullScreenWindowHidesTheCityOnlyWhileItIsOnScreen) {
    kqPlaceholderWnd* hero = open("showHero");
    scene->updateWnds(0.0);
    EXPECT_FALSE(city->isVisible());
    EXPECT_TRUE(city->isShow);
    EXPECT_EQ(listed(city.get()), 1u);

    // Made invisible by the where-to-obtain rows: the city is drawn again, but stays dark and
    // covered.
    kqMainScene::setWndListVisible(false);
    scene->updateWnds(0.0);
    EXPECT_TRUE(city->isVisible());
    EXPECT_FALSE(scene->isShowMain());
    EXPECT_EQ(city->last(), "dark head=0 res=0");
    kqMainScene::setWndListVisible(true);
    scene->updateWnds(0.0);
    EXPECT_FALSE(city->isVisible());

    hero->hide();
    scene->updateWnds(0.0);
    EXPECT_TRUE(city->isVisible());
    EXPECT_TRUE(scene->isShowMain());
}

TEST_F(MainSceneTest, EveryOperationOpensItsWindowAtItsField) {
    for (const kqMainScene::WndOperation& entry : kqMainScene::wndOperations()) {
        SCOPED_TRACE(entry.op);
        kqBaseWnd* wnd = scene->openWnd(entry.op);
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(scene->getWnd(entry.field), wnd);
        if (auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd)) {
            EXPECT_EQ(stand->className, entry.className);
        }
    }
    EXPECT_EQ(scene->openWnd("showNothing"), nullptr);
    EXPECT_EQ(countLogs("no window operation showNothing"), 1);
}

TEST_F(MainSceneTest, OpeningTwiceRefreshesOneWindowInOneSlot) {
    kqPlaceholderWnd* hero = open("showHero");
    EXPECT_EQ(open("showHero"), hero);
    EXPECT_EQ(listed(hero), 1u);
    EXPECT_EQ(hero->calls, (std::vector<std::string>{"refresh", "refresh"}));
    // Two operations of one field share one window and switch its page.
    kqPlaceholderWnd* vip = open("showVipSpecial");
    EXPECT_EQ(open("showVipRecharge"), vip);
    EXPECT_EQ(vip->calls.back(), "nodeHead.onShowVipShop");
}

TEST_F(MainSceneTest, TheLevelUpBannerIsShownAfreshOnEveryCall) {
    kqPlaceholderWnd* banner = open("showNewRoleLevel");
    int shows = 0, hides = 0;
    banner->setShowCallback([&] { ++shows; });
    banner->setHideCallback([&] { ++hides; });
    open("showNewRoleLevel");
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(listed(banner), 1u);
    EXPECT_EQ(scene->watchWndList.back(), banner);
}

TEST_F(MainSceneTest, NoWelcomeBackForARoleWithoutAName) {
    scene->popupWelcomeback();
    kqBaseWnd* popup = scene->getWnd("wndWelcomeback");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isShow);
    EXPECT_TRUE(popup->isMainLayer);
}

TEST_F(MainSceneTest, FreeEmptiesEveryFieldAndBothLists) {
    open("showHero");
    open("showChat");
    kqMainScene::setWndListVisible(false);
    scene->free();
    EXPECT_EQ(scene->wndMain, nullptr);
    EXPECT_EQ(scene->getWnd("wndHero"), nullptr);
    EXPECT_EQ(scene->getWnd("wndChat"), nullptr);
    EXPECT_TRUE(scene->watchWndList.empty());
    EXPECT_TRUE(kqMainScene::visibleWndList.empty());
}

}  // namespace

namespace {

TEST_F(MainSceneTest, EnteringTheCityFreesTheRoleCreationWindowsAndListsTheCityOnce) {
    kqPlaceholderWnd* create = open("showRoleCreate");
    open("showGuidePlotDialogWnd");
    ASSERT_NE(create, nullptr);
    scene->showMain();
    EXPECT_EQ(scene->getWnd("wndRoleCreate"), nullptr);
    EXPECT_EQ(scene->getWnd("wndGuidePlotDialog"), nullptr);
    EXPECT_EQ(scene->wndMain.get(), city.get());
    EXPECT_EQ(listed(city.get()), 1u);
    EXPECT_EQ(scene->watchWndList.size(), 1u);
}

TEST_F(MainSceneTest, WithoutTheCityNothingDarkensAndTheCityCountsAsCovered) {
    city->hide();
    scene->wndMain.reset();
    const size_t before = city->calls.size();
    kqPlaceholderWnd* task = open("showTask");
    EXPECT_EQ(listed(task), 1u);
    EXPECT_EQ(city->calls.size(), before);
    EXPECT_FALSE(scene->isShowMain());
    scene->updateWnds(0.1);  // the full-screen check has no city to hide
}

}  // namespace

namespace {

TEST_F(MainSceneTest, APlaceholderWindowShowsItsClassAndClosesOnItsButton) {
    kqPlaceholderWnd* shop = open("showShop");
    ASSERT_NE(shop, nullptr);
    auto* title = dynamic_cast<engine::Label*>(shop->getChildByName("placeholderPanel")->getChildByName("placeholderTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "kqShopWnd");
    ASSERT_NE(shop->closeButton, nullptr);
    h.stepFrames(2);
    h.tapNode(shop->closeButton);
    EXPECT_FALSE(shop->isShow);
    EXPECT_EQ(listed(shop), 0u);
}

}  // namespace
