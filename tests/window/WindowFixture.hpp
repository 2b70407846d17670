#pragma once
// A fresh engine with a real SDL window backend (the offscreen video driver unless the
// environment names another), and the pixels of what it shows, read in the engine's space.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/media/SdlBackend.hpp"
#include "engine/testing/Harness.hpp"

namespace kqtest {

// Run by hand, the binary needs no display either.
inline void useOffscreenVideoUnlessSet() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// A frame's pixels; row 0 at the top as SDL stores it.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // The pixel under an engine point (y up from the bottom-left corner).
    Pixel at(float x, float y) const {
        int col = static_cast<int>(x), row = static_cast<int>(height - y);
        if (col < 0 || row < 0 || col >= width || row >= height) return {-1, -1, -1, -1};
        const uint8_t* p = &rgba[(static_cast<size_t>(row) * width + col) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels inside an engine rectangle are near a colour.
    int countNear(float x0, float y0, float x1, float y1, Pixel c, int tolerance = 24) const {
        int n = 0;
        for (float y = y0 + 0.5f; y < y1; y += 1)
            for (float x = x0 + 0.5f; x < x1; x += 1) {
                Pixel p = at(x, y);
                if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                    std::abs(p.b - c.b) <= tolerance)
                    ++n;
            }
        return n;
    }
};

inline bool near(Pixel p, Pixel c, int tolerance = 6) {
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
}

// Reads a PNG back (as a person would look at the screenshot); empty when unreadable.
inline Frame loadPng(const std::string& path) {
    Frame f;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return f;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return f;
    f.width = s->w;
    f.height = s->h;
    f.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&f.rgba[static_cast<size_t>(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return f;
}

class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(engine::Size frame = {1136, 640}) : harness(frame), frameSize(frame) {}

    void SetUp() override {
        useOffscreenVideoUnlessSet();
        backend = std::make_unique<engine::SdlBackend>();
        ASSERT_TRUE(backend->init(frameSize)) << "the SDL window backend did not open; see the log above";
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
    }
    void TearDown() override { backend.reset(); }

    Frame show() {
        engine::Director::getInstance()->stepFrame();
        backend->present();
        Frame f;
        f.rgba = backend->readFrame(f.width, f.height);
        return f;
    }

    engine::testing::Harness harness;
    engine::Size frameSize;
    std::unique_ptr<engine::SdlBackend> backend;
    engine::RefPtr<engine::Scene> scene;
};

}  // namespace kqtest
