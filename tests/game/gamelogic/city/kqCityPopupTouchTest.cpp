// A tap that closes a popup of the city is spent on closing it: the button under the tap
// does not see it, and answers the next tap as usual.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ControlButton.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqPlaceholderWnd.hpp"
#include "game/gamelogic/city/kqPlaceholderWnds.hpp"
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
};

TEST_F(CityPopupTouchTest, TheTapThatClosesAPopupPressesNothingUnderIt) {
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
        {"rule window", kqWnd::RuleCommon, [](kqMainScene& s) { kqWnd::showRuleWnd(s, RuleType_World); }},
    };
    // A button of the city's kind, outside every popup's panel.
    auto beneath = ControlButton::create("X", "", 20);
    beneath->setPreferredSize({80, 80});
    beneath->setPosition(40, 40);
    int presses = 0;
    beneath->addHandler(eventMask(ControlEvent::TouchUpInside), [&](Control*, ControlEvent) { ++presses; });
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
        EXPECT_FALSE(wnd->isShow()) << "the tap closes it";
        EXPECT_EQ(presses, 0) << "the button under it saw the tap";
        h.tap({40, 40});
        EXPECT_EQ(presses, 1) << "once it is closed, the button answers";
    }
}

}  // namespace

namespace {

// The placeholder windows stand in for windows not built yet; the tap on their "X" closes them
// and is spent on that. A building of the city lies under the "X" and, like the city's
// buildings, lets its touches through to the map behind it.
TEST_F(CityPopupTouchTest, TheTapOnAPlaceholdersCloseButtonPressesNothingUnderIt) {
    const kqWndId windows[] = {kqWnd::Pub, kqWnd::Shop, kqWnd::Bag, kqWnd::World};
    for (kqWndId id : windows) {
        auto* wnd = scene->openWnd<kqPlaceholderWnd>(id);
        ASSERT_TRUE(wnd && wnd->isShow());
        SCOPED_TRACE(wnd->className());
        ControlButton* close = wnd->closeButton();
        ASSERT_NE(close, nullptr);
        const Vec2 at = engine::testing::Harness::centerOf(close);
        auto beneath = ControlButton::create("B", "", 20);
        beneath->setPreferredSize({200, 200});
        beneath->setPosition(at);
        beneath->setSwallowsTouches(false);
        int presses = 0;
        beneath->addHandler(eventMask(ControlEvent::TouchUpInside), [&](Control*, ControlEvent) { ++presses; });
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
