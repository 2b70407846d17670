#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/Renderer.hpp"
#include "engine/Sprite.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {
const std::string kPic = "tests/fixtures/engine/sprite_40x30.png";

std::vector<DrawCommand> drawOf(Node* n) {
    RecordingRenderer r;
    n->visit(r, AffineTransform::identity());
    return r.commands;
}
}  // namespace

TEST(Sprite, MissingImageOrFrameGivesNothingAndALogLine) {
    engine::testing::Harness h;
    EXPECT_EQ(Sprite::create("tests/fixtures/engine/no_such_picture.png"), nullptr);
    EXPECT_TRUE(h.logged("no_such_picture.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_TRUE(h.logged("no_such_frame.png"));

    // A sprite that exists keeps its picture when asked to show a missing one.
    auto s = Sprite::create(kPic);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->setTexture("tests/fixtures/engine/also_missing.png"));
    EXPECT_FALSE(s->setSpriteFrame("also_missing_frame"));
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
}

TEST(Sprite, ContentSizeAndAnchorComeFromThePicture) {
    engine::testing::Harness h;
    auto s = Sprite::create(kPic);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The cache shares the texture between sprites of one image.
    auto t = Sprite::create(kPic);
    EXPECT_EQ(s->getTexture(), t->getTexture());

    s->setTextureRect(Rect(4, 2, 10, 6));
    EXPECT_EQ(s->getContentSize(), Size(10, 6));
    auto part = Sprite::create(kPic, Rect(0, 0, 8, 8));
    EXPECT_EQ(part->getContentSize(), Size(8, 8));
    EXPECT_EQ(part->getTextureRect(), Rect(0, 0, 8, 8));
}

TEST(Sprite, DrawsOneImageCommandWithItsLook) {
    engine::testing::Harness h;
    auto s = Sprite::create(kPic);
    auto mask = Director::getInstance()->getTextureCache()->addImage("tests/fixtures/engine/nine_30x30.png");
    ASSERT_NE(mask, nullptr);
    s->setPosition(100, 100);
    s->setFlipX(true);
    s->setGray(true);
    s->setHighlighted(true);
    s->setMaskTexture(mask.get());
    s->setOpacity(128);

    auto cmds = drawOf(s.get());
    ASSERT_EQ(cmds.size(), 1u);
    const auto& c = cmds[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Image);
    EXPECT_EQ(c.worldRect, Rect(80, 85, 40, 30));
    EXPECT_EQ(c.texture, s->getTexture());
    EXPECT_EQ(c.texturePath, kPic);
    EXPECT_EQ(c.textureRect, Rect(0, 0, 40, 30));
    EXPECT_TRUE(c.flipX);
    EXPECT_FALSE(c.flipY);
    EXPECT_TRUE(c.gray);
    EXPECT_TRUE(c.highlighted);
    EXPECT_EQ(c.maskTexture, mask.get());
    EXPECT_EQ(c.color.a, 128);

    // An empty sprite draws nothing of its own.
    EXPECT_TRUE(drawOf(Sprite::create().get()).empty());
}
