// The fonts of the media library: SDL2_ttf, on memory surfaces only.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/Media.hpp"

namespace engine::media {

namespace {

// Opens fonts from memory or from a path and turns single lines of UTF-8 text into 8-bit coverage
// maps. startFonts has to succeed before a face is opened. Each face owns its font and closes it
// when destroyed, so faces must be gone before shutdown ends SDL_ttf.
class TtfFace : public FontFace {
public:
    explicit TtfFace(TTF_Font* font) : m_font(font) {}
    ~TtfFace() override { TTF_CloseFont(m_font); }

    int lineWidth(const std::string& line) override {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(m_font, line.c_str(), &w, &h) != 0) return 0;
        return w;
    }
    int lineSkip() const override { return TTF_FontLineSkip(m_font); }

    Coverage render(const std::string& line, int outline) override {
        Coverage out;
        TTF_SetFontOutline(m_font, outline);
        SDL_Surface* s = TTF_RenderUTF8_Blended(m_font, line.c_str(), SDL_Color{255, 255, 255, 255});
        // The outline is a setting of the font itself: left on, it would widen what lineWidth
        // measures next.
        TTF_SetFontOutline(m_font, 0);
        if (!s) return out;
        // White glyphs: the coverage is the alpha.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!conv) return out;
        out.width = conv->w;
        out.height = conv->h;
        out.alpha.resize(static_cast<size_t>(conv->w) * conv->h);
        SDL_LockSurface(conv);
        for (int row = 0; row < conv->h; ++row) {
            // Rows are stepped by pitch, which may exceed width * 4, while the output is packed.
            // Alpha is the top byte: 0x80FFFFFF gives 128.
            auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + row * conv->pitch);
            uint8_t* dst = out.alpha.data() + static_cast<size_t>(row) * conv->w;
            for (int col = 0; col < conv->w; ++col) dst[col] = static_cast<uint8_t>(src[col] >> 24);
        }
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
        return out;
    }

private:
    TTF_Font* m_font;
};

class TtfLibrary : public FontLibrary {
public:
    std::unique_ptr<FontFace> open(const std::string& file, const std::string& bytes, int pixels,
                                   std::string& why) override {
        // SDL reads these bytes in place, so they must outlive the face. Empty bytes mean opening
        // by path.
        SDL_RWops* source =
            bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        TTF_Font* f = source ? TTF_OpenFontRW(source, 1, pixels) : TTF_OpenFont(file.c_str(), pixels);
        if (!f) {
            why = TTF_GetError();
            return nullptr;
        }
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        return std::make_unique<TtfFace>(f);
    }
    void shutdown() override { TTF_Quit(); }
};

}  // namespace

FontLibrary* startFonts(std::string& why) {
    // TTF_Init counts its calls; skipping it when already running lets one TTF_Quit end the
    // library.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        why = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return nullptr;
    }
    static TtfLibrary library;
    return &library;
}

}  // namespace engine::media
