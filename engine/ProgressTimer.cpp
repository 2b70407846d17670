/*
 * Draws a sprite's picture cut down to a percentage, as a bar. The setters clamp their input,
 * shownRect turns percentage, midpoint and rate into a rectangle in the node's space, and draw
 * finds the matching part of the texture. The sprite supplies texture, flips, grayness, colour and
 * opacity, while the position and scale come from this node.
 */
#include "engine/ProgressTimer.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/Renderer.hpp"

namespace engine {

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        logLine("ProgressTimer: cannot make a progress bar without a sprite");
        return nullptr;
    }
    auto p = make<ProgressTimer>();
    p->setSprite(sprite);
    return p;
}

// The size is taken once, here; a sprite resized later needs another setSprite call for the bar to
// follow.
void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(Vec2 p) { m_midpoint = {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)}; }

void ProgressTimer::setBarChangeRate(Vec2 r) {
    m_rate = {std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f)};
}

void ProgressTimer::setPercentage(float p) { m_percentage = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::shownRect() const {
    Size size = getContentSize();
    float a = m_percentage / 100.0f;
    // Along each axis the shown share grows with the rate from full (rate 0) to the
    // percentage (rate 1), and the midpoint decides which side it keeps.
    auto axis = [&](float rate, float mid, float length, float& from, float& to) {
        // At 25 percent, rate 1 and length 200 the share is 0.25, or 50 points: midpoint 0 shows 0
        // to 50, midpoint 1 shows 150 to 200, and midpoint 0.5 shows 75 to 125. Rate 0 gives the
        // full length whatever the percentage.
        float share = (1 - rate) + rate * a;
        from = mid * (1 - share) * length;
        to = from + share * length;
    };
    float x0, x1, y0, y1;
    axis(m_rate.x, m_midpoint.x, size.width, x0, x1);
    axis(m_rate.y, m_midpoint.y, size.height, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(Renderer& r, const AffineTransform& toWorld) {
    if (!m_sprite || !m_sprite->getTexture()) return;
    Rect shown = shownRect();
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    AffineTransform shift;
    shift.tx = shown.minX();
    shift.ty = shown.minY();
    auto cmd = r.commandFor(DrawCommand::Kind::Image, this, toWorld * shift, shown.size);
    if (r.isClippedOut(cmd.worldRect)) return;
    // The picture's part under the shown rectangle; texture rows run from the top.
    Size size = getContentSize();
    Rect tr = m_sprite->getTextureRect();
    // Texture units per point of the node, as the two sizes may differ; an empty size gives 0
    // instead of a division by zero.
    float kx = size.width > 0 ? tr.size.width / size.width : 0;
    float ky = size.height > 0 ? tr.size.height / size.height : 0;
    float left = shown.minX(), right = shown.maxX();
    // A flipped picture has its right part on the left, so the range is mirrored: with width 200,
    // showing 0 to 50 reads 150 to 200.
    if (m_sprite->isFlipX()) {
        left = size.width - shown.maxX();
        right = size.width - shown.minX();
    }
    // Node y runs upwards, so the lowest 10 points of a 40-point bar are rows 30 to 40. A vertical
    // flip cancels this reversal, and y then serves directly.
    float top = size.height - shown.maxY(), bottom = size.height - shown.minY();
    if (m_sprite->isFlipY()) {
        top = shown.minY();
        bottom = shown.maxY();
    }
    cmd.texture = m_sprite->getTexture();
    cmd.texturePath = cmd.texture->getKey();
    cmd.textureRect = Rect(tr.minX() + left * kx, tr.minY() + top * ky, (right - left) * kx, (bottom - top) * ky);
    cmd.flipX = m_sprite->isFlipX();
    cmd.flipY = m_sprite->isFlipY();
    cmd.gray = m_sprite->isGray();
    Color3B c = m_sprite->getColor();
    cmd.color = {static_cast<uint8_t>(cmd.color.r * c.r / 255), static_cast<uint8_t>(cmd.color.g * c.g / 255),
                 static_cast<uint8_t>(cmd.color.b * c.b / 255),
                 static_cast<uint8_t>(cmd.color.a * m_sprite->getOpacity() / 255)};
    r.submit(cmd);
}

}  // namespace engine
