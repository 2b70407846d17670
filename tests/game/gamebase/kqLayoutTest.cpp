/*
 * Checks how a layout object fits a 1136 by 640 design onto frames of several shapes. The harness
 * gets the frame size before createLayout() runs, and the scales, the 4:3 flag, the bar height and
 * the logged size are then compared with a table row. A second test sends points through POS and
 * RPOS on a 1024 by 768 frame.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.hpp"
#include "game/gamebase/kqLayout.hpp"

namespace {

struct ScreenFrameCase {
    float width, height;
    double scaleX, scaleY;
    bool narrow;
    // Bar height in frame pixels, zero unless the frame is narrow, where both axes share the
    // width's scale. For 1024 by 768 it is (768 / 0.901408 - 640) / 2 = 106 design units, times
    // 0.901408 = 95.5493.
    double bar;
};

class kqLayoutFrameTest : public ::testing::TestWithParam<ScreenFrameCase> {};

TEST_P(kqLayoutFrameTest, MeasuresTheFrame) {
    const ScreenFrameCase& c = GetParam();
    engine::testing::Harness h({c.width, c.height});
    kqLayout* layout = createLayout();
    auto [sx, sy] = layout->getScaleFactor();
    EXPECT_NEAR(sx, c.scaleX, 1e-6);
    EXPECT_NEAR(sy, c.scaleY, 1e-6);
    EXPECT_EQ(layout->isWHRatio4_3(), c.narrow);
    EXPECT_NEAR(layout->fullScreenWndOffsetY(), c.bar, 1e-4);
    // The casts matter because std::to_string on a float would print 1136.000000.
    EXPECT_TRUE(h.logged("FRAME_WIDTH=" + std::to_string(static_cast<int>(c.width)) +
                         ", FRAME_HEIGHT=" + std::to_string(static_cast<int>(c.height))));
    delete layout;
}

INSTANTIATE_TEST_SUITE_P(Frames, kqLayoutFrameTest,
                         ::testing::Values(ScreenFrameCase{1136, 640, 1, 1, false, 0},
                                           ScreenFrameCase{1920, 1080, 1.690141, 1.6875, false, 0},
                                           ScreenFrameCase{960, 640, 0.845070, 1, false, 0},
                                           ScreenFrameCase{1024, 768, 0.901408, 0.901408, true, 95.5493},
                                           ScreenFrameCase{2048, 1536, 1.802817, 1.802817, true, 191.0986},
                                           // Narrower than 4:3.
                                           ScreenFrameCase{1136, 1000, 1, 1, true, 180}));

TEST(kqLayout, ConvertsBetweenDesignAndFramePoints) {
    engine::testing::Harness h({1024, 768});
    kqLayout* layout = createLayout();
    engine::Vec2 p = layout->POS(568, 0);
    EXPECT_NEAR(p.x, 512, 1e-3);
    EXPECT_NEAR(p.y, 95.5493, 1e-3);
    // The bar height is taken off after the division, in frame pixels.
    engine::Vec2 q = layout->RPOS(512, 300);
    EXPECT_NEAR(q.x, 568, 1e-3);
    EXPECT_NEAR(q.y, 300 / 0.9014084 - 95.5493, 1e-2);
    delete layout;
}

}  // namespace
