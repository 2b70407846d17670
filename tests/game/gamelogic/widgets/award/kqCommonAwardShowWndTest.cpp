/*
 * Checks two short-lived award toasts by feeding them reward lists and moving the test clock. One
 * has five cells and an optional critical multiple, the other three cells and a line of text. In
 * both, refresh() fills and centres the cells and starts the timeline that hides the window, so
 * each timed check counts from the latest refresh. Tests that look at the timeline or at drawn
 * positions put the window on the scene with show() first.
 */
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/widgets/award/kqUpgradeAwardShowWnd.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

using namespace engine;

namespace {

// The window is created once per test on a running scene and held by reference, so it can still be
// inspected after it has hidden itself.
class CommonAwardShowTest : public playertest::PlayerTest {
protected:
    CommonAwardShowTest() {
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        wnd = kqCommonAwardShowWnd::create();
    }
    static kqAwardGetList gold(int entries) {
        kqAwardGetList list;
        // Entry i carries the amount 100 + i, so a test can tell which entry landed in which cell:
        // cell 1 must show 101.
        for (int i = 0; i < entries; ++i) list.push_back({EAwardType_Gold, -1, {100 + i}});
        return list;
    }
    int visibleCells() const {
        int n = 0;
        // The cells exist from creation on and are switched on or off by refresh(), so visibility,
        // not the size of the list, tells how many are in use.
        for (auto* c : wnd->cells()) n += c->isVisible();
        return n;
    }
    RefPtr<kqCommonAwardShowWnd> wnd;
};

TEST_F(CommonAwardShowTest, CellsAreCentredOnTheRow) {
    ASSERT_TRUE(wnd);
    ASSERT_EQ(wnd->cells().size(), 5u);
    const float c = wnd->rowCentre();
    wnd->refresh(gold(2));
    EXPECT_EQ(visibleCells(), 2);
    // Cells stand 140 apart around the row's centre c, so the first of n is at c - 70 * (n - 1).
    // Two cells give c - 70 and c + 70, and five start at c - 280.
    EXPECT_FLOAT_EQ(wnd->cells()[0]->getPosition().x, c - 70);
    EXPECT_FLOAT_EQ(wnd->cells()[1]->getPosition().x, c + 70);
    EXPECT_FALSE(wnd->cells()[0]->canShowTips()) << "the toast's cells show no tip";
    EXPECT_EQ(wnd->cells()[1]->awardNum(), 101);

    wnd->refresh(gold(7));  // only five cells exist
    // Entries beyond the fifth are dropped, and the row is centred for the five cells shown, not
    // for the seven entries given.
    EXPECT_EQ(visibleCells(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(wnd->cells()[i]->getPosition().x, c - 280 + 140 * i);
}

TEST_F(CommonAwardShowTest, TheCellsShowInsideTheFramedPanelUnderItsTitle) {
    ASSERT_TRUE(wnd && wnd->spriteBg() && wnd->layerContent());
    wnd->show(scene.get());
    const Rect panel = wnd->spriteBg()->getWorldBoundingBox();
    const auto* title = dynamic_cast<const Label*>(wnd->layerContent()->getChildByName("title"));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->getString().empty());
    const Rect titleBox = title->getWorldBoundingBox();
    // An intersection equal to the box itself means that the box lies wholly inside the panel. The
    // cells below are tested in the same way.
    EXPECT_EQ(panel.intersection(titleBox), titleBox);
    for (int n : {1, 3, 5}) {
        wnd->refresh(gold(n));
        // The start values lie far outside any screen position, so the first cell replaces both,
        // and the pair ends as the outer edges of the visible row.
        float left = 1e9f, right = -1e9f;
        for (int i = 0; i < n; ++i) {
            const Rect cell = wnd->cells()[i]->getWorldBoundingBox();
            EXPECT_EQ(panel.intersection(cell), cell) << n << " cells, cell " << i;
            // World y grows upwards, so a cell's top edge below the title's bottom edge means that
            // the two do not overlap.
            EXPECT_LT(cell.maxY(), titleBox.minY()) << "under the title";
            left = std::min(left, cell.minX());
            right = std::max(right, cell.maxX());
        }
        EXPECT_NEAR((left + right) / 2, panel.midX(), 2) << n << " cells stand in the middle of the panel";
    }
}

TEST_F(CommonAwardShowTest, CriticalMultipleOnlyAboveOne) {
    ASSERT_TRUE(wnd && wnd->nodeCrit() && wnd->lbCrit());
    // The multiple is shown first, so the later checks prove that refresh() hides it again. Both
    // 1.0 and no multiple at all count as nothing to show, and 2.0 is written without decimals.
    wnd->refresh(gold(1), 2.0);
    EXPECT_TRUE(wnd->nodeCrit()->isVisible());
    EXPECT_EQ(wnd->lbCrit()->getString(), "2");
    wnd->refresh(gold(1), 1.0);
    EXPECT_FALSE(wnd->nodeCrit()->isVisible());
    wnd->refresh(gold(1));
    EXPECT_FALSE(wnd->nodeCrit()->isVisible());
}

// What a player reads in the toast as it holds: no name cut by its cell or run into its icon,
// and the multiple of a doubled gain clear of the cells, whatever the list.
TEST_F(CommonAwardShowTest, NamesAndTheMultipleStandClearOfTheCells) {
    ASSERT_TRUE(wnd);
    struct Case {
        const char* what;
        kqAwardGetList list;
        std::optional<double> crit;
    };
    const Case cases[] = {
        {"the lord's experience, a long name with its count", {{EAwardType_RoleExp, -1, {120}}}, std::nullopt},
        {"a doubled stamina meal, one cell under the multiple", {{EAwardType_Junling, -1, {60}}}, 2.0},
        {"five cells of gold under the multiple", gold(5), 3.0},
        {"a long name beside short ones", {{EAwardType_Gold, -1, {100}}, {EAwardType_RoleExp, -1, {12000}}, {EAwardType_Diamond, -1, {5}}},
         1.5},
    };
    // Names are read while a refresh fills the cells, so the table may be loaded after the window
    // is created but must be there before the first refresh.
    loadStringTable();  // the names the cells read
    wnd->show(scene.get());
    // One window goes through the whole list of cases, so anything left over from a previous
    // refresh, such as the multiple or a longer row, would count as a fault in the next.
    for (const Case& c : cases) {
        wnd->refresh(c.list, c.crit);
        h.stepFrames(2);
        const std::vector<std::string> faults = e2etest::layoutFaults(h.draw(), wnd.get(), director()->getWinSize());
        EXPECT_TRUE(faults.empty()) << c.what << ": " << (faults.empty() ? "" : faults.front());
    }
}

// The toast rises and fades, then closes between 1.1 and 1.3 seconds after a refresh. A refresh
// one second in must put position and opacity back and start the count again. If the first run
// went on, the window would already be closed at 1.0 + 1.1 = 2.1 seconds.
TEST_F(CommonAwardShowTest, TimelineRestartsOnANewRefresh) {
    ASSERT_TRUE(wnd);
    const Vec2 start = wnd->initPos();
    wnd->show(scene.get());
    wnd->refresh(gold(1));
    h.stepSeconds(1.0);
    EXPECT_GT(wnd->layerContent()->getPosition().y, start.y);
    EXPECT_LT(wnd->spriteBg()->getOpacity(), 255);

    wnd->refresh(gold(2));
    EXPECT_EQ(wnd->layerContent()->getPosition(), start);
    EXPECT_EQ(wnd->spriteBg()->getOpacity(), 255);
    h.stepSeconds(1.1);
    EXPECT_TRUE(wnd->isShow());
    h.stepSeconds(0.2);
    EXPECT_FALSE(wnd->isShow());
    // Hiding leaves the content where the timeline ended, 60 higher and at opacity 150. Putting it
    // back is the work of the next refresh().
    EXPECT_NEAR(wnd->layerContent()->getPosition().y, start.y + 60, 0.01);
    EXPECT_EQ(wnd->spriteBg()->getOpacity(), 150);
}

TEST_F(CommonAwardShowTest, EmptyListHidesAtOnce) {
    ASSERT_TRUE(wnd);
    wnd->show(scene.get());
    wnd->refresh({});
    // No time is stepped between refresh and check: an empty list closes the window within the
    // call instead of running the timeline with no cells.
    EXPECT_FALSE(wnd->isShow());
}

}  // namespace


namespace {

class UpgradeAwardShowTest : public playertest::PlayerTest {
protected:
    UpgradeAwardShowTest() {
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        wnd = kqUpgradeAwardShowWnd::create();
    }
    RefPtr<kqUpgradeAwardShowWnd> wnd;
};

TEST_F(UpgradeAwardShowTest, ShowsTheTextAndAtMostThreeCentredCellsThenCloses) {
    ASSERT_TRUE(wnd && wnd->lbDesc());
    ASSERT_EQ(wnd->cells().size(), 3u);
    kqAwardGetList list;
    // Four entries for three cells: the last is dropped, and the row is centred for three, at c -
    // 140, c and c + 140.
    for (int i = 0; i < 4; ++i) list.push_back({EAwardType_Diamond, -1, {10}});
    wnd->show(scene.get());
    wnd->refresh(list, "Level gift");
    EXPECT_EQ(wnd->lbDesc()->getString(), "Level gift");
    const float c = wnd->rowCentre();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(wnd->cells()[i]->isVisible());
        EXPECT_FLOAT_EQ(wnd->cells()[i]->getPosition().x, c - 140 + 140 * i);
    }
    // The closing time lies in the same span as for the other toast: still open at 1.1 seconds,
    // gone by 1.3.
    h.stepSeconds(1.1);
    EXPECT_TRUE(wnd->isShow());
    h.stepSeconds(0.2);
    EXPECT_FALSE(wnd->isShow());
}

}  // namespace
