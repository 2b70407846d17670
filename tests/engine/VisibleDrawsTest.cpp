// What of a frame reaches the screen: a draw off the screen, or wholly under a later opaque
// one, is left out; one partly covered is kept, cut to what still shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Renderer.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/testing/Harness.hpp"
#include "tests/engine/PictureSupport.hpp"

using namespace engine;

namespace {

const Size kScreen{1136, 640};

// A picture whose pixels `clear(x, y)` says (row 0 at the top) are see-through.
RefPtr<Texture> picture(int w, int h, const std::function<bool(int, int)>& clear = {}) {
    return kqtest::patternedPicture(w, h, [&](int x, int y) { return static_cast<uint8_t>(clear && clear(x, y) ? 0 : 255); },
                                    "picture");
}

struct Shown {
    bool drawn = false;
    std::optional<Rect> clip;
};

class VisibleDrawsTest : public ::testing::Test {
protected:
    VisibleDrawsTest() : h(kScreen), scene(Scene::create()) {}

    // What shows of the node's own draw (its first command) in the scene's frame.
    Shown shownOf(const Node* node) {
        RecordingRenderer r;
        scene->visit(r, AffineTransform{});
        const std::vector<ScreenDraw> draws = visibleDraws(r.commands, kScreen);
        for (const ScreenDraw& d : draws)
            if (r.commands[d.index].node == node) return {true, d.clip};
        return {};
    }

    engine::testing::Harness h;
    RefPtr<Scene> scene;
};

TEST_F(VisibleDrawsTest, WhatLiesOffTheScreenOrOutsideItsClipDoesNotShow) {
    auto pic = picture(100, 100);
    struct Case {
        const char* what;
        Vec2 at;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"inside", {500, 300}, true},
        {"across the left edge", {10, 300}, true},
        {"past the right edge", {1136 + 51, 300}, false},
        {"below the bottom", {500, -51}, false},
        {"above the top", {500, 640 + 60}, false},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        auto s = kqtest::placedSprite(pic.get(), c.at);
        scene->addChild(s.get());
        EXPECT_EQ(shownOf(s.get()).drawn, c.shown) << c.what;
    }
}

// A window the size of the screen over the city: what it hides is not drawn, unless it can be
// seen through (a translucent colour, a picture with see-through pixels).
TEST_F(VisibleDrawsTest, AFullScreenWindowHidesWhatLiesUnderItOnlyWhenOpaque) {
    auto under = kqtest::placedSprite(picture(100, 100).get(), {500, 300});
    struct Case {
        const char* what;
        std::function<RefPtr<Node>()> window;
        bool hides;
    };
    const std::vector<Case> cases = {
        {"an opaque colour", [] { return RefPtr<Node>(LayerColor::create({10, 20, 30, 255})); }, true},
        {"a translucent colour", [] { return RefPtr<Node>(LayerColor::create({10, 20, 30, 254})); }, false},
        {"an opaque picture",
         [] { return RefPtr<Node>(kqtest::placedSprite(picture(284, 160).get(), {568, 320}, 4)); }, true},
        {"a picture seen through in the middle",
         [] {
             return RefPtr<Node>(kqtest::placedSprite(picture(284, 160, [](int x, int y) { return x == 142 && y == 80; }).get(),
                                          {568, 320}, 4));
         },
         false},
        {"an opaque picture at half opacity",
         [] {
             auto s = kqtest::placedSprite(picture(284, 160).get(), {568, 320}, 4);
             s->setOpacity(128);
             return RefPtr<Node>(s);
         },
         false},
        {"a window not as big as the screen, beside the picture",
         [] {
             auto l = LayerColor::create({10, 20, 30, 255}, 400, 640);
             return RefPtr<Node>(l);
         },
         false},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        scene->addChild(under.get());
        RefPtr<Node> window = c.window();
        scene->addChild(window.get());
        EXPECT_EQ(shownOf(under.get()).drawn, !c.hides) << c.what;
        EXPECT_TRUE(shownOf(window.get()).drawn) << c.what;
    }
}

// A picture partly under an opaque panel is still drawn, cut to the band that shows: its
// pixels there are drawn as before, none under the panel.
TEST_F(VisibleDrawsTest, APartlyCoveredDrawIsCutToWhatShows) {
    auto under = kqtest::placedSprite(picture(200, 200).get(), {500, 300});  // x 400..600, y 200..400
    auto panel = LayerColor::create({10, 20, 30, 255}, 1136, 300);  // y 0..300: the lower half
    scene->addChild(under.get());
    scene->addChild(panel.get());
    const Shown s = shownOf(under.get());
    ASSERT_TRUE(s.drawn);
    ASSERT_TRUE(s.clip);
    EXPECT_EQ(*s.clip, Rect(400, 300, 200, 100));
    // A panel that leaves it showing on both sides cuts nothing.
    panel->setContentSize({1136, 20});
    panel->setPosition(0, 290);
    EXPECT_EQ(shownOf(under.get()).clip, std::nullopt);
}

// A round picture (the city's turning ground) hides only the rows it is opaque across: the
// band across the screen where the disc covers every column.
TEST_F(VisibleDrawsTest, APictureOpaqueInPartHidesTheBandItCovers) {
    const int r = 700;
    auto disc = picture(2 * r, 2 * r, [&](int x, int y) {
        const float dx = x + 0.5f - r, dy = y + 0.5f - r;
        return dx * dx + dy * dy > float(r) * r;
    });
    auto sky = kqtest::placedSprite(picture(284, 160).get(), {568, 320}, 4);
    auto ground = kqtest::placedSprite(disc.get(), {568, -120});  // its centre below the screen
    scene->addChild(sky.get());
    scene->addChild(ground.get());
    const Shown s = shownOf(sky.get());
    ASSERT_TRUE(s.drawn);
    ASSERT_TRUE(s.clip);
    // The disc spans the screen's width up to about y = sqrt(700² - 568²) - 120 = 289.
    EXPECT_EQ(s.clip->minX(), 0);
    EXPECT_EQ(s.clip->size.width, 1136);
    EXPECT_EQ(s.clip->maxY(), 640);
    EXPECT_NEAR(s.clip->minY(), 289, 4);
}

}  // namespace
