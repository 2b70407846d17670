#include "engine/media/SdlBackend.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/Font.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"
#include "engine/Texture.hpp"
#include "engine/Touch.hpp"

namespace engine {

// --- texture uploads ----------------------------------------------------------------------
// A texture's upload is owned by the backend that made it, but it is freed when the texture
// dies, which may be before or after the backend closes. Each upload therefore remembers its
// renderer; a closing backend frees its uploads and leaves the husks for the textures'
// release hook, which then only frees the bookkeeping.

// Named, not anonymous: the backend's Impl (a member of an exported class) holds these.
namespace sdlbackend {

struct Upload {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* color = nullptr;  // filtered, for pictures turned, scaled or between pixels
    SDL_Texture* crisp = nullptr;  // unfiltered, made on first use at the picture's own size
    SDL_Texture* gray = nullptr;   // made on first grey use
    unsigned crispVersion = 0, grayVersion = 0;
    int width = 0, height = 0;
};

std::unordered_set<Upload*>& liveUploads() {
    static auto* set = new std::unordered_set<Upload*>;  // outlives every texture
    return *set;
}

void dropTextures(Upload* u) {
    if (u->renderer) {
        if (u->color) SDL_DestroyTexture(u->color);
        if (u->crisp) SDL_DestroyTexture(u->crisp);
        if (u->gray) SDL_DestroyTexture(u->gray);
    }
    u->color = u->crisp = u->gray = nullptr;
    u->renderer = nullptr;
    u->crispVersion = u->grayVersion = 0;
}

void releaseUpload(void* handle) {
    auto* u = static_cast<Upload*>(handle);
    dropTextures(u);
    liveUploads().erase(u);
    delete u;
}

SDL_Texture* makeTexture(SDL_Renderer* r, int w, int h, const uint8_t* rgba,
                         SDL_ScaleMode scale = SDL_ScaleModeLinear) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scale);
    return t;
}

// Luminance by the usual video weights; alpha kept.
std::vector<uint8_t> grayCopy(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out(rgba.size());
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        auto y = static_cast<uint8_t>((rgba[i] * 299 + rgba[i + 1] * 587 + rgba[i + 2] * 114 + 500) / 1000);
        out[i] = out[i + 1] = out[i + 2] = y;
        out[i + 3] = rgba[i + 3];
    }
    return out;
}

// --- input queued between frames ----------------------------------------------------------

struct InputEvent {
    enum class Type { Down, Move, Up, Cancel, Text, KeyPress, Background, Foreground } type;
    Vec2 at;
    std::string text;
    Key key = Key::Return;
};
struct InputQueue {
    std::deque<InputEvent> events;
    uint64_t lastFrame = 0;  // the director's frame in which the queue was last emptied
};

void deliver(InputQueue& q) {
    // Handlers may open windows or change scenes; events queued meanwhile wait a frame.
    std::deque<InputEvent> events;
    events.swap(q.events);
    Director* d = Director::getInstance();
    q.lastFrame = d->getTotalFrames();
    TouchDispatcher* touch = d->getTouchDispatcher();
    for (auto& e : events) {
        switch (e.type) {
            case InputEvent::Type::Down: touch->touchBegan(e.at); break;
            case InputEvent::Type::Move: touch->touchMoved(e.at); break;
            case InputEvent::Type::Up: touch->touchEnded(e.at); break;
            case InputEvent::Type::Cancel: touch->touchCancelled(); break;
            case InputEvent::Type::Text: dispatchTextInput(e.text); break;
            case InputEvent::Type::KeyPress: dispatchKey(e.key); break;
            case InputEvent::Type::Background: dispatchAppState(false); break;
            case InputEvent::Type::Foreground: dispatchAppState(true); break;
        }
    }
}

std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return std::nullopt;
    }
}

// --- the drawing of one frame ----------------------------------------------------------------

struct TextPicture {
    SDL_Texture* texture = nullptr;
    Rect local;  // where the picture goes in the command's local space
    uint64_t lastUsed = 0;
};

// A picture cut by an alpha mask, made once on the CPU and reused while neither changes.
// It holds both textures so their addresses (the key) stay theirs.
struct MaskedPicture {
    RefPtr<Texture> source, mask;
    unsigned sourceVersion = 0, maskVersion = 0;
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
};

std::string textKey(const DrawCommand& c) {
    // Everything the picture depends on; the alpha is applied when drawing.
    std::string k;
    k.reserve(c.text.size() + c.font.size() + 96);
    k += c.text;
    k += '\x1f';
    k += c.font;
    char buf[256];
    std::snprintf(buf, sizeof buf, "\x1f%g|%g|%g|%g|%g|%d|%d|%02x%02x%02x|%d:%02x%02x%02x%02x:%g|%d:%02x%02x%02x%02x:%g,%g",
                  c.fontSize, c.wrapWidth, c.boxHeight, c.localRect.size.width, c.localRect.size.height,
                  static_cast<int>(c.align), static_cast<int>(c.valign), c.color.r, c.color.g, c.color.b, c.stroke,
                  c.strokeColor.r, c.strokeColor.g, c.strokeColor.b, c.strokeColor.a, c.strokeSize, c.shadow,
                  c.shadowColor.r, c.shadowColor.g, c.shadowColor.b, c.shadowColor.a, c.shadowOffset.x,
                  c.shadowOffset.y);
    k += buf;
    return k;
}

// The part `rect` of a picture with its alpha multiplied by a mask stretched over the
// sprite's rectangle. The mask stays put when the picture is flipped, so it is read mirrored.
std::vector<uint8_t> maskedCopy(const Texture& src, const Rect& rect, const Texture& mask, bool flipX, bool flipY,
                                int& w, int& h) {
    int x0 = static_cast<int>(std::lround(rect.minX())), y0 = static_cast<int>(std::lround(rect.minY()));
    w = static_cast<int>(std::lround(rect.size.width));
    h = static_cast<int>(std::lround(rect.size.height));
    int sw = src.getPixelsWide(), sh = src.getPixelsHigh();
    int mw = mask.getPixelsWide(), mh = mask.getPixelsHigh();
    std::vector<uint8_t> out(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0) * 4, 0);
    if (w <= 0 || h <= 0 || mw <= 0 || mh <= 0) return out;
    const auto& sp = src.getPixels();
    const auto& mp = mask.getPixels();
    for (int y = 0; y < h; ++y) {
        int sy = y0 + y;
        if (sy < 0 || sy >= sh) continue;
        float v = (y + 0.5f) / h;
        if (flipY) v = 1 - v;
        int my = std::min(mh - 1, static_cast<int>(v * mh));
        for (int x = 0; x < w; ++x) {
            int sx = x0 + x;
            if (sx < 0 || sx >= sw) continue;
            float u = (x + 0.5f) / w;
            if (flipX) u = 1 - u;
            int mx = std::min(mw - 1, static_cast<int>(u * mw));
            const uint8_t* s = &sp[(static_cast<size_t>(sy) * sw + sx) * 4];
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            o[0] = s[0];
            o[1] = s[1];
            o[2] = s[2];
            o[3] = static_cast<uint8_t>((s[3] * mp[(static_cast<size_t>(my) * mw + mx) * 4 + 3] + 127) / 255);
        }
    }
    return out;
}

}  // namespace sdlbackend
using namespace sdlbackend;

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frameTexture = nullptr;  // for a window of another size, and for reading a frame
    bool frameTextureCurrent = false;     // whether it holds the last presented frame
    int frameW = 0, frameH = 0;
    int maxTextureW = 0, maxTextureH = 0;
    bool softwareRenderer = false;  // SDL's own, which needs turned pictures cut finer
    bool videoInit = false;
    bool presented = false;
    bool mouseDown = false;
    uint64_t presents = 0;
    SdlBackend::DrawStats stats;  // of the frame being drawn, then of the last one
    bool cullHidden = true;
    // The frame last drawn onto a target whose pixels stay as drawn until drawn over (the
    // frame texture, or a window that keeps them), and which target: the next frame is drawn
    // there only where it differs from that one.
    KeptFrame kept;
    bool keptValid = false;
    SDL_Texture* keptOn = nullptr;  // null: the window's own buffer
    bool windowKeepsPixels = false;
    bool redrawChangesOnly = true;
    bool lastStraight = false;  // whether the last presented frame was drawn into the window
    std::shared_ptr<InputQueue> input = std::make_shared<InputQueue>();
    std::unordered_map<std::string, TextPicture> texts;
    std::map<std::string, MaskedPicture> masked;
    std::unordered_set<std::string> warned;

    // Gives the director the frame's size and a pump for the input. A director made afresh
    // (after destroyInstance) lacks both, which pollInput notices.
    void attach() {
        Director* d = Director::getInstance();
        d->setWinSize({static_cast<float>(frameW), static_cast<float>(frameH)});
        // Input joins the frame at its input step, like every other event source.
        std::weak_ptr<InputQueue> queue = input;
        d->addEventPump([queue] {
            if (auto q = queue.lock()) deliver(*q);
        });
        input->lastFrame = d->getTotalFrames();
    }

    void warnOnce(const std::string& what) {
        if (warned.insert(what).second) logLine("window: " + what);
    }

    Vec2 toEngine(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww <= 0 || wh <= 0) return {static_cast<float>(x), static_cast<float>(frameH - y)};
        // Pixel centres, so the top-left pixel is (0.5, H - 0.5) in the engine's space.
        float fx = (x + 0.5f) * frameW / ww;
        float fy = (y + 0.5f) * frameH / wh;
        return {fx, frameH - fy};
    }

    Upload* uploadFor(Texture* t);
    bool fitsRenderer(Texture* t);
    SDL_Texture* colorTexture(Texture* t);
    SDL_Texture* crispTexture(Texture* t);
    SDL_Texture* grayTexture(Texture* t);
    const TextPicture* textPicture(const DrawCommand& cmd);
    SDL_Texture* maskedTexture(const DrawCommand& cmd, bool crisp);
    void sweepTexts();
    void shutdown();
};

Upload* SdlBackend::Impl::uploadFor(Texture* t) {
    auto* u = static_cast<Upload*>(t->backendHandle);
    if (!u) {
        u = new Upload;
        liveUploads().insert(u);
        t->backendHandle = u;
        t->backendVersion = 0;
    }
    if (u->renderer != renderer) {
        dropTextures(u);
        u->renderer = renderer;
        t->backendVersion = 0;
    }
    return u;
}

bool SdlBackend::Impl::fitsRenderer(Texture* t) {
    int w = t->getPixelsWide(), h = t->getPixelsHigh();
    if (w <= 0 || h <= 0) return false;
    if ((maxTextureW && w > maxTextureW) || (maxTextureH && h > maxTextureH)) {
        warnOnce("texture " + t->getKey() + " is larger than the renderer allows; not drawn");
        return false;
    }
    return true;
}

SDL_Texture* SdlBackend::Impl::colorTexture(Texture* t) {
    if (!fitsRenderer(t)) return nullptr;
    int w = t->getPixelsWide(), h = t->getPixelsHigh();
    Upload* u = uploadFor(t);
    if (u->color && t->backendVersion == t->getVersion()) return u->color;
    const auto& px = t->getPixels();
    if (u->color && u->width == w && u->height == h) {
        SDL_UpdateTexture(u->color, nullptr, px.data(), w * 4);
    } else {
        if (u->color) SDL_DestroyTexture(u->color);
        u->color = makeTexture(renderer, w, h, px.data());
        u->width = w;
        u->height = h;
    }
    t->backendVersion = t->getVersion();
    if (!u->color) warnOnce("cannot upload texture " + t->getKey() + ": " + SDL_GetError());
    return u->color;
}

// Filtering samples each texel at its centre when a picture is drawn at its own size on whole
// pixels, where it gives the texel itself: an unfiltered copy draws the same pixels for less
// of the renderer's time. It is made only for pictures drawn so, and dropped with the others.
SDL_Texture* SdlBackend::Impl::crispTexture(Texture* t) {
    if (!fitsRenderer(t)) return nullptr;
    Upload* u = uploadFor(t);
    if (u->crisp && u->crispVersion == t->getVersion()) return u->crisp;
    if (u->crisp) SDL_DestroyTexture(u->crisp);
    u->crisp = makeTexture(renderer, t->getPixelsWide(), t->getPixelsHigh(), t->getPixels().data(),
                           SDL_ScaleModeNearest);
    u->crispVersion = t->getVersion();
    if (!u->crisp) warnOnce("cannot upload texture " + t->getKey() + ": " + SDL_GetError());
    return u->crisp;
}

SDL_Texture* SdlBackend::Impl::grayTexture(Texture* t) {
    if (!colorTexture(t)) return nullptr;
    auto* u = static_cast<Upload*>(t->backendHandle);
    if (u->gray && u->grayVersion == t->getVersion()) return u->gray;
    if (u->gray) SDL_DestroyTexture(u->gray);
    auto px = grayCopy(t->getPixels());
    u->gray = makeTexture(renderer, t->getPixelsWide(), t->getPixelsHigh(), px.data());
    u->grayVersion = t->getVersion();
    return u->gray;
}

const TextPicture* SdlBackend::Impl::textPicture(const DrawCommand& cmd) {
    if (cmd.text.empty()) return nullptr;
    std::string key = textKey(cmd);
    auto it = texts.find(key);
    if (it == texts.end()) {
        // The same rasteriser measured the text, so the picture fills the box it was given.
        TextImage img = font::rasterize(cmd);
        TextPicture pic;
        if (img.width > 0 && img.height > 0 && !img.pixels.empty()) {
            if ((maxTextureW && img.width > maxTextureW) || (maxTextureH && img.height > maxTextureH))
                warnOnce("a text picture is larger than the renderer allows; not drawn");
            else
                pic.texture = makeTexture(renderer, img.width, img.height, img.pixels.data());
        }
        // The box's top-left corner is the local rectangle's; the margin lies around it.
        float m = static_cast<float>(img.margin);
        pic.local = Rect(cmd.localRect.minX() - m, cmd.localRect.maxY() + m - img.height, static_cast<float>(img.width),
                         static_cast<float>(img.height));
        it = texts.emplace(std::move(key), pic).first;
    }
    it->second.lastUsed = presents;
    return &it->second;
}

// Unfiltered (`crisp`) for a picture drawn at its own size on whole pixels, as crispTexture is.
SDL_Texture* SdlBackend::Impl::maskedTexture(const DrawCommand& cmd, bool crisp) {
    Texture* t = cmd.texture;
    Texture* mk = cmd.maskTexture;
    Rect r = cmd.textureRect;
    if (r.size.width <= 0 || r.size.height <= 0) r = Rect(0, 0, t->getPixelsWide(), t->getPixelsHigh());
    char buf[160];
    std::snprintf(buf, sizeof buf, "%p|%p|%g,%g,%g,%g|%d%d%d%d", static_cast<void*>(t), static_cast<void*>(mk), r.minX(),
                  r.minY(), r.size.width, r.size.height, cmd.flipX, cmd.flipY, cmd.gray, crisp);
    MaskedPicture& pic = masked[buf];
    pic.lastUsed = presents;
    if (pic.texture && pic.source.get() == t && pic.mask.get() == mk && pic.sourceVersion == t->getVersion() &&
        pic.maskVersion == mk->getVersion())
        return pic.texture;
    if (pic.texture) SDL_DestroyTexture(pic.texture);
    pic.texture = nullptr;
    pic.source = t;
    pic.mask = mk;
    pic.sourceVersion = t->getVersion();
    pic.maskVersion = mk->getVersion();
    int w = 0, h = 0;
    auto px = maskedCopy(*t, r, *mk, cmd.flipX, cmd.flipY, w, h);
    if (cmd.gray) px = grayCopy(px);
    if (w > 0 && h > 0 && !(maxTextureW && w > maxTextureW) && !(maxTextureH && h > maxTextureH))
        pic.texture = makeTexture(renderer, w, h, px.data(), crisp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return pic.texture;
}

void SdlBackend::Impl::sweepTexts() {
    // Texts that change every frame (counters, typewriters) would otherwise pile up; keep
    // what was drawn in the last few seconds.
    constexpr uint64_t keepFrames = 120;
    if (presents % 60 != 0) return;
    for (auto it = texts.begin(); it != texts.end();) {
        if (presents - it->second.lastUsed > keepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = masked.begin(); it != masked.end();) {
        if (presents - it->second.lastUsed > keepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = masked.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBackend::Impl::shutdown() {
    keptValid = false;
    kept = {};
    // Masked pictures hold textures: let them go while the renderer can still free uploads.
    for (auto& [key, pic] : masked)
        if (pic.texture) SDL_DestroyTexture(pic.texture);
    masked.clear();
    for (auto& [key, pic] : texts)
        if (pic.texture) SDL_DestroyTexture(pic.texture);
    texts.clear();
    for (Upload* u : liveUploads())
        if (u->renderer == renderer) dropTextures(u);
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    frameTexture = nullptr;
    renderer = nullptr;
    window = nullptr;
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit = false;
}

namespace {

// Turns draw commands into SDL draws on the frame texture. The engine's y grows upwards
// from the bottom-left corner; SDL's grows downwards from the top-left.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SdlBackend::Impl& b) : m_b(b) {}

    // The frame's commands are kept until it is whole: only then is it known which of them a
    // later opaque draw hides.
    void submit(const DrawCommand& cmd) override {
        m_frame.push_back(cmd);
        m_fades.push_back(false);
    }

    // The fade of a scene change covers the whole frame, whatever the clip.
    void fillFrame(Color4B color, Size frame) override {
        DrawCommand fill;
        fill.kind = DrawCommand::Kind::Rect;
        fill.nodeKind = "Fade";  // drawn otherwise than a node's rectangle
        fill.localRect = fill.worldRect = Rect(0, 0, frame.width, frame.height);
        fill.color = color;
        m_frame.push_back(std::move(fill));
        m_fades.push_back(true);
    }

    // Draws what of the frame shows onto `target` (the window's own buffer when null): where
    // it differs from the frame kept there when `keep` allows and one is, else the whole of it
    // over black. With `keep` the frame is then kept, where the target holds its pixels.
    void finish(SDL_Texture* target, bool keep) {
        const Size screen(static_cast<float>(m_b.frameW), static_cast<float>(m_b.frameH));
        SDL_SetRenderTarget(m_b.renderer, target);
        // A narrower clip moves what SDL's own software renderer samples (see below): there
        // every frame is drawn whole.
        const bool changesOnly = keep && m_b.keptValid && m_b.keptOn == target && m_b.cullHidden &&
                                 m_b.redrawChangesOnly && !m_b.softwareRenderer;
        if (!changesOnly) {
            SDL_RenderSetClipRect(m_b.renderer, nullptr);
            m_clipOn = false;
            SDL_SetRenderDrawBlendMode(m_b.renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_b.renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_b.renderer);
        }
        std::vector<ScreenDraw> draws;
        if (m_b.cullHidden) {
            // SDL's own software renderer copies a scaled picture from where its clip begins, so
            // a narrower clip would move what it samples: there a draw is left out or drawn whole.
            draws = visibleDraws(m_frame, screen, !m_b.softwareRenderer);
        } else {
            for (size_t i = 0; i < m_frame.size(); ++i)
                if (m_frame[i].color.a != 0) draws.push_back({i, m_frame[i].clip});
        }
        if (!changesOnly) {
            for (const ScreenDraw& d : draws) draw(d.index, m_fades[d.index] ? std::nullopt : d.clip);
        } else {
            // A clip cuts what is drawn without moving it: each changed area is drawn as the
            // whole frame would draw it there.
            std::vector<Rect> reach(m_frame.size());
            for (const ScreenDraw& d : draws) reach[d.index] = touchedArea(m_frame[d.index], screen);
            for (const Rect& a : changedAreas(m_b.kept, m_frame, screen)) {
                // Cleared to black as the whole frame is, each area just before it is drawn:
                // areas may overlap, and what an earlier one drew there is drawn again.
                if (!applyClip(a)) continue;
                SDL_SetRenderDrawBlendMode(m_b.renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(m_b.renderer, 0, 0, 0, 255);
                SDL_RenderFillRect(m_b.renderer, nullptr);
                for (const ScreenDraw& d : draws) {
                    const Rect there = reach[d.index].intersection(a);
                    if (there.size.width <= 0 || there.size.height <= 0) continue;  // it touches nothing of it
                    const Rect clip = d.clip ? d.clip->intersection(a) : a;
                    if (clip.size.width > 0 && clip.size.height > 0) draw(d.index, clip);
                }
            }
        }
        const bool holds = target ? target == m_b.frameTexture : m_b.windowKeepsPixels;
        if (keep && holds) {
            m_b.kept.keep(m_frame);
            m_b.keptOn = target;
            m_b.keptValid = true;
        } else if (m_b.keptOn == target) {
            m_b.keptValid = false;
        }
        m_frame.clear();
        m_fades.clear();
    }

private:
    void draw(size_t index, const std::optional<Rect>& clip) {
        const DrawCommand& cmd = m_frame[index];
        if (m_fades[index]) {
            // The fade covers the whole frame, or the whole of the area redrawn.
            if (!applyClip(clip)) return;
            count(AffineTransform{}, cmd.localRect);
            SDL_SetRenderDrawBlendMode(m_b.renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_b.renderer, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
            SDL_RenderFillRect(m_b.renderer, nullptr);
            return;
        }
        if (!applyClip(clip)) return;
        // What paints over whatever lay there needs nothing of it: drawn unblended, the
        // renderer does not read the frame under it, and every pixel comes out the same.
        // SDL's own software renderer blends full opacity a shade off the picture's colour,
        // so there it stays blended.
        const bool over = !m_b.softwareRenderer && paintsOver(cmd);
        switch (cmd.kind) {
            case DrawCommand::Kind::Rect: drawRect(cmd, over); break;
            case DrawCommand::Kind::Image: drawImage(cmd, over); break;
            case DrawCommand::Kind::Text: drawText(cmd); break;
        }
    }

    SDL_FPoint screen(Vec2 world) const { return {world.x, static_cast<float>(m_b.frameH) - world.y}; }

    Rect frameRect() const { return Rect(0, 0, static_cast<float>(m_b.frameW), static_cast<float>(m_b.frameH)); }

    void count(const AffineTransform& toWorld, const Rect& local, bool filtered = false) {
        const double covered = coveredArea(toWorld, local, m_drawable);
        ++m_b.stats.draws;
        m_b.stats.pixels += covered;
        if (filtered) m_b.stats.filteredPixels += covered;
    }

    // False when the clip leaves nothing to draw.
    bool applyClip(const std::optional<Rect>& clip) {
        if (!clip) {
            if (m_clipOn) SDL_RenderSetClipRect(m_b.renderer, nullptr);
            m_clipOn = false;
            m_drawable = frameRect();
            return true;
        }
        // Whole pixels whose centres lie inside the clip.
        int x0 = static_cast<int>(std::lround(clip->minX()));
        int x1 = static_cast<int>(std::lround(clip->maxX()));
        int y0 = static_cast<int>(std::lround(m_b.frameH - clip->maxY()));
        int y1 = static_cast<int>(std::lround(m_b.frameH - clip->minY()));
        if (x1 <= x0 || y1 <= y0) return false;
        SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        if (!m_clipOn || std::memcmp(&r, &m_clip, sizeof r) != 0) {
            SDL_RenderSetClipRect(m_b.renderer, &r);
            m_clip = r;
            m_clipOn = true;
        }
        m_drawable = frameRect().intersection(
            Rect(static_cast<float>(x0), static_cast<float>(m_b.frameH - y1), static_cast<float>(x1 - x0),
                 static_cast<float>(y1 - y0)));
        return true;
    }

    // The quad of a local rectangle placed by the command's transform, with texture
    // coordinates for its bottom-left and top-right corners (u0, v0 at the top-left of the
    // picture as SDL stores it).
    void quad(SDL_Texture* tex, const AffineTransform& toWorld, const Rect& local, Color4B c, float u0, float v0,
              float u1, float v1, bool filtered = false) {
        SDL_Color col{c.r, c.g, c.b, c.a};
        Vec2 corners[4] = {{local.minX(), local.minY()},
                           {local.maxX(), local.minY()},
                           {local.maxX(), local.maxY()},
                           {local.minX(), local.maxY()}};
        SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        SDL_Vertex v[5];
        for (int i = 0; i < 4; ++i) v[i] = {screen(toWorld.apply(corners[i])), col, uv[i]};
        count(toWorld, local, filtered);
        if (!m_b.softwareRenderer || (std::fabs(toWorld.b) < 1e-6f && std::fabs(toWorld.c) < 1e-6f)) {
            static const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(m_b.renderer, tex, v, 4, idx, 6);
            return;
        }
        // On SDL's software renderer turned pictures go as four triangles about the centre:
        // it takes a pair of triangles that forms an upright rectangle for a plain copy and
        // gets the picture's orientation wrong at quarter turns. The other renderers map the
        // pair as they are told, and a quad's mapping is the same however it is cut, so there
        // the pair serves, at half the triangles.
        Vec2 mid{local.midX(), local.midY()};
        v[4] = {screen(toWorld.apply(mid)), col, {(u0 + u1) / 2, (v0 + v1) / 2}};
        static const int fan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        SDL_RenderGeometry(m_b.renderer, tex, v, 5, fan, 12);
    }

    void drawRect(const DrawCommand& cmd, bool over) {
        SDL_SetRenderDrawBlendMode(m_b.renderer, over ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (cmd.hasHole && cmd.holeRadius > 0) {
            drawRectWithHole(cmd);
            return;
        }
        quad(nullptr, cmd.toWorld, cmd.localRect, cmd.color, 0, 0, 0, 0);
    }

    // The rectangle less a circle: plain rectangles around the circle's square, and inside
    // that square, thin bands whose inner edges follow the circle.
    void drawRectWithHole(const DrawCommand& cmd) {
        const Rect& r = cmd.localRect;
        const float cx = cmd.holeCenter.x, cy = cmd.holeCenter.y, rad = cmd.holeRadius;
        Rect box = r.intersection(Rect(cx - rad, cy - rad, 2 * rad, 2 * rad));
        if (box.size.width <= 0 || box.size.height <= 0) {
            quad(nullptr, cmd.toWorld, r, cmd.color, 0, 0, 0, 0);
            return;
        }
        count(cmd.toWorld, r);  // the hole counted as drawn: it is small beside the rest
        m_vertices.clear();
        m_indices.clear();
        auto add = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {  // counter-clockwise from bottom-left
            int base = static_cast<int>(m_vertices.size());
            SDL_Color col{cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a};
            for (Vec2 p : {a, b, c, d}) m_vertices.push_back({screen(cmd.toWorld.apply(p)), col, {0, 0}});
            for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
        };
        auto addRect = [&](float x0, float y0, float x1, float y1) {
            if (x1 > x0 && y1 > y0) add({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1});
        };
        addRect(r.minX(), r.minY(), r.maxX(), box.minY());     // below the square
        addRect(r.minX(), box.maxY(), r.maxX(), r.maxY());     // above it
        addRect(r.minX(), box.minY(), box.minX(), box.maxY());  // left of it
        addRect(box.maxX(), box.minY(), r.maxX(), box.maxY());  // right of it
        auto half = [&](float y) {
            float d = y - cy;
            return d * d >= rad * rad ? 0.0f : std::sqrt(rad * rad - d * d);
        };
        auto clampX = [&](float x) { return std::clamp(x, box.minX(), box.maxX()); };
        constexpr int bands = 64;
        const float step = box.size.height / bands;
        for (int i = 0; i < bands; ++i) {
            float y0 = box.minY() + i * step, y1 = (i + 1 == bands) ? box.maxY() : y0 + step;
            float h0 = half(y0), h1 = half(y1);
            add({box.minX(), y0}, {clampX(cx - h0), y0}, {clampX(cx - h1), y1}, {box.minX(), y1});
            add({clampX(cx + h0), y0}, {box.maxX(), y0}, {box.maxX(), y1}, {clampX(cx + h1), y1});
        }
        SDL_RenderGeometry(m_b.renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(m_indices.size()));
    }

    void drawImage(const DrawCommand& cmd, bool over) {
        Texture* t = cmd.texture;
        if (!t || t->getPixelsWide() <= 0 || t->getPixelsHigh() <= 0) return;
        float u0, v0, u1, v1;
        SDL_Texture* tex;
        bool filtered = true;
        if (cmd.maskTexture) {
            // The masked copy is already the picture's rectangle, flipped or not, made at its
            // size in whole pixels.
            Rect r = cmd.textureRect;
            if (r.size.width <= 0 || r.size.height <= 0) r = Rect(0, 0, static_cast<float>(t->getPixelsWide()), static_cast<float>(t->getPixelsHigh()));
            filtered = !drawnTexelForPixel(cmd, Rect(0, 0, std::round(r.size.width), std::round(r.size.height)));
            tex = m_b.maskedTexture(cmd, !filtered);
            u0 = v0 = 0;
            u1 = v1 = 1;
        } else {
            float tw = static_cast<float>(t->getPixelsWide()), th = static_cast<float>(t->getPixelsHigh());
            Rect src = cmd.textureRect;
            if (src.size.width <= 0 || src.size.height <= 0) src = Rect(0, 0, tw, th);
            filtered = cmd.gray || !drawnTexelForPixel(cmd, src);
            tex = cmd.gray ? m_b.grayTexture(t) : filtered ? m_b.colorTexture(t) : m_b.crispTexture(t);
            u0 = src.minX() / tw;
            u1 = src.maxX() / tw;
            v0 = src.minY() / th;
            v1 = src.maxY() / th;
        }
        if (!tex) return;
        if (cmd.flipX) std::swap(u0, u1);
        if (cmd.flipY) std::swap(v0, v1);
        SDL_SetTextureBlendMode(tex, over ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        quad(tex, cmd.toWorld, cmd.localRect, cmd.color, u0, v0, u1, v1, filtered);
        if (cmd.highlighted) {
            // A pressed picture: the same picture once more, added at a third of its colour.
            Color4B lift{static_cast<uint8_t>(cmd.color.r / 3), static_cast<uint8_t>(cmd.color.g / 3),
                         static_cast<uint8_t>(cmd.color.b / 3), cmd.color.a};
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
            quad(tex, cmd.toWorld, cmd.localRect, lift, u0, v0, u1, v1, filtered);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
    }

    // Whether the picture's rectangle src lands unturned, at its own size, on whole pixels,
    // so that every pixel drawn samples one texel at its centre.
    static bool drawnTexelForPixel(const DrawCommand& cmd, const Rect& src) {
        const AffineTransform& m = cmd.toWorld;
        constexpr float eps = 1e-3f;
        auto whole = [](float v) { return std::fabs(v - std::round(v)) < eps; };
        if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return false;
        if (std::fabs(std::fabs(m.a) * cmd.localRect.size.width - src.size.width) > eps ||
            std::fabs(std::fabs(m.d) * cmd.localRect.size.height - src.size.height) > eps)
            return false;
        const Vec2 corner = m.apply({cmd.localRect.minX(), cmd.localRect.minY()});
        return whole(corner.x) && whole(corner.y) && whole(src.minX()) && whole(src.minY());
    }

    void drawText(const DrawCommand& cmd) {
        const TextPicture* pic = m_b.textPicture(cmd);
        if (!pic || !pic->texture) return;
        // The picture carries the text's own colours; the command's alpha fades it.
        quad(pic->texture, cmd.toWorld, pic->local, {255, 255, 255, cmd.color.a}, 0, 0, 1, 1, true);
    }

    SdlBackend::Impl& m_b;
    std::vector<DrawCommand> m_frame;
    std::vector<bool> m_fades;  // which of the frame's commands are the fade's fill
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    bool m_clipOn = false;
    SDL_Rect m_clip{};
    Rect m_drawable = frameRect();  // the frame less what the clip in force cuts away
};

// Draws the scene as it stands onto `target` (the window's own buffer when null), as if over
// black: where it changed since the frame kept there when `keep`, and then kept.
void drawFrame(SdlBackend::Impl& b, SDL_Texture* target, bool keep) {
    SdlRenderer r(b);
    Director::getInstance()->drawScene(r);
    r.finish(target, keep);
}

}  // namespace

// --- the backend ---------------------------------------------------------------------------

SdlBackend::SdlBackend() : m(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() { m->shutdown(); }

bool SdlBackend::init(Size frame) {
    if (m->window) return true;
    int w = static_cast<int>(std::lround(frame.width)), h = static_cast<int>(std::lround(frame.height));
    if (w <= 0 || h <= 0) {
        logLine("window: the frame size must be positive");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logLine(std::string("window: no video: ") + SDL_GetError());
        return false;
    }
    m->videoInit = true;
    // SDL falls back to its offscreen driver when no display answers; a window nobody can
    // see is only wanted when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        const char* x = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        std::string why = (x && *x) || (wl && *wl)
                              ? std::string("the display ") + ((x && *x) ? x : wl) + " did not answer"
                              : std::string("DISPLAY and WAYLAND_DISPLAY are not set");
        logLine("window: no display to open a window on (" + why + "); SDL_VIDEODRIVER=offscreen draws without one");
        m->shutdown();
        return false;
    }
    m->window = SDL_CreateWindow("kq-client", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!m->window) {
        logLine(std::string("window: cannot open a window: ") + SDL_GetError());
        m->shutdown();
        return false;
    }
    m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!m->renderer) m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!m->renderer) {
        logLine(std::string("window: no renderer: ") + SDL_GetError());
        m->shutdown();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m->renderer, &info);
    m->maxTextureW = info.max_texture_width;
    m->maxTextureH = info.max_texture_height;
    m->softwareRenderer = info.name && std::strcmp(info.name, "software") == 0;
    // The offscreen driver's window is a pixel buffer of EGL's, which a swap leaves as it is
    // (a display's window may hand back a buffer of any age, so there every frame is drawn
    // whole, unless it goes through the frame texture).
    m->windowKeepsPixels = driver == "offscreen" && info.name &&
                           (std::strcmp(info.name, "opengl") == 0 || std::strcmp(info.name, "opengles2") == 0);
    m->frameTexture = SDL_CreateTexture(m->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!m->frameTexture) {
        logLine(std::string("window: cannot make the frame texture: ") + SDL_GetError());
        m->shutdown();
        return false;
    }
    SDL_SetTextureBlendMode(m->frameTexture, SDL_BLENDMODE_NONE);
    m->frameW = w;
    m->frameH = h;
    setBackendTextureRelease(&releaseUpload);
    // The window's text events stay on whatever the focus: SDL drops the text of a key pressed
    // while they are off, and a key typed at once after the tap that focuses a box comes in
    // the same batch of events as the tap, before the frame that gives the box its focus.
    // Where typed text goes is the focused box's text handler; with no box it goes nowhere.
    SDL_StartTextInput();

    m->attach();
    logLine("window: " + std::to_string(w) + "x" + std::to_string(h) + " on " + driver + ", renderer " + info.name);
    return true;
}

bool SdlBackend::pollInput() {
    if (!m->window) return false;
    // Every frame empties the queue; frames that went by without doing so belong to a
    // director that does not know this window. (One that happens to stand at the very frame
    // the old one stopped at is noticed a frame later; its input waits in the queue.)
    if (Director::getInstance()->getTotalFrames() != m->input->lastFrame) m->attach();
    bool open = true;
    SDL_Event e;
    auto push = [&](InputEvent ev) { m->input->events.push_back(std::move(ev)); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: m->keptValid = false; break;
            case SDL_WINDOWEVENT:
                // Shown again, moved or resized, a window may have lost what it held.
                if (e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED && e.window.event != SDL_WINDOWEVENT_FOCUS_LOST &&
                    e.window.event != SDL_WINDOWEVENT_ENTER && e.window.event != SDL_WINDOWEVENT_LEAVE)
                    m->keptValid = false;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                // A minimised window is the desktop's way of leaving the screen.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) push({InputEvent::Type::Background, {}, {}});
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) push({InputEvent::Type::Foreground, {}, {}});
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m->mouseDown) {
                    m->mouseDown = false;
                    push({InputEvent::Type::Cancel, {}, {}});
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                m->mouseDown = true;
                push({InputEvent::Type::Down, m->toEngine(e.button.x, e.button.y), {}});
                break;
            case SDL_MOUSEMOTION:
                if (!m->mouseDown) break;
                push({InputEvent::Type::Move, m->toEngine(e.motion.x, e.motion.y), {}});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !m->mouseDown) break;
                m->mouseDown = false;
                push({InputEvent::Type::Up, m->toEngine(e.button.x, e.button.y), {}});
                break;
            case SDL_TEXTINPUT: push({InputEvent::Type::Text, {}, e.text.text}); break;
            case SDL_KEYDOWN:
                if (auto k = keyOf(e.key.keysym.sym)) {
                    InputEvent ev{InputEvent::Type::KeyPress, {}, {}};
                    ev.key = *k;
                    push(std::move(ev));
                }
                break;
            default: break;
        }
    }
    return open;
}

void SdlBackend::present() {
    if (!m->renderer) return;
    // A window of the frame's size is drawn straight into: through the frame texture a frame
    // costs a screen of pixels more, which on a software renderer is a large part of it. A
    // window of another size gets the frame stretched over it.
    int outW = 0, outH = 0;
    const bool straight = SDL_GetRendererOutputSize(m->renderer, &outW, &outH) == 0 && outW == m->frameW &&
                          outH == m->frameH;
    m->stats = {};
    drawFrame(*m, straight ? nullptr : m->frameTexture, true);
    if (!straight) {
        // The frame is opaque throughout (cleared so, and every draw keeps it so) and fills the
        // window: copied unblended, it needs no clearing of the window under it.
        SDL_SetRenderTarget(m->renderer, nullptr);
        SDL_RenderSetClipRect(m->renderer, nullptr);
        SDL_RenderCopy(m->renderer, m->frameTexture, nullptr, nullptr);
    }
    SDL_RenderPresent(m->renderer);
    m->frameTextureCurrent = !straight;
    m->lastStraight = straight;
    m->stats.overdraw = m->stats.pixels / (static_cast<double>(m->frameW) * m->frameH);
    m->presented = true;
    ++m->presents;
    m->sweepTexts();
}

std::vector<uint8_t> SdlBackend::readFrame(int& width, int& height) {
    width = height = 0;
    if (!m->renderer) return {};
    if (!m->presented) present();
    // A window that keeps its pixels is read as it stands: what the player sees.
    const bool fromWindow = !m->frameTextureCurrent && m->lastStraight && m->windowKeepsPixels;
    if (!m->frameTextureCurrent && !fromWindow) {
        // What the window shows is the window system's once presented, and may be gone: the
        // frame is drawn again into the frame texture, the same frame while the scene is
        // unchanged, its counts left as the presented one's.
        const DrawStats presentedStats = m->stats;
        drawFrame(*m, m->frameTexture, false);
        m->stats = presentedStats;
        m->frameTextureCurrent = true;
    }
    std::vector<uint8_t> px(static_cast<size_t>(m->frameW) * m->frameH * 4);
    SDL_SetRenderTarget(m->renderer, fromWindow ? nullptr : m->frameTexture);
    int rc = SDL_RenderReadPixels(m->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), m->frameW * 4);
    SDL_SetRenderTarget(m->renderer, nullptr);
    if (rc != 0) {
        logLine(std::string("window: cannot read the frame: ") + SDL_GetError());
        return {};
    }
    width = m->frameW;
    height = m->frameH;
    return px;
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    auto px = readFrame(w, h);
    if (px.empty()) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        logLine(std::string("window: cannot make the screenshot: ") + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        logLine("window: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (!m->renderer || SDL_GetRendererInfo(m->renderer, &info) != 0) return {};
    return info.name;
}

size_t SdlBackend::cachedTextCount() const { return m->texts.size(); }

SdlBackend::DrawStats SdlBackend::lastFrameStats() const { return m->stats; }

void SdlBackend::setHiddenDrawsSkipped(bool skipped) { m->cullHidden = skipped; }

void SdlBackend::setRedrawChangesOnly(bool only) { m->redrawChangesOnly = only; }

std::unique_ptr<Backend> createWindowBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace engine
