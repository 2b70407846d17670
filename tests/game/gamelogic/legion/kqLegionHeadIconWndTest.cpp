// The legion emblem picker over the shipped layout and table: the seven emblems in rows of
// four (the last cell of the second row hidden), the rows kept across openings, and a tap that
// hands the emblem's id to the opener and closes the picker, while a drag does not.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamelogic/legion/kqLegionHeadIconWnd.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

class LegionHeadIconWndTest : public roletest::RoleTest {
protected:
    kqLegionHeadIconWnd& open() {
        onWndStack([this](kqWndStack& stack) {
            kqWnd::showLegionHeadIconWnd(stack, [this](int id) { picked.push_back(id); });
        });
        h.stepFrames(1);
        kqLegionHeadIconWnd* wnd = scene->getWnd<kqLegionHeadIconWnd>(kqWnd::LegionHeadIcon);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    std::vector<int> picked;
};

TEST_F(LegionHeadIconWndTest, SevenEmblemsFillARowOfFourAndARowOfThree) {
    const std::vector<kqLegionHeadIcon> list = kqLegionHeadIconWnd::getHeadIconList();
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list.front().id, 1);
    EXPECT_EQ(list.back().icon, "head7.jpg");
    kqLegionHeadIconWnd& w = open();
    EXPECT_EQ(w.rowCount(), 2u);
    ASSERT_EQ(w.cellCount(), 8u);
    for (size_t k = 0; k < 7; ++k) {
        EXPECT_TRUE(w.cell(k)->node()->isVisible()) << k;
        EXPECT_EQ(w.cell(k)->headId(), static_cast<int>(k) + 1);
    }
    EXPECT_FALSE(w.cell(7)->node()->isVisible()) << "the fourth cell of the second row";
    EXPECT_EQ(w.cell(3)->node()->getPositionX(), 390);
    ASSERT_TRUE(w.cell(6)->icon()->getTexture());
    EXPECT_EQ(w.cell(6)->icon()->getTexture()->getKey(), "image/icon/legion/head7.jpg");

    // A second opening keeps the rows and cells.
    w.hide();
    kqLegion_HeadIcon_Item* first = w.cell(0);
    kqLegionHeadIconWnd& again = open();
    EXPECT_EQ(again.cellCount(), 8u);
    EXPECT_EQ(again.cell(0), first);
    EXPECT_TRUE(again.cell(6)->node()->isVisible());
}

TEST_F(LegionHeadIconWndTest, ATapHandsTheEmblemOverAndClosesThePickerADragDoesNot) {
    kqLegionHeadIconWnd& w = open();
    const engine::Vec2 at = engine::testing::Harness::centerOf(w.cell(4)->btnTouch());
    h.touchDown(at);
    h.touchMove({at.x, at.y + 80});
    h.touchUp({at.x, at.y + 80});
    h.stepFrames(1);
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(w.isShow());
    h.tapNode(w.cell(4)->btnTouch());
    h.stepFrames(1);
    EXPECT_EQ(picked, std::vector<int>{5});
    EXPECT_FALSE(w.isShow());
}

}  // namespace
