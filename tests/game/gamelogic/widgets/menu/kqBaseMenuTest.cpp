/*
 * Checks a popup menu whose items lie in a row to the left of a toggle button and in a column
 * above it. A small subclass builds the menu and counts the four animation hooks, and the fixture
 * hangs it on an anchor node in a running scene. The tests then open and close it and step the
 * clock frame by frame, 30 frames to the second, to catch positions, opacity and hooks on both
 * sides of a duration. The first opening only fades the items in, so tests of the sliding or
 * closing let it finish first.
 */
#include "game/gamelogic/widgets/menu/kqBaseMenu.hpp"

#include <gtest/gtest.h>

#include "engine/Scale9Sprite.hpp"
#include "engine/Scene.hpp"
#include "tests/game/GameTestSupport.hpp"

using namespace engine;

namespace {

constexpr const char* kItemImage = "image/common/btn_yellow.png";

// The smallest subclass: a toggle, a row and a column, and counters on the hooks.
class TestMenu : public kqBaseMenu {
public:
    // The container is made first, then the toggle, and the items last, placed outwards from it.
    // The items have no handler, and the final true sends an item to the column instead of the
    // row. Passing nullopt leaves an item's look as it was created.
    void build(int across, int up) {
        createMenu();
        toggle = createMenuItem(kItemImage, [this] { shrinkAndextern(); });
        setMenuExtern(toggle.get());
        for (int i = 0; i < across; ++i) addMenuItem(createMenuItem(kItemImage, nullptr).get());
        for (int i = 0; i < up; ++i) addMenuItem(createMenuItem(kItemImage, nullptr).get(), std::nullopt, true);
    }
    // Keeps the anchor as the parent the menu is attached to and flips the state. On a closed menu
    // this opens it; a second call would close it again.
    void setDummy(Node*, Node* anchor) override {
        m_parent = anchor;
        shrinkAndextern();
    }
    // The hooks only count, so a test can tell whether an animation began, ended or was cut short.
    void beginExtern() override { ++externBegins; }
    void endExtern() override { ++externEnds; }
    void beginShrink() override { ++shrinkBegins; }
    void endShrink() override { ++shrinkEnds; }

    RefPtr<ControlButton> toggle;
    int externBegins = 0, externEnds = 0, shrinkBegins = 0, shrinkEnds = 0;
};

class BaseMenuTest : public gametest::GameTest {
protected:
    BaseMenuTest() {
        scene = Scene::create();
        anchor = Node::create();
        // A fixed place, so the world positions in the hit test can be worked out by hand.
        anchor->setPosition(1000, 40);
        scene->addChild(anchor.get());
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        menu = make<TestMenu>();
        menu->build(3, 2);
    }
    // Opens through setDummy and lets the first opening end.
    void openAndSettle() {
        menu->setDummy(scene.get(), anchor.get());
        // Half a second is longer than the opening, so later steps start from items at rest.
        h.stepSeconds(0.5);
    }
    // Counts from 1, as the places do: across(1) is the item next to the toggle, at index 0 of the
    // list.
    Node* across(int n) const { return menu->xDirItemList()[n - 1].get(); }
    Node* up(int n) const { return menu->yDirItemList()[n - 1].get(); }
    Vec2 worldOf(const Node* item) const { return item->getParent()->convertToWorldSpace(item->getPosition()); }

    RefPtr<Scene> scene;
    RefPtr<Node> anchor;
    RefPtr<TestMenu> menu;
};

TEST_F(BaseMenuTest, ItemsRestAtTheirPlacesOnceAdded) {
    EXPECT_EQ(menu->toggle->getPosition(), Vec2(-59, 0));
    EXPECT_EQ(menu->menus()->getPosition(), Vec2(0, 59));
    // The places go on in steps of 118 from the toggle at -59: -59 - 118 = -177, then -295 and
    // -413. The column climbs in the same steps from 0.
    const float xs[] = {-177, -295, -413};
    for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(across(n)->getPositionX(), xs[n - 1]) << n;
    EXPECT_FLOAT_EQ(up(1)->getPositionY(), 118);
    EXPECT_FLOAT_EQ(up(2)->getPositionY(), 236);
    // Adding items gives them their places but does not open the menu.
    EXPECT_FALSE(menu->menuPopuped());
}

TEST_F(BaseMenuTest, TheFirstOpeningFadesTheItemsInWhereTheyStand) {
    menu->setDummy(scene.get(), anchor.get());
    EXPECT_EQ(menu->getParent(), anchor.get());
    EXPECT_TRUE(menu->menuPopuped());
    // The items start transparent at their final places, so a slide from the toggle would fail the
    // position check after the next frames.
    EXPECT_EQ(across(3)->getOpacity(), 0);
    // Four frames are 0.133 s, which lands in the middle of the fade.
    h.stepFrames(4);
    EXPECT_FLOAT_EQ(across(3)->getPositionX(), -413);
    EXPECT_GT(across(3)->getOpacity(), 0);
    EXPECT_LT(across(3)->getOpacity(), 255);
    h.stepSeconds(0.3);
    EXPECT_EQ(across(3)->getOpacity(), 255);
    EXPECT_TRUE(across(3)->isVisible());
}

TEST_F(BaseMenuTest, ALaterOpeningSlidesTheRowOutIn028sAndTheColumnIn021s) {
    openAndSettle();
    menu->shrink();
    h.stepSeconds(0.5);
    // The first opening has already run the end hook, so the check is made against this count and
    // not against zero.
    const int endsBefore = menu->externEnds;
    menu->externMenu();
    // The begin hook is the first step of the container's sequence: it runs with the first frame.
    h.stepFrames(1);
    // Two, because setDummy's first opening ran the begin hook as well.
    EXPECT_EQ(menu->externBegins, 2);
    // Six frames in all since the opening, still short of the column's 0.21 s.
    h.stepFrames(5);  // 0.2 s
    EXPECT_EQ(menu->externEnds, endsBefore);
    EXPECT_GT(up(2)->getPositionY(), 0);
    EXPECT_LT(up(2)->getPositionY(), 236);
    h.stepFrames(1);  // 0.233 s: the column is there and the end hook ran, the row is not there yet
    EXPECT_EQ(menu->externEnds, endsBefore + 1);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_FLOAT_EQ(up(n)->getPositionX(), -59) << n;
        EXPECT_FLOAT_EQ(up(n)->getPositionY(), 118.0f * n) << n;
    }
    EXPECT_GT(across(3)->getPositionX(), -413);
    EXPECT_LT(across(3)->getPositionX(), -59);
    // Eight frames, still short of the row's 0.28 s; the ninth, at 0.3 s, goes past it.
    h.stepFrames(1);  // 0.267 s
    EXPECT_GT(across(3)->getPositionX(), -413);
    h.stepFrames(1);  // 0.3 s
    const float xs[] = {-177, -295, -413};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FLOAT_EQ(across(n)->getPositionX(), xs[n - 1]) << n;
        EXPECT_FLOAT_EQ(across(n)->getPositionY(), 0) << n;
        EXPECT_EQ(across(n)->getOpacity(), 255) << n;
        EXPECT_TRUE(across(n)->isVisible()) << n;
    }
}

TEST_F(BaseMenuTest, ClosingHidesTheItemsAfter021sAndRestsThemOnTheToggle) {
    openAndSettle();
    menu->shrinkAndextern();
    // The state flips at once, while the items are still moving, so it does not tell whether the
    // animation is over.
    EXPECT_FALSE(menu->menuPopuped());
    h.stepFrames(1);
    EXPECT_EQ(menu->shrinkBegins, 1);
    // Six frames are 0.2 s, just before the 0.21 s at which the items are hidden and the end hook
    // runs. The seventh frame crosses it.
    h.stepFrames(5);
    EXPECT_TRUE(across(1)->isVisible());
    EXPECT_EQ(menu->shrinkEnds, 0);
    h.stepFrames(1);
    EXPECT_EQ(menu->shrinkEnds, 1);
    for (auto& item : menu->xDirItemList()) EXPECT_FALSE(item->isVisible());
    for (auto& item : menu->yDirItemList()) EXPECT_FALSE(item->isVisible());
    EXPECT_TRUE(menu->toggle->isVisible());
    h.stepSeconds(0.3);
    for (Node* item : {across(1), across(3), up(2)}) {
        // The items rest on the toggle and fully transparent, which is where the next opening
        // slides them out from.
        EXPECT_EQ(item->getPosition(), Vec2(-59, 0));
        EXPECT_EQ(item->getOpacity(), 0);
    }
    // Closing a closed menu does nothing.
    menu->shrink();
    h.stepSeconds(0.5);
    EXPECT_EQ(menu->shrinkBegins, 1);
    EXPECT_EQ(menu->shrinkEnds, 1);
}

// The closing's last step hides the items. If it still ran after a quick reopening, the menu would
// count as open with nothing to see.
TEST_F(BaseMenuTest, ReopeningWithin021sCancelsTheClosingsEnd) {
    openAndSettle();
    menu->shrink();
    // Three frames are 0.1 s, about halfway through the closing.
    h.stepFrames(3);
    menu->externMenu();
    // Long enough for the cancelled end to have come due and for the reopening to finish.
    h.stepSeconds(1);
    EXPECT_EQ(menu->shrinkEnds, 0);
    EXPECT_TRUE(menu->menuPopuped());
    for (auto& item : menu->xDirItemList()) EXPECT_TRUE(item->isVisible());
    for (auto& item : menu->yDirItemList()) EXPECT_TRUE(item->isVisible());
    EXPECT_FLOAT_EQ(across(3)->getPositionX(), -413);
    // Opening an open menu does nothing.
    const int begins = menu->externBegins;
    menu->externMenu();
    EXPECT_EQ(menu->externBegins, begins);
}

// The flag has three states: false greys the item, true clears the grey, and no flag leaves
// whatever was there.
TEST_F(BaseMenuTest, AnItemAddedDisabledIsGreyAndOneWithoutTheFlagKeepsItsLook) {
    auto greyOf = [](ControlButton* item) {
        return dynamic_cast<Scale9Sprite*>(item->getBackgroundForState(ControlState::Normal))->isGray();
    };
    struct Case {
        std::optional<bool> enabled;
        bool greyBefore;
        bool greyAfter;
    };
    // The two cases without a flag start from opposite looks, so neither a forced grey nor a
    // forced clear could pass both.
    for (const Case& c : {Case{false, false, true}, Case{true, true, false}, Case{std::nullopt, true, true},
                          Case{std::nullopt, false, false}}) {
        auto item = menu->createMenuItem(kItemImage, nullptr);
        dynamic_cast<Scale9Sprite*>(item->getBackgroundForState(ControlState::Normal))->setGray(c.greyBefore);
        menu->addMenuItem(item.get(), c.enabled);
        EXPECT_EQ(greyOf(item.get()), c.greyAfter) << c.enabled.value_or(-1) << " " << c.greyBefore;
    }
}

// The hit test has to answer false on a menu that has no container yet, and on one whose container
// is still empty.
TEST_F(BaseMenuTest, TheHitTestSeesVisibleItemsAndTheToggleOnly) {
    auto bare = make<TestMenu>();
    EXPECT_FALSE(bare->isContained(0, 0));
    bare->createMenu();
    EXPECT_FALSE(bare->isContained(0, 0));

    openAndSettle();
    const Vec2 toggle = worldOf(menu->toggle.get());
    // Anchor (1000, 40), container (0, 59) and toggle (-59, 0) add up to (941, 99).
    EXPECT_EQ(toggle, Vec2(1000 - 59, 40 + 59));
    EXPECT_TRUE(menu->isContained(toggle.x, toggle.y));
    const Vec2 third = worldOf(across(3));
    EXPECT_TRUE(menu->isContained(third.x, third.y));
    // The menu is still open, so it is the item's own visibility that takes it out of the hit
    // test.
    across(3)->setVisible(false);
    EXPECT_FALSE(menu->isContained(third.x, third.y));
    EXPECT_FALSE(menu->isContained(toggle.x + 500, toggle.y));
}

TEST_F(BaseMenuTest, TheTogglesTouchOpensAndClosesTheMenu) {
    openAndSettle();
    // Sends the control event directly, so the button's handler runs without a touch having to
    // land on it.
    menu->toggle->sendActionsForControlEvents(eventMask(ControlEvent::TouchUpInside));
    EXPECT_FALSE(menu->menuPopuped());
    h.stepSeconds(0.5);
    menu->toggle->sendActionsForControlEvents(eventMask(ControlEvent::TouchUpInside));
    EXPECT_TRUE(menu->menuPopuped());
}

TEST_F(BaseMenuTest, ASpineItemIsA100By110ButtonEvenWithoutItsSequence) {
    // The menu's skeleton ships without this sequence: the item is a button all the same and
    // its animation plays nothing.
    auto item = menu->createSpineMenuItem("mainmenu_hero", nullptr);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), Size(100, 110));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The animation may be absent, and that is accepted; if there is one, its first track must be
    // empty.
    if (engine::SkeletonAnimation* anim = menu->anim(item.get())) {
        EXPECT_EQ(anim->getCurrent(0), nullptr);
    }
}

}  // namespace
