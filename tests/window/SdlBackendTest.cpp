// The SDL window backend draws what the headless one records: these tests read its pixels.
#include <filesystem>

#include "engine/Backend.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ShadowLayer.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/Touch.hpp"
#include "tests/window/WindowFixture.hpp"

using namespace engine;
using kqtest::Frame;
using kqtest::near;
using kqtest::Pixel;

namespace {

// The colour of places where nothing was drawn: frames begin black, and the pixels read back are
// opaque.
const Pixel kBlack{0, 0, 0, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
const Pixel kYellow{255, 255, 0, 255};

// The fixture picture, 64 x 48: red | green over blue | yellow, and an 8-pixel transparent
// band along the bottom. Points inside each part, in the sprite's own space (y up).
const std::string kQuadrants = std::string(KQ_TEST_FIXTURES) + "/window/quadrants.png";
// The rows are chosen so that they also fall inside a part once the picture is flipped upside down.
const Vec2 kTopLeft{16, 34}, kTopRight{48, 34}, kBottomLeft{16, 14}, kBottomRight{48, 14}, kClearBand{32, 4};

RefPtr<Texture> quadrantsTexture() {
    auto t = Texture::loadFromFile(kQuadrants, kQuadrants);
    // A missing picture is reported here without ending the test, since gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(t) << kQuadrants;
    return t;
}

// The point given is where the sprite's centre goes. At (200, 300) the 64 x 48 picture starts at
// (168, 276), so the local point (16, 34) lands on (184, 310).
RefPtr<Sprite> quadrantsSprite(Vec2 at) {
    auto s = Sprite::createWithTexture(quadrantsTexture().get());
    s->setPosition(at);
    return s;
}

// A node whose children are drawn under a clip, as a scroll view draws its content.
class ClipNode : public Node {
public:
    // Handed to the renderer as it stands, without going through toWorld, so moving the node does
    // not move the clip.
    Rect clip;
    void visitChildren(Renderer& r, const AffineTransform& toWorld) override {
        // The push and the pop enclose the children's visit. Without the pop, nodes drawn after
        // this one would be cut by its clip too.
        r.pushClip(clip);
        Node::visitChildren(r, toWorld);
        r.popClip();
    }
};

using kqtest::WindowTest;

// --- placement ------------------------------------------------------------------------------

TEST_F(WindowTest, LayerLandsWhereTheEngineSaysWithYUp) {
    // The layer covers x from 100 to 400 and y from 50 to 150, so the first two points checked lie
    // one unit inside its lower left and upper right corners.
    auto layer = LayerColor::create({40, 90, 200, 255}, 300, 100);
    layer->setPosition(100, 50);
    scene->addChild(layer.get());
    Frame f = show();
    ASSERT_EQ(f.width, 1136);
    ASSERT_EQ(f.height, 640);
    EXPECT_TRUE(near(f.at(101, 51), {40, 90, 200, 255})) << f.at(101, 51);
    EXPECT_TRUE(near(f.at(399, 149), {40, 90, 200, 255})) << f.at(399, 149);
    // Just outside each edge: the black of an empty frame.
    for (Vec2 p : {Vec2{99, 100}, Vec2{401, 100}, Vec2{250, 49}, Vec2{250, 151}, Vec2{250, 600}})
        EXPECT_TRUE(near(f.at(p.x, p.y), kBlack)) << p.x << "," << p.y << " " << f.at(p.x, p.y);
}

struct Placement {
    const char* name;
    float rotation, scaleX, scaleY;
    bool flipX, flipY;
    // Colours expected at the four points of the sprite's own space, not at the corners of the
    // screen. A turn or a stretch carries the points along and leaves the colours as they are; a
    // flip swaps them.
    Pixel topLeft, topRight, bottomLeft, bottomRight;
};

class SpritePlacementTest : public WindowTest, public ::testing::WithParamInterface<Placement> {};

// Asks the engine where a local point lies and the frame what was drawn there, so it proves that
// backend and engine agree. A direction wrong in both would slip through, which is why the quarter
// turn has a test of its own.
TEST_P(SpritePlacementTest, PictureFollowsTheNodesTransform) {
    const Placement& c = GetParam();
    auto s = quadrantsSprite({500, 300});
    s->setRotation(c.rotation);
    s->setScale(c.scaleX, c.scaleY);
    s->setFlipX(c.flipX);
    s->setFlipY(c.flipY);
    scene->addChild(s.get());
    Frame f = show();
    // Where each part of the picture is, by the engine's own conversion.
    struct {
        Vec2 local;
        Pixel want;
    } checks[] = {{kTopLeft, c.topLeft}, {kTopRight, c.topRight}, {kBottomLeft, c.bottomLeft},
                  {kBottomRight, c.bottomRight}};
    // Flipped upside down, the point at height 34 shows what the picture holds at 48 - 34 = 14,
    // the blue part, still above the 8-pixel transparent band.
    for (auto& k : checks) {
        Vec2 w = s->convertToWorldSpace(k.local);
        EXPECT_TRUE(near(f.at(w.x, w.y), k.want, 40))
            << c.name << ": local " << k.local.x << "," << k.local.y << " -> " << f.at(w.x, w.y);
    }
    // A flip upside down moves the band to the top. The point (32, 4) would then show row 44, in
    // the coloured part, so the check is left out for that case.
    if (!c.flipY) {
        Vec2 w = s->convertToWorldSpace(kClearBand);
        EXPECT_TRUE(near(f.at(w.x, w.y), kBlack)) << c.name << ": the transparent band covers " << f.at(w.x, w.y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, SpritePlacementTest,
    ::testing::Values(Placement{"plain", 0, 1, 1, false, false, kRed, kGreen, kBlue, kYellow},
                      Placement{"scaled", 0, 3, 2, false, false, kRed, kGreen, kBlue, kYellow},
                      Placement{"quarter turn", 90, 2, 2, false, false, kRed, kGreen, kBlue, kYellow},
                      Placement{"half turn", 180, 2, 2, false, false, kRed, kGreen, kBlue, kYellow},
                      Placement{"quarter turn back", -90, 2, 1.5f, false, false, kRed, kGreen, kBlue, kYellow},
                      Placement{"quarter turn flipped", 90, 2, 2, true, false, kGreen, kRed, kYellow, kBlue},
                      Placement{"turned and stretched", 30, 2.5f, 1.5f, false, false, kRed, kGreen, kBlue, kYellow},
                      Placement{"flipped across", 0, 2, 2, true, false, kGreen, kRed, kYellow, kBlue},
                      Placement{"flipped upside down", 0, 2, 2, false, true, kBlue, kYellow, kRed, kGreen}),
    [](const auto& info) {
        std::string n = info.param.name;
        // gtest accepts no spaces in a test name, so "quarter turn back" becomes
        // "quarter_turn_back".
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(WindowTest, QuarterTurnIsClockwiseOnScreen) {
    // Independent of the engine's conversions: red (top-left of the picture) ends up at the
    // top-right once turned clockwise.
    auto s = quadrantsSprite({500, 300});
    s->setScale(2);
    s->setRotation(90);
    scene->addChild(s.get());
    Frame f = show();
    // Undoing the turn takes the offset (30, 20) back to (-20, 30), and halving for the scale
    // gives (-10, 15), which is local (22, 39) in the red part. Likewise (30, -30) leads back to
    // local (47, 39), in the green part.
    EXPECT_TRUE(near(f.at(500 + 30, 300 + 20), kRed, 40)) << f.at(530, 320);
    EXPECT_TRUE(near(f.at(500 + 30, 300 - 30), kGreen, 40)) << f.at(530, 270);
}

struct FrameCase {
    int width, height;
};

class FrameSizeTest : public WindowTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    // The size has to reach the base fixture through its constructor. GetParam() can be called
    // this early because gtest sets the parameter before it builds the fixture.
    FrameSizeTest()
        : WindowTest({static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}) {}
};

TEST_P(FrameSizeTest, BottomBarAtTheBottomTopBarAtTheTop) {
    const auto [w, h] = GetParam();
    // Bars like the letterbox ones: bottom-left corner at (0, 0), top one ending at the top.
    auto bottom = LayerColor::create({255, 0, 0, 255}, static_cast<float>(w), 20);
    auto top = LayerColor::create({0, 255, 0, 255}, static_cast<float>(w), 20);
    top->setPosition(0, static_cast<float>(h - 20));
    scene->addChild(bottom.get());
    scene->addChild(top.get());
    Frame f = show();
    ASSERT_EQ(f.width, w);
    ASSERT_EQ(f.height, h);
    // The director has to report the size of the window in use, since the top bar's place is
    // worked out from the same height.
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(static_cast<float>(w), static_cast<float>(h)));
    // Samples the first, middle and last columns at pixel centres. In a frame 640 high, the bottom
    // bar's last row is at 19.5 and the first empty one at 20.5, while the top bar starts at 620,
    // leaving 619.5 black.
    for (float x : {0.5f, w / 2.0f, w - 0.5f}) {
        EXPECT_TRUE(near(f.at(x, 0.5f), kRed)) << x;
        EXPECT_TRUE(near(f.at(x, 19.5f), kRed)) << x;
        EXPECT_TRUE(near(f.at(x, 20.5f), kBlack)) << x;
        EXPECT_TRUE(near(f.at(x, h - 0.5f), kGreen)) << x;
        EXPECT_TRUE(near(f.at(x, h - 20.5f), kBlack)) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameSizeTest,
                         ::testing::Values(FrameCase{1136, 640}, FrameCase{1024, 768}, FrameCase{960, 640},
                                           FrameCase{2048, 1536}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(WindowTest, NineSliceKeepsItsCornersAtTheBoxCorners) {
    auto s = Scale9Sprite::createWithTexture(quadrantsTexture().get());
    ASSERT_TRUE(s);
    s->setPreferredSize({400, 300});
    // With the anchor at the lower left, the position is the corner of the box, which then spans
    // 100 to 500 by 100 to 400. The points checked lie four units in from its sides, or two from
    // the bottom.
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);
    scene->addChild(s.get());
    Frame f = show();
    EXPECT_TRUE(near(f.at(104, 396), kRed)) << f.at(104, 396);
    EXPECT_TRUE(near(f.at(496, 396), kGreen)) << f.at(496, 396);
    // The bottom corners hold the transparent band.
    EXPECT_TRUE(near(f.at(104, 102), kBlack)) << f.at(104, 102);
}

// --- how pictures are coloured ---------------------------------------------------------------

TEST_F(WindowTest, ColourAndOpacityMultiplyThePicture) {
    auto tinted = quadrantsSprite({200, 300});
    // The tint lowers red alone: the red part becomes 255 * 128 / 255 = 128 while the blue part
    // keeps its full value.
    tinted->setColor({128, 255, 255});
    auto faded = quadrantsSprite({400, 300});
    // Half opacity mixes the picture with the black below it, so green comes out at 255 * 128 /
    // 255 = 128 although the picture's own colour is untouched.
    faded->setOpacity(128);
    scene->addChild(tinted.get());
    scene->addChild(faded.get());
    Frame f = show();
    Vec2 p = tinted->convertToWorldSpace(kTopLeft);
    EXPECT_TRUE(near(f.at(p.x, p.y), {128, 0, 0, 255}, 8)) << f.at(p.x, p.y);
    p = tinted->convertToWorldSpace(kBottomLeft);
    EXPECT_TRUE(near(f.at(p.x, p.y), kBlue, 8)) << f.at(p.x, p.y);
    p = faded->convertToWorldSpace(kTopRight);
    EXPECT_TRUE(near(f.at(p.x, p.y), {0, 128, 0, 255}, 8)) << f.at(p.x, p.y);
}

TEST_F(WindowTest, TranslucentLayerBlendsOverWhatIsBelow) {
    auto white = LayerColor::create({255, 255, 255, 255}, 200, 200);
    // The veil covers the left half of the white layer. There red and green keep 255 * 127 / 255 =
    // 127 of the white, while blue is 128 + 127 = 255; at x = 150 the white is bare.
    auto veil = LayerColor::create({0, 0, 255, 128}, 100, 200);
    scene->addChild(white.get());
    scene->addChild(veil.get());
    Frame f = show();
    EXPECT_TRUE(near(f.at(50, 100), {127, 127, 255, 255}, 8)) << f.at(50, 100);
    EXPECT_TRUE(near(f.at(150, 100), {255, 255, 255, 255})) << f.at(150, 100);
}

TEST_F(WindowTest, GreyDrawingKeepsBrightnessAndShape) {
    auto s = quadrantsSprite({300, 300});
    // Grey is the weighted brightness: 0.299 * 255 is about 76 for red, and (0.299 + 0.587) * 255
    // about 226 for yellow. A plain average would give 85 and 170, well beyond the tolerance of 3.
    s->setGray(true);
    scene->addChild(s.get());
    Frame f = show();
    Vec2 p = s->convertToWorldSpace(kTopLeft);
    EXPECT_TRUE(near(f.at(p.x, p.y), {76, 76, 76, 255}, 3)) << f.at(p.x, p.y);  // red's luminance
    p = s->convertToWorldSpace(kBottomRight);
    EXPECT_TRUE(near(f.at(p.x, p.y), {226, 226, 226, 255}, 3)) << f.at(p.x, p.y);  // yellow's
    // Greying must leave the transparency alone, or the clear band would show up as a grey strip.
    p = s->convertToWorldSpace(kClearBand);
    EXPECT_TRUE(near(f.at(p.x, p.y), kBlack)) << f.at(p.x, p.y);
}

TEST_F(WindowTest, HighlightedPictureIsBrighter) {
    auto normal = quadrantsSprite({200, 300});
    auto pressed = quadrantsSprite({400, 300});
    // Both pictures are dimmed to half first. At full strength the red channel already stands at
    // 255 and could not get any brighter, so the comparison would have nothing to measure.
    normal->setColor({128, 128, 128});
    pressed->setColor({128, 128, 128});
    pressed->setHighlighted(true);
    scene->addChild(normal.get());
    scene->addChild(pressed.get());
    Frame f = show();
    Vec2 a = normal->convertToWorldSpace(kTopLeft), b = pressed->convertToWorldSpace(kTopLeft);
    EXPECT_GT(f.at(b.x, b.y).r, f.at(a.x, a.y).r + 25) << f.at(a.x, a.y) << " vs " << f.at(b.x, b.y);
    EXPECT_LT(f.at(b.x, b.y).g, 10);  // brighter, not washed to another colour
}

TEST_F(WindowTest, AlphaMaskCutsThePictureAndStaysPutWhenFlipped) {
    // Opaque on its left half only.
    std::vector<uint8_t> px(4 * 2 * 4, 255);
    // Clears the alpha bytes of columns 2 and 3 in both rows. For row 0 these are bytes 11 and 15,
    // for row 1 bytes 27 and 31; colours stay white throughout.
    for (int y = 0; y < 2; ++y) px[(y * 4 + 2) * 4 + 3] = px[(y * 4 + 3) * 4 + 3] = 0;
    auto mask = Texture::fromPixels(4, 2, px, "mask");
    auto plain = quadrantsSprite({200, 300});
    auto flipped = quadrantsSprite({400, 300});
    plain->setMaskTexture(mask.get());
    flipped->setMaskTexture(mask.get());
    flipped->setFlipX(true);
    scene->addChild(plain.get());
    scene->addChild(flipped.get());
    Frame f = show();
    auto at = [&](Sprite* s, Vec2 local) {
        Vec2 w = s->convertToWorldSpace(local);
        return f.at(w.x, w.y);
    };
    EXPECT_TRUE(near(at(plain.get(), kTopLeft), kRed)) << at(plain.get(), kTopLeft);
    EXPECT_TRUE(near(at(plain.get(), kTopRight), kBlack)) << at(plain.get(), kTopRight);
    // The flip brings the green part to the left, where the mask still lets it through, and the
    // right side stays cut. Had the mask turned with the picture, the left would be black and the
    // right red.
    EXPECT_TRUE(near(at(flipped.get(), kTopLeft), kGreen)) << at(flipped.get(), kTopLeft);
    EXPECT_TRUE(near(at(flipped.get(), kTopRight), kBlack)) << at(flipped.get(), kTopRight);
}

TEST_F(WindowTest, ChangedPixelsAreUploadedAgain) {
    auto tex = Texture::fromPixels(4, 4, std::vector<uint8_t>(64, 255), "changing");
    auto s = Sprite::createWithTexture(tex.get());
    s->setScale(10);
    s->setPosition(100, 100);
    scene->addChild(s.get());
    // This frame makes the backend take up the white pixels, so the next one can be right only if
    // the change made in between is noticed.
    EXPECT_TRUE(near(show().at(100, 100), {255, 255, 255, 255}));
    auto& px = tex->mutablePixels();
    // Clearing the first two bytes of each pixel turns white into opaque blue. Sprite, texture and
    // size stay the same, so the pixels are the one thing that tells the frames apart.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = 0;
    EXPECT_TRUE(near(show().at(100, 100), kBlue)) << show().at(100, 100);
}

// --- clipping and the whole frame -------------------------------------------------------------

TEST_F(WindowTest, ClipCutsWhatIsDrawnUnderIt) {
    auto clipper = make<ClipNode>();
    // The clip spans 100 to 300 by 100 to 150. The white layer, 600 x 400 from the origin, would
    // cover the four outer points as well if nothing cut it.
    clipper->clip = Rect(100, 100, 200, 50);
    auto big = LayerColor::create({255, 255, 255, 255}, 600, 400);
    clipper->addChild(big.get());
    auto after = LayerColor::create({0, 255, 0, 255}, 50, 50);
    after->setPosition(500, 100);
    scene->addChild(clipper.get());
    // Added after the clipping node and so drawn after it, at a place outside the clip: it shows
    // up only if the clip was taken off again.
    scene->addChild(after.get());
    Frame f = show();
    EXPECT_TRUE(near(f.at(101, 101), {255, 255, 255, 255}));
    EXPECT_TRUE(near(f.at(299, 149), {255, 255, 255, 255}));
    for (Vec2 p : {Vec2{99, 120}, Vec2{301, 120}, Vec2{200, 99}, Vec2{200, 151}})
        EXPECT_TRUE(near(f.at(p.x, p.y), kBlack)) << p.x << "," << p.y << " " << f.at(p.x, p.y);
    // The clip ends with its node.
    EXPECT_TRUE(near(f.at(525, 125), kGreen)) << f.at(525, 125);
}

TEST_F(WindowTest, SceneChangeFadesThroughWhite) {
    auto red = LayerColor::create({255, 0, 0, 255});
    scene->addChild(red.get());
    auto next = Scene::create();
    auto blue = LayerColor::create({0, 0, 255, 255});
    next->addChild(blue.get());
    Director* d = Director::getInstance();
    EXPECT_TRUE(near(show().at(500, 300), kRed));
    d->replaceScene(next.get(), 0.6f);
    for (int i = 0; i < 8; ++i) d->stepFrame();  // the show() below is the ninth: half way
    Pixel mid = show().at(500, 300);
    EXPECT_GT(mid.r, 235) << mid;
    // Green tells a fade through white from a direct blend: red mixed with blue would hold no
    // green at any moment.
    EXPECT_GT(mid.g, 235) << mid;
    // Nine frames are half of 0.6 seconds, so a frame lasts a thirtieth of a second. Twenty more
    // bring the total to 29 frames, about 0.97 seconds, when the change is over.
    for (int i = 0; i < 20; ++i) d->stepFrame();
    EXPECT_TRUE(near(show().at(500, 300), kBlue)) << show().at(500, 300);
}

TEST_F(WindowTest, ShadowHoleLeavesARoundWindow) {
    auto under = LayerColor::create({255, 255, 255, 255});
    auto shadow = ShadowLayer::create({0, 0, 0, 200});
    shadow->setHole({400, 300}, 80);
    scene->addChild(under.get());
    scene->addChild(shadow.get());
    Frame f = show();
    // Shadow of opacity 200 leaves 255 - 200 = 55 of the white beneath it.
    const Pixel clear{255, 255, 255, 255}, dark{55, 55, 55, 255};
    EXPECT_TRUE(near(f.at(400, 300), clear)) << f.at(400, 300);
    // The hole has a radius of 80. This point is 70 from its centre and the next one 75, both
    // inside; (490, 300) is 90 away and (470, 370) about 99, both covered.
    EXPECT_TRUE(near(f.at(470, 300), clear)) << f.at(470, 300);
    EXPECT_TRUE(near(f.at(400, 225), clear)) << f.at(400, 225);
    EXPECT_TRUE(near(f.at(490, 300), dark)) << f.at(490, 300);
    EXPECT_TRUE(near(f.at(470, 370), dark)) << f.at(470, 370);  // inside the square, outside the circle
    EXPECT_TRUE(near(f.at(10, 10), dark)) << f.at(10, 10);
    EXPECT_TRUE(near(f.at(1130, 630), dark)) << f.at(1130, 630);
    // A hole reaching past the layer's edge still leaves the rest covered.
    shadow->setHole({20, 20}, 80);
    // Taken again because a Frame holds the pixels of the moment it was read. The hole now runs
    // from -60 to 100, past the left and bottom edges, while (200, 20) is 180 from its centre.
    f = show();
    EXPECT_TRUE(near(f.at(5, 5), clear)) << f.at(5, 5);
    EXPECT_TRUE(near(f.at(200, 20), dark)) << f.at(200, 20);
}

// --- text -----------------------------------------------------------------------------------

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const Pixel kOrange{255, 128, 0, 255};  // no other thing on these screens has it

// The pixels of a colour inside and outside a world rectangle.
struct Spread {
    int inside = 0, outside = 0;
};
// Counts the colour in the rectangle and in the whole frame, and takes the first from the second.
// The tolerance keeps solid glyph pixels and leaves out the softened edges: orange at half
// strength over black is about (128, 64, 0), far from the full colour.
Spread spreadOf(const Frame& f, Pixel c, Rect r, int tolerance = 24) {
    Spread s;
    s.inside = f.countNear(r.minX(), r.minY(), r.maxX(), r.maxY(), c, tolerance);
    s.outside = f.countNear(0, 0, static_cast<float>(f.width), static_cast<float>(f.height), c, tolerance) - s.inside;
    return s;
}

TEST_F(WindowTest, SceneWithLayerLabelAndSpriteShowsAllThreeInTheScreenshot) {
    auto layer = LayerColor::create({40, 90, 200, 255}, 300, 200);
    layer->setPosition(60, 60);
    auto label = Label::create("Trường Sơn", kFont, 40);
    label->setColor({255, 128, 0});
    label->setPosition(700, 500);
    auto sprite = quadrantsSprite({900, 200});
    sprite->setScale(2);
    scene->addChild(layer.get());
    scene->addChild(label.get());
    scene->addChild(sprite.get());
    show();
    std::string path = harness.writableFolder() + "/scene.png";
    // The folder has to exist beforehand, because saving into a missing one fails.
    std::filesystem::create_directories(harness.writableFolder());
    ASSERT_TRUE(backend->saveScreenshot(path));
    Frame png = kqtest::loadPng(path);
    ASSERT_EQ(png.width, 1136);

    // The layer spans 60 to 360 by 60 to 260. One unit is left off each side, which gives 298 by
    // 198 pixels, and all of them must match, so a single hole or stray pixel inside fails the
    // test.
    EXPECT_EQ(png.countNear(61, 61, 359, 259, {40, 90, 200, 255}, 4), 298 * 198) << "the layer fills its rectangle";
    EXPECT_TRUE(near(png.at(59, 150), kBlack));

    // The bounding box comes from the engine and the pixels from the file, so this also checks
    // that the text is drawn where the engine believes it to be.
    Spread text = spreadOf(png, kOrange, label->getWorldBoundingBox());
    EXPECT_GT(text.inside, 100) << "the label's glyphs in its colour";
    EXPECT_EQ(text.outside, 0) << "and nowhere else";

    // The first pair is written out in full so that the type of the list can be deduced, and the
    // braces after it take the same type.
    for (auto [local, want] : {std::pair{kTopLeft, kRed}, {kTopRight, kGreen}, {kBottomLeft, kBlue},
                               {kBottomRight, kYellow}}) {
        Vec2 w = sprite->convertToWorldSpace(local);
        EXPECT_TRUE(near(png.at(w.x, w.y), want)) << w.x << "," << w.y << " " << png.at(w.x, w.y);
    }
}

struct TextBoxCase {
    const char* name;
    TextAlign align;
    TextVAlign valign;
    Rect where;  // the part of the 400 x 120 box, in its own space, that holds the text
};

// Draws the same two letters in a box much larger than they are, so that the alignment alone
// decides which part of the box holds them.
class TextBoxTest : public WindowTest, public ::testing::WithParamInterface<TextBoxCase> {};

TEST_P(TextBoxTest, TextSitsWhereItsAlignmentPutsIt) {
    const TextBoxCase& c = GetParam();
    auto label = Label::create("Ab", kFont, 30, Size(400, 120), c.align, c.valign);
    label->setColor({255, 128, 0});
    label->setAnchorPoint({0, 0});
    label->setPosition(200, 200);
    scene->addChild(label.get());
    Frame f = show();
    // Moves the expected part from the box's space to the screen. The centre case, 165 to 235 by
    // 35 to 85, becomes 365 to 435 by 235 to 285, around the box's middle at (400, 260).
    Rect part(200 + c.where.minX(), 200 + c.where.minY(), c.where.size.width, c.where.size.height);
    Spread s = spreadOf(f, kOrange, part);
    EXPECT_GT(s.inside, 40) << c.name;
    // Both counts are needed: the first shows that the text was drawn at all, this one that none
    // of it strayed from its part.
    EXPECT_EQ(s.outside, 0) << c.name;
}

// Heights run upwards, so the top case starts at 75 and ends at 75 + 45 = 120, the top of the box,
// and the right-hand case ends at 340 + 60 = 400.
INSTANTIATE_TEST_SUITE_P(
    Alignments, TextBoxTest,
    ::testing::Values(TextBoxCase{"top_left", TextAlign::Left, TextVAlign::Top, Rect(0, 75, 60, 45)},
                      TextBoxCase{"centre", TextAlign::Center, TextVAlign::Center, Rect(165, 35, 70, 50)},
                      TextBoxCase{"bottom_right", TextAlign::Right, TextVAlign::Bottom, Rect(340, 0, 60, 45)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, TextFadesWithItsNodeAndTurnsWithIt) {
    auto faded = Label::create("MMMM", kFont, 40);
    faded->setColor({255, 128, 0});
    faded->setOpacity(0);
    faded->setPosition(300, 300);
    auto turned = Label::create("MMMM", kFont, 40);
    turned->setColor({255, 128, 0});
    turned->setRotation(90);
    turned->setPosition(800, 300);
    scene->addChild(faded.get());
    scene->addChild(turned.get());
    Frame f = show();
    // Looks inside this label's box alone, because the turned label has the same colour and would
    // be counted elsewhere.
    EXPECT_EQ(spreadOf(f, kOrange, faded->getWorldBoundingBox()).inside, 0);
    Rect box = turned->getWorldBoundingBox();
    // Four wide letters on one line are wider than they are tall, so a box taller than it is wide
    // proves that the turn reached it. Counting pixels in an unturned box would prove nothing.
    ASSERT_GT(box.size.height, box.size.width);
    Spread s = spreadOf(f, kOrange, box);
    EXPECT_GT(s.inside, 100);
    EXPECT_EQ(s.outside, 0);
}

TEST_F(WindowTest, PicturesOfChangingTextsDoNotPileUp) {
    auto label = Label::create("0", kFont, 20);
    label->setPosition(100, 100);
    scene->addChild(label.get());
    // Shows 300 different texts, one a frame. A cache that kept them all would end with at least
    // 300 entries, over the limit checked below.
    for (int i = 0; i < 300; ++i) {
        label->setString(std::to_string(i));
        show();
    }
    EXPECT_LE(backend->cachedTextCount(), 200u);
    // An unchanged text is drawn from the picture already made.
    size_t before = backend->cachedTextCount();
    // Drawn twice with nothing changed: an entry added per frame would raise the count, and
    // dropping the one in use would lower it.
    show();
    show();
    EXPECT_EQ(backend->cachedTextCount(), before);
}

// Where no accelerated renderer opens, SDL's software one draws: the same pictures.
TEST(SoftwareRenderer, DrawsTurnedPicturesAndTextAlike) {
    kqtest::useOffscreenVideoUnlessSet();
    engine::testing::Harness h;
    // SDL reads this hint when the renderer is created, so it has to be set before init.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlBackend b;
    bool opened = b.init({640, 480});
    // Reset before the result is checked. A failing ASSERT leaves the test at once and would
    // otherwise hand the software renderer to the tests that run after it.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(opened);
    EXPECT_EQ(b.rendererName(), "software");
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    auto turned = quadrantsSprite({200, 200});
    turned->setScale(2);
    turned->setRotation(90);
    auto label = Label::create("MMM", kFont, 30);
    label->setColor({255, 128, 0});
    label->setPosition(450, 300);
    scene->addChild(turned.get());
    scene->addChild(label.get());
    b.present();
    Frame f;
    // readFrame returns the pixels and fills in the width and height through its arguments, which
    // at() and countNear() need to find a pixel.
    f.rgba = b.readFrame(f.width, f.height);
    for (auto [local, want] : {std::pair{kTopLeft, kRed}, {kTopRight, kGreen}, {kBottomLeft, kBlue},
                               {kBottomRight, kYellow}}) {
        Vec2 w = turned->convertToWorldSpace(local);
        EXPECT_TRUE(near(f.at(w.x, w.y), want, 40)) << w.x << "," << w.y << " " << f.at(w.x, w.y);
    }
    Spread text = spreadOf(f, kOrange, label->getWorldBoundingBox());
    EXPECT_GT(text.inside, 50);
    EXPECT_EQ(text.outside, 0);
}

// --- screenshots ------------------------------------------------------------------------------

TEST_F(WindowTest, ScreenshotIsThePresentedFrame) {
    auto layer = LayerColor::create({40, 90, 200, 255}, 300, 100);
    layer->setPosition(100, 50);
    scene->addChild(layer.get());
    show();
    std::string path = harness.writableFolder() + "/shot.png";
    std::filesystem::create_directories(harness.writableFolder());
    ASSERT_TRUE(backend->saveScreenshot(path));
    Frame png = kqtest::loadPng(path);
    ASSERT_EQ(png.width, 1136);
    ASSERT_EQ(png.height, 640);
    // Also tells which way up the file is: written upside down, the layer would lie between 490
    // and 590 and this point would be black.
    EXPECT_TRUE(near(png.at(250, 100), {40, 90, 200, 255}));
    EXPECT_TRUE(near(png.at(250, 300), kBlack));
}

TEST_F(WindowTest, ScreenshotIntoAMissingFolderFailsAndSaysWhy) {
    // Nothing creates these folders first, unlike in the tests that expect a file. The failure has
    // to come back as false and also leave its reason in the log.
    EXPECT_FALSE(backend->saveScreenshot(harness.writableFolder() + "/no/such/folder/shot.png"));
    EXPECT_TRUE(harness.logged("cannot write"));
}

// --- uploads across backends --------------------------------------------------------------------

TEST_F(WindowTest, TexturesOutliveTheBackendThatDrewThem) {
    auto s = quadrantsSprite({300, 300});
    scene->addChild(s.get());
    // Worked out once and used for both windows, since neither the sprite nor the frame size
    // changes.
    Vec2 p = s->convertToWorldSpace(kTopLeft);
    EXPECT_TRUE(near(show().at(p.x, p.y), kRed));
    // A new window: the texture's upload belonged to the old renderer and must be redone.
    backend = std::make_unique<SdlBackend>();
    ASSERT_TRUE(backend->init(frameSize));
    EXPECT_TRUE(near(show().at(p.x, p.y), kRed)) << show().at(p.x, p.y);
    backend.reset();
    // The texture dies with no backend left.
    s->removeFromParent();
    // Leaving the scene is not enough, since this reference still keeps the sprite and through it
    // the picture. The cache is emptied after it.
    s.reset();
    Director::getInstance()->getTextureCache()->removeAllTextures();
}

// --- input -------------------------------------------------------------------------------------

struct Seen {
    std::vector<std::string> events;
};

// Puts one mouse event in SDL's queue, in window pixels counted from the top left. The engine sees
// nothing of it until pollInput collects it.
void pushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // The mask says the left button is held even when no press was queued, so a motion sent
        // before the press can be turned away only by knowing that no touch has begun.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    // SDL copies the event into its queue, so a local one is enough.
    SDL_PushEvent(&e);
}

// Drops the fractions, which turns a pixel's centre into whole numbers: (100.5, 599.5) reads
// "100,599".
std::string at(const char* what, Vec2 p) {
    return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

TEST_F(WindowTest, MouseIsTheTouchInEngineCoordinatesDuringTheFrame) {
    Seen seen;
    TouchCallbacks cb;
    cb.began = [&](Touch& t) {
        seen.events.push_back(at("began", t.getLocation()));
        // Returning true claims the touch, which is what makes the later moves and the release
        // come to this handler.
        return true;
    };
    cb.moved = [&](Touch& t) { seen.events.push_back(at("moved", t.getLocation())); };
    cb.ended = [&](Touch& t) { seen.events.push_back(at("ended", t.getLocation())); };
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(nullptr, 0, true, cb);
    backend->pollInput();  // whatever the window system said at opening

    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 40, SDL_BUTTON_RIGHT);  // not the touch
    pushMouse(SDL_MOUSEMOTION, 90, 40);                         // no button held: not a move
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 40);
    pushMouse(SDL_MOUSEMOTION, 150, 90);
    pushMouse(SDL_MOUSEBUTTONUP, 200, 140);
    pushMouse(SDL_MOUSEBUTTONUP, 200, 140);  // a second release has no touch to end
    ASSERT_TRUE(backend->pollInput());
    EXPECT_TRUE(seen.events.empty()) << "input waits for the frame's input step";
    // Delivers in order what pollInput gathered. The press at pixel (100, 40) has its centre at x
    // 100.5 and y 640 - 40.5 = 599.5, hence "began 100,599".
    Director::getInstance()->stepFrame();
    // Window pixel (x, y) from the top-left is the engine point at its centre, y up.
    EXPECT_EQ(seen.events, (std::vector<std::string>{"began 100,599", "moved 150,549", "ended 200,499"}));
}

TEST_F(WindowTest, ADirectorMadeAfreshStillGetsTheMouseAndTheFrameSize) {
    for (int i = 0; i < 5; ++i) Director::getInstance()->stepFrame();
    // Drops the director the backend has been working with, and with it the touch handlers and the
    // window size it held. The backend itself stays open and has to serve the next one.
    Director::destroyInstance();
    Director* d = Director::getInstance();
    d->setWinSize({320, 200});  // what a fresh director might assume
    d->stepFrame();
    int began = 0;
    TouchCallbacks cb;
    // The comma counts the touch first and then returns true to claim it.
    cb.began = [&](Touch&) { return ++began, true; };
    d->getTouchDispatcher()->addTargetedHandler(nullptr, 0, true, cb);
    backend->pollInput();
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    backend->pollInput();
    d->stepFrame();
    EXPECT_EQ(began, 1);
    // The wrong size set above must have given way to the window's own, otherwise touches and
    // drawing would be placed by 320 x 200.
    EXPECT_EQ(d->getWinSize(), Size(1136, 640));
}

TEST_F(WindowTest, LosingFocusCancelsTheTouch) {
    bool cancelled = false;
    TouchCallbacks cb;
    // The touch has to be claimed, or the dispatcher would have no handler to tell of the
    // cancelling.
    cb.began = [](Touch&) { return true; };
    cb.cancelled = [&](Touch&) { cancelled = true; };
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(nullptr, 0, true, cb);
    backend->pollInput();
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // Collects the press and the loss of focus in one batch, so a single frame has to begin the
    // touch and then cancel it, in that order.
    backend->pollInput();
    Director::getInstance()->stepFrame();
    EXPECT_TRUE(cancelled);
    // The touch must also be gone from the dispatcher, not just reported as cancelled, so that a
    // later press can start a new one.
    EXPECT_FALSE(Director::getInstance()->getTouchDispatcher()->isTouchDown());
}

TEST_F(WindowTest, TypedTextAndKeysReachTheHooks) {
    std::vector<std::string> typed;
    std::vector<Key> keys;
    // Both hooks hold references to the local vectors, so they have to be taken off before the
    // test returns.
    setTextInputHandler([&](const std::string& s) { typed.push_back(s); });
    setKeyHandler([&](Key k) { keys.push_back(k); });
    backend->pollInput();

    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text takes six bytes in UTF-8 and one for the terminator, well within the 32 bytes SDL
    // reserves in the event.
    std::strcpy(e.text.text, "Việt");
    SDL_PushEvent(&e);
    // The letter key is expected to give no Key at all, as letters arrive through text events. The
    // other three act on the text or the box and come through in the order pressed.
    for (SDL_Keycode k : {SDLK_a, SDLK_BACKSPACE, SDLK_RETURN, SDLK_ESCAPE}) {
        SDL_Event kd{};
        kd.type = SDL_KEYDOWN;
        kd.key.keysym.sym = k;
        SDL_PushEvent(&kd);
    }
    backend->pollInput();
    Director::getInstance()->stepFrame();
    EXPECT_EQ(typed, std::vector<std::string>{"Việt"});
    EXPECT_EQ(keys, (std::vector<Key>{Key::Backspace, Key::Return, Key::Escape}));

    // A handler that throws is reported and the next event still arrives.
    setTextInputHandler([&](const std::string& s) {
        // Stored before the throw, so the entry proves that the handler was reached. The text from
        // the window and the two sent below make three.
        typed.push_back(s);
        throw std::runtime_error("edit box failed");
    });
    // Sent straight to the handler, without the queue or a frame. An exception that escaped from
    // here would end the test before the second call.
    dispatchTextInput("a");
    dispatchTextInput("b");
    EXPECT_EQ(typed.size(), 3u);
    setTextInputHandler(nullptr);
    setKeyHandler(nullptr);
}

// The engine's switch follows the focus; the window keeps turning keys into text either way.
// A person who taps a field and types at once sends the key in the same batch of window
// events as the tap, before the frame that gives the box its focus: were the window's text
// events off until then, SDL would drop that key's text.
TEST_F(WindowTest, TextInputFollowsTheEditBoxFocusWhileTheWindowKeepsItsTextEventsOn) {
    EXPECT_TRUE(SDL_IsTextInputActive()) << "on from the window's opening, before any box";
    // SDL_QUERY asks for the state without changing it. Both have to be on, since SDL drops text
    // events that are disabled even while text input is active.
    EXPECT_EQ(SDL_EventState(SDL_TEXTINPUT, SDL_QUERY), SDL_ENABLE);
    setTextInputActive(true);
    EXPECT_TRUE(isTextInputActive());
    EXPECT_TRUE(SDL_IsTextInputActive());
    // From here the two switches differ: the engine's goes off and SDL's stays on. Tying them
    // together would pass the checks above and fail the ones below.
    setTextInputActive(false);
    EXPECT_FALSE(isTextInputActive());
    EXPECT_TRUE(SDL_IsTextInputActive()) << "a box put its keyboard away";
    EXPECT_EQ(SDL_EventState(SDL_TEXTINPUT, SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheLoop) {
    // Shows that the loop runs on before the quit event, so the false below can be put down to
    // that event.
    EXPECT_TRUE(backend->pollInput());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(backend->pollInput());
}

// --- no display -------------------------------------------------------------------------------

// Sets environment variables for one scope and puts them back after.
class EnvScope {
public:
    void unset(const char* name) {
        const char* v = std::getenv(name);
        // Copies the value before the variable is removed, as the pointer from getenv may not
        // outlive that. An empty optional marks a variable that was not set, which differs from
        // one set to an empty string.
        m_saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        unsetenv(name);
    }
    // Runs however the scope is left, including the early return of a skipped or failed test, so
    // later tests find the environment as it was.
    ~EnvScope() {
        for (auto& [name, value] : m_saved) {
            // The last argument lets setenv overwrite a value given to the variable in the
            // meantime.
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(WindowWithoutDisplay, RefusesToOpenAnInvisibleWindowUnlessAsked) {
    engine::testing::Harness h;
    // Declared before the backend and therefore destroyed after it, so the variables come back
    // once the backend is gone.
    EnvScope env;
    // Any of the three can lead SDL to a way of opening a window: the first names a driver
    // outright, the others point to an X11 or a Wayland display.
    for (const char* v : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) env.unset(v);
    SdlBackend b;
    bool opened = b.init({1136, 640});
    // Some systems can open a window without these variables. There the refusal cannot be tested,
    // so the test is skipped, not failed.
    if (opened) GTEST_SKIP() << "a display was found without DISPLAY (" << b.rendererName() << ")";
    EXPECT_TRUE(h.logged("no display")) << "the log should say why no window opened";
}

}  // namespace
