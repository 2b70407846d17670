/*
 * Makes textures from files or from pixels in memory, works out which parts of each row are opaque
 * or visible, and shares textures, sprite frames and animations by name. A PNG starts as a size
 * and a file path; the first request for its pixels, which may come from an opacity query, decodes
 * the file. Results of the opacity scan are kept beside the pixel version they were found for. The
 * caches own one reference per entry, and a frame owns one on its texture, so purging frames
 * before textures frees more.
 */
#include "engine/Texture.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Media.hpp"

namespace engine {

// --- texture --------------------------------------------------------------------------

unsigned Texture::freshVersion() {
    // Pictures may be read on the data load's helper threads. Never 0, which the backends
    // take for "never uploaded".
    static std::atomic<unsigned> last{0};
    unsigned v = ++last;
    // When the counter wraps from its largest value to 0, one more step is taken and 1 is handed
    // out.
    return v ? v : ++last;
}

namespace {

// The pixels of an image file as RGBA rows; false (with a log line) when it cannot be read.
bool decodeImage(const std::string& fullPath, std::vector<uint8_t>& px, int& w, int& h) {
    std::string why;
    if (media::decodeImage(fullPath, px, w, h, why)) return true;
    logLine("Texture: cannot read image " + fullPath + ": " + why);
    return false;
}

// A PNG's size from its signature and header chunk; false for anything else.
bool pngSize(const std::string& fullPath, int& w, int& h) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t head[24];
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    if (!read || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    // PNG stores its numbers with the highest byte first, so bytes 0, 0, 1, 0 read as 256. Each
    // byte is widened to unsigned before the shift, which keeps a high top byte out of the sign
    // bit.
    auto be32 = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    const uint32_t pw = be32(16), ph = be32(20);
    // Sizes the decoder would refuse are left for it to refuse.
    if (pw == 0 || ph == 0 || pw > 32768 || ph > 32768) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

}  // namespace

RefPtr<Texture> Texture::loadFromFile(const std::string& fullPath, const std::string& key) {
    int w = 0, h = 0;
    // Only the header has been checked here, so a PNG with damaged picture data still gives a
    // texture; the damage shows when readPixels runs. Other formats are decoded at once and give
    // nothing on failure.
    if (pngSize(fullPath, w, h)) {
        RefPtr<Texture> t(new Texture);
        t->m_key = key;
        t->m_width = w;
        t->m_height = h;
        t->m_source = fullPath;
        return t;
    }
    std::vector<uint8_t> px;
    if (!decodeImage(fullPath, px, w, h)) return nullptr;
    return fromPixels(w, h, std::move(px), key);
}

bool Texture::isOpaque() const {
    // m_opaqueVersion starts at 0, which no texture version equals, so the first query always
    // scans. Later ones scan again only after mutablePixels has given a new version.
    if (m_opaqueVersion != m_version) findOpaqueRuns();
    return m_opaque;
}

bool Texture::isClear() const {
    if (m_opaqueVersion != m_version) findOpaqueRuns();
    return m_clear;
}

const std::vector<Texture::Run>& Texture::shownSpans() const {
    if (m_opaqueVersion != m_version) findOpaqueRuns();
    return m_shownSpans;
}

const std::vector<Texture::Run>& Texture::opaqueRuns() const {
    if (m_opaqueVersion != m_version) findOpaqueRuns();
    return m_opaqueRuns;
}

// Fills all four results in one pass over the alpha bytes. For a row with alphas 0, 255, 255, 128,
// 255, 0 the longest opaque run is [1, 3) and the shown span is [1, 5). Of two runs equally long
// the first is kept.
void Texture::findOpaqueRuns() const {
    const std::vector<uint8_t>& px = getPixels();
    m_opaqueRuns.assign(static_cast<size_t>(std::max(m_height, 0)), Run{});
    m_shownSpans.assign(static_cast<size_t>(std::max(m_height, 0)), Run{});
    m_opaque = m_width > 0 && m_height > 0 && px.size() >= static_cast<size_t>(m_width) * m_height * 4;
    m_clear = m_opaque;
    if (m_opaque) {
        for (int y = 0; y < m_height; ++y) {
            const uint8_t* row = &px[static_cast<size_t>(y) * m_width * 4];
            // The span starts inside out, so the first visible pixel sets its start through min,
            // and a row without one keeps end below first and becomes an empty run.
            Run best, shown{m_width, 0};
            for (int x = 0; x < m_width;) {
                if (row[x * 4 + 3] != 0) shown = {std::min(shown.first, x), x + 1};
                m_clear = m_clear && row[x * 4 + 3] == 0;
                if (row[x * 4 + 3] != 255) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < m_width && row[end * 4 + 3] == 255) ++end;
                // The loop jumps over the rest of an opaque run, so the shown span has to be
                // stretched to its end here.
                shown.end = end;
                if (end - x > best.end - best.first) best = {x, end};
                x = end;
            }
            m_opaqueRuns[y] = best;
            m_shownSpans[y] = shown.end > shown.first ? shown : Run{};
            m_opaque = m_opaque && best.first == 0 && best.end == m_width;
        }
    } else {
        // With no size or too few bytes, the picture counts as neither opaque nor clear, and its
        // rows as shown across the full width, so a caller neither skips it nor takes it to hide
        // anything.
        m_shownSpans.assign(static_cast<size_t>(std::max(m_height, 0)), Run{0, m_width});  // nothing known
    }
    m_opaqueVersion = m_version;
}

void Texture::readPixels() const {
    // The source is emptied before decoding, so the file is tried once only; getPixels would
    // otherwise decode a broken file again at every call.
    const std::string path = std::move(m_source);
    m_source.clear();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (decodeImage(path, px, w, h) && w == m_width && h == m_height) {
        m_pixels = std::move(px);
        return;
    }
    if (w || h) logLine("Texture: image " + path + " changed size since it was loaded; drawn transparent");
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
}

RefPtr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba, const std::string& key) {
    RefPtr<Texture> t(new Texture);
    t->m_key = key;
    t->m_width = width;
    t->m_height = height;
    t->m_pixels = std::move(rgba);
    // Makes the buffer fit the size: a 2 by 2 texture holds 16 bytes, a shorter input is filled up
    // with zeros and a longer one is cut.
    t->m_pixels.resize(static_cast<size_t>(width) * height * 4);
    return t;
}

// Backends free their own uploads; see the backend's texture release hook.
namespace {
void (*g_releaseBackendTexture)(void*) = nullptr;
}
void setBackendTextureRelease(void (*fn)(void*)) { g_releaseBackendTexture = fn; }

Texture::~Texture() {
    // Without a registered hook, or with no upload made, there is nothing to hand back.
    if (backendHandle && g_releaseBackendTexture) g_releaseBackendTexture(backendHandle);
}

// --- texture cache ----------------------------------------------------------------------

std::string Texture::mirrorTwinPath(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, so "a.b/pic" becomes "a.b/pic.mirror".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".mirror";
    return path.substr(0, dot) + ".mirror" + path.substr(dot);
}

RefPtr<Texture> TextureCache::addImage(const std::string& path) {
    // The key is the path as given, so two spellings of one file make two textures. Failures are
    // not stored, and the next call looks for the file again.
    if (auto it = m_textures.find(path); it != m_textures.end()) return it->second;
    auto full = Director::getInstance()->getFileUtils()->fullPathForFilename(path);
    if (!full) {
        logLine("TextureCache: image not found: " + path);
        return nullptr;
    }
    auto t = Texture::loadFromFile(*full, path);
    if (!t) return t;
    const std::string twinPath = Texture::mirrorTwinPath(path);
    if (auto twinFull = Director::getInstance()->getFileUtils()->fullPathForFilename(twinPath)) {
        // Loaded directly and not through addImage, so the twin gets no cache entry and no twin of
        // its own; it lives as long as something holds it, such as this texture.
        auto twin = Texture::loadFromFile(*twinFull, twinPath);
        // Only a twin of the same size can stand in: a sprite shows a rectangle of its picture.
        if (twin && twin->m_width == t->m_width && twin->m_height == t->m_height) t->m_mirrorTwin = twin;
    }
    m_textures[path] = t;
    return t;
}

void TextureCache::addTexture(const std::string& key, Texture* t) {
    if (t) m_textures[key] = RefPtr<Texture>(t);
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { m_textures.erase(key); }

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means the cache's own reference is the last one. erase returns the next
        // entry, which keeps the loop valid.
        if (it->second->referenceCount() == 1) it = m_textures.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures() { m_textures.clear(); }

// --- sprite frames ----------------------------------------------------------------------

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
    RefPtr<SpriteFrame> f(new SpriteFrame);
    f->m_texture = RefPtr<Texture>(texture);
    f->m_rect = rect;
    f->m_rotated = rotated;
    f->m_offset = offset;
    // Both sides must be positive to count: an original size of 40 by 0 for a 32 by 20 rectangle
    // becomes 32 by 20.
    f->m_originalSize = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return f;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) m_frames[name] = RefPtr<SpriteFrame>(frame);
}

// The pointer is borrowed from the cache. A caller that keeps it past a removal or a replacement
// under the same name needs its own reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    m_frames.erase(name);
    m_sheetOf.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheet) {
    for (auto it = m_sheetOf.begin(); it != m_sheetOf.end();) {
        if (it->second == sheet) {
            // The frame goes first, because its name is read from the m_sheetOf entry that the
            // next line erases.
            m_frames.erase(it->first);
            it = m_sheetOf.erase(it);
        } else {
            ++it;
        }
    }
    m_loadedSheets.erase(std::remove(m_loadedSheets.begin(), m_loadedSheets.end(), sheet), m_loadedSheets.end());
}

// Losing any frame clears the loaded marks of all sheets, so sheets that lost none are also read
// again. Frames still in use stay valid through their holders' references, while the cache gets
// new objects under those names.
void SpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (it->second->referenceCount() == 1) {
            m_sheetOf.erase(it->first);
            it = m_frames.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // A sheet that lost frames must be read again on its next use.
    if (removed) m_loadedSheets.clear();
}

void SpriteFrameCache::removeAllSpriteFrames() {
    m_frames.clear();
    m_sheetOf.clear();
    m_loadedSheets.clear();
}

void SpriteFrameCache::noteSheet(const std::string& frameName, const std::string& sheet) { m_sheetOf[frameName] = sheet; }

bool SpriteFrameCache::isSheetLoaded(const std::string& sheet) const {
    return std::find(m_loadedSheets.begin(), m_loadedSheets.end(), sheet) != m_loadedSheets.end();
}

void SpriteFrameCache::markSheetLoaded(const std::string& sheet) {
    if (!isSheetLoaded(sheet)) m_loadedSheets.push_back(sheet);
}

// --- frame animations -------------------------------------------------------------------

void AnimationCache::addAnimation(FrameAnimation* a, const std::string& name) {
    if (a) m_animations[name] = RefPtr<FrameAnimation>(a);
}

// Borrowed like a sprite frame: purge drops the cache's reference, so a longer use needs one of
// its own.
FrameAnimation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second.get();
}

}  // namespace engine
