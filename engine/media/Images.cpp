// The pictures of the media library: SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Media.hpp"

namespace engine::media {

// Loads a picture file into tightly packed RGBA bytes, top row first; on failure it returns false
// with the reason in why, leaving px, w and h as they were.
bool decodeImage(const std::string& fullPath, std::vector<uint8_t>& px, int& w, int& h, std::string& why) {
    SDL_Surface* raw = IMG_Load(fullPath.c_str());
    if (!raw) {
        why = IMG_GetError();
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        why = "its pixels cannot be converted";
        return false;
    }
    px.assign(static_cast<size_t>(s->w) * s->h * 4, 0);
    SDL_LockSurface(s);
    // Copied row by row because pitch may include padding: a 3-pixel row takes just 12 bytes in
    // px.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(px.data() + static_cast<size_t>(y) * s->w * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return true;
}

}  // namespace engine::media
