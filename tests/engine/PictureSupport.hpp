#pragma once
// Pictures made in memory for the drawing tests, and sprites placed on them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"

namespace kqtest {

// A picture with a pattern, so that a pixel drawn from the wrong texel shows; `alpha(x, y)`
// (row 0 at the top) gives its opacity.
inline engine::RefPtr<engine::Texture> patternedPicture(int w, int h, const std::function<uint8_t(int, int)>& alpha,
                                                        const std::string& key) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7 + y);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = static_cast<uint8_t>((x ^ y) * 3);
            p[3] = alpha(x, y);
        }
    return engine::Texture::fromPixels(w, h, std::move(px), key);
}

inline engine::RefPtr<engine::Sprite> placedSprite(engine::Texture* t, engine::Vec2 at, float scale = 1) {
    auto s = engine::Sprite::createWithTexture(t);
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

}  // namespace kqtest
