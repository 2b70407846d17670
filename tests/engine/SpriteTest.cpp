#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Renderer.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {
const std::string kPic = "tests/fixtures/engine/sprite_40x30.png";
using engine::testing::drawOf;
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

// A picture's pixels are read when something asks for them (a window drawing it), not when it
// is loaded: a headless run keeps none. What is read then is the file's picture; a file that
// has broken since its header was read gives a transparent picture of its size.
TEST(Texture, PixelsOfAPngAreReadOnFirstUseAsTheFileHoldsThem) {
    engine::testing::Harness h;
    const auto file = Director::getInstance()->getFileUtils()->fullPathForFilename(kPic);
    ASSERT_TRUE(file);
    auto lazy = Texture::loadFromFile(*file, "lazy");
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(lazy->getContentSize(), Size(40, 30));
    EXPECT_FALSE(lazy->hasPixelsInMemory());
    const auto& px = lazy->getPixels();
    EXPECT_TRUE(lazy->hasPixelsInMemory());
    ASSERT_EQ(px.size(), 40u * 30 * 4);
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](uint8_t b) { return b != 0; }));

    const std::string broken = ::testing::TempDir() + "/kq_broken_body.png";
    {
        std::ifstream in(*file, std::ios::binary);
        std::string head(33, '\0');  // signature and header chunk, no picture data
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(broken, std::ios::binary) << head;
    }
    auto t = Texture::loadFromFile(broken, "broken");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(40, 30));
    const auto& none = t->getPixels();
    ASSERT_EQ(none.size(), 40u * 30 * 4);
    EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(h.logged("kq_broken_body.png"));
    std::remove(broken.c_str());

    // Not a picture at all: nothing, as before.
    const std::string junk = ::testing::TempDir() + "/kq_not_a_picture.png";
    std::ofstream(junk, std::ios::binary) << "not a picture";
    EXPECT_EQ(Texture::loadFromFile(junk, "junk"), nullptr);
    std::remove(junk.c_str());
}

TEST(Sprite, APictureShownMirroredIsDrawnFromItsOtherFacingSoItsWordsRead) {
    engine::testing::Harness h;
    std::ifstream in(KQ_TEST_FIXTURES "/engine/sprite_40x30.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(png.empty());
    h.plantResource("pics/words.png", png);
    h.plantResource("pics/words.mirror.png", png);
    h.plantResource("pics/plain.png", png);

    struct Case {
        const char* picture;
        bool flipX, flipY;
        float parentScaleX;
        bool twin;
    } cases[] = {
        {"pics/words.png", false, false, 1, false},
        {"pics/words.png", true, false, 1, true},    // its own flip
        {"pics/words.png", false, false, -1, true},  // a parent turned over (a figure facing left)
        {"pics/words.png", true, false, -1, false},  // both: it faces forward again
        {"pics/words.png", false, true, 1, true},    // upside down is mirrored too
        {"pics/plain.png", true, false, -1, false},  // a picture without words has no twin
    };
    for (const Case& c : cases) {
        auto parent = Node::create();
        parent->setScaleX(c.parentScaleX);
        auto s = Sprite::create(c.picture);
        ASSERT_NE(s, nullptr);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        parent->addChild(s.get());
        auto cmds = drawOf(parent.get());
        ASSERT_EQ(cmds.size(), 1u);
        const std::string drawn = c.twin ? "pics/words.mirror.png" : c.picture;
        EXPECT_EQ(cmds[0].texturePath, drawn) << c.picture << " flipX " << c.flipX << " scaleX " << c.parentScaleX;
        EXPECT_EQ(cmds[0].texture == s->getTexture(), !c.twin);
        // The flips stay: the twin is the picture with its words back to front, drawn the same way.
        EXPECT_EQ(cmds[0].flipX, c.flipX);
    }
}
