// The main scene's window stack, its darkening of the city, its frame update and the windows
// of its window table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Label.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"
#include "game/gamelogic/shop/kqShopWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqNewFuncWnds.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/shop/kqVipRechargeWnd.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

// Runs the scene with a recorder in the city's slot, which writes darkening and lighting down as
// text instead of acting on them. Tests open windows through the scene or the kqWnd openers, then
// compare the last recorded call, the scene's list of watched windows and the static list of
// windows made temporarily invisible. The city is marked as a main-layer window, so hideAll()
// leaves it listed and the tests can count from a known base of one entry. The full-screen check
// takes effect in updateWnds(), so tests on the city's visibility call that first.
class RecordingCity : public kqMainWnd {
public:
    void onDark(bool showHead, bool showRes) override {
        calls.push_back(std::string("dark head=") + (showHead ? "1" : "0") + " res=" + (showRes ? "1" : "0"));
    }
    void onLight() override { calls.push_back("light"); }
    // Empty text means nothing has been recorded yet, which differs from "light".
    std::string last() const { return calls.empty() ? "" : calls.back(); }
    std::vector<std::string> calls;
};

class MainSceneTest : public gametest::GameTest {
protected:
    // The city is put in the Main slot before it is shown, so the scene already knows it as its
    // city when the show reaches it. A test therefore begins with a lit city and no other window
    // opened by the fixture.
    MainSceneTest() {
        scene = engine::make<kqMainScene>();
        scene->init();
        director()->runWithScene(scene.get());
        city = engine::make<RecordingCity>();
        city->initBase();
        city->setMainLayer(true);
        scene->setWnd(kqWnd::Main, city);
        city->show(scene.get());
    }
    // One test frees the scene itself, so free() has to bear a second call here. It also empties
    // the static list, which would otherwise carry windows over into the next test.
    ~MainSceneTest() override {
        scene->free();
        g_MainScene.reset();
    }

    // Every window is built now: in the world intro's row (a plain modal row without a frame
    // update) a placeholder of its class stands in, held where the opener would make the
    // window, so the stack treats it as it treats the row's window.
    void hold(kqWndId id) {
        // A window already in the slot is kept, so calling this twice does not replace it. The id
        // must have a row in the table, since the result of find() is dereferenced directly.
        if (!scene->getWnd(id)) scene->setWnd(id, kqPlaceholderWnd::create(kqWndTable::get().find(id)->className));
    }
    // The placeholder must be in the slot before openWnd() runs, or the scene would make the row's
    // own window. Callers use the returned pointer for GuideWorld alone; for other ids they want
    // just the opening.
    kqPlaceholderWnd* open(kqWndId id) {
        if (id == kqWnd::GuideWorld) hold(id);
        return scene->openWnd<kqPlaceholderWnd>(id);
    }
    kqPlaceholderWnd* held(kqWndId id) const { return scene->getWnd<kqPlaceholderWnd>(id); }
    // Counts entries instead of searching for one, so a window listed twice gives 2 and fails a
    // test that expects 1.
    size_t listed(const kqBaseWnd* wnd) const {
        return static_cast<size_t>(std::count(scene->watchWndList().begin(), scene->watchWndList().end(), wnd));
    }
    // Same count for the static list that setWndListVisible(false) fills; it belongs to the class,
    // not to one scene.
    static size_t remembered(const kqBaseWnd* wnd) {
        const auto& list = kqMainScene::visibleWndList();
        return static_cast<size_t>(std::count(list.begin(), list.end(), wnd));
    }

    engine::RefPtr<kqMainScene> scene;
    engine::RefPtr<RecordingCity> city;
};

// The flags combine by "and": ShopList gives 1 and 1, Activeness gives 0 and 0, so both open give
// 0 and 0. Hiding Activeness works the result out again from what remains, giving 1 and 1, and
// with no darkening window left the city is lit.
TEST_F(MainSceneTest, TheHeadPanelShowsOnlyWhenEveryDarkeningWindowKeepsIt) {
    kqBaseWnd* keeps = scene->openWnd(kqWnd::ShopList);  // darkens, keeps head and money bar
    ASSERT_NE(keeps, nullptr);
    EXPECT_EQ(city->last(), "dark head=1 res=1");
    kqBaseWnd* hides = scene->openWnd(kqWnd::Activeness);  // darkens, hides both
    ASSERT_NE(hides, nullptr);
    EXPECT_EQ(city->last(), "dark head=0 res=0");
    hides->hide();
    EXPECT_EQ(city->last(), "dark head=1 res=1");
    keeps->hide();
    EXPECT_EQ(city->last(), "light");
    // A window that does not darken leaves the city lit.
    scene->openWnd(kqWnd::RuleCommon);
    EXPECT_EQ(city->last(), "light");
}

TEST_F(MainSceneTest, ACoveredOpenerStopsDarkeningAndComesBackOnceWhenTheNewWindowHides) {
    kqBaseWnd* opener = scene->openWnd(kqWnd::Activeness);
    kqBaseWnd* next = scene->openWnd(kqWnd::ShopList);
    // Making the opener invisible keeps its entry in the list but takes it out of the darkening
    // result. Setting it as the previous window is what brings it back when the new one hides.
    opener->setVisibleWithBackGround(false);
    next->setPrevWnd(opener);
    EXPECT_EQ(city->last(), "dark head=1 res=1");  // the replacing window decides alone
    EXPECT_EQ(listed(opener), 1u);
    const size_t before = city->calls.size();
    next->hide();
    // Exactly one more call: hiding the new window and restoring the opener must reach the city as
    // a single change, with no "light" in between.
    EXPECT_EQ(city->calls.size(), before + 1);
    EXPECT_EQ(city->last(), "dark head=0 res=0");
    EXPECT_TRUE(opener->visibleState());
    EXPECT_EQ(listed(next), 0u);
}

TEST_F(MainSceneTest, HideAllLeavesMainLayerWindowsOnScreen) {
    kqBaseWnd* power = scene->openWnd(kqWnd::FightPower);
    kqBaseWnd* award = scene->openWnd(kqWnd::ArenaRankUp);
    kqPlaceholderWnd* cat = open(kqWnd::GuideWorld);
    kqBaseWnd* shop = scene->openWnd(kqWnd::Shop);
    EXPECT_FALSE(scene->isShowMain());
    scene->hideAll();
    EXPECT_FALSE(cat->isShow());
    EXPECT_FALSE(shop->isShow());
    EXPECT_EQ(listed(cat) + listed(shop), 0u);
    EXPECT_TRUE(power->isShow());
    EXPECT_TRUE(award->isShow());
    EXPECT_EQ(listed(power), 1u);
    EXPECT_EQ(listed(award), 1u);
    EXPECT_EQ(listed(city.get()), 1u);
    // Two main-layer windows are still listed here, yet the city counts as shown, so windows of
    // that layer do not cover it.
    EXPECT_TRUE(scene->isShowMain());
    // Hidden, not freed: the next opening reuses the window.
    EXPECT_EQ(scene->openWnd(kqWnd::GuideWorld), cat);
}

TEST_F(MainSceneTest, AFreedWindowLeavesNoEntryInEitherListAndIsMadeAfreshNextTime) {
    kqBaseWnd* shop = scene->openWnd(kqWnd::Shop);
    open(kqWnd::Pata);
    // Puts the shop in the static list as well, so that freeing it has two lists to clear.
    kqMainScene::setWndListVisible(false);
    ASSERT_EQ(remembered(shop), 1u);
    kqWnd::showWarForce(*scene, 0, 1);  // frees the heavy windows, the shop and the tower among them
    EXPECT_EQ(scene->getWnd(kqWnd::Shop), nullptr);
    EXPECT_EQ(scene->getWnd(kqWnd::Pata), nullptr);
    EXPECT_NE(scene->getWnd(kqWnd::WarForce), nullptr);
    // These loops dereference the entries, so both lists may hold live windows only. A leftover
    // entry would also be touched by setWndListVisible(true) below.
    for (const kqBaseWnd* w : scene->watchWndList()) EXPECT_NE(w->getName(), "kqShopWnd");
    for (const kqBaseWnd* w : kqMainScene::visibleWndList()) EXPECT_NE(w->getName(), "kqShopWnd");
    EXPECT_FALSE(scene->isShowMain());  // the chapter window is open
    kqMainScene::setWndListVisible(true);
    scene->hideAll();
    EXPECT_EQ(scene->watchWndList().size(), 1u);  // the city alone

    // With the slot empty, the opener has to make a new shop and still set the requested page on
    // it.
    kqWnd::showShop(*scene, EShopType::EShopType_Battle);
    kqShopWnd* again = scene->getWnd<kqShopWnd>(kqWnd::Shop);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, shop);
    EXPECT_EQ(again->shopType(), EShopType::EShopType_Battle);
}

TEST_F(MainSceneTest, TheFrameUpdateReachesHeldWindowsShownOrHiddenAndNoOthers) {
    // Held in a row with a frame update, never shown.
    struct CountingWnd : kqBaseWnd {
        // Ignores the elapsed time and counts calls, so two updates must give exactly 2 whatever
        // step is passed.
        void onFrameUpdate(double) override { ++frames; }
        int frames = 0;
    };
    auto cat = engine::make<CountingWnd>();
    cat->initBase();
    // Placed in the slot without being shown: the update depends on the row, not on the window
    // being on screen. The second window proves the reverse, being shown but getting no update.
    scene->setWnd(kqWnd::GuidePlot, cat);
    kqPlaceholderWnd* tili = open(kqWnd::GuideWorld);  // held, but not on the update list
    scene->updateWnds(0.1);
    scene->updateWnds(0.1);
    EXPECT_EQ(cat->frames, 2);
    EXPECT_EQ(tili->frameUpdates(), 0);
}

TEST_F(MainSceneTest, AFullScreenWindowHidesTheCityOnlyWhileItIsOnScreen) {
    kqBaseWnd* recharge = scene->openWnd(kqWnd::VipRecharge);
    ASSERT_NE(recharge, nullptr);
    // Opening the window does not hide the city by itself; the next update does, and a step of
    // zero is enough. The city is then no longer drawn, but it keeps its shown state and its list
    // entry.
    scene->updateWnds(0.0);
    EXPECT_FALSE(city->isVisible());
    EXPECT_TRUE(city->isShow());
    EXPECT_EQ(listed(city.get()), 1u);

    // Made invisible by the where-to-obtain rows: the city is drawn again, but stays dark and
    // covered.
    kqMainScene::setWndListVisible(false);
    scene->updateWnds(0.0);
    EXPECT_TRUE(city->isVisible());
    EXPECT_FALSE(scene->isShowMain());
    EXPECT_EQ(city->last(), "dark head=0 res=0");
    // Restoring the windows does not hide the city at once either; the update that follows finds
    // the full-screen window visible again.
    kqMainScene::setWndListVisible(true);
    scene->updateWnds(0.0);
    EXPECT_FALSE(city->isVisible());

    recharge->hide();
    scene->updateWnds(0.0);
    EXPECT_TRUE(city->isVisible());
    EXPECT_TRUE(scene->isShowMain());
}

TEST_F(MainSceneTest, EveryRowOpensItsWindowOnceAndHoldsIt) {
    for (const kqWndRow& row : kqWndTable::get().rows()) {
        SCOPED_TRACE(std::string(row.id.name()));
        kqBaseWnd* wnd = scene->openWnd(row.id);
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(scene->getWnd(row.id), wnd);
        EXPECT_EQ(scene->getOrMakeWnd(row.id), wnd) << "made once, then kept";
        // Null for a row whose real window is built, which the checks below use to tell the two
        // kinds apart.
        auto* stand = dynamic_cast<kqPlaceholderWnd*>(wnd);
        if (!row.builtYet()) {
            ASSERT_NE(stand, nullptr) << "a row not built yet opens the placeholder";
            EXPECT_EQ(stand->className(), row.className);
        }
        // A window that shows itself is only made; every other one is on screen, modal exactly
        // when its row says so (a stand-in that does not cover the screen always: its small
        // panel is a dialog), and hides the city exactly when it is full-screen.
        scene->updateWnds(0.1);
        if (row.flags.showsItself) {
            EXPECT_FALSE(wnd->isShow());
            EXPECT_EQ(wnd->modelLayer(), nullptr);
        } else {
            EXPECT_TRUE(wnd->isShow());
            EXPECT_EQ(wnd->modelLayer() != nullptr, row.flags.modal || (stand && !row.flags.fullScreen));
            EXPECT_EQ(city->isVisible(), !row.flags.fullScreen);
        }
        // Clears the screen before the next row, so a full-screen window left open cannot hide the
        // city during that row's check.
        scene->hideAll();
    }
    // An id without a row gives null and one log line, not a placeholder.
    EXPECT_EQ(scene->openWnd(kqWndId("wndNothing")), nullptr);
    EXPECT_EQ(countLogs("no window row wndNothing"), 1);
}

TEST_F(MainSceneTest, OpeningTwiceRefreshesOneWindowInOneSlot) {
    hold(kqWnd::GuideWorld);
    kqWnd::openPlaceholder(*scene, kqWnd::GuideWorld, {"refresh"});
    kqPlaceholderWnd* daily = held(kqWnd::GuideWorld);
    kqWnd::openPlaceholder(*scene, kqWnd::GuideWorld, {"refresh"});
    EXPECT_EQ(held(kqWnd::GuideWorld), daily);
    EXPECT_EQ(listed(daily), 1u);
    // The second opening runs its calls on the same window, so the record grows to two entries
    // instead of starting over.
    EXPECT_EQ(daily->calls(), (std::vector<std::string>{"refresh", "refresh"}));
    // Two openers of one window share it and switch its page.
    kqWnd::showVipSpecial(*scene);
    auto* vip = scene->getWnd<kqVipRechargeWnd>(kqWnd::VipRecharge);
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(vip->vipSpecialShown());
    kqWnd::showVipRecharge(*scene);
    EXPECT_EQ(scene->getWnd<kqVipRechargeWnd>(kqWnd::VipRecharge), vip);
    EXPECT_FALSE(vip->vipSpecialShown());
    EXPECT_EQ(listed(vip), 1u);
}

TEST_F(MainSceneTest, TheLevelUpBannerIsShownAfreshOnEveryCall) {
    kqWnd::showNewRoleLevel(*scene, 0, 3);
    kqBaseWnd* banner = scene->getWnd(kqWnd::NewRoleLevel);
    ASSERT_NE(banner, nullptr);
    int shows = 0, hides = 0;
    // The callbacks are set after the first showing, so they count the second call alone: one hide
    // followed by one show. The window is therefore closed and reopened, not left standing, and
    // ends on top of the list.
    banner->setShowCallback([&] { ++shows; });
    banner->setHideCallback([&] { ++hides; });
    kqWnd::showNewRoleLevel(*scene, 0, 3);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(listed(banner), 1u);
    EXPECT_EQ(scene->watchWndList().back(), banner);
}

TEST_F(MainSceneTest, NoWelcomeBackForARoleWithoutAName) {
    scene->popupWelcomeback();
    kqBaseWnd* popup = scene->getWnd(kqWnd::Welcomeback);
    // The window is made and held even though it stays hidden, so a filled slot does not mean the
    // popup was shown.
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isShow());
    EXPECT_TRUE(popup->isMainLayer());
}

TEST_F(MainSceneTest, FreeEmptiesEveryFieldAndBothLists) {
    open(kqWnd::GuideWorld);
    open(kqWnd::Chat);
    // Fills the static list first; without this the last check would pass on a list that was empty
    // anyway.
    kqMainScene::setWndListVisible(false);
    scene->free();
    EXPECT_EQ(scene->mainWnd(), nullptr);
    EXPECT_EQ(scene->getWnd(kqWnd::GuideWorld), nullptr);
    EXPECT_EQ(scene->getWnd(kqWnd::Chat), nullptr);
    EXPECT_TRUE(scene->watchWndList().empty());
    EXPECT_TRUE(kqMainScene::visibleWndList().empty());
}

}  // namespace

namespace {

TEST_F(MainSceneTest, EnteringTheCityFreesTheRoleCreationWindowsAndListsTheCityOnce) {
    kqBaseWnd* create = scene->openWnd(kqWnd::RoleCreate);
    ASSERT_NE(scene->openWnd(kqWnd::GuidePlotDialog), nullptr);
    ASSERT_NE(create, nullptr);
    scene->showMain();
    EXPECT_EQ(scene->getWnd(kqWnd::RoleCreate), nullptr);
    EXPECT_EQ(scene->getWnd(kqWnd::GuidePlotDialog), nullptr);
    // The city already in the slot is shown again, not replaced, and it must not gain a second
    // entry.
    EXPECT_EQ(scene->mainWnd(), city.get());
    EXPECT_EQ(listed(city.get()), 1u);
    EXPECT_EQ(scene->watchWndList().size(), 1u);
}

TEST_F(MainSceneTest, WithoutTheCityNothingDarkensAndTheCityCountsAsCovered) {
    city->hide();
    // The fixture's own reference keeps the recorder alive after the slot is emptied, so its calls
    // can still be read. The count is taken after hide(), which leaves out anything that step
    // recorded.
    scene->setWnd(kqWnd::Main, nullptr);
    const size_t before = city->calls.size();
    kqBaseWnd* task = scene->openWnd(kqWnd::Activeness);
    EXPECT_EQ(listed(task), 1u);
    EXPECT_EQ(city->calls.size(), before);
    EXPECT_FALSE(scene->isShowMain());
    scene->updateWnds(0.1);  // the full-screen check has no city to hide
}

}  // namespace

namespace {

TEST_F(MainSceneTest, APlaceholderWindowShowsItsClassAndClosesOnItsButton) {
    kqPlaceholderWnd* tili = open(kqWnd::GuideWorld);
    ASSERT_NE(tili, nullptr);
    auto* title = dynamic_cast<engine::Label*>(tili->getChildByName("placeholderPanel")->getChildByName("placeholderTitle"));
    ASSERT_NE(title, nullptr);
    // The title is the class name that hold() took from the window table and passed to create().
    EXPECT_EQ(title->getString(), "kqGuideWorldWnd");
    ASSERT_NE(tili->closeButton(), nullptr);
    h.stepFrames(2);
    // Closes through a real tap on the button instead of a direct hide(), so the button's wiring
    // is tested too; the window must also leave the list.
    h.tapNode(tili->closeButton());
    EXPECT_FALSE(tili->isShow());
    EXPECT_EQ(listed(tili), 0u);
}

}  // namespace
