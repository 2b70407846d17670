// What a frame costs the renderer: the pixels its draws cover, counted by the window backend.
#include <cmath>
#include <vector>

#include <functional>
#include <string>

#include "engine/Label.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "tests/engine/PictureSupport.hpp"
#include "tests/window/WindowFixture.hpp"

using namespace engine;
using kqtest::patternedPicture;
using kqtest::placedSprite;
using kqtest::WindowTest;

namespace {

// The pixels of the whole window, 727,040: one layer that covers it counts as an overdraw of 1.
constexpr double kScreen = 1136.0 * 640.0;

// A rectangle in its own coordinates, how it is turned and placed, and the pixels of it that
// should be left inside bounds.
struct CoverCase {
    const char* what;
    Rect local;
    float angle;  // degrees, about the rectangle's centre
    Vec2 at;      // where the centre lands
    Rect bounds;
    double area;
};

// The product works from the right: the rectangle's centre goes to the origin, the turn is made
// about it, and the centre then moves to its place. In the half-off case the 100 by 50 rectangle
// ends up from -50 to 50 across, which leaves 50 * 50 = 2500 on the screen.
AffineTransform placed(const CoverCase& c) {
    AffineTransform move{1, 0, 0, 1, c.at.x, c.at.y};
    const float r = c.angle * 3.14159265f / 180;
    AffineTransform turn{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    AffineTransform centre{1, 0, 0, 1, -c.local.midX(), -c.local.midY()};
    return move * turn * centre;
}

TEST(CoveredArea, IsThePartOfThePlacedRectangleInsideTheBounds) {
    const Rect screen(0, 0, 1136, 640);
    // Two of the areas worked out: the turned square centred on the corner has one quarter inside,
    // 10000 / 4 = 2500; the clipped one reaches from 50 to 150 both ways and the clip from x 100
    // to 120 and from y 100 up, which leaves 20 * 50 = 1000.
    const std::vector<CoverCase> cases = {
        {"whole, inside", Rect(0, 0, 100, 50), 0, {200, 200}, screen, 5000},
        {"half off the left edge", Rect(0, 0, 100, 50), 0, {0, 200}, screen, 2500},
        {"off the screen", Rect(0, 0, 100, 50), 0, {-200, 200}, screen, 0},
        {"turned, inside", Rect(0, 0, 100, 100), 45, {300, 300}, screen, 10000},
        {"turned, its centre on the corner", Rect(0, 0, 100, 100), 45, {0, 0}, screen, 2500},
        {"under a clip", Rect(0, 0, 100, 100), 0, {100, 100}, Rect(100, 100, 20, 1000), 1000},
        {"empty", Rect(0, 0, 0, 100), 0, {100, 100}, screen, 0},
    };
    // Half a pixel of tolerance takes up the rounding of the float sines and cosines.
    for (const CoverCase& c : cases)
        EXPECT_NEAR(coveredArea(placed(c), c.local, c.bounds), c.area, 0.5) << c.what;
}

// The frame's counter adds up what each draw covers on the screen.
TEST_F(WindowTest, FrameStatsCountThePixelsEveryDrawCovers) {
    auto full = LayerColor::create({10, 20, 30, 255}, 1136, 640);
    auto half = LayerColor::create({200, 0, 0, 128}, 200, 100);
    half->setPosition(-100, 0);  // half of it off the screen
    auto gone = LayerColor::create({0, 200, 0, 255}, 200, 100);
    gone->setPosition(2000, 0);
    scene->addChild(full.get());
    scene->addChild(half.get());
    scene->addChild(gone.get());
    show();
    const SdlBackend::DrawStats stats = backend->lastFrameStats();
    EXPECT_EQ(stats.draws, 2);  // what lies off the screen is not drawn at all
    // The full layer gives 727,040 and the visible half of the second 100 * 100, together 737,040
    // pixels, or an overdraw of about 1.0138. A translucent draw counts as much as an opaque one.
    EXPECT_NEAR(stats.pixels, kScreen + 100 * 100, 1);
    EXPECT_NEAR(stats.overdraw, 1 + 100 * 100 / kScreen, 1e-6);
}

// A picture drawn at its own size on whole pixels is copied texel for texel, unfiltered, masked
// or not: filtering there reads each texel at its centre and gives the same pixels for more of a
// software renderer's time.
TEST_F(WindowTest, FrameStatsCountOnlyPicturesSampledBetweenTexelsAsFiltered) {
    struct Case {
        const char* what;
        bool masked;
        float scale;
        Vec2 at;
        // The pixels expected to be filtered: none, or the whole area that the picture covers on
        // the screen.
        double filtered;
    };
    // The picture is 100 pixels wide, so at 300 its edges lie on whole pixels and at 300.5 halfway
    // between two. Either a scale or such a half step is enough to have its whole area filtered.
    const std::vector<Case> cases = {
        {"at its own size", false, 1, {300, 300}, 0},
        {"masked, at its own size", true, 1, {300, 300}, 0},
        {"masked, twice its size", true, 2, {300, 300}, 200 * 200},
        {"masked, between pixels", true, 1, {300.5f, 300}, 100 * 100},
        {"twice its size", false, 2, {300, 300}, 200 * 200},
    };
    auto picture = patternedPicture(100, 100, [](int x, int) { return static_cast<uint8_t>(x < 50 ? 255 : 120); }, "masked");
    auto mask = patternedPicture(10, 10, [](int, int y) { return static_cast<uint8_t>(y < 5 ? 255 : 60); }, "mask");
    for (const Case& c : cases) {
        // Leaves one sprite in the scene, so the frame's count is that sprite's alone.
        scene->removeAllChildren();
        auto s = placedSprite(picture.get(), c.at, c.scale);
        if (c.masked) s->setMaskTexture(mask.get());
        scene->addChild(s.get());
        show();
        EXPECT_NEAR(backend->lastFrameStats().filteredPixels, c.filtered, 1) << c.what;
    }
    // The masked picture unfiltered draws the pixels of the same picture cut by its mask first.
    std::vector<uint8_t> cut = picture->getPixels();
    // The mask has 10 rows for the picture's 100, so row y of the picture falls under mask row y /
    // 10.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Four bytes a texel, row after row, with the alpha last.
            uint8_t& a = cut[(static_cast<size_t>(y) * 100 + x) * 4 + 3];
            // Adding 127 before the division rounds to the nearest value: an alpha of 120 under a
            // mask of 60 gives (7200 + 127) / 255 = 28. The match below is exact, so this rounding
            // has to agree with the renderer's.
            a = static_cast<uint8_t>((a * (y / 10 < 5 ? 255 : 60) + 127) / 255);
        }
    // Draws one sprite alone, masked unless m is null, at its own size on whole pixels, which is
    // the unfiltered case above.
    auto frameOf = [&](Texture* t, Texture* m) {
        scene->removeAllChildren();
        auto s = placedSprite(t, {300, 300});
        if (m) s->setMaskTexture(m);
        scene->addChild(s.get());
        return show().rgba;
    };
    // The texture made from cut is a temporary that lives until the comparison is done, long
    // enough for frameOf to draw it. cut is moved from and must not be used after this.
    EXPECT_EQ(frameOf(picture.get(), mask.get()), frameOf(Texture::fromPixels(100, 100, std::move(cut), "cut").get(), nullptr));
}

// --- what is left out changes no pixel ------------------------------------------------------

const char* kNameFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A disc in a square of 2r texels, measured from the texel centres: 255 inside, 128 in a rim 3
// texels wide, 0 beyond the radius. For r = 40 the full part ends at 37. The corners and the rim
// let through what lies beneath, so the square as a whole must not count as hiding it.
RefPtr<Texture> discPicture(int r, const std::string& key) {
    return patternedPicture(2 * r, 2 * r, [r](int x, int y) {
        const float dx = x + 0.5f - r, dy = y + 0.5f - r;
        const float d = std::sqrt(dx * dx + dy * dy);
        return static_cast<uint8_t>(d > r ? 0 : d > r - 3 ? 128 : 255);
    }, key);
}

// Scenes such as the game shows, each drawn with the hidden draws left out and with every draw
// made: the two frames are the same to the last pixel, and the first made fewer draws.
struct SameFrameCase {
    const char* what;
    // Fills the scene of the fixture. The builder's own references end when it returns, so what it
    // adds lives on through the scene.
    std::function<void(Scene&)> build;
};

class SameFrameTest : public WindowTest, public ::testing::WithParamInterface<SameFrameCase> {};

TEST_P(SameFrameTest, LeavingOutWhatIsHiddenChangesNoPixel) {
    GetParam().build(*scene);
    // Nothing in the scene changes between the two frames, so redrawing only changes would leave
    // the second with nothing to compare.
    backend->setRedrawChangesOnly(false);  // each frame drawn whole, the one way or the other
    backend->setHiddenDrawsSkipped(false);
    const kqtest::Frame all = show();
    // Taken before the next present, which replaces the last frame's numbers.
    const SdlBackend::DrawStats allStats = backend->lastFrameStats();
    backend->setHiddenDrawsSkipped(true);
    backend->present();
    kqtest::Frame shown;
    shown.rgba = backend->readFrame(shown.width, shown.height);
    const SdlBackend::DrawStats shownStats = backend->lastFrameStats();
    // The loop below indexes both frames by the size of the first, so unequal sizes have to stop
    // the test here.
    ASSERT_EQ(all.rgba.size(), shown.rgba.size());
    // Counts differing colour bytes, up to four for one pixel; first starts past the end so that
    // any real index is smaller.
    size_t differing = 0, first = all.rgba.size();
    for (size_t i = 0; i < all.rgba.size(); ++i)
        if (all.rgba[i] != shown.rgba[i]) {
            ++differing;
            first = std::min(first, i);
        }
    // Turns a byte index into a column and a row: byte 9092 is pixel 2273, which is column 1 of
    // row 2.
    EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4 % 1136 << ", " << first / 4 / 1136;
    // Equal frames prove nothing if no draw was left out, so each scene must also cover fewer
    // pixels with skipping on.
    EXPECT_LT(shownStats.pixels, allStats.pixels);
}

const std::vector<SameFrameCase> kSameFrameCases = {
    {"the city's turning ground: a sky under discs, masked and scaled, with buildings and names",
     [](Scene& s) {
         // 284 by 160 at four times its size is exactly the 1136 by 640 screen.
         s.addChild(placedSprite(patternedPicture(284, 160, [](int, int) { return 255; }, "sky").get(), {568, 320}, 4).get());
         // Scaled and set between pixels, so it is filtered as well as masked. Its radius of 760
         // about y -120.25 brings its top to 639.75, just under the screen's upper edge.
         auto mountain = placedSprite(discPicture(380, "mountain").get(), {568.5f, -120.25f}, 2);
         mountain->setMaskTexture(patternedPicture(64, 64, [](int x, int) { return static_cast<uint8_t>(x < 4 ? 0 : 255); },
                                            "mask")
                                      .get());
         s.addChild(mountain.get());
         auto ground = placedSprite(discPicture(700, "ground").get(), {568, -120});
         ground->setFlipX(true);
         s.addChild(ground.get());
         // i % 3 picks the picture and i % 4 the look (plain, turned, highlighted, gray), so in
         // twelve steps each picture meets each look once.
         for (int i = 0; i < 12; ++i) {
             auto b = placedSprite(discPicture(40, "building" + std::to_string(i % 3)).get(), {60.0f + 90 * i, 100.0f + 15 * i});
             if (i % 4 == 1) b->setRotation(30);
             if (i % 4 == 2) b->setHighlighted(true);
             if (i % 4 == 3) b->setGray(true);
             s.addChild(b.get());
             auto name = Label::create("Nhà " + std::to_string(i), kNameFont, 18);
             name->enableStroke(Color3B(0, 0, 0), 2);
             name->setPosition(60.0f + 90 * i, 150.0f + 15 * i);
             s.addChild(name.get());
         }
         // Zero everywhere yet highlighted: whether it is drawn or left out, the pixels must come
         // out the same.
         auto invisible = placedSprite(patternedPicture(100, 100, [](int, int) { return 0; }, "invisible").get(), {300, 300});
         invisible->setHighlighted(true);
         s.addChild(invisible.get());
     }},
    {"a window the size of the screen over a screen full of pictures",
     [](Scene& s) {
         // The steps of 29 and 47 scatter the icons, and the remainder keeps their centres on the
         // screen: icon 14 stands at 406, 18.
         for (int i = 0; i < 40; ++i) {
             auto p = placedSprite(discPicture(50, "icon").get(), {static_cast<float>(i * 29 % 1136), static_cast<float>(i * 47 % 640)});
             p->setRotation(static_cast<float>(i * 13));
             s.addChild(p.get());
         }
         // Opaque and over the whole screen, so none of the icons added before it can show.
         auto window = LayerColor::create({30, 40, 50, 255});
         s.addChild(window.get());
         // Its left 20 columns are only partly opaque and it lies on half pixels, so the window
         // must still be drawn beneath it.
         auto panel = placedSprite(patternedPicture(500, 400, [](int x, int) { return static_cast<uint8_t>(x < 20 ? 90 : 255); },
                                       "panel")
                                 .get(),
                             {400.5f, 300.5f});
         window->addChild(panel.get());
         // A hollow frame: the middle tenth to twentieth texels that get stretched lie wholly in
         // the hole. At 300 by 200 the hole spreads over most of the sprite, so the panel behind
         // must stay visible through it.
         auto frame = Scale9Sprite::createWithTexture(
             patternedPicture(30, 30, [](int x, int y) { return static_cast<uint8_t>(x > 8 && x < 22 && y > 8 && y < 22 ? 0 : 255); },
                       "frame")
                 .get(),
             Rect(10, 10, 10, 10));
         frame->setPreferredSize({300, 200});
         frame->setPosition(400, 300);
         window->addChild(frame.get());
         auto text = Label::create("Túi đồ", kNameFont, 30);
         text->setPosition(400, 300);
         window->addChild(text.get());
     }},
    {"a translucent window and a fade over the picture",
     [](Scene& s) {
         s.addChild(placedSprite(patternedPicture(284, 160, [](int, int) { return 255; }, "sky2").get(), {568, 320}, 4).get());
         // Reaches from y 60 to 140, wholly inside the 200 rows of the opaque band that is drawn
         // next.
         s.addChild(placedSprite(discPicture(40, "under").get(), {300, 100}).get());  // under the band
         s.addChild(LayerColor::create({200, 10, 10, 255}, 1136, 200).get());  // along the bottom
         // Spans y 100 to 300, half over the band and half over the sky, and comes after both, so
         // it has to stay.
         s.addChild(placedSprite(discPicture(100, "over").get(), {568, 200}).get());
         // Covers the whole screen but is translucent, so it must not count as hiding what lies
         // beneath.
         s.addChild(LayerColor::create({0, 0, 0, 160}).get());
     }},
};

INSTANTIATE_TEST_SUITE_P(Scenes, SameFrameTest, ::testing::ValuesIn(kSameFrameCases));

}  // namespace
