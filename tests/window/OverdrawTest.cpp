// What a frame costs the renderer: the pixels its draws cover, counted by the window backend.
#include <cmath>
#include <vector>

#include "engine/Renderer.hpp"
#include "engine/Scene.hpp"
#include "tests/window/WindowFixture.hpp"

using namespace engine;
using kqtest::WindowTest;

namespace {

constexpr double kScreen = 1136.0 * 640.0;

struct CoverCase {
    const char* what;
    Rect local;
    float angle;  // degrees, about the rectangle's centre
    Vec2 at;      // where the centre lands
    Rect bounds;
    double area;
};

AffineTransform placed(const CoverCase& c) {
    AffineTransform move{1, 0, 0, 1, c.at.x, c.at.y};
    const float r = c.angle * 3.14159265f / 180;
    AffineTransform turn{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    AffineTransform centre{1, 0, 0, 1, -c.local.midX(), -c.local.midY()};
    return move * turn * centre;
}

TEST(CoveredArea, IsThePartOfThePlacedRectangleInsideTheBounds) {
    const Rect screen(0, 0, 1136, 640);
    const std::vector<CoverCase> cases = {
        {"whole, inside", Rect(0, 0, 100, 50), 0, {200, 200}, screen, 5000},
        {"half off the left edge", Rect(0, 0, 100, 50), 0, {0, 200}, screen, 2500},
        {"off the screen", Rect(0, 0, 100, 50), 0, {-200, 200}, screen, 0},
        {"turned, inside", Rect(0, 0, 100, 100), 45, {300, 300}, screen, 10000},
        {"turned, its centre on the corner", Rect(0, 0, 100, 100), 45, {0, 0}, screen, 2500},
        {"under a clip", Rect(0, 0, 100, 100), 0, {100, 100}, Rect(100, 100, 20, 1000), 1000},
        {"empty", Rect(0, 0, 0, 100), 0, {100, 100}, screen, 0},
    };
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
    EXPECT_NEAR(stats.pixels, kScreen + 100 * 100, 1);
    EXPECT_NEAR(stats.overdraw, 1 + 100 * 100 / kScreen, 1e-6);
}

}  // namespace
