/*
 * Records the draw commands of visited nodes instead of painting pixels, then replays them
 * wherever the picture is shown. The target and its sprite share one reference-counted picture, so
 * what is drawn later also appears through a sprite attached earlier. Drawing must be opened
 * before a node is handed in, or the node is ignored; closing it only stops further recording and
 * leaves the picture showable. Each replay works on copies, so one recording can be shown under
 * different transforms and tints.
 */
#include "engine/RenderTexture.hpp"

#include "engine/Log.hpp"

namespace engine {

namespace {

// Keeps what a node draws into a target, in the target's space, cut to its rectangle.
class TargetRecorder : public Renderer {
public:
    explicit TargetRecorder(TargetPicture& picture) : m_picture(picture) {
        pushClip(Rect(Vec2(), picture.size));
    }
    void submit(const DrawCommand& cmd) override {
        if (isClippedOut(cmd.worldRect)) return;
        DrawCommand kept = cmd;
        kept.node = nullptr;
        if (kept.texture) m_picture.textures.emplace_back(kept.texture);
        if (kept.maskTexture) m_picture.textures.emplace_back(kept.maskTexture);
        // Moved last, since the texture lines above still read `kept`.
        m_picture.commands.push_back(std::move(kept));
    }
    void fillFrame(Color4B, Size) override {}

private:
    TargetPicture& m_picture;
};

// 255 leaves the other factor unchanged and the result rounds down: 200 * 128 / 255 gives 100.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

}  // namespace

RenderTexture::RenderTexture() : m_picture(make<TargetPicture>()) {}

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logLine("RenderTexture: a render target needs a positive size, not " + std::to_string(width) + "x" +
                std::to_string(height));
        return nullptr;
    }
    auto t = make<RenderTexture>();
    Size size(static_cast<float>(width), static_cast<float>(height));
    t->m_picture->size = size;
    t->setContentSize(size);
    // Must follow the size assignment: the sprite's constructor copies the picture's size once.
    t->m_sprite = RefPtr<Sprite>(new TargetSprite(t->m_picture.get()));
    return t;
}

void RenderTexture::begin() { m_drawing = true; }

void RenderTexture::beginWithClear(Color4B clearColor) {
    clear();
    m_drawing = true;
    // A fully transparent clear adds no command, so the picture stays empty and drawPicture()
    // returns early.
    if (clearColor.a == 0) return;
    DrawCommand fill;
    fill.kind = DrawCommand::Kind::Rect;
    fill.nodeKind = "RenderTexture";
    fill.localRect = fill.worldRect = Rect(Vec2(), m_picture->size);
    fill.color = clearColor;
    m_picture->commands.push_back(fill);
}

void RenderTexture::drawNode(Node* node) {
    if (!m_drawing || !node) return;
    // Holds the node through the visit; one that nobody else holds is deleted on return.
    RefPtr<Node> keep(node);
    TargetRecorder rec(*m_picture);
    node->visit(rec, AffineTransform::identity());
}

void RenderTexture::end() { m_drawing = false; }

void RenderTexture::clear() {
    m_picture->commands.clear();
    m_picture->textures.clear();
}

void RenderTexture::draw(Renderer& r, const AffineTransform& toWorld) {
    // The cast holds because create() alone sets m_sprite. Passing `this` tints by the target's
    // colour and opacity, not the sprite's.
    if (m_sprite) static_cast<TargetSprite*>(m_sprite.get())->drawPicture(r, toWorld, this);
}

TargetSprite::TargetSprite(TargetPicture* picture) : m_picture(picture) {
    setAnchorPoint({0, 0});
    setContentSize(picture->size);
}

void TargetSprite::draw(Renderer& r, const AffineTransform& toWorld) { drawPicture(r, toWorld, this); }

void TargetSprite::drawPicture(Renderer& r, const AffineTransform& toWorld, const Node* shownBy) const {
    if (m_picture->commands.empty()) return;
    Rect bounds = toWorld.applyRect(Rect(Vec2(), m_picture->size));
    if (r.isClippedOut(bounds)) return;
    Color3B tint = shownBy->getDisplayedColor();
    uint8_t opacity = shownBy->getDisplayedOpacity();
    r.pushClip(bounds);
    for (const auto& kept : m_picture->commands) {
        DrawCommand cmd = kept;
        cmd.node = shownBy;
        cmd.toWorld = toWorld * kept.toWorld;
        // Recomputed from the local rectangle because the recorded one is in the target's space.
        cmd.worldRect = cmd.toWorld.applyRect(cmd.localRect);
        cmd.clip = r.currentClip();
        if (r.isClippedOut(cmd.worldRect)) continue;
        cmd.color = {mul(kept.color.r, tint.r), mul(kept.color.g, tint.g), mul(kept.color.b, tint.b),
                     mul(kept.color.a, opacity)};
        // Read at replay, so a filtering change also affects commands already recorded.
        cmd.smooth = m_picture->smooth;
        r.submit(cmd);
    }
    r.popClip();
}

}  // namespace engine
