/*
 * Loads a small sprite sheet and follows its frames from the file into the director's frame cache
 * and on to a drawn sprite. The cache remembers a sheet by its path, so loading it again succeeds
 * without bringing removed frames back. A sheet that fails to load must leave no frames behind and
 * must log why.
 */
#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/Renderer.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteSheet.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {
const std::string kSheet = "tests/fixtures/engine/icons.plist";
SpriteFrameCache* frames() { return Director::getInstance()->getSpriteFrameCache(); }
}  // namespace

TEST(SpriteSheet, AddsEveryFrameOnceWithRectAndTrim) {
    engine::testing::Harness h;
    ASSERT_TRUE(SpriteSheet::load(kSheet));
    EXPECT_EQ(frames()->count(), 2u);
    SpriteFrame* blue = frames()->getSpriteFrameByName("icon_blue.png");
    SpriteFrame* trimmed = frames()->getSpriteFrameByName("icon_yellow_trimmed.png");
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(blue->getRect(), Rect(0, 0, 32, 32));
    EXPECT_EQ(blue->getTexture()->getContentSize(), Size(64, 32));
    // The rect is the trimmed part inside the 64x32 page, while the original size keeps what the
    // picture measured before trimming.
    EXPECT_EQ(trimmed->getRect(), Rect(36, 4, 24, 20));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(32, 32));
    EXPECT_EQ(trimmed->getOffset(), Vec2(2, -1));

    // A sheet already loaded is not read again: a frame dropped since stays dropped.
    frames()->removeSpriteFrameByName("icon_blue.png");
    EXPECT_TRUE(SpriteSheet::load(kSheet));
    EXPECT_EQ(frames()->getSpriteFrameByName("icon_blue.png"), nullptr);

    // Removing by file also works when one of the sheet's frames has already been dropped by name.
    frames()->removeSpriteFramesFromFile(kSheet);
    EXPECT_EQ(frames()->getSpriteFrameByName("icon_yellow_trimmed.png"), nullptr);
}

TEST(SpriteSheet, TrimmedFrameShowsAtItsOffsetInsideTheFullSize) {
    engine::testing::Harness h;
    ASSERT_TRUE(SpriteSheet::load(kSheet));
    auto s = Sprite::createWithSpriteFrameName("icon_yellow_trimmed.png");
    ASSERT_NE(s, nullptr);
    // The sprite takes the untrimmed size, so layout does not depend on how much was trimmed.
    EXPECT_EQ(s->getContentSize(), Size(32, 32));
    // With the anchor at the corner the world rect equals the place inside the content box. A
    // centred anchor would shift it by -16 on both axes, to (-10, -11).
    s->setAnchorPoint({0, 0});
    RecordingRenderer r;
    s->visit(r, AffineTransform::identity());
    ASSERT_EQ(r.commands.size(), 1u);
    // Centred in 32x32 ((32-24)/2, (32-20)/2) = (4, 6), then moved by the offset (2, -1).
    EXPECT_EQ(r.commands[0].worldRect, Rect(6, 5, 24, 20));
    EXPECT_EQ(r.commands[0].textureRect, Rect(36, 4, 24, 20));
}

TEST(SpriteSheet, BadOrMissingSheetAddsNothingAndLogs) {
    engine::testing::Harness h;
    EXPECT_FALSE(SpriteSheet::load("tests/fixtures/engine/icons_bad.plist"));
    EXPECT_TRUE(h.logged("bad_outside.png"));
    // One bad frame refuses the whole sheet: the frame named beside it is not kept either.
    EXPECT_EQ(frames()->getSpriteFrameByName("bad_inside.png"), nullptr);
    EXPECT_EQ(frames()->count(), 0u);

    EXPECT_FALSE(SpriteSheet::load("tests/fixtures/engine/no_such_sheet.plist"));
    EXPECT_TRUE(h.logged("no_such_sheet.plist"));
    // Not marked loaded: fixing the file later would let it load.
    EXPECT_FALSE(frames()->isSheetLoaded("tests/fixtures/engine/no_such_sheet.plist"));

    EXPECT_FALSE(SpriteSheet::load("tests/fixtures/engine/too_deep.json"));
    EXPECT_TRUE(h.logged("too_deep.json: not a sheet: nested deeper than the limit"));

    EXPECT_FALSE(SpriteSheet::load("../outside.plist"));
}
