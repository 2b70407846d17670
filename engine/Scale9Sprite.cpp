/*
 * Cuts a picture into three columns and three rows and draws the pieces to fill the node's box.
 * The factories find a texture and hand it to init, which settles the picture's rectangle, the cap
 * insets and the starting size. Each draw works the slices out afresh from those values through
 * slices and centreRect, so the setters have no cached geometry to refresh. Texture rectangles
 * count rows from the top while local ones count from the bottom, and slices is where the two
 * meet.
 */
#include "engine/Scale9Sprite.hpp"

#include <algorithm>

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"

namespace engine {

Scale9Sprite::Scale9Sprite() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& path) { return create(path, Rect(), Rect()); }

RefPtr<Scale9Sprite> Scale9Sprite::create(const Rect& capInsets, const std::string& path) {
    return create(path, Rect(), capInsets);
}

// Gives null, after a log line, when the cache has no texture for the path, so callers must check
// the result.
RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& path, const Rect& rect, const Rect& capInsets) {
    auto tex = Director::getInstance()->getTextureCache()->addImage(path);
    if (!tex) {
        logLine("Scale9Sprite: cannot make a nine-slice image of " + path);
        return nullptr;
    }
    auto s = make<Scale9Sprite>();
    s->init(tex.get(), rect, capInsets);
    return s;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) {
        logLine("Scale9Sprite: cannot make a nine-slice image without a sprite frame");
        return nullptr;
    }
    auto s = make<Scale9Sprite>();
    // The frame's rectangle, not the whole texture, becomes the picture; cap insets are then
    // relative to that rectangle.
    s->init(frame->getTexture(), frame->getRect(), capInsets);
    return s;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name);
    if (!frame) {
        logLine("Scale9Sprite: no sprite frame named " + name);
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithTexture(Texture* texture, const Rect& capInsets) {
    if (!texture) {
        logLine("Scale9Sprite: cannot make a nine-slice image without a texture");
        return nullptr;
    }
    auto s = make<Scale9Sprite>();
    s->init(texture, Rect(), capInsets);
    return s;
}

// The texture must not be null, as its size may be read here; the factories check that first. A
// rectangle without width or height falls back to the whole texture.
bool Scale9Sprite::init(Texture* texture, const Rect& rect, const Rect& capInsets) {
    m_texture = texture;
    m_rect = rect;
    if (m_rect.size.width <= 0 || m_rect.size.height <= 0) m_rect = Rect(Vec2(), texture->getContentSize());
    m_capInsets = capInsets;
    setPreferredSize(m_rect.size);
    return true;
}

void Scale9Sprite::setPreferredSize(Size s) {
    // Negative sizes become zero, and slices then yields nothing along that axis.
    m_preferred = Size(std::max(0.0f, s.width), std::max(0.0f, s.height));
    // The qualified call matters: this class's own setContentSize comes back here, so an
    // unqualified one would recurse without end.
    Node::setContentSize(m_preferred);
}

void Scale9Sprite::setContentSize(Size s) { setPreferredSize(s); }

void Scale9Sprite::setCapInsets(const Rect& insets) { m_capInsets = insets; }

// On failure the old picture stays. On success the node's size is left alone, so the new picture
// is stretched to the box the old one filled.
bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return false;
    m_texture = frame->getTexture();
    m_rect = frame->getRect();
    return true;
}

bool Scale9Sprite::setTexture(const std::string& path) {
    auto tex = Director::getInstance()->getTextureCache()->addImage(path);
    if (!tex) {
        logLine("Scale9Sprite: cannot show the image " + path);
        return false;
    }
    m_texture = tex;
    m_rect = Rect(Vec2(), tex->getContentSize());
    return true;
}

// The result is relative to m_rect, not to the texture; slices adds the offset of m_rect later.
Rect Scale9Sprite::centreRect() const {
    float w = m_rect.size.width, h = m_rect.size.height;
    Rect c = m_capInsets;
    if (c.size.width <= 0 && c.size.height <= 0 && c.origin.x == 0 && c.origin.y == 0)
        return Rect(w / 3, h / 3, w / 3, h / 3);
    // Keep the centre inside the picture whatever the insets say.
    float x0 = std::clamp(c.minX(), 0.0f, w), x1 = std::clamp(c.maxX(), x0, w);
    // The far edge is clamped from the near one up, so a size never comes out negative. Along x,
    // insets starting at 20 and 50 wide in a picture 40 wide give x0 = 20, x1 = 40 and a centre 20
    // wide.
    float y0 = std::clamp(c.minY(), 0.0f, h), y1 = std::clamp(c.maxY(), y0, h);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

std::vector<Scale9Sprite::Slice> Scale9Sprite::slices() const {
    std::vector<Slice> out;
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return out;
    Rect c = centreRect();
    // Texture columns and rows: the fixed edges and the centre, in the picture's pixels
    // (rows from the top).
    float texCol[3] = {c.minX(), c.size.width, m_rect.size.width - c.maxX()};
    // The three entries add up to the picture's height, as the columns do to its width, because
    // centreRect keeps the centre inside.
    float texRow[3] = {c.minY(), c.size.height, m_rect.size.height - c.maxY()};  // top, middle, bottom

    // Drawn sizes: the edges keep theirs; when they alone are wider than the box, they share
    // it in proportion and the centre goes.
    auto drawn = [](const float tex[3], float total, float out[3]) {
        float edges = tex[0] + tex[2];
        // With edges of 10 and 10, a total of 100 gives 10, 80, 10, while a total of 10 gives k =
        // 0.5 and so 5, 0, 5. The test on edges avoids dividing zero by zero when both edges and
        // the total are zero.
        if (edges >= total) {
            float k = edges > 0 ? total / edges : 0;
            out[0] = tex[0] * k;
            out[1] = 0;
            out[2] = tex[2] * k;
        } else {
            out[0] = tex[0];
            out[1] = total - edges;
            out[2] = tex[2];
        }
    };
    float col[3], row[3];
    drawn(texCol, m_preferred.width, col);
    drawn(texRow, m_preferred.height, row);

    float texX[3] = {0, texCol[0], texCol[0] + texCol[1]};
    float texY[3] = {0, texRow[0], texRow[0] + texRow[1]};
    float x[3] = {0, col[0], col[0] + col[1]};
    // Local rows bottom-up: the texture's bottom row (index 2) is drawn first.
    float yBottomUp[3] = {0, row[2], row[2] + row[1]};
    for (int ri = 0; ri < 3; ++ri) {
        // Local y grows upwards and texture rows count downwards, so local row 0 takes texture row
        // 2.
        int tr = 2 - ri;  // texture row for this local row
        for (int ci = 0; ci < 3; ++ci) {
            // Drops slices with no area on either side. A centre that covers the whole picture has
            // edges of zero, so just the middle slice is left.
            if (col[ci] <= 0 || row[tr] <= 0 || texCol[ci] <= 0 || texRow[tr] <= 0) continue;
            Slice s;
            s.local = Rect(x[ci], yBottomUp[ri], col[ci], row[tr]);
            s.texture = Rect(m_rect.minX() + texX[ci], m_rect.minY() + texY[tr], texCol[ci], texRow[tr]);
            out.push_back(s);
        }
    }
    return out;
}

void Scale9Sprite::draw(Renderer& r, const AffineTransform& toWorld) {
    if (!m_texture) return;
    // The whole box is tested first, which spares working out slices for a node that cannot show;
    // each slice is then tested by itself.
    Rect world = toWorld.applyRect(Rect(Vec2(), getContentSize()));
    if (r.isClippedOut(world)) return;
    for (const auto& s : slices()) {
        AffineTransform shift;
        shift.tx = s.local.minX();
        shift.ty = s.local.minY();
        // A command's local rectangle starts at (0, 0), so the slice's place in the node has to go
        // into the transform.
        auto cmd = r.commandFor(DrawCommand::Kind::Image, this, toWorld * shift, s.local.size);
        if (r.isClippedOut(cmd.worldRect)) continue;
        cmd.texture = m_texture.get();
        cmd.texturePath = m_texture->getKey();
        cmd.textureRect = s.texture;
        cmd.gray = m_gray;
        cmd.highlighted = m_highlighted;
        // Comes after the texture fields are set, since it may exchange the picture for its
        // mirrored twin.
        faceWordsForward(cmd);
        r.submit(cmd);
    }
}

}  // namespace engine
