// Where two frames may differ: every pixel a changed command touches, in one frame or the
// other, lies in the areas given, and what did not change is left out of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Label.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scene.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/testing/Harness.hpp"
#include "tests/engine/PictureSupport.hpp"

using namespace engine;

namespace {

const Size kAreaScreen{1136, 640};

// Holds references to what the scene shows, so that a case's change can reach any of it, and a
// figure taken off the scene stays alive.
struct Figures {
    std::vector<RefPtr<Sprite>> sprites;  // 100 x 100 each, centred where placed
    RefPtr<Texture> picture;
    RefPtr<Label> name;
    RefPtr<ScrollView> list;
    RefPtr<Sprite> listed;
};

// One change with two opposite demands. covered sets the least that the areas must take in;
// mostArea and mostAreas set the most, so an answer of the whole screen for a small change fails.
struct AreaCase {
    const char* what;
    std::function<void(Figures&, Scene&)> change;
    std::vector<Rect> covered;  // world rectangles every pixel of which must lie in the areas
    double mostArea;            // the areas' sum at most
    size_t mostAreas = 8;
};

// Draws the scene into a recorder, so a frame is a list of draw commands that can be compared
// without a window.
std::vector<DrawCommand> frameOf(Scene& scene) {
    RecordingRenderer r;
    scene.visit(r, AffineTransform{});
    return r.commands;
}

// The left and lower bounds belong to an area and the upper ones do not, so areas that share an
// edge do not both claim a point on it.
bool inAreas(const std::vector<Rect>& areas, Vec2 p) {
    for (const Rect& a : areas)
        if (p.x >= a.minX() && p.x < a.maxX() && p.y >= a.minY() && p.y < a.maxY()) return true;
    return false;
}

TEST(ChangedAreas, CoverWhatChangedAndLeaveOutWhatDidNot) {
    // The limits allow one pixel around each box, hence 102 for a figure of 100. A move from x =
    // 200 to 260 covers 150 to 250 and then 210 to 310, which is 160 wide together and 162 with
    // the margin.
    const std::vector<AreaCase> cases = {
        {"nothing changed", [](Figures&, Scene&) {}, {}, 0},
        {"a figure moved", [](Figures& f, Scene&) { f.sprites[0]->setPosition(260, 200); },
         {Rect(150, 150, 100, 100), Rect(210, 150, 100, 100)}, 162 * 102},
        {"a figure recoloured", [](Figures& f, Scene&) { f.sprites[1]->setColor({255, 0, 0}); }, {Rect(550, 250, 100, 100)},
         102 * 102},
        {"a figure's picture changed in place",
         [](Figures& f, Scene&) { f.picture->mutablePixels()[0] ^= 0xff; },
         {Rect(150, 150, 100, 100), Rect(550, 250, 100, 100), Rect(950, 450, 100, 100), Rect(700, 20, 200, 100)},
         3 * 102 * 102 + 200 * 100},
        {"a figure added under the others",
         [](Figures& f, Scene& s) { s.addChild(kqtest::placedSprite(f.picture.get(), {400, 500}).get(), -1); },
         {Rect(350, 450, 100, 100)}, 102 * 102},
        {"a child given to one figure and another moved: the figure between them left out",
         [](Figures& f, Scene&) {
             // The child is 20 wide, at 190 to 210 in the world. It puts a new command among the
             // old ones, so those behind it shift in the list. The limit of 102 x 112 + 22 x 22 =
             // 11908 has no room for the untouched middle figure's 10000 as well.
             f.sprites[0]->addChild(kqtest::placedSprite(f.picture.get(), {50, 50}, 0.2f).get());
             f.sprites[2]->setPosition(1000, 490);
         },
         {Rect(190, 190, 20, 20), Rect(950, 440, 100, 110)}, 102 * 112 + 22 * 22},
        {"a figure taken away", [](Figures& f, Scene&) { f.sprites[2]->removeFromParent(); }, {Rect(950, 450, 100, 100)},
         102 * 102},
        {"two figures far apart moved, each its own area",
         [](Figures& f, Scene&) {
             // One box around both would be about 900 x 400 = 360000, against a limit of 2 x 102 x
             // 112 = 22848, so they must stay two areas.
             f.sprites[0]->setPosition(200, 210);
             f.sprites[2]->setPosition(1000, 490);
         },
         {Rect(150, 150, 100, 110), Rect(950, 440, 100, 110)}, 2 * 102 * 112, 2},
        {"a list's content moved under its clip",
         [](Figures& f, Scene&) { f.listed->setPosition(f.listed->getPosition() + Vec2{0, 40}); },
         {Rect(700, 20, 200, 100)}, 200 * 100},
        {"thirty small figures twinkling all over the screen",
         [](Figures& f, Scene& s) {
             // The stars are 4 pixels wide and scattered by the remainder of i x 97. Thirty of
             // them against a limit of eight areas force areas to be joined. The first and the
             // last star are checked: the last is centred on x = 37 x 29 + 20 = 1093, y = 413 + 20
             // = 433.
             for (int i = 0; i < 30; ++i) {
                 auto star = kqtest::placedSprite(f.picture.get(), {37.0f * i + 20, static_cast<float>(i * 97 % 600) + 20}, 0.04f);
                 s.addChild(star.get());
             }
         },
         {Rect(18, 18, 4, 4), Rect(37 * 29 + 18, 29 * 97 % 600 + 18, 4, 4)}, 1136 * 640},
        {"three hundred sparks",
         [](Figures& f, Scene& s) {
             // Ten times as many changes, each 2 pixels wide, under the same limit of eight areas.
             for (int i = 0; i < 300; ++i)
                 s.addChild(kqtest::placedSprite(f.picture.get(), {3.7f * i + 20, static_cast<float>(i * 97 % 600) + 20}, 0.02f).get());
         },
         {Rect(19, 19, 2, 2), Rect(3.7f * 299 + 19, 299 * 97 % 600 + 19, 2, 2)}, 1136 * 640},
    };
    for (const AreaCase& c : cases) {
        // Each case gets a new Harness and scene, so one change cannot leak into the next.
        engine::testing::Harness h(kAreaScreen);
        RefPtr<Scene> scene = Scene::create();
        Figures f;
        // One texture serves the three figures and the list's item, which is why changing its
        // pixels in place must show up in four places.
        f.picture = kqtest::patternedPicture(100, 100, [](int x, int) { return static_cast<uint8_t>(x < 90 ? 255 : 0); }, "figure");
        for (Vec2 at : {Vec2{200, 200}, Vec2{600, 300}, Vec2{1000, 500}}) {
            f.sprites.push_back(kqtest::placedSprite(f.picture.get(), at));
            scene->addChild(f.sprites.back().get());
        }
        // No case changes the name, so it stands for something drawn in both frames that adds
        // nothing to the areas.
        f.name = Label::create("Lưu Bị", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
        f.name->enableStroke(Color3B(0, 0, 0), 3);
        f.name->setAnchorPoint({0, 0});
        f.name->setPosition(400, 100);
        scene->addChild(f.name.get());
        f.list = ScrollView::create({200, 100});
        f.list->setPosition(700, 20);
        // Doubled to 200 x 200, it reaches from -40 to 160 in a view 100 high. Before and after
        // its move by 40 it fills the view, so only the clip of 200 x 100 may count as changed.
        f.listed = kqtest::placedSprite(f.picture.get(), {100, 60}, 2);
        f.list->getContainer()->addChild(f.listed.get());
        scene->addChild(f.list.get());

        // The order matters: the old frame must be recorded and kept before the change, as the
        // scene itself holds only its present state.
        std::vector<DrawCommand> before = frameOf(*scene);
        KeptFrame kept;
        kept.keep(before);
        c.change(f, *scene);
        const std::vector<Rect> areas = changedAreas(kept, frameOf(*scene), kAreaScreen);

        // Areas that overlap are counted twice, so the limit also holds back needless overlap. For
        // the case with no change the limit is 0.
        double total = 0;
        for (const Rect& a : areas) total += a.size.width * a.size.height;
        EXPECT_LE(total, c.mostArea) << c.what;
        EXPECT_LE(areas.size(), c.mostAreas) << c.what;
        for (const Rect& r : c.covered) {
            bool all = true;
            // Walks the pixel centres, half a pixel in from whole numbers: a box from 1125.3 to
            // 1127.3 is tested at 1125.5 and 1126.5. Both loops stop at the first pixel that is
            // left out.
            for (float y = std::floor(r.minY()) + 0.5f; y < r.maxY() && all; y += 1)
                for (float x = std::floor(r.minX()) + 0.5f; x < r.maxX() && all; x += 1) all = inAreas(areas, {x, y});
            EXPECT_TRUE(all) << c.what << ": a pixel of " << r.minX() << ", " << r.minY() << " (" << r.size.width << " x "
                             << r.size.height << ") is left out";
        }
    }
}

// A name's picture reaches past its box by its stroke: the areas take that in, in the old name
// and the new.
TEST(ChangedAreas, TakeInTheStrokeAroundARenamedName) {
    engine::testing::Harness h(kAreaScreen);
    RefPtr<Scene> scene = Scene::create();
    auto name = Label::create("Lưu Bị", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
    name->enableStroke(Color3B(0, 0, 0), 3);
    name->setPosition(400, 100);
    scene->addChild(name.get());
    std::vector<DrawCommand> before = frameOf(*scene);
    // Only the name is on the scene, so there must be one command; the lines below read the first
    // without another check.
    ASSERT_EQ(before.size(), 1u);
    // Copied now, since the box belongs to the old text and the new text has another width.
    const Rect oldBox = before[0].worldRect;
    KeptFrame kept;
    kept.keep(before);
    name->setString("Tào Tháo Mạnh Đức");
    const std::vector<DrawCommand> after = frameOf(*scene);
    ASSERT_EQ(after.size(), 1u);
    const std::vector<Rect> areas = changedAreas(kept, after, kAreaScreen);
    // Both boxes count: the old letters have to be cleared away and the new ones drawn.
    for (const Rect& box : {oldBox, after[0].worldRect}) {
        // The stroke is 3 wide, so the box grows by 3 on each side and by 6 in width and height.
        const Rect stroked(box.minX() - 3, box.minY() - 3, box.size.width + 6, box.size.height + 6);
        // Two opposite corners, each half a pixel inside, are the centres of the outermost pixels
        // when the box lies on whole numbers.
        for (Vec2 corner : {Vec2{stroked.minX() + 0.5f, stroked.minY() + 0.5f}, Vec2{stroked.maxX() - 0.5f, stroked.maxY() - 0.5f}})
            EXPECT_TRUE(inAreas(areas, corner)) << corner.x << ", " << corner.y;
    }
}

}  // namespace
