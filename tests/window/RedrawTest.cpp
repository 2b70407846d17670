// A frame is drawn only where it differs from the one before, over that one's pixels: whatever
// changed of a node shows in the very next frame, the same to the last pixel as the frame drawn
// whole, and a frame in which nothing changed draws nothing.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/Label.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Scene.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "tests/engine/PictureSupport.hpp"
#include "tests/window/WindowFixture.hpp"

using namespace engine;
using kqtest::patternedPicture;
using kqtest::placedSprite;
using kqtest::WindowTest;

namespace {

const char* kTownFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Uses the same callback form as roundPicture, with a constant 255, so no pixel of the picture is
// see-through.
RefPtr<Texture> solidPicture(int w, int h, const std::string& key) {
    return patternedPicture(w, h, [](int, int) { return 255; }, key);
}

// A round picture, see-through outside its disc.
RefPtr<Texture> roundPicture(int r, const std::string& key) {
    return patternedPicture(2 * r, 2 * r, [r](int x, int y) {
        // Distances run from the middle of the pixel to the middle of the picture, which keeps the
        // disc symmetrical. With r = 8, columns 0 and 15 lie at -7.5 and 7.5.
        const float dx = x + 0.5f - r, dy = y + 0.5f - r;
        // With r = 8 the corner pixel gives 56.25 + 56.25 = 112.5, more than 64, so it is cleared,
        // while pixel (0, 7) gives 56.25 + 0.25 = 56.5 and stays.
        return static_cast<uint8_t>(dx * dx + dy * dy > r * r ? 0 : 255);
    }, key);
}

// A screen such as the city's: a still background and buildings, and the nodes the changes act
// on, each a small part of the screen.
struct Town {
    // These references let a change reach its node once the scene is built. The ground and the
    // houses have none, as no change acts on them.
    RefPtr<Sprite> hero, flag, masked, over, under;
    RefPtr<Sprite> sheetFigure;  // shows one frame of a sheet of four
    // The flag's picture is held here as well as by its sprite, so a change that wants the picture
    // freed has to clear this reference too.
    RefPtr<Texture> flagPicture, otherPicture, sheet;
    RefPtr<Label> name;
    RefPtr<LayerColor> band, sky;
    RefPtr<Node> group;
    RefPtr<Scale9Sprite> panel;
    RefPtr<ScrollView> list;
    RefPtr<Sprite> listed;

    // Nodes are added back to front, starting with the sky, because siblings of equal order are
    // drawn in the order they were added.
    explicit Town(Scene& s) {
        sky = LayerColor::create({40, 90, 160, 255});
        s.addChild(sky.get());
        s.addChild(placedSprite(solidPicture(284, 100, "ground").get(), {568, 100}, 2).get());
        for (int i = 0; i < 8; ++i) s.addChild(placedSprite(roundPicture(40, "house").get(), {80.0f + 130 * i, 260}).get());
        // A picture 60 wide centred on 300.5 spans 270.5 to 330.5, so its sides cut through window
        // pixels from the start, and a redraw has to cover those partly touched columns as well.
        hero = placedSprite(roundPicture(30, "hero").get(), {300.5f, 380});
        s.addChild(hero.get());
        // The last ten columns are fainter than the other thirty, so the picture is lopsided. Were
        // it symmetrical, flipping it would change no pixel and the flip case would fail as
        // showing nothing.
        flagPicture = patternedPicture(40, 60, [](int x, int) { return static_cast<uint8_t>(x < 30 ? 255 : 100); }, "flag");
        flag = placedSprite(flagPicture.get(), {700, 420});
        s.addChild(flag.get());
        otherPicture = roundPicture(26, "other");
        masked = placedSprite(solidPicture(80, 80, "masked").get(), {900, 400});
        masked->setMaskTexture(roundPicture(8, "mask").get());
        s.addChild(masked.get());
        // This square spans 470 to 530 both ways and the disc added after it spans 490 to 550 by
        // 480 to 540. They overlap, so putting the square on top is visible.
        under = placedSprite(solidPicture(60, 60, "under").get(), {500, 500});
        over = placedSprite(roundPicture(30, "over").get(), {520, 510});
        s.addChild(under.get());
        s.addChild(over.get());
        // The see-through rows shift by one from frame to frame: in the first frame they are rows
        // 0, 3, 6 and in the second rows 2, 5, 8. Stepping to the next frame therefore changes
        // pixels.
        sheet = patternedPicture(128, 32, [](int x, int y) { return static_cast<uint8_t>((x / 32 + y) % 3 ? 255 : 0); }, "sheet");
        sheetFigure = Sprite::createWithTexture(sheet.get(), Rect(0, 0, 32, 32));
        sheetFigure->setPosition(150, 500);
        s.addChild(sheetFigure.get());
        name = Label::create("Thành Lạc Dương", kTownFont, 22);
        name->enableStroke(Color3B(0, 0, 0), 2);
        name->setPosition(300, 440);
        s.addChild(name.get());
        // Being translucent, the band comes out right only when what lies beneath it is drawn
        // afresh first. Laid over its own old pixels it would grow denser.
        band = LayerColor::create({200, 30, 30, 140}, 300, 40);
        band->setPosition(600, 40);
        s.addChild(band.get());
        // The group draws no picture itself. Its children stand at (1000, 560) and (1030, 550) on
        // the screen, so a change to the group shows through them alone.
        group = Node::create();
        group->setPosition(1000, 560);
        group->addChild(placedSprite(roundPicture(20, "child").get(), {0, 0}).get());
        group->addChild(placedSprite(roundPicture(16, "child2").get(), {30, -10}).get());
        s.addChild(group.get());
        panel = Scale9Sprite::createWithTexture(
            patternedPicture(30, 30, [](int x, int y) { return static_cast<uint8_t>(x > 8 && x < 22 && y > 8 && y < 22 ? 0 : 255); },
                             "panel")
                .get(),
            Rect(10, 10, 10, 10));
        panel->setPreferredSize({160, 90});
        panel->setPosition(180, 140);
        s.addChild(panel.get());
        list = ScrollView::create({200, 120});
        list->setPosition(850, 100);
        // The picture is 200 tall and the list's view 120 high, so the view cuts it, and a redraw
        // of the list has to respect that cut.
        listed = placedSprite(solidPicture(60, 200, "listed").get(), {100, 100});
        list->getContainer()->addChild(listed.get());
        s.addChild(list.get());
    }
};

// One case of the suite: a phrase that also becomes the test's name, and the change made to a
// freshly built stage between two frames.
struct TownChange {
    const char* what;
    std::function<void(Town&)> change;
    bool small = true;  // whether it changes a small part of the screen
};

class RedrawTest : public WindowTest, public ::testing::WithParamInterface<TownChange> {};

// Compares byte by byte and returns the index of the pixel holding the first difference, counted
// along the rows, or SIZE_MAX when the frames are equal. Byte 4547 gives pixel 1136, which in a
// frame 1136 wide is column 0 of row 1.
size_t firstDifferingPixel(const kqtest::Frame& a, const kqtest::Frame& b) {
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        if (a.rgba[i] != b.rgba[i]) return i / 4;
    // Frames of unequal size that agree as far as the shorter one goes still count as different,
    // reported at pixel 0.
    return a.rgba.size() == b.rgba.size() ? SIZE_MAX : 0;
}

TEST_P(RedrawTest, AChangeShowsInTheNextFrameAsTheWholeFrameDrawsIt) {
    Town stage(*scene);
    const kqtest::Frame before = show();
    show();
    // Nothing changed: nothing is drawn, and the window still shows the frame.
    EXPECT_EQ(backend->lastFrameStats().draws, 0) << "a frame with no change was drawn again";
    // Draws the unchanged stage once in full to learn what a whole frame costs in pixels, then
    // goes back to drawing changes, so that the frame after the change is a partial one.
    const double whole = [&] {
        backend->setRedrawChangesOnly(false);
        show();
        backend->setRedrawChangesOnly(true);
        return backend->lastFrameStats().pixels;
    }();

    GetParam().change(stage);
    const kqtest::Frame changed = show();
    // Read before the next show(), whose statistics would replace those of the partial frame.
    const double redrawn = backend->lastFrameStats().pixels;
    backend->setRedrawChangesOnly(false);
    const kqtest::Frame drawnWhole = show();

    // Guards against an empty case: if the change altered no pixel, the comparison below would
    // pass without testing anything.
    ASSERT_NE(firstDifferingPixel(before, drawnWhole), SIZE_MAX) << "the change shows nothing";
    const size_t at = firstDifferingPixel(changed, drawnWhole);
    EXPECT_EQ(at, SIZE_MAX) << "first differing pixel at " << at % 1136 << ", " << at / 1136;
    if (GetParam().small) EXPECT_LT(redrawn, whole / 4) << "the frame was drawn whole";
}

// Phrases must stay distinct once turned into test names, since gtest refuses duplicates in a
// suite. Cases marked false at the end touch most of the screen and are excused from the pixel
// limit.
const std::vector<TownChange> kTownChanges = {
    {"moved", [](Town& s) { s.hero->setPosition(s.hero->getPosition() + Vec2{37, 11}); }},
    {"moved by a quarter of a pixel", [](Town& s) { s.hero->setPosition(s.hero->getPosition() + Vec2{0.25f, 0}); }},
    {"moved off the screen", [](Town& s) { s.hero->setPosition(-200, 380); }},
    {"scaled", [](Town& s) { s.hero->setScale(1.5f); }},
    {"turned", [](Town& s) { s.hero->setRotation(30); }},
    {"tinted", [](Town& s) { s.hero->setColor({255, 80, 80}); }},
    {"faded", [](Town& s) { s.hero->setOpacity(90); }},
    {"hidden", [](Town& s) { s.hero->setVisible(false); }},
    {"flipped", [](Town& s) { s.flag->setFlipX(true); }},
    {"greyed", [](Town& s) { s.masked->setGray(true); }},
    {"highlighted", [](Town& s) { s.flag->setHighlighted(true); }},
    {"shown another picture", [](Town& s) { s.hero->setTexture(s.otherPicture.get()); }},
    {"its picture's pixels changed in place", [](Town& s) {
         std::vector<uint8_t>& px = s.flagPicture->mutablePixels();
         // Inverts the first byte of each pixel and leaves the other three. No whole number equals
         // 255 minus itself, so each of these bytes is sure to change.
         for (size_t i = 0; i < px.size(); i += 4) px[i] = static_cast<uint8_t>(255 - px[i]);
     }},
    {"its picture freed and another made in its place", [](Town& s) {
         // A picture of the same size made once the first is gone may take its place in memory.
         s.flag->removeFromParent();
         s.flag = nullptr;
         // Cleared in a statement of its own: in a single assignment the new picture would be
         // built while the old one was still held, and could not take its place in memory.
         s.flagPicture = nullptr;
         s.flagPicture = patternedPicture(40, 60, [](int, int) { return 200; }, "flag");
         s.flag = placedSprite(s.flagPicture.get(), {700, 420});
         // The stage keeps no reference to the scene, so it is reached through the hero's parent.
         s.hero->getParent()->addChild(s.flag.get());
     }},
    {"its mask changed", [](Town& s) { s.masked->setMaskTexture(roundPicture(4, "mask2").get()); }},
    {"the next frame of its sheet", [](Town& s) { s.sheetFigure->setTextureRect(Rect(32, 0, 32, 32)); }},
    {"shown a frame of another sheet", [](Town& s) {
         s.sheetFigure->setSpriteFrame(SpriteFrame::create(s.otherPicture.get(), Rect(10, 10, 32, 32)).get());
     }},
    {"raised over the one above it", [](Town& s) { s.under->setLocalZOrder(5); }},
    {"a child added", [](Town& s) { s.group->addChild(placedSprite(roundPicture(12, "child3").get(), {-30, -20}).get()); }},
    {"a child removed", [](Town& s) { RefPtr<Node>(s.group->getChildren().front())->removeFromParent(); }},
    {"its parent moved", [](Town& s) { s.group->setPosition(s.group->getPosition() + Vec2{-40, 0}); }},
    {"its parent faded, the fade cascading", [](Town& s) {
         // The group has nothing of its own to fade, so without the cascade its opacity would not
         // reach the children and the frame would stay as it was.
         s.group->setCascadeOpacityEnabled(true);
         s.group->setOpacity(100);
     }},
    {"its text changed", [](Town& s) { s.name->setString("Thành Trường An"); }},
    {"its text recoloured", [](Town& s) { s.name->setColor({255, 220, 0}); }},
    {"a translucent layer resized", [](Town& s) { s.band->setContentSize({340, 40}); }},
    {"a nine-slice panel resized", [](Town& s) { s.panel->setPreferredSize({200, 100}); }},
    {"a list scrolled", [](Town& s) { s.listed->setPosition(s.listed->getPosition() + Vec2{0, 30}); }},
    {"the sky behind everything recoloured", [](Town& s) { s.sky->setColor({90, 40, 40}); }, false},
    {"everything moved", [](Town& s) { s.hero->getParent()->setPosition(5, 3); }, false},
};

INSTANTIATE_TEST_SUITE_P(Changes, RedrawTest, ::testing::ValuesIn(kTownChanges),
                         [](const ::testing::TestParamInfo<TownChange>& info) {
                             // Test names may hold letters, digits and underscores, so spaces
                             // become underscores and other marks are dropped: "a nine-slice panel
                             // resized" becomes "a_nineslice_panel_resized".
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                                 else if (*c == ' ') name += '_';
                             return name;
                         });

// Whatever the frame shows under a picture that moves, say a figure walking over a building,
// stays as it was drawn: frames of a walk, each the same as the frame drawn whole.
TEST_F(WindowTest, AFigureWalkingOverTheTownLeavesNothingBehind) {
    Town stage(*scene);
    show();
    for (int step = 0; step < 12; ++step) {
        // Twelve steps add up to 282 across and 108 down, which takes the hero from above the
        // houses to over them. The half pixel in each step makes it alternate between whole and
        // half positions.
        stage.hero->setPosition(stage.hero->getPosition() + Vec2{23.5f, -9});
        stage.name->setString("Bước " + std::to_string(step));
        // Switched on again at each step, because the comparison frame of the step before left it
        // off.
        backend->setRedrawChangesOnly(true);
        const kqtest::Frame walked = show();
        backend->setRedrawChangesOnly(false);
        const kqtest::Frame whole = show();
        const size_t at = firstDifferingPixel(walked, whole);
        ASSERT_EQ(at, SIZE_MAX) << "step " << step << ": first differing pixel at " << at % 1136 << ", " << at / 1136;
    }
}

// Two changed places that overlap, each drawn over the black the frame begins with: where they
// overlap, nothing is drawn twice over.
TEST_F(WindowTest, TwoChangedPlacesThatOverlapAreEachDrawnOnce) {
    // This bar spans 380 to 700 by 560 to 590 and the other 660 to 690 by 330 to 590, so they
    // share a square of 30 by 30 at the right end of this one.
    auto across = LayerColor::create({30, 200, 30, 120}, 320, 30);
    across->setPosition(380, 560);
    auto down = LayerColor::create({30, 30, 200, 120}, 30, 260);
    down->setPosition(660, 330);
    scene->addChild(across.get());
    scene->addChild(down.get());
    show();
    // At opacity 120 over black, a channel of 220 gives about 104 when drawn once and about 158
    // when drawn twice, so a doubled draw in the shared square would show up in the comparison.
    across->setColor({220, 220, 30});
    down->setOpacity(200);
    const kqtest::Frame changed = show();
    backend->setRedrawChangesOnly(false);
    const kqtest::Frame whole = show();
    const size_t at = firstDifferingPixel(changed, whole);
    EXPECT_EQ(at, SIZE_MAX) << "first differing pixel at " << at % 1136 << ", " << at / 1136;
}

}  // namespace
