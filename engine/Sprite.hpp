#pragma once
// A textured rectangle: an image file through the texture cache, a sprite frame by name, or
// a texture given directly. Anchor at the centre; the content size is the frame's size.
// A missing image gives nothing and a log line.
//
// Extras the game's native layer builds on: an alpha mask texture (the picture shows only
// where the mask is opaque, the mask stretched over the sprite's rectangle), grey drawing,
// and a brightened ("levels") look for pressed pictures.
#include <string>

#include "engine/Node.hpp"
#include "engine/Texture.hpp"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite: no texture, draws nothing of its own, size zero.
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> create(const std::string& path);
    // A part of an image, in the image's pixels (top-left origin).
    static RefPtr<Sprite> create(const std::string& path, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    static RefPtr<Sprite> createWithTexture(Texture* texture, const Rect& rect);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    const char* kindName() const override { return "Sprite"; }

    // The whole texture becomes the picture; the content size follows.
    void setTexture(Texture* texture);
    // By path through the texture cache; false (and a log line, picture unchanged) when missing.
    bool setTexture(const std::string& path);
    Texture* getTexture() const { return m_texture.get(); }
    // In the texture's pixels, top-left origin; the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const { return m_rect; }
    void setSpriteFrame(SpriteFrame* frame);
    // False (and a log line, picture unchanged) when no frame has the name.
    bool setSpriteFrame(const std::string& name);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    // Whether the sprite shows this frame now (same texture and rectangle).
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipX(bool on) { m_flipX = on; }
    void setFlipY(bool on) { m_flipY = on; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    void setMaskTexture(Texture* mask);
    Texture* getMaskTexture() const { return m_mask.get(); }
    void setGray(bool on) { m_gray = on; }
    bool isGray() const { return m_gray; }
    // The brightened look of pressed pictures.
    void setHighlighted(bool on) { m_highlighted = on; }
    bool isHighlighted() const { return m_highlighted; }

    void draw(Renderer& r, const AffineTransform& toWorld) override;

protected:
    bool initWithTexture(Texture* texture, const Rect& rect);

private:
    RefPtr<Texture> m_texture;
    RefPtr<SpriteFrame> m_frame;
    RefPtr<Texture> m_mask;
    Rect m_rect;
    bool m_flipX = false, m_flipY = false;
    bool m_gray = false, m_highlighted = false;
};

}  // namespace engine
