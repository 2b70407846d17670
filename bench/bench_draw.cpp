// Drawing: a frame of 2,000 sprites and 200 labels in the SDL2 window backend (the offscreen
// video driver unless SDL_VIDEODRIVER names another), and laying out 1,000 labels headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/SdlBackend.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/testing/Harness.hpp"

using namespace engine;

namespace {

constexpr int kSprites = 2000, kLabels = 200, kLaidOut = 1000;
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A few pictures shared by many sprites, as icons and frames are.
std::vector<RefPtr<Texture>> pictures() {
    std::vector<RefPtr<Texture>> out;
    for (int i = 0; i < 8; ++i) {
        int w = 32 + 16 * (i % 3), h = 32 + 8 * (i % 4);
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t p = 0; p < px.size(); p += 4) {
            px[p] = static_cast<uint8_t>(40 * i);
            px[p + 1] = static_cast<uint8_t>(p / 4 % 255);
            px[p + 2] = 200;
            px[p + 3] = (p / 4) % 7 == 0 ? 0 : 255;
        }
        out.push_back(Texture::fromPixels(w, h, std::move(px), "bench" + std::to_string(i)));
    }
    return out;
}

std::vector<Label*> buildFrame(Scene* scene) {
    auto pics = pictures();
    for (int i = 0; i < kSprites; ++i) {
        auto s = Sprite::createWithTexture(pics[i % pics.size()].get());
        s->setPosition(static_cast<float>((i * 37) % 1136), static_cast<float>((i * 53) % 640));
        if (i % 5 == 0) s->setRotation(static_cast<float>(i % 360));
        if (i % 3 == 0) s->setScale(1.5f, 0.75f);
        if (i % 11 == 0) s->setOpacity(160);
        scene->addChild(s.get(), i % 4);
    }
    std::vector<Label*> labels;
    for (int i = 0; i < kLabels; ++i) {
        auto l = Label::create("Lv." + std::to_string(i) + " Quan Vũ", kFont, 18 + static_cast<float>(i % 4) * 2);
        l->setPosition(static_cast<float>((i * 91) % 1100 + 20), static_cast<float>((i * 29) % 600 + 20));
        if (i % 2 == 0) l->enableStroke(Color3B(0, 0, 0), 2);
        scene->addChild(l.get(), 5);
        labels.push_back(l.get());
    }
    return labels;
}

// Opens the window backend over a fresh engine; nothing when it cannot.
std::unique_ptr<SdlBackend> openWindow(benchmark::State& state) {
    auto b = std::make_unique<SdlBackend>();
    if (!b->init({1136, 640})) {
        state.SkipWithError("the SDL window backend did not open");
        return nullptr;
    }
    return b;
}

void BM_DrawFrame(benchmark::State& state) {
    setLogOutput(false);
    engine::testing::Harness h;
    auto window = openWindow(state);
    if (!window) return;
    auto scene = Scene::create();
    buildFrame(scene.get());
    Director::getInstance()->runWithScene(scene.get());
    window->present();  // uploads and text pictures made once, as after the first frame
    for (auto _ : state) window->present();
    state.counters["sprites"] = kSprites;
    state.counters["labels"] = kLabels;
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// The same frame with a tenth of the labels changing every frame (timers, counters), so
// their pictures are made anew each time.
void BM_DrawFrameTickingLabels(benchmark::State& state) {
    setLogOutput(false);
    engine::testing::Harness h;
    auto window = openWindow(state);
    if (!window) return;
    auto scene = Scene::create();
    auto labels = buildFrame(scene.get());
    Director::getInstance()->runWithScene(scene.get());
    window->present();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int i = 0; i < kLabels; i += 10) labels[i]->setString("00:" + std::to_string(10 + (tick + i) % 50));
        window->present();
    }
}
BENCHMARK(BM_DrawFrameTickingLabels)->Unit(benchmark::kMillisecond);

// 1,000 labels given new texts and laid out in wrap boxes, as a list of chat lines or
// rewards is when it refreshes; no window.
void BM_LayoutLabels(benchmark::State& state) {
    setLogOutput(false);
    engine::testing::Harness h;
    std::vector<RefPtr<Label>> labels;
    for (int i = 0; i < kLaidOut; ++i) {
        auto l = Label::create("", kFont, 20, Size(240, 0));
        labels.push_back(l);
    }
    int round = 0;
    float total = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kLaidOut; ++i) {
            labels[i]->setString("Người chơi " + std::to_string(i + round) +
                                 " nhận được phần thưởng: 1,200 vàng và 30 kim cương");
            total += labels[i]->getContentSize().height;
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["labels"] = kLaidOut;
}
BENCHMARK(BM_LayoutLabels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
