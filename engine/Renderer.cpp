#include "engine/Renderer.hpp"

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
