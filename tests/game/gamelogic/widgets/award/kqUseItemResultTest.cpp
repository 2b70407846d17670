/*
 * Checks the notice that appears after an item is used: its two lines of text, the delay before
 * its panel appears, the fade and the closing. refresh() takes the kind, the item, the count and
 * the delay, and restarts the sequence even while an earlier one is running. The window counts as
 * shown during the delay although its panel is still hidden, so the tests check the two
 * separately.
 */
#include "game/gamelogic/widgets/award/kqUseItemResult.hpp"

#include <gtest/gtest.h>

#include "engine/Label.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

using namespace engine;

namespace {

class UseItemResultTest : public playertest::PlayerTest {
protected:
    UseItemResultTest() {
        if (!isStringTableLoaded()) loadStringTable();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        rvItemRecord& r = item(301, 5, 1, 3);
        r.name = "Exp book";
        // One book holds 500, so three of them must show a total of 3 * 500 = 1500 on the second
        // line.
        r.contains = 500.0;
        wnd = kqUseItemResult::create();
    }
    RefPtr<kqUseItemResult> wnd;
};

TEST_F(UseItemResultTest, ShowsTheItemAndTheTotalAfterTheDelay) {
    ASSERT_TRUE(wnd && wnd->lbLine1() && wnd->lbLine2());
    wnd->show(scene.get());
    wnd->refresh(E_EATITEM_TYPE::E_EXP_POINT, 301, 3, 0.8);
    EXPECT_EQ(wnd->lbLine1()->getString(), "Exp book X3");
    EXPECT_EQ(wnd->lbLine2()->getString(), getStringTable(400614) + "1500");
    // Guards the check above, which would also pass with a missing label, as both sides would then
    // be just the number.
    EXPECT_FALSE(getStringTable(400614).empty());
    EXPECT_FALSE(wnd->layerPanel()->isVisible());
    h.stepSeconds(0.85);
    EXPECT_TRUE(wnd->layerPanel()->isVisible());
    EXPECT_EQ(wnd->layerPanel()->getOpacity(), 255);
    h.stepSeconds(1.7);  // gone at 0.8 + 0.9 + 0.8 = 2.5 s
    EXPECT_FALSE(wnd->isShow());
    EXPECT_FALSE(wnd->layerPanel()->isVisible());
    // On closing, the panel goes back to its start position and full opacity, hidden, so the next
    // showing does not begin from the faded end state.
    EXPECT_EQ(wnd->layerPanel()->getPosition(), wnd->initPos());
    EXPECT_EQ(wnd->layerPanel()->getOpacity(), 255);
}

TEST_F(UseItemResultTest, ASecondShowingStartsOpaqueFromTheStart) {
    ASSERT_TRUE(wnd);
    wnd->show(scene.get());
    wnd->refresh(E_EATITEM_TYPE::E_SHENBINGSHI, 301, 1, 0);
    // Without a delay the panel stands for 0.9 seconds and fades for 0.8, so 1.3 seconds is 0.4
    // into the fade.
    h.stepSeconds(1.3);  // halfway through the fade
    EXPECT_LT(wnd->layerPanel()->getOpacity(), 255);
    wnd->refresh(E_EATITEM_TYPE::E_SHENBINGSHI, 301, 2, 0);
    EXPECT_EQ(wnd->layerPanel()->getOpacity(), 255);
    EXPECT_EQ(wnd->layerPanel()->getPosition(), wnd->initPos());
    h.stepSeconds(0.05);
    EXPECT_TRUE(wnd->layerPanel()->isVisible());
    EXPECT_TRUE(wnd->isShow());
}

TEST_F(UseItemResultTest, UnknownKindOrItemHidesAtOnce) {
    ASSERT_TRUE(wnd);
    // Each pair has one unknown half: kind 9 with a real item, then a known kind with an item that
    // has no record. Either must be enough to close the window.
    for (auto [kind, id] : {std::pair{9, 301}, std::pair{E_EATITEM_TYPE::E_EXP_POINT, 999}}) {
        wnd->show(scene.get());
        wnd->refresh(kind, id, 1, 0);
        EXPECT_FALSE(wnd->isShow()) << kind << "/" << id;
        // The delay is 0, so a sequence left running would bring up the panel within this step.
        h.stepSeconds(0.1);
        EXPECT_FALSE(wnd->layerPanel()->isVisible());
    }
}

}  // namespace
