/*
 * Checks how a nine-slice sprite divides a 30 x 30 picture, how the slices fill a preferred size,
 * and what is drawn for them. Local rectangles count y upwards while texture rectangles count rows
 * from the top, so the vertical order is reversed between the two. Slices and draw commands share
 * one order: rows from the bottom, each from left to right.
 */
#include <gtest/gtest.h>

#include "engine/Renderer.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {
const std::string kFrame = "tests/fixtures/engine/nine_30x30.png";

// Sums the slices' local areas; a lone gap or overlap makes the sum differ from the area of the
// node.
float area(const std::vector<Scale9Sprite::Slice>& slices) {
    float a = 0;
    for (auto& s : slices) a += s.local.size.width * s.local.size.height;
    return a;
}
}  // namespace

TEST(Scale9Sprite, SlicesAtAPreferredSizeKeepCornersAndStretchTheRest) {
    engine::testing::Harness h;
    auto s = Scale9Sprite::create(kFrame);  // no insets: the middle third
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(30, 30));
    s->setPreferredSize({100, 60});
    EXPECT_EQ(s->getContentSize(), Size(100, 60));

    auto sl = s->slices();
    ASSERT_EQ(sl.size(), 9u);
    // Bottom row first: its texture rows are the picture's bottom (rows from the top).
    EXPECT_EQ(sl[0].local, Rect(0, 0, 10, 10));
    EXPECT_EQ(sl[0].texture, Rect(0, 20, 10, 10));
    // Index 4 is the centre: 100 - 10 - 10 = 80 wide and 60 - 10 - 10 = 40 high, stretched from a
    // 10 x 10 texel block.
    EXPECT_EQ(sl[4].local, Rect(10, 10, 80, 40));
    EXPECT_EQ(sl[4].texture, Rect(10, 10, 10, 10));
    EXPECT_EQ(sl[8].local, Rect(90, 50, 10, 10));
    EXPECT_EQ(sl[8].texture, Rect(20, 0, 10, 10));
    EXPECT_FLOAT_EQ(area(sl), 100 * 60);
}

TEST(Scale9Sprite, CapInsetsCases) {
    engine::testing::Harness h;
    // Each row gives the insets, the size asked for, the number of slices left and the first
    // slice. In the last row the insets shrink to (10, 10, 20, 20), so the right and bottom edges
    // have no size. Two columns by two rows remain, and the first slice is 60 - 10 = 50 high.
    struct Case {
        Rect insets;
        Size preferred;
        size_t slices;
        Rect firstLocal, firstTexture;
    } cases[] = {
        // Thin edges of 5.
        {Rect(5, 5, 20, 20), {50, 50}, 9, Rect(0, 0, 5, 5), Rect(0, 25, 5, 5)},
        // The whole picture as the centre: stretched as one piece.
        {Rect(0, 0, 30, 30), {80, 40}, 1, Rect(0, 0, 80, 40), Rect(0, 0, 30, 30)},
        // Narrower than the two fixed edges: they share the width, the centre column goes.
        {Rect(), {10, 60}, 6, Rect(0, 0, 5, 10), Rect(0, 20, 10, 10)},
        // Insets reaching outside the picture are kept inside it.
        {Rect(10, 10, 100, 100), {60, 60}, 4, Rect(0, 0, 10, 50), Rect(0, 10, 10, 20)},
    };
    for (const auto& c : cases) {
        auto s = Scale9Sprite::create(kFrame, Rect(), c.insets);
        ASSERT_NE(s, nullptr);
        s->setPreferredSize(c.preferred);
        auto sl = s->slices();
        ASSERT_EQ(sl.size(), c.slices) << c.insets.origin.x << "," << c.insets.size.width;
        EXPECT_EQ(sl[0].local, c.firstLocal);
        EXPECT_EQ(sl[0].texture, c.firstTexture);
        EXPECT_FLOAT_EQ(area(sl), c.preferred.width * c.preferred.height);
    }
}

TEST(Scale9Sprite, DrawsOneImageCommandPerSliceCoveringTheNode) {
    engine::testing::Harness h;
    auto s = Scale9Sprite::create(kFrame);
    s->setPreferredSize({100, 60});
    s->setPosition(200, 100);  // anchor at the centre
    RecordingRenderer r;
    s->visit(r, AffineTransform::identity());
    ASSERT_EQ(r.commands.size(), 9u);
    // The bounds start inverted, so the first command replaces all four.
    float x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto& c : r.commands) {
        EXPECT_EQ(c.kind, DrawCommand::Kind::Image);
        EXPECT_EQ(c.texturePath, kFrame);
        x0 = std::min(x0, c.worldRect.minX());
        y0 = std::min(y0, c.worldRect.minY());
        x1 = std::max(x1, c.worldRect.maxX());
        y1 = std::max(y1, c.worldRect.maxY());
    }
    // The centre anchor puts the lower left corner at (200 - 50, 100 - 30) = (150, 70).
    EXPECT_EQ(Rect(x0, y0, x1 - x0, y1 - y0), Rect(150, 70, 100, 60));
    EXPECT_EQ(r.commands[4].worldRect, Rect(160, 80, 80, 40));
}

TEST(Scale9Sprite, MissingImageGivesNothingAndALogLine) {
    engine::testing::Harness h;
    EXPECT_EQ(Scale9Sprite::create("tests/fixtures/engine/no_frame.png"), nullptr);
    EXPECT_TRUE(h.logged("no_frame.png"));
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("no_frame_name"), nullptr);
}
