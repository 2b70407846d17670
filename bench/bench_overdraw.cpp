// What a drawn frame costs in the SDL2 window backend (the offscreen video driver unless
// SDL_VIDEODRIVER names another; the renderer SDL picks, or SDL_RENDER_DRIVER's), in four
// screens of a player at level 30 logged in to the stand-in server:
//
//   BM_DrawCity          the city, the notice over it closed.
//   BM_DrawFullWindow    the city with the bag open over it, a window the size of the screen.
//   BM_DrawBattle        the fourth campaign level fought on automatic.
//   BM_DrawWorldMap      the world map, opened from the city.
//
// A frame of the game is stepped (untimed) before each drawing, as the screen a player looks
// at moves on. Each frame is drawn twice, the two timed apart: first as the backend draws it,
// leaving out what cannot show (engine/Renderer.hpp, visibleDraws) and drawing only where it
// differs from the frame before (changedAreas); then whole, with every command the frame gives
// (the counters ending in _all).
//
// Counters: overdraw, the pixels the frame's draws covered per pixel of the frame (goal: at
// most 3); filtered, those of them drawn from pictures sampled with filtering; draws, the
// draws the renderer was sent; cpu_ms, the processor time of the whole
// process per drawn frame, every thread's (the software renderers draw on threads of their
// own; goal for the city: within 8 ms).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "bench/BenchGame.hpp"
#include "engine/Log.hpp"
#include "engine/media/SdlBackend.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/bag/kqBagWnd.hpp"
#include "game/gamelogic/bag/kqBagWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"

namespace {

constexpr double kOverdrawGoal = 3, kCityCpuGoalMs = 8;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Waits until the renderer has drawn every pixel it was sent. The offscreen driver's window
// shows nothing, so its swap does not make an OpenGL renderer draw the frame: without this a
// frame drawn straight into the window would be timed before most of its pixels are drawn.
void finishDrawing() {
    using Finish = void (*)();
    static const Finish finish =
        SDL_GL_GetCurrentContext() ? reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish")) : nullptr;
    if (finish) finish();
}

// The city at level 30 (the world map's level) and a window over the game's own headless one.
struct Screens {
    Screens() : city(atLevel30()) {
        if (!city.error.empty()) return;
        window = std::make_unique<engine::SdlBackend>();
        if (!window->init({1136, 640})) window.reset();
    }
    static kqserver::GameServer::Options atLevel30() {
        kqserver::GameServer::Options options;
        options.roleLevel = 30;
        return options;
    }
    benchgame::City city;
    std::unique_ptr<engine::SdlBackend> window;
};
std::unique_ptr<Screens> g_screens;

Screens* screens(benchmark::State& state) {
    engine::setLogOutput(false);
    if (!g_screens) g_screens = std::make_unique<Screens>();
    if (!g_screens->city.error.empty()) {
        state.SkipWithError(("no city: " + g_screens->city.error).c_str());
        return nullptr;
    }
    if (!g_screens->window) {
        state.SkipWithError("the SDL window backend did not open");
        return nullptr;
    }
    return g_screens.get();
}

void settle(Screens& s, int frames) {
    s.city.run->frameUntil([] { return false; }, frames);
}

// Frames of the game until `shown`, giving the server time to answer.
bool reach(Screens& s, const std::function<bool()>& shown) {
    if (!s.city.run->frameUntil(shown, 400, std::chrono::milliseconds(3))) return false;
    settle(s, 30);  // the opening animations played
    return shown();
}

// A frame of the game.
void step(Screens& s) { s.city.run->frame(); }

// Draws the screen as it stands, `step` (untimed) before each drawing; the counters of the
// frames drawn.
void drawFrames(benchmark::State& state, Screens& s, const std::function<void()>& step) {
    s.window->present();  // pictures uploaded and texts drawn once, as after a screen's first frame
    struct Totals {
        double cpu = 0, overdraw = 0, draws = 0, filtered = 0;
    } all, shown;
    auto draw = [&](bool asShown, Totals& into) {
        s.window->setHiddenDrawsSkipped(asShown);
        s.window->setRedrawChangesOnly(asShown);
        const double before = processCpuSeconds();
        s.window->present();
        finishDrawing();
        into.cpu += processCpuSeconds() - before;
        const engine::SdlBackend::DrawStats stats = s.window->lastFrameStats();
        into.overdraw += stats.overdraw;
        into.draws += static_cast<double>(stats.draws);
        into.filtered += stats.pixels > 0 ? stats.filteredPixels * stats.overdraw / stats.pixels : 0;
    };
    for (auto _ : state) {
        if (step) {
            state.PauseTiming();
            step();
            state.ResumeTiming();
        }
        draw(true, shown);
        draw(false, all);
    }
    const double frames = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["cpu_ms"] = shown.cpu * 1000 / frames;
    state.counters["overdraw"] = shown.overdraw / frames;
    state.counters["draws"] = shown.draws / frames;
    state.counters["filtered"] = shown.filtered / frames;
    state.counters["cpu_all_ms"] = all.cpu * 1000 / frames;
    state.counters["overdraw_all"] = all.overdraw / frames;
    state.counters["draws_all"] = all.draws / frames;
    state.counters["overdraw_goal"] = kOverdrawGoal;
}

void BM_DrawCity(benchmark::State& state) {
    Screens* s = screens(state);
    if (!s) return;
    if (!reach(*s, [] { return g_MainScene && g_MainScene->mainWnd() && benchgame::onScreen(g_MainScene->mainWnd()); }))
        return state.SkipWithError("the city did not show");
    drawFrames(state, *s, [&] { step(*s); });
    state.counters["cpu_goal_ms"] = kCityCpuGoalMs;
}
BENCHMARK(BM_DrawCity)->Unit(benchmark::kMillisecond);

void BM_DrawFullWindow(benchmark::State& state) {
    Screens* s = screens(state);
    if (!s) return;
    auto bag = [] { return g_MainScene ? g_MainScene->getWnd<kqBagWnd>(kqWnd::Bag) : nullptr; };
    if (!g_QuickLink || !g_QuickLink->execLink("Bag") || !reach(*s, [&] { return bag() && bag()->isShow(); }))
        return state.SkipWithError("the bag did not open");
    drawFrames(state, *s, [&] { step(*s); });
    bag()->hide();
    settle(*s, 30);
}
BENCHMARK(BM_DrawFullWindow)->Unit(benchmark::kMillisecond);

void BM_DrawWorldMap(benchmark::State& state) {
    Screens* s = screens(state);
    if (!s) return;
    auto map = [] { return kqWnd::worldWnd(); };
    if (!g_QuickLink || !g_QuickLink->execLink("WorldMap") || !reach(*s, [&] { return map() && map()->isShow(); }))
        return state.SkipWithError("the world map did not open");
    // The leftovers of robberies pop up over the map as it opens; put away as a player does.
    if (kqBaseWnd* pop = g_MainScene->getWnd(kqWnd::WorldResPop)) pop->hide();
    settle(*s, 10);
    drawFrames(state, *s, [&] { step(*s); });
    map()->hide();
    settle(*s, 30);
}
BENCHMARK(BM_DrawWorldMap)->Unit(benchmark::kMillisecond);

void BM_DrawBattle(benchmark::State& state) {
    Screens* s = screens(state);
    if (!s) return;
    kqLevelBattleEntry::requestOnCity(10004);
    auto fighting = [] { return g_CombatSystem && g_CombatSystem->isFightState(); };
    if (!s->city.run->frameUntil(fighting, 400, std::chrono::milliseconds(3)))
        return state.SkipWithError("the battle did not start");
    settle(*s, 60);  // the fighters walked in
    drawFrames(state, *s, [&] {
        if (fighting()) step(*s);
    });
}
// A fight's frames, every one drawn: as many as a fight of the level gives at most.
BENCHMARK(BM_DrawBattle)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_screens.reset();
    benchmark::Shutdown();
    return 0;
}
