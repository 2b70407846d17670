#include "engine/Renderer.hpp"

#include <cmath>

#include "engine/Node.hpp"
#include "engine/Texture.hpp"

namespace engine {

void Renderer::pushClip(const Rect& world) {
    if (m_clips.empty()) m_clips.push_back(world);
    else m_clips.push_back(m_clips.back().intersection(world));
}

void Renderer::popClip() {
    if (!m_clips.empty()) m_clips.pop_back();
}

std::optional<Rect> Renderer::currentClip() const {
    if (m_clips.empty()) return std::nullopt;
    return m_clips.back();
}

bool Renderer::isClippedOut(const Rect& world) const {
    if (m_clips.empty()) return false;
    const Rect& c = m_clips.back();
    return c.size.width <= 0 || c.size.height <= 0 || !c.intersects(world);
}

void Renderer::fillFrame(Color4B, Size) {}

void Renderer::fillFrom(DrawCommand& cmd, const Node* node, const AffineTransform& toWorld, Size size) const {
    cmd.node = node;
    cmd.nodeKind = node->kindName();
    cmd.tag = node->getTag();
    cmd.name = node->getName();
    cmd.toWorld = toWorld;
    cmd.localRect = Rect(0, 0, size.width, size.height);
    cmd.worldRect = toWorld.applyRect(cmd.localRect);
    cmd.clip = currentClip();
    Color3B c = node->getDisplayedColor();
    cmd.color = {c.r, c.g, c.b, node->getDisplayedOpacity()};
}

DrawCommand Renderer::commandFor(DrawCommand::Kind kind, const Node* node, const AffineTransform& toWorld,
                                 Size size) const {
    DrawCommand cmd;
    cmd.kind = kind;
    fillFrom(cmd, node, toWorld, size);
    return cmd;
}

float coveredArea(const AffineTransform& toWorld, const Rect& local, const Rect& bounds) {
    if (local.size.width <= 0 || local.size.height <= 0 || bounds.size.width <= 0 || bounds.size.height <= 0) return 0;
    // The placed rectangle is a parallelogram: cut it by the four sides of the bounds in turn,
    // then take the area of what is left.
    // Four cuts of a four-sided shape leave at most eight corners.
    struct Polygon {
        Vec2 p[8];
        size_t n = 0;
    } poly;
    poly.p[0] = toWorld.apply({local.minX(), local.minY()});
    poly.p[1] = toWorld.apply({local.maxX(), local.minY()});
    poly.p[2] = toWorld.apply({local.maxX(), local.maxY()});
    poly.p[3] = toWorld.apply({local.minX(), local.maxY()});
    poly.n = 4;
    auto cut = [&poly](auto inside, auto cross) {
        Polygon out;
        for (size_t i = 0; i < poly.n; ++i) {
            const Vec2 a = poly.p[i], b = poly.p[(i + 1) % poly.n];
            if (inside(a)) out.p[out.n++] = a;
            if (inside(a) != inside(b)) out.p[out.n++] = cross(a, b);
        }
        poly = out;
    };
    auto atX = [](float x) {
        return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    const float x0 = bounds.minX(), x1 = bounds.maxX(), y0 = bounds.minY(), y1 = bounds.maxY();
    cut([x0](Vec2 p) { return p.x >= x0; }, atX(x0));
    cut([x1](Vec2 p) { return p.x <= x1; }, atX(x1));
    cut([y0](Vec2 p) { return p.y >= y0; }, atY(y0));
    cut([y1](Vec2 p) { return p.y <= y1; }, atY(y1));
    float twice = 0;
    for (size_t i = 0; i < poly.n; ++i) {
        const Vec2 a = poly.p[i], b = poly.p[(i + 1) % poly.n];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

void faceWordsForward(DrawCommand& cmd) {
    Texture* twin = cmd.texture ? cmd.texture->getMirrorTwin() : nullptr;
    if (!twin) return;
    const AffineTransform& m = cmd.toWorld;
    const bool turned = m.a * m.d - m.b * m.c < 0;
    if (turned == (cmd.flipX != cmd.flipY)) return;
    cmd.texture = twin;
    cmd.texturePath = twin->getKey();
}

void RecordingRenderer::fillFrame(Color4B color, Size frame) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Rect;
    cmd.nodeKind = "Fade";
    cmd.localRect = cmd.worldRect = Rect(0, 0, frame.width, frame.height);
    cmd.color = color;
    commands.push_back(cmd);
}

}  // namespace engine
