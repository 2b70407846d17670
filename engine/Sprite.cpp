/*
 * Builds sprites from image files, textures or sprite frames, and turns each one into a single
 * image draw command. Whichever way a sprite is made, it ends up with a texture, a rectangle of it
 * to show, and a content size; a sprite frame is kept as well when one was given. draw() reads
 * that state afresh on each call, so a setter's change shows at the next draw. A factory whose
 * image or frame can't be had logs a line and returns null.
 */
#include "engine/Sprite.hpp"

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }
Sprite::~Sprite() = default;

RefPtr<Sprite> Sprite::create() { return make<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& path) { return create(path, Rect()); }

RefPtr<Sprite> Sprite::create(const std::string& path, const Rect& rect) {
    auto tex = Director::getInstance()->getTextureCache()->addImage(path);
    if (!tex) {
        logLine("Sprite: cannot make a sprite of the image " + path);
        return nullptr;
    }
    auto s = make<Sprite>();
    s->initWithTexture(tex.get(), rect);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) { return createWithTexture(texture, Rect()); }

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) {
        logLine("Sprite: cannot make a sprite without a texture");
        return nullptr;
    }
    auto s = make<Sprite>();
    s->initWithTexture(texture, rect);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        logLine("Sprite: cannot make a sprite without a sprite frame");
        return nullptr;
    }
    auto s = make<Sprite>();
    s->setSpriteFrame(frame);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name);
    if (!frame) {
        logLine("Sprite: no sprite frame named " + name);
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

// Accepts a null texture: with an empty rect the sprite then has zero size and draw() skips it.
// The result is true in every case.
bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    m_texture = texture;
    // A frame left from before would make draw() apply its trim offset to the new picture.
    m_frame.reset();
    Rect r = rect;
    // A rect without area means the whole texture: for a 64 by 32 image, Rect() becomes (0, 0, 64,
    // 32).
    if ((r.size.width <= 0 || r.size.height <= 0) && texture) r = Rect(Vec2(), texture->getContentSize());
    setTextureRect(r);
    return true;
}

void Sprite::setTexture(Texture* texture) { initWithTexture(texture, Rect()); }

// On failure the sprite keeps the picture it had.
bool Sprite::setTexture(const std::string& path) {
    auto tex = Director::getInstance()->getTextureCache()->addImage(path);
    if (!tex) {
        logLine("Sprite: cannot show the image " + path);
        return false;
    }
    setTexture(tex.get());
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Holds the frame while the members that may own it, or its texture, are replaced.
    RefPtr<SpriteFrame> keep(frame);
    m_texture = frame->getTexture();
    m_rect = frame->getRect();
    m_frame = keep;
    // A trimmed picture keeps the size it had before trimming.
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name);
    if (!frame) {
        logLine("Sprite: no sprite frame named " + name);
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

// Compares what is shown, not frame identity: two frames with the same texture and rect both
// match.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

void Sprite::setMaskTexture(Texture* mask) { m_mask = mask; }

void Sprite::draw(Renderer& r, const AffineTransform& toWorld) {
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    AffineTransform place = toWorld;
    Size drawn = getContentSize();
    if (m_frame && !(m_frame->getOriginalSize() == m_rect.size)) {
        // Trimmed frame: the picture sits at its offset from the centre of the full size.
        Vec2 off = m_frame->getOffset();
        AffineTransform shift;
        // For a 60 by 40 rect trimmed from 100 by 80 with offset (5, -3), the shift is (25, 17).
        shift.tx = (drawn.width - m_rect.size.width) / 2 + off.x;
        shift.ty = (drawn.height - m_rect.size.height) / 2 + off.y;
        place = toWorld * shift;
        // The trimmed picture is drawn at its rect's size, while other pictures stretch to the
        // content size.
        drawn = m_rect.size;
    }
    auto cmd = r.commandFor(DrawCommand::Kind::Image, this, place, drawn);
    if (r.isClippedOut(cmd.worldRect)) return;
    cmd.texture = m_texture.get();
    cmd.texturePath = m_texture->getKey();
    cmd.textureRect = m_rect;
    cmd.flipX = m_flipX;
    cmd.flipY = m_flipY;
    cmd.gray = m_gray;
    cmd.highlighted = m_highlighted;
    cmd.maskTexture = m_mask.get();
    faceWordsForward(cmd);
    r.submit(cmd);
}

}  // namespace engine
