/*
 * Follows a window through its life: shown, covered, hidden, shown again and at last freed, both
 * plain and inside a modal layer. The tests hold their windows by RefPtr, so a window taken off
 * the scene lives on until the test lets go or frees it. Hiding and freeing are kept apart
 * throughout: a hide runs the callback and tells the main scene, while freeing does neither. The
 * city's log serves as the record of those notices, and its last entry tells which shown window
 * decides the darkening.
 */
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

#include <gtest/gtest.h>

#include "engine/Action.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqWndUtil.hpp"
#include "tests/game/gamelogic/wnd/WndTestSupport.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"

namespace {

using wndtest::TestWnd;
using BaseWndTest = wndtest::WndTest;

TEST_F(BaseWndTest, ShowPutsTheWindowOnItsParentAndTellsTheMainScene) {
    auto wnd = TestWnd::create();
    EXPECT_FALSE(wnd->isShow());
    wnd->show(scene.get());
    EXPECT_EQ(wnd->getParent(), scene.get());
    EXPECT_TRUE(wnd->isShow());
    EXPECT_TRUE(wnd->visibleState());
    EXPECT_TRUE(wnd->isCascadeOpacityEnabled());
    EXPECT_EQ(wnd->shows, 1);
    EXPECT_EQ(listed(wnd.get()), 1u);
    // The whole log is compared, so one show must send exactly one notice, and a window without a
    // dark layer sends it as "light".
    EXPECT_EQ(city->calls, std::vector<std::string>{"light"});
}

TEST_F(BaseWndTest, ShowOnAShownWindowOnlyMakesItVisible) {
    auto wnd = TestWnd::create();
    wnd->show(scene.get());
    wnd->setVisibleWithBackGround(false);
    // Taken after the covering call, because that call can notify the city itself and must not be
    // counted against the second show.
    const size_t notices = city->calls.size();
    auto other = engine::Node::create();
    // A second show with another parent does not move the window: it stays on the scene, and
    // neither the show callback nor a notice is repeated.
    wnd->show(other.get());
    EXPECT_TRUE(wnd->isVisible());
    EXPECT_TRUE(wnd->visibleState());
    EXPECT_EQ(wnd->getParent(), scene.get());
    EXPECT_EQ(wnd->shows, 1);
    EXPECT_EQ(listed(wnd.get()), 1u);
    EXPECT_EQ(city->calls.size(), notices);
}

TEST_F(BaseWndTest, HideTakesTheWindowOffAndKeepsIt) {
    auto wnd = TestWnd::create();
    wnd->show(scene.get());
    // An action that never ends by itself, so the count checked after the hide can drop only if
    // the hide removes it.
    wnd->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)).get());
    wnd->hide();
    EXPECT_EQ(wnd->getParent(), nullptr);
    EXPECT_FALSE(wnd->isShow());
    EXPECT_FALSE(wnd->visibleState());
    // isShow and isVisible differ here: hiding detaches the window but leaves its own visible flag
    // set, ready for the next show.
    EXPECT_TRUE(wnd->isVisible());
    EXPECT_EQ(wnd->hides, 1);
    EXPECT_EQ(listed(wnd.get()), 0u);
    // Taken off without clean-up: its actions wait for the next show.
    EXPECT_EQ(wnd->getNumberOfRunningActions(), 1u);
    wnd->show(scene.get());
    EXPECT_EQ(wnd->shows, 2);
}

// Hide has no guard for a window that is not up, so a hide callback must cope with being called
// without a show before it.
TEST_F(BaseWndTest, HideOfAWindowNeverShownStillCallsBackAndNotifies) {
    auto wnd = TestWnd::create();
    wnd->hide();
    EXPECT_EQ(wnd->hides, 1);
    EXPECT_EQ(city->calls, std::vector<std::string>{"light"});
}

TEST_F(BaseWndTest, AModalWindowGoesOnTopInItsOneLayer) {
    auto below = TestWnd::create();
    below->show(scene.get());
    auto wnd = TestWnd::create();
    wnd->setModel(true);
    ModalLayer* layer = wnd->modelLayer();
    ASSERT_NE(layer, nullptr);
    // Asking twice must keep the first layer; a new one would leave pointers to the old layer
    // stale.
    wnd->setModel(true);
    EXPECT_EQ(wnd->modelLayer(), layer);

    wnd->show(scene.get());
    // A shown modal window hangs two levels deep, scene to layer to window, so its direct parent
    // is the layer and not the node passed to show.
    EXPECT_EQ(wnd->getParent(), layer);
    EXPECT_EQ(layer->getParent(), scene.get());
    EXPECT_GT(layer->getLocalZOrder(), below->getLocalZOrder());
    // Modal layers stay under ZORDER_TOP, the place where the toast and the ticker put themselves.
    EXPECT_LT(layer->getLocalZOrder(), ZORDER_TOP);
    EXPECT_TRUE(layer->isModel());

    // Hiding takes the layer off the scene and ends its modal state, yet the window keeps that
    // same layer for its next show.
    wnd->hide();
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(layer->isModel());
    wnd->show(scene.get());
    EXPECT_EQ(layer->getParent(), scene.get());
    EXPECT_EQ(wnd->getParent(), layer);
    EXPECT_EQ(wnd->modelLayer(), layer);
}

// The RefPtrs end with the inner block. If a window and its layer held each other, neither would
// be destroyed and the flags would stay false; both the hidden case and the never shown case are
// tried.
TEST_F(BaseWndTest, AModalWindowItsOpenerLetsGoOfDies) {
    bool hiddenGone = false, neverShownGone = false;
    {
        auto hidden = TestWnd::create(&hiddenGone);
        hidden->setModel(true);
        hidden->show(scene.get());
        hidden->hide();
        auto neverShown = TestWnd::create(&neverShownGone);
        neverShown->setModel(true);
    }
    EXPECT_TRUE(hiddenGone);
    EXPECT_TRUE(neverShownGone);
}

TEST_F(BaseWndTest, AShownModalWindowGoesWithItsSceneWhenTheSceneIsCleanedUp) {
    bool gone = false;
    {
        auto wnd = TestWnd::create(&gone);
        wnd->setModel(true);
        wnd->show(scene.get());
    }
    EXPECT_FALSE(gone);  // the scene holds it
    // With the test's own reference gone, the chain from the scene through the layer is what keeps
    // the window alive, and freeing the scene must break it.
    scene->free();
    EXPECT_TRUE(gone);
}

TEST_F(BaseWndTest, ASecondWindowStacksOverItsOpenerAndUncoversItOnce) {
    auto a = TestWnd::create();
    a->show(scene.get());
    auto b = TestWnd::create();
    b->setModel(true);
    a->setVisibleWithBackGround(false);
    b->show(scene.get());
    // The link to the opener is made after the show. Hiding B follows it back: A becomes visible,
    // its callback runs once and the link is cleared, which is why a second hide of B cannot
    // uncover A again.
    b->setPrevWnd(a.get());
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(a->isShow());
    EXPECT_EQ(listed(a.get()), 1u);
    EXPECT_EQ(a->uncovers, 0);

    b->hide();
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->visibleState());
    EXPECT_EQ(a->uncovers, 1);
    EXPECT_EQ(b->prevWnd(), nullptr);

    // A second hide of B leaves A alone.
    a->setVisibleWithBackGround(false);
    b->hide();
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->uncovers, 1);
}

TEST_F(BaseWndTest, TheCityDarkensBehindWindowsThatAskForIt) {
    auto a = TestWnd::create();
    a->useBackground();
    EXPECT_TRUE(a->layerBackGroundShowHead());
    auto b = TestWnd::create();
    // Hides the head and keeps the resources. While B is on top its flags win over A's, and hiding
    // B brings A's flags back.
    b->useBackground(false, true);
    a->show(scene.get());
    EXPECT_EQ(city->last(), "dark head=1 res=1");
    b->show(scene.get());
    EXPECT_EQ(city->last(), "dark head=0 res=1");

    b->hide();
    EXPECT_EQ(city->last(), "dark head=1 res=1");
    // A covered window does not count.
    a->setVisibleWithBackGround(false);
    EXPECT_EQ(city->last(), "light");
    a->setVisibleWithBackGround(true);
    EXPECT_EQ(city->last(), "dark head=1 res=1");
    a->hide();
    EXPECT_EQ(city->last(), "light");

    // A window without the dark layer leaves the city light.
    auto plain = TestWnd::create();
    plain->show(scene.get());
    EXPECT_EQ(city->last(), "light");
}

TEST_F(BaseWndTest, WithoutTheCityWindowNothingIsDarkened) {
    // Empties the scene's slot only; the fixture still holds the city, so its log can be read
    // afterwards.
    scene->setWnd(kqWnd::Main, nullptr);
    auto a = TestWnd::create();
    a->useBackground();
    a->show(scene.get());
    EXPECT_TRUE(city->calls.empty());
    EXPECT_EQ(listed(a.get()), 1u);
}

TEST_F(BaseWndTest, FreeDestroyIsNotAHide) {
    bool destroyed = false;
    auto wnd = TestWnd::create(&destroyed);
    wnd->useBackground();
    wnd->show(scene.get());
    // The log length is noted before freeing, because the show has already added a notice.
    const size_t calls = city->calls.size();
    wnd->freeDestroy();
    EXPECT_EQ(wnd->destroys, 1);
    EXPECT_EQ(wnd->hides, 0);
    EXPECT_EQ(wnd->getParent(), nullptr);
    EXPECT_EQ(city->calls.size(), calls);
    // Still listed while it lives; a window that dies leaves no entry behind.
    EXPECT_EQ(listed(wnd.get()), 1u);
    // Kept as an address to compare with the list after the window has died; it must not be
    // dereferenced.
    const kqBaseWnd* gone = wnd.get();
    wnd.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(listed(gone), 0u);
}

TEST_F(BaseWndTest, FreeWndFreesTheWindowAndEmptiesTheField) {
    bool destroyed = false;
    engine::RefPtr<TestWnd> field = TestWnd::create(&destroyed);
    field->setModel(true);
    field->show(scene.get());
    // An extra reference keeps the layer alive past its window, so the test can see that it was
    // detached and left without children.
    engine::RefPtr<ModalLayer> layer = field->modelLayer();
    const kqBaseWnd* raw = field.get();
    kqUtil::freeWnd(field);
    EXPECT_FALSE(field);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(listed(raw), 0u);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    engine::RefPtr<TestWnd> absent;
    // Freeing an empty field and freeing a null pointer must both pass without effect. The cast
    // below selects the raw pointer form.
    kqUtil::freeWnd(absent);
    kqUtil::freeWnd(static_cast<kqBaseWnd*>(nullptr));
}

TEST_F(BaseWndTest, FreeingStopsTheWindowsActions) {
    auto wnd = TestWnd::create();
    wnd->show(scene.get());
    wnd->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)).get());
    // Hiding leaves the action in place, so the zero at the end can come only from freeDestroy.
    wnd->hide();
    wnd->freeDestroy();
    EXPECT_EQ(wnd->getNumberOfRunningActions(), 0u);
}

TEST_F(BaseWndTest, WithoutAMainSceneTheNoticesAreSkipped) {
    // Drops the global main scene while the fixture's reference keeps the scene usable as a
    // parent. B's hide then still runs its callback and clears its link, but A stays covered and
    // nothing is listed.
    g_MainScene.reset();
    auto a = TestWnd::create();
    auto b = TestWnd::create();
    a->show(scene.get());
    b->show(scene.get());
    b->setPrevWnd(a.get());
    a->setVisibleWithBackGround(false);
    b->hide();
    EXPECT_EQ(b->hides, 1);
    EXPECT_EQ(b->prevWnd(), nullptr);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(scene->watchWndList().empty());
    EXPECT_TRUE(city->calls.empty());
}

TEST_F(BaseWndTest, ATouchOutsideThePanelClosesTheWindow) {
    auto wnd = TestWnd::create();
    wnd->show(scene.get());
    // The panel covers x 368 to 768 and y 170 to 470, so this point is its centre, while (50, 50)
    // meets only the full-screen button behind it.
    h.tap({568, 320});  // on the panel
    EXPECT_TRUE(wnd->isShow());
    h.tap({50, 50});
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(wnd->hides, 1);
}

TEST_F(BaseWndTest, AModalDialogClosesByItsCloseButtonAndByTouchesOutside) {
    auto wnd = TestWnd::create();
    wnd->setModel(true);
    wnd->show(scene.get());
    h.tap({600, 300});
    EXPECT_TRUE(wnd->isShow());
    h.tapNode(wnd->close);
    EXPECT_FALSE(wnd->isShow());
    // Showing it again checks that a dialog closed by its button can be reused, this time closed
    // from (1100, 600), right of and above the panel.
    wnd->show(scene.get());
    h.tap({1100, 600});
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(wnd->hides, 2);
}

TEST_F(BaseWndTest, TheChatButtonOpensTheChatAndHidesItsTag) {
    auto wnd = TestWnd::create();
    wnd->show(scene.get());
    wnd->addBtnChat(wnd.get());
    ASSERT_TRUE(wnd->btnChat());
    EXPECT_EQ(wnd->btnChat()->getTag(), 99);
    EXPECT_EQ(wnd->btnChat()->getParent(), wnd.get());
    EXPECT_EQ(wnd->btnChat()->getPosition(), engine::Vec2(0, 130));
    EXPECT_EQ(wnd->btnChat()->getContentSize(), engine::Size(110, 110));
    ASSERT_NE(wnd->notifyChat(), nullptr);
    EXPECT_FALSE(wnd->notifyChat()->isVisible());
    EXPECT_EQ(wnd->notifyChat()->getPosition(), engine::Vec2(70, 90));
    EXPECT_EQ(wnd->notifyChat()->getNumberOfRunningActions(), 1u);

    // The mark starts hidden, so it is turned on by hand to let the tap be seen turning it off.
    wnd->notifyChat()->setVisible(true);
    h.tapNode(wnd->btnChat());
    EXPECT_EQ(scene->chats, 1);
    EXPECT_FALSE(wnd->notifyChat()->isVisible());

    auto other = TestWnd::create();
    // The button may go on a node other than the window, and a given position replaces the default
    // (0, 130).
    other->addBtnChat(scene.get(), engine::Vec2(10, 20));
    EXPECT_EQ(other->btnChat()->getPosition(), engine::Vec2(10, 20));
}

TEST_F(BaseWndTest, InitBaseGivesTheDefaults) {
    auto wnd = TestWnd::create();
    wnd->useBackground();
    wnd->setMainLayer(true);
    wnd->setPrevWnd(TestWnd::create().get());
    // A second initBase must wipe every setting made above as well as the callbacks from init, so
    // code that calls it late has to set its callbacks again.
    wnd->initBase();
    EXPECT_FALSE(wnd->modelLayer());
    EXPECT_FALSE(wnd->prevWnd());
    EXPECT_FALSE(wnd->layerBackGround());
    EXPECT_FALSE(wnd->layerBackGroundShowHead());
    EXPECT_FALSE(wnd->layerBackGroundShowRes());
    EXPECT_FALSE(wnd->isMainLayer());
    EXPECT_FALSE(wnd->showCallback());
    EXPECT_FALSE(wnd->visibleStateCallback());
}

}  // namespace
