#include <gtest/gtest.h>

#include "engine/Label.hpp"
#include "engine/RenderTexture.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {
using engine::testing::drawOf;

// A label placed as a text block drawn into a target: top-left corner at the target's
// top-left, wrapped at the target's width.
RefPtr<Label> blockLabel(const std::string& text, float width, float targetHeight) {
    auto l = Label::create(text, "DejaVu Sans", 24);
    l->setDimensions(l->getTxtBound(width));
    l->setAnchorPoint({0, 1});
    l->setPosition(0, targetHeight);
    return l;
}
}  // namespace

TEST(RenderTexture, KeepsWhatWasDrawnAndShowsItAsOneSprite) {
    engine::testing::Harness h;
    auto rt = RenderTexture::create(200, 60);
    ASSERT_NE(rt, nullptr);
    auto label = blockLabel("Xin chào", 200, 60);
    Size labelSize = label->getContentSize();
    rt->begin();
    rt->drawNode(label.get());
    rt->end();
    rt->setAntiAliasTexParameters();
    label.reset();  // the picture does not need the node any more

    Sprite* shown = rt->getSprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getContentSize(), Size(200, 60));
    auto holder = Node::create();
    holder->setPosition(100, 100);
    holder->addChild(shown);
    shown->setOpacity(128);

    auto cmds = drawOf(holder.get());
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(cmds[0].text, "Xin chào");
    EXPECT_EQ(cmds[0].node, shown);
    EXPECT_EQ(cmds[0].worldRect, Rect(100, 160 - labelSize.height, labelSize.width, labelSize.height));
    EXPECT_EQ(cmds[0].clip, Rect(100, 100, 200, 60));
    EXPECT_EQ(cmds[0].color.a, 128);
    EXPECT_TRUE(cmds[0].smooth);
}

TEST(RenderTexture, CutsWhatFallsOutsideAndClearsOnRequest) {
    engine::testing::Harness h;
    auto rt = RenderTexture::create(100, 30);
    // Far below the target: nothing of it is kept.
    auto below = Label::create("low", "DejaVu Sans", 24);
    below->setPosition(50, -200);
    // Reaching over the bottom edge: kept, and cut when shown.
    auto tall = blockLabel("một hai ba bốn năm sáu bảy tám", 100, 30);
    ASSERT_GT(tall->getContentSize().height, 30);
    rt->begin();
    rt->drawNode(below.get());
    rt->drawNode(tall.get());
    rt->end();
    ASSERT_EQ(rt->picture().commands.size(), 1u);
    auto cmds = drawOf(rt->getSprite());
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_LT(cmds[0].worldRect.minY(), 0);
    EXPECT_EQ(cmds[0].clip, Rect(0, 0, 100, 30));

    // Outside begin/end nothing is drawn in; beginWithClear drops the old picture.
    rt->drawNode(tall.get());
    EXPECT_EQ(rt->picture().commands.size(), 1u);
    rt->beginWithClear();
    rt->end();
    EXPECT_TRUE(drawOf(rt->getSprite()).empty());

    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_TRUE(h.logged("RenderTexture"));
}
