#pragma once
// Textures, sprite frames and the caches that share them. A cache holds one reference to
// each entry; the purges drop the entries nothing else holds.
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

namespace engine {

class Texture : public Ref {
public:
    // Loads an image file (PNG and the other SDL_image formats); nothing when unreadable.
    // A PNG's size comes from its header and its pixels are read the first time they are
    // asked for, so pictures that are never drawn (every one, headless) take no memory.
    static RefPtr<Texture> loadFromFile(const std::string& fullPath, const std::string& key);
    // A texture from pixels already in memory (render targets, generated masks), RGBA.
    static RefPtr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba, const std::string& key);
    ~Texture() override;

    const std::string& getKey() const { return m_key; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    // RGBA pixels, row 0 at the top.
    const std::vector<uint8_t>& getPixels() const {
        if (!m_source.empty()) readPixels();
        return m_pixels;
    }
    std::vector<uint8_t>& mutablePixels() {
        if (!m_source.empty()) readPixels();
        m_version = freshVersion();
        return m_pixels;
    }
    // Whether the pixels are in memory (a file's are read on first use).
    bool hasPixelsInMemory() const { return m_source.empty(); }
    // Changes each time the pixels are changed, so a backend knows to upload again. No two
    // pictures ever have the same version, so a picture made where a freed one lay never
    // passes for it with a window that compares frames.
    unsigned getVersion() const { return m_version; }
    // Whether every pixel is fully opaque, so that drawing the picture at full opacity hides
    // what lies under it; and, row by row from the top, the longest run of fully opaque
    // pixels, [first, end) (empty where the row has none), so that a picture opaque only in
    // part still hides what lies under that part. Found once for each version of the pixels.
    struct Run {
        int first = 0, end = 0;
    };
    bool isOpaque() const;
    const std::vector<Run>& opaqueRuns() const;
    // Whether every pixel is wholly see-through, so that drawing the picture changes nothing;
    // and, row by row, the span from the first pixel that is not to past the last (empty where
    // the row is wholly see-through), outside which drawing the row changes nothing.
    bool isClear() const;
    const std::vector<Run>& shownSpans() const;
    // The picture drawn in this one's place when it is shown mirrored: a picture with words
    // may have its other facing beside it (NAME.mirror.EXT, the words drawn back to front),
    // so that a figure facing the other side still reads. Nothing when it has none.
    Texture* getMirrorTwin() const { return m_mirrorTwin.get(); }
    // The file of the other facing of an image path ("a/b.png" -> "a/b.mirror.png").
    static std::string mirrorTwinPath(const std::string& path);
    // A backend's own upload of this texture, owned by the backend.
    void* backendHandle = nullptr;
    unsigned backendVersion = 0;

private:
    // Reads the file's pixels; a file that no longer reads as its header said gives a
    // transparent picture of that size and a log line.
    void readPixels() const;

    std::string m_key;
    int m_width = 0, m_height = 0;
    mutable std::vector<uint8_t> m_pixels;
    mutable std::string m_source;  // the file whose pixels are still to be read
    static unsigned freshVersion();
    unsigned m_version = freshVersion();
    void findOpaqueRuns() const;
    mutable unsigned m_opaqueVersion = 0;  // the version m_opaque and m_opaqueRuns were found for
    mutable bool m_opaque = false, m_clear = false;
    mutable std::vector<Run> m_opaqueRuns, m_shownSpans;
    RefPtr<Texture> m_mirrorTwin;
    friend class TextureCache;
};

// A backend registers how its uploads are freed when a texture dies.
void setBackendTextureRelease(void (*fn)(void*));

class TextureCache {
public:
    // The texture of an image path looked up through the file utilities; nothing (and a
    // log line) when the file is missing or unreadable.
    RefPtr<Texture> addImage(const std::string& path);
    void addTexture(const std::string& key, Texture* t);
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return m_textures.size(); }

private:
    std::map<std::string, RefPtr<Texture>> m_textures;
};

class SpriteFrame : public Ref {
public:
    static RefPtr<SpriteFrame> create(Texture* texture, Rect rect, bool rotated = false, Vec2 offset = {},
                                      Size originalSize = {});
    Texture* getTexture() const { return m_texture.get(); }
    // In the texture's pixels, top-left origin.
    Rect getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    Vec2 getOffset() const { return m_offset; }
    Size getOriginalSize() const { return m_originalSize; }

private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

class SpriteFrameCache {
public:
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames of one sheet (by the sheet file they came from).
    void removeSpriteFramesFromFile(const std::string& sheet);
    void removeUnusedSpriteFrames();
    void removeAllSpriteFrames();
    // Records which sheet a frame came from, for removeSpriteFramesFromFile.
    void noteSheet(const std::string& frameName, const std::string& sheet);
    // Whether a sheet has been loaded (loaders use it to load each sheet once).
    bool isSheetLoaded(const std::string& sheet) const;
    void markSheetLoaded(const std::string& sheet);
    size_t count() const { return m_frames.size(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::map<std::string, std::string> m_sheetOf;
    std::vector<std::string> m_loadedSheets;
};

// Frame animations by name: the client only ever purges it, but keeps the registry so a
// purge has something to drop.
class FrameAnimation : public Ref {
public:
    std::vector<RefPtr<SpriteFrame>> frames;
    float delayPerUnit = 0;
};

class AnimationCache {
public:
    void addAnimation(FrameAnimation* a, const std::string& name);
    FrameAnimation* getAnimation(const std::string& name) const;
    void purge() { m_animations.clear(); }
    size_t count() const { return m_animations.size(); }

private:
    std::map<std::string, RefPtr<FrameAnimation>> m_animations;
};

}  // namespace engine
