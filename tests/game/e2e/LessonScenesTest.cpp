// What a lesson explains stays in sight beneath it, read from the pixels the window backend draws
// as the player sees them: the world intro's picture with the main city's place on it, and the
// city under the equipment lesson's dark backdrop and adviser.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/media/SdlBackend.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"
#include "tests/game/e2e/LessonRoles.hpp"

namespace {

namespace fs = std::filesystem;

fs::path sceneDir() {
    std::random_device rd;
    return fs::temp_directory_path() / ("kq-lesson-scene-" + std::to_string(rd()));
}

// A frame as the window shows it; row 0 at the top.
struct SceneShot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // The brightness (0 to 255) at an engine point, y up from the bottom.
    int brightness(float x, float y) const {
        const int col = static_cast<int>(x), row = height - 1 - static_cast<int>(y);
        if (col < 0 || row < 0 || col >= width || row >= height) return -1;
        const uint8_t* p = &rgba[(static_cast<size_t>(row) * width + col) * 4];
        return (p[0] + p[1] + p[2]) / 3;
    }
    // The mean brightness over an engine rectangle.
    double meanBrightness(float x0, float y0, float x1, float y1) const {
        double sum = 0;
        int n = 0;
        for (float y = y0; y < y1; y += 4)
            for (float x = x0; x < x1; x += 4) {
                sum += brightness(x, y);
                ++n;
            }
        return n ? sum / n : 0;
    }
};

// The new player at the equipment lesson's level, 3, with stages 1 and 2 won.
class LessonScenesTest : public e2etest::ClientServerTest {
protected:
    LessonScenesTest() : LessonScenesTest(sceneDir()) {}
    explicit LessonScenesTest(fs::path d) : ClientServerTest(e2etest::namedNewPlayer(3, 0, 2, d)), dir(std::move(d)) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    ~LessonScenesTest() override {
        camera.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void SetUp() override {
        // The GL driver stays loaded for the whole run: a window closed at a test's end unloads
        // it otherwise, and its allocations then reach the leak check without the names that
        // tell them from ours.
        static const bool driverHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        ASSERT_TRUE(driverHeld) << SDL_GetError();
        camera = std::make_unique<engine::SdlBackend>();
        ASSERT_TRUE(camera->init({1136, 640})) << "the SDL window backend did not open";
    }
    SceneShot shoot() {
        camera->present();
        SceneShot s;
        s.rgba = camera->readFrame(s.width, s.height);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    fs::path dir;
    std::unique_ptr<engine::SdlBackend> camera;
};

// The main city's place is part of the world's picture: it fades in with it rather than stand
// alone over the black, and once the picture is in, the world fills the screen and the city's
// picture shows whole around its place.
TEST_F(LessonScenesTest, TheWorldIntroShowsTheWorldWithTheMainCityOnIt) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
    kqWndStack* stack = kqWndStack::running();
    ASSERT_TRUE(stack);
    kqWnd::showGuideWorldWnd(*stack);
    const engine::Vec2 city{600, 330}, beside{200, 500};
    frames(6);  // a fifth of a second into the picture's fade
    const SceneShot early = shoot();
    EXPECT_LT(std::abs(early.brightness(city.x, city.y) - early.brightness(beside.x, beside.y)), 40)
        << "the city's place at " << early.brightness(city.x, city.y) << " over the world at " << early.brightness(beside.x, beside.y);
    frames(75);  // the fade over
    const SceneShot in = shoot();
    EXPECT_GT(in.brightness(beside.x, beside.y), 60) << "the world's picture is not in";
    // The city's picture, 180 wide: its sides stand where a cropped one shows the world.
    const int world = in.brightness(beside.x, beside.y);
    for (float dx : {-80.0f, 80.0f})
        EXPECT_GT(std::abs(in.brightness(city.x + dx, city.y + 60) - world), 10) << "the city's picture is cut at " << dx;
}

// The equipment lesson's first words are said over its dark backdrop: the city stays in sight
// beneath it, dimmed.
TEST_F(LessonScenesTest, TheEquipmentLessonsBackdropDimsTheCityItSpeaksOf) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay(true));
    auto overlay = [] { return kqWndStack::runningWnd<kqGuideWnd>(kqWnd::Guide); };
    ASSERT_TRUE(pumpUntil([&] { return g_Guide->curGuideId() == GUIDE_STEP_EQUIP && overlay() && overlay()->isShow(); }));
    frames(30);
    kqGuideWnd* o = overlay();
    ASSERT_TRUE(o->layerBlack()->isVisible()) << "the lesson's first step shows its backdrop";
    // The city above the adviser's bubble, with the backdrop and without.
    const SceneShot dimmed = shoot();
    o->setBlackVisible(false);
    frames(1);
    const SceneShot bare = shoot();
    o->setBlackVisible(true);
    const double under = dimmed.meanBrightness(0, 460, 1136, 640), city = bare.meanBrightness(0, 460, 1136, 640);
    EXPECT_GT(under, city * 0.25) << "the backdrop hides the city: " << under << " where the city is " << city;
    EXPECT_LT(under, city * 0.85) << "the backdrop does not dim the city: " << under << " where the city is " << city;
}

}  // namespace
