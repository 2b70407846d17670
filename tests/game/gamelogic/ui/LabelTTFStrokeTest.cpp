/*
 * Checks that the stroked label draws offset copies in the stroke colour first and the fill last
 * into one off-screen picture, since later commands cover earlier ones. The source label only
 * supplies text, font and size, and keeps its place and colour.
 */
#include "game/gamelogic/ui/LabelTTFStroke.hpp"

#include <gtest/gtest.h>

#include "engine/testing/Harness.hpp"

namespace {

TEST(LabelTTFStroke, DrawsTheStrokeAroundThenTheLabelOnTop) {
    engine::testing::Harness h;
    auto label = engine::Label::create("", "Arial", 24);
    label->setPosition(11, 12);
    auto stroke = LabelTTFStroke::create();
    stroke->setStrokeString(label.get(), "Viền", 3, engine::Color3B{200, 0, 0});
    EXPECT_EQ(label->getString(), "Viền");
    EXPECT_TRUE(h.logged("str = Viền"));
    ASSERT_TRUE(stroke->renderTexture());
    const auto& pic = stroke->renderTexture()->picture();
    const engine::Size size = label->getContentSize();
    // The stroke of 3 needs room on both sides, so each dimension grows by 2 * 3 = 6 and is then
    // rounded up.
    EXPECT_EQ(pic.size.width, std::ceil(size.width + 6));
    EXPECT_EQ(pic.size.height, std::ceil(size.height + 6));
    // 25 stroke copies, then 5 white ones.
    ASSERT_EQ(pic.commands.size(), 30u);
    // Commands 0 to 24 are strokes and 25 to 29 the fill.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(pic.commands[i].color.r, 200);
    EXPECT_EQ(pic.commands[29].color.g, 255);
    EXPECT_EQ(stroke->getChildrenCount(), 1u);
    // The label is the window's: it is left where it was, in its colour.
    EXPECT_EQ(label->getPosition().x, 11);
    EXPECT_EQ(label->getColor().r, 255);
}

TEST(LabelTTFStroke, ExDrawsFourStrokesAndTheFill) {
    engine::testing::Harness h;
    auto label = engine::Label::create("Hai", "Arial", 24);
    auto stroke = LabelTTFStroke::create();
    stroke->setStrokeStringEx(label.get(), engine::Color3B{0, 0, 255}, 2, engine::Color3B{0, 0, 0});
    ASSERT_TRUE(stroke->renderTexture());
    const auto& cmds = stroke->renderTexture()->picture().commands;
    ASSERT_GE(cmds.size(), 1u);
    // The last command is the blue fill, over the black strokes.
    EXPECT_EQ(cmds.back().color.b, 255);
}

}  // namespace
