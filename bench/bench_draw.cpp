// Drawing: a frame of 2,000 sprites and 200 labels in the SDL2 window backend (the offscreen
// video driver unless SDL_VIDEODRIVER names another), beside the same frame drawn by bare SDL2
// calls on the same kind of renderer (the floor our drawing is held to: at most 1.5 times
// it), and laying out 1,000 labels headless.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/media/SdlBackend.hpp"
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

// The process's resident memory in megabytes (0 where /proc cannot tell).
double residentMb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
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
    auto scene = Scene::create();
    buildFrame(scene.get());
    Director::getInstance()->runWithScene(scene.get());
    const double before = residentMb();
    auto window = openWindow(state);
    if (!window) return;
    // What the window and its renderer take before they draw anything: the software
    // renderer's own share of the drawn figure, apart from the pictures of the frame.
    const double opened = residentMb();
    window->present();  // uploads and text pictures made once, as after the first frame
    for (auto _ : state) window->present();
    state.counters["sprites"] = kSprites;
    state.counters["labels"] = kLabels;
    state.counters["resident_MB"] = residentMb();
    state.counters["renderer_MB"] = opened - before;
    state.counters["pictures_MB"] = residentMb() - opened;
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// The same frame through SDL2 alone: the same pictures uploaded once, the same texts drawn
// once into textures (outlined where ours are), every sprite a copy with its turn, scale and
// alpha, onto a frame texture that is then shown, as the backend does.
void BM_DrawFrameBareSdl(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        state.SkipWithError("SDL did not start");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1136, 640, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        state.SkipWithError("no SDL renderer");
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_Texture* frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1136, 640);
    std::vector<SDL_Texture*> pics;
    std::vector<SDL_FPoint> picSize;
    for (const auto& t : pictures()) {
        const int w = t->getPixelsWide(), h = t->getPixelsHigh();
        SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(tex, nullptr, t->getPixels().data(), w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        pics.push_back(tex);
        picSize.push_back({static_cast<float>(w), static_cast<float>(h)});
    }
    struct Text {
        SDL_Texture* texture;
        SDL_FRect where;
    };
    std::vector<Text> texts;
    for (int i = 0; i < kLabels; ++i) {
        const int size = 18 + (i % 4) * 2;
        TTF_Font* font = TTF_OpenFont(kFont, size);
        const std::string text = "Lv." + std::to_string(i) + " Quan Vũ";
        SDL_Surface* face = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (i % 2 == 0) {
            TTF_SetFontOutline(font, 2);
            SDL_Surface* outline = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0, 0, 0, 255});
            SDL_Rect at{2, 2, face->w, face->h};
            SDL_BlitSurface(face, nullptr, outline, &at);
            SDL_FreeSurface(face);
            face = outline;
        }
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, face);
        const float x = static_cast<float>((i * 91) % 1100 + 20), y = 640.0f - static_cast<float>((i * 29) % 600 + 20);
        texts.push_back({tex, {x - face->w / 2.0f, y - face->h / 2.0f, static_cast<float>(face->w),
                               static_cast<float>(face->h)}});
        SDL_FreeSurface(face);
        TTF_CloseFont(font);
    }
    auto draw = [&] {
        SDL_SetRenderTarget(renderer, frame);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int z = 0; z < 4; ++z) {
            for (int i = z; i < kSprites; i += 4) {
                const size_t p = static_cast<size_t>(i) % pics.size();
                const float sx = i % 3 == 0 ? 1.5f : 1.0f, sy = i % 3 == 0 ? 0.75f : 1.0f;
                const float w = picSize[p].x * sx, h = picSize[p].y * sy;
                const float x = static_cast<float>((i * 37) % 1136), y = 640.0f - static_cast<float>((i * 53) % 640);
                const SDL_FRect dst{x - w / 2, y - h / 2, w, h};
                SDL_SetTextureAlphaMod(pics[p], i % 11 == 0 ? 160 : 255);
                SDL_RenderCopyExF(renderer, pics[p], nullptr, &dst, i % 5 == 0 ? static_cast<double>(i % 360) : 0.0,
                                  nullptr, SDL_FLIP_NONE);
            }
        }
        for (const Text& t : texts) SDL_RenderCopyF(renderer, t.texture, nullptr, &t.where);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, frame, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    };
    draw();
    for (auto _ : state) draw();
    state.counters["sprites"] = kSprites;
    state.counters["labels"] = kLabels;
    for (const Text& t : texts) SDL_DestroyTexture(t.texture);
    for (SDL_Texture* t : pics) SDL_DestroyTexture(t);
    SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawFrameBareSdl)->Unit(benchmark::kMillisecond);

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
