// A tap that closes a popup of the city is spent on closing it: the button under the tap
// does not see it, and answers the next tap as usual. A toast takes no tap at all.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ControlButton.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

using namespace engine;

namespace {

class CityPopupTouchTest : public playertest::PlayerTest {
protected:
    CityPopupTouchTest() {
        if (!isStringTableLoaded()) loadStringTable();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
    }
    // A button of the city's kind at a point, counting its presses into `presses`.
    RefPtr<ControlButton> buttonAt(Vec2 at, Size size, int& presses) {
        auto button = ControlButton::create("B", "", 20);
        button->setPreferredSize(size);
        button->setPosition(at);
        button->addHandler(eventMask(ControlEvent::TouchUpInside), [&presses](Control*, ControlEvent) { ++presses; });
        return button;
    }
};

TEST_F(CityPopupTouchTest, TheTapThatClosesAPopupPressesNothingUnderIt) {
    // A button of the city's kind, outside the rule window's panel.
    int presses = 0;
    auto beneath = buttonAt({40, 40}, {80, 80}, presses);
    scene->addChild(beneath.get());
    h.stepFrames(1);

    kqWnd::showRuleWnd(*scene, RuleType_World);
    kqBaseWnd* wnd = scene->getWnd(kqWnd::RuleCommon);
    ASSERT_TRUE(wnd && wnd->isShow());
    h.stepFrames(2);
    h.tap({40, 40});
    EXPECT_FALSE(wnd->isShow()) << "the tap closes it";
    EXPECT_EQ(presses, 0) << "the button under it saw the tap";
    h.tap({40, 40});
    EXPECT_EQ(presses, 1) << "once it is closed, the button answers";
}

TEST_F(CityPopupTouchTest, AnAwardToastTakesNoInputAndKeepsItsTime) {
    // The next tap (often the next lesson's) goes to what it meant, and what was paid stays
    // to be read: the hold of 0.9 s, then the 0.3 s rise, neither a tap nor the back key
    // shortens.
    const kqAwardGetList gold = {{EAwardType_Gold, -1, {300}}};
    struct Case {
        const char* name;
        kqWndId id;
        std::function<void(kqMainScene&)> open;
    };
    const Case cases[] = {
        {"rewards popup", kqWnd::CommonAwardShow, [&](kqMainScene& s) { kqWnd::showCommonAwardShow(s, gold, 0); }},
        {"upgrade rewards popup", kqWnd::UpgradeAwardShow,
         [&](kqMainScene& s) { kqWnd::showUpgradeAwardShow(s, gold, 0.0); }},
    };
    int presses = 0;
    auto beneath = buttonAt({40, 40}, {80, 80}, presses);
    scene->addChild(beneath.get());
    h.stepFrames(1);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presses = 0;
        c.open(*scene);
        kqBaseWnd* wnd = scene->getWnd(c.id);
        ASSERT_TRUE(wnd && wnd->isShow());
        h.stepFrames(2);
        h.tap({40, 40});
        EXPECT_EQ(presses, 1) << "the toast took the tap meant for the button under it";
        EXPECT_EQ(wnd->onBackKey(), kqBaseWnd::BackKey::Passed);
        EXPECT_TRUE(wnd->isShow()) << "a tap or the back key hid it before its time";
        h.stepFrames(30);  // 1.0 s in all
        EXPECT_TRUE(wnd->isShow()) << "it left during its rise";
        h.stepFrames(8);   // past 1.2 s
        EXPECT_FALSE(wnd->isShow()) << "it stays past its rise";
    }
}

}  // namespace

namespace {

// The placeholder windows stand in for windows not built yet; the tap on their "X" closes them
// and is spent on that. A building of the city lies under the "X" and, like the city's
// buildings, lets its touches through to the map behind it.
TEST_F(CityPopupTouchTest, TheTapOnAPlaceholdersCloseButtonPressesNothingUnderIt) {
    const kqWndId windows[] = {kqWnd::GuideWorld};
    for (kqWndId id : windows) {
        // Every window is built now: a placeholder of the row's class stands in for it.
        if (!scene->getWnd(id)) scene->setWnd(id, kqPlaceholderWnd::create(kqWndTable::get().find(id)->className));
        auto* wnd = scene->openWnd<kqPlaceholderWnd>(id);
        ASSERT_TRUE(wnd && wnd->isShow());
        SCOPED_TRACE(wnd->className());
        ControlButton* close = wnd->closeButton();
        ASSERT_NE(close, nullptr);
        const Vec2 at = engine::testing::Harness::centerOf(close);
        int presses = 0;
        auto beneath = buttonAt(at, {200, 200}, presses);
        beneath->setSwallowsTouches(false);
        scene->addChild(beneath.get(), -1);
        h.stepFrames(2);
        h.tap(at);
        EXPECT_FALSE(wnd->isShow()) << "the tap closes it";
        EXPECT_EQ(presses, 0) << "the building under it saw the tap";
        h.tap(at);
        EXPECT_EQ(presses, 1) << "once it is closed, the building answers";
        beneath->removeFromParent();
    }
}

}  // namespace

namespace {

// A placeholder's panel is small, whatever its window will cover: a tap beside it is spent on
// the placeholder, as a dialog's is, whether its row opens with a modal layer or not, and the
// city's button beneath answers once it is closed.
TEST_F(CityPopupTouchTest, ATapBesideAPlaceholdersPanelPressesNothingUnderIt) {
    const kqWndId windows[] = {kqWnd::GuideWorld};
    int presses = 0;
    auto beneath = buttonAt({40, 40}, {80, 80}, presses);
    scene->addChild(beneath.get());
    for (kqWndId id : windows) {
        // Every window is built now: a placeholder of the row's class stands in for it.
        if (!scene->getWnd(id)) scene->setWnd(id, kqPlaceholderWnd::create(kqWndTable::get().find(id)->className));
        auto* wnd = scene->openWnd<kqPlaceholderWnd>(id);
        ASSERT_TRUE(wnd && wnd->isShow());
        SCOPED_TRACE(wnd->className());
        presses = 0;
        h.stepFrames(2);
        h.tap({40, 40});
        EXPECT_TRUE(wnd->isShow()) << "a tap beside the panel leaves it open";
        EXPECT_EQ(presses, 0) << "the button beside the panel saw the tap";
        h.tapNode(wnd->closeButton());
        ASSERT_FALSE(wnd->isShow());
        h.tap({40, 40});
        EXPECT_EQ(presses, 1) << "once it is closed, the button answers";
    }
}

}  // namespace
