/*
 * Rasterises short texts through font::rasterize and checks the pixels by where the ink falls, how
 * much there is and what colour it has, rather than against stored pictures. textCommand makes the
 * draw command, a test changes a few of its fields, and inkOf boils the image down to a bounding
 * box and a count that can be compared between images. Every test makes its Harness before it
 * draws or measures.
 */
#include <gtest/gtest.h>

#include "engine/Font.hpp"
#include "engine/Renderer.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {
DrawCommand textCommand(const std::string& text, Size box) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = text;
    c.font = "DejaVu Sans";
    c.fontSize = 24;
    c.localRect = Rect(Vec2(), box);
    c.color = {255, 0, 0, 255};
    return c;
}

// Columns and rows of the image that hold any ink.
struct Ink {
    // An empty box to start from: the first inked pixel replaces all four bounds. A blank image
    // keeps minX at 1 << 30 and maxX at -1, so an upper bound on maxX passes without any ink and
    // needs another check beside it.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    int count = 0;
};
Ink inkOf(const TextImage& img, bool (*match)(const uint8_t*) = nullptr) {
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Four bytes a pixel, red first, rows packed without padding from the top: at width 10
            // the pixel x 2, y 1 starts at byte (10 + 2) * 4 = 48.
            const uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
            // Pixels under half opacity don't count, which leaves out the faint edges of smoothed
            // glyphs.
            if (p[3] < 128 || (match && !match(p))) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    return ink;
}
}  // namespace

TEST(Font, RasterisesTheTextInItsBoxAndColour) {
    engine::testing::Harness h;
    auto cmd = textCommand("Thành Đô", {});
    TextImage img = font::rasterize(cmd);
    TextMetrics m = font::measureText(cmd.text, cmd.font, cmd.fontSize);
    EXPECT_EQ(img.margin, 0);
    EXPECT_EQ(img.width, static_cast<int>(m.size.width));
    EXPECT_EQ(img.height, static_cast<int>(m.size.height));
    ASSERT_EQ(img.pixels.size(), static_cast<size_t>(img.width * img.height * 4));
    Ink ink = inkOf(img);
    EXPECT_GT(ink.count, 50);
    // Equal counts mean that each inked pixel is red, not merely some.
    EXPECT_EQ(inkOf(img, [](const uint8_t* p) { return p[0] > 200 && p[1] < 50 && p[2] < 50; }).count, ink.count);
    // The node's opacity is the backend's to apply, not baked in.
    cmd.color.a = 10;
    EXPECT_EQ(font::rasterize(cmd).pixels, img.pixels);
}

TEST(Font, AlignsInsideTheBox) {
    engine::testing::Harness h;
    auto cmd = textCommand("ab", {300, 100});
    cmd.align = TextAlign::Left;
    Ink left = inkOf(font::rasterize(cmd));
    cmd.align = TextAlign::Right;
    cmd.valign = TextVAlign::Bottom;
    Ink right = inkOf(font::rasterize(cmd));
    cmd.align = TextAlign::Center;
    cmd.valign = TextVAlign::Center;
    Ink centre = inkOf(font::rasterize(cmd));
    EXPECT_LT(left.minX, 10);
    EXPECT_GT(right.minX, 250);
    EXPECT_GT(right.maxX, 290);
    // Half of 300 is 150; the slack is for glyphs that don't fill their advance or line height
    // evenly.
    EXPECT_NEAR((centre.minX + centre.maxX) / 2.0, 150, 6);
    EXPECT_LT(left.maxY, 40);
    EXPECT_GT(right.minY, 60);
    EXPECT_NEAR((centre.minY + centre.maxY) / 2.0, 50, 10);
}

TEST(Font, WrapsAsMeasuredAndCutsWhatLeavesTheBox) {
    engine::testing::Harness h;
    const std::string text = "Tướng quân Quan Vũ dẫn đại quân tiến về thành Tương Dương xa";
    auto cmd = textCommand(text, {});
    cmd.wrapWidth = 200;
    TextMetrics m = font::measureText(text, cmd.font, cmd.fontSize, 200);
    cmd.localRect = Rect(Vec2(), m.size);
    TextImage full = font::rasterize(cmd);
    Ink ink = inkOf(full);
    EXPECT_LE(ink.maxX, 200);
    // Ink on the last line: every measured line is drawn.
    EXPECT_GT(ink.maxY, full.height - m.size.height / m.lines);

    // A box one line tall shows the first line only.
    cmd.localRect = Rect(Vec2(), Size(m.size.width, m.size.height / m.lines));
    TextImage cut = font::rasterize(cmd);
    EXPECT_EQ(cut.height, static_cast<int>(m.size.height / m.lines));
}

TEST(Font, StrokeAndShadowDrawAroundTheText) {
    engine::testing::Harness h;
    auto cmd = textCommand("Lưu Bị", {});
    Ink plain = inkOf(font::rasterize(cmd));
    cmd.stroke = true;
    cmd.strokeSize = 2;
    cmd.strokeColor = {0, 0, 255, 255};
    TextImage stroked = font::rasterize(cmd);
    EXPECT_EQ(stroked.margin, 2);
    Ink blue = inkOf(stroked, [](const uint8_t* p) { return p[2] > 200 && p[0] < 50; });
    EXPECT_GT(blue.count, 50);
    EXPECT_GT(inkOf(stroked).count, plain.count);

    cmd.stroke = false;
    cmd.shadow = true;
    cmd.shadowOffset = {3, -3};  // right and down on screen
    cmd.shadowColor = {0, 255, 0, 255};
    TextImage shadowed = font::rasterize(cmd);
    EXPECT_EQ(shadowed.margin, 3);
    Ink green = inkOf(shadowed, [](const uint8_t* p) { return p[1] > 200 && p[0] < 50; });
    Ink red = inkOf(shadowed, [](const uint8_t* p) { return p[0] > 200 && p[1] < 50; });
    EXPECT_GT(green.count, 0);
    // The text covers part of its shadow, so the right and bottom edges are compared, where the
    // shifted copy sticks out.
    EXPECT_EQ(green.maxX - red.maxX, 3);
    EXPECT_EQ(green.maxY - red.maxY, 3);
}
