/*
 * Checks how a LabelAtlas cuts glyphs from a grid of equal cells and lays them out one cell per
 * character. A glyph's place in the map is its character code minus that of the start character,
 * counted along rows of five.
 */
#include <gtest/gtest.h>

#include "engine/LabelAtlas.hpp"
#include "engine/Renderer.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {
// Ten glyphs of 8x12 in rows of five, from '0'.
const std::string kMap = "tests/fixtures/engine/digits_8x12.png";
}

TEST(LabelAtlas, EachCharacterPicksItsGlyphFromTheMap) {
    engine::testing::Harness h;
    auto l = LabelAtlas::create("", kMap, 8, 12, '0');
    ASSERT_NE(l, nullptr);
    struct Case {
        char c;
        std::optional<Rect> rect;
    } cases[] = {
        {'0', Rect(0, 0, 8, 12)},  {'4', Rect(32, 0, 8, 12)}, {'5', Rect(0, 12, 8, 12)},
        {'9', Rect(32, 12, 8, 12)}, {'/', std::nullopt},        {':', std::nullopt},  // just outside
    };
    // '9' is glyph 9: row 9 / 5 = 1 and column 9 % 5 = 4, so x is 4 * 8 = 32 and y is 12.
    for (const auto& c : cases) EXPECT_EQ(l->glyphRect(c.c), c.rect) << c.c;
}

TEST(LabelAtlas, StringSetsSizeAndDrawsACellPerCharacter) {
    engine::testing::Harness h;
    auto l = LabelAtlas::create("507", kMap, 8, 12, '0');
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getContentSize(), Size(24, 12));
    l->setAnchorPoint({0, 0});
    l->setString("5x7");  // 'x' has no glyph: its cell stays blank
    EXPECT_EQ(l->getString(), "5x7");
    EXPECT_EQ(l->getContentSize(), Size(24, 12));

    RecordingRenderer r;
    l->visit(r, AffineTransform::identity());
    // Three characters but two commands: the x draws nothing, yet its cell still moves the 7 to 2
    // * 8 = 16.
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].worldRect, Rect(0, 0, 8, 12));
    EXPECT_EQ(r.commands[0].textureRect, Rect(0, 12, 8, 12));
    EXPECT_EQ(r.commands[1].worldRect, Rect(16, 0, 8, 12));
    EXPECT_EQ(r.commands[1].textureRect, Rect(16, 12, 8, 12));
}

TEST(LabelAtlas, MissingMapOrBadGlyphSizeGivesNothing) {
    engine::testing::Harness h;
    EXPECT_EQ(LabelAtlas::create("1", "tests/fixtures/engine/no_map.png", 8, 12, '0'), nullptr);
    EXPECT_TRUE(h.logged("no_map.png"));
    // The map exists here, so the zero width alone causes the refusal.
    EXPECT_EQ(LabelAtlas::create("1", kMap, 0, 12, '0'), nullptr);
}
